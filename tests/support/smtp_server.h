#pragma once
// A local SMTP server for the mail tests (tests/support/smtp_server.py on
// aiosmtpd): 127.0.0.1, a port of its own, TLS with the certificate the test
// gives, one account, and the checks of a mail provider. What it accepted is
// read back as its own e-mail parser saw it.
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::testkit {

struct SmtpServerOptions {
  enum class Mode { ImplicitTls, StartTls, Plain };
  Mode mode = Mode::StartTls;
  std::filesystem::path cert;  // the server's certificate for 127.0.0.1 (PEM)
  std::filesystem::path key;
  std::string user = "vendas@orvane.test";
  std::string password = "Senha-SMTP-7";
};

struct ReceivedAttachment {
  std::string filename;  // as the parser decoded it
  std::string contentType;
  std::string bytes;  // the decoded content
};

struct ReceivedMail {
  std::string mailFrom;
  std::vector<std::string> rcptTo;
  std::string login;
  std::vector<std::string> from, to, cc, replyTo;
  bool bccHeader = false;  // the message names blind copies in a header
  std::string subject;  // decoded
  std::string bodyType;
  std::string body;  // decoded
  std::vector<ReceivedAttachment> attachments;
  std::string raw;  // the bytes of the DATA
};

class SmtpServer {
 public:
  explicit SmtpServer(SmtpServerOptions options);
  ~SmtpServer();
  SmtpServer(const SmtpServer&) = delete;
  SmtpServer& operator=(const SmtpServer&) = delete;

  int port() const { return port_; }
  const SmtpServerOptions& options() const { return options_; }
  // Every message accepted so far, in order.
  std::vector<ReceivedMail> received() const;

 private:
  void stop();

  SmtpServerOptions options_;
  std::filesystem::path out_;
  int port_ = 0;
  int pid_ = -1;
  int stdin_ = -1;
};

}  // namespace orvane::testkit
