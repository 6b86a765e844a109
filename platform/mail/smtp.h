#pragma once
#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/mail/mime.h"
#include "platform/net/tls.h"

namespace orvane::platform::mail {

enum class Security {
  None,         // plain SMTP: only for servers that take mail without a login
  StartTls,     // plain connection upgraded by STARTTLS, which the server must offer
  ImplicitTls,  // TLS from the first byte (SMTPS, usually port 465)
};

struct SmtpSettings {
  std::string host;
  int port = 0;
  Security security = Security::StartTls;
  // Login; empty: no authentication.
  std::string user;
  std::string password;
  // The trust store and TLS limits; the server's certificate and name are
  // always verified.
  net::TlsSettings tls;
  std::chrono::milliseconds connectTimeout{15000};
  std::chrono::milliseconds timeout{120000};
};

enum class MailErrorKind {
  NotConfigured,  // no host, no port, no sender or no recipient: nothing was contacted
  Insecure,       // a login without TLS: refused before connecting
  Attachment,     // an attachment cannot be read
  ConnectFailed,
  TlsFailed,      // handshake or certificate refused, or STARTTLS not offered
  LoginDenied,    // the server refused the login
  Refused,        // the server refused the sender, a recipient or the message
  Other,
};

// An error of the mail sender: Portuguese, with the server's last reply when it
// gave one; never the password.
class MailError : public std::runtime_error {
 public:
  MailError(MailErrorKind kind, const std::string& message, std::string reply = {})
      : std::runtime_error(message), kind_(kind), reply_(std::move(reply)) {}
  MailErrorKind kind() const { return kind_; }
  const std::string& reply() const { return reply_; }

 private:
  MailErrorKind kind_;
  std::string reply_;
};

// Sends the message: envelope sender the From address, recipients every To, Cc
// and blind-copy address. An address that is no plain mailbox is refused before
// anything is contacted. Returns when the server has accepted the message; throws
// MailError otherwise.
void send(const SmtpSettings& settings, const Message& message);

}  // namespace orvane::platform::mail
