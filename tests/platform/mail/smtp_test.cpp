// The mail sender against the local SMTP server: implicit TLS and STARTTLS,
// the message read back by the server's own MIME parser, and the refusals
// (wrong password, no STARTTLS, a certificate of a foreign CA, a login without
// TLS) with their messages; blind copies only in the envelope, the reply-to
// address as a header, and addresses that are no plain mailbox refused.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/mail/smtp.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/smtp_server.h"

namespace {

namespace mail = orvane::platform::mail;
using orvane::nettest::pki;
using orvane::testkit::SmtpServer;
using orvane::testkit::SmtpServerOptions;
using Mode = SmtpServerOptions::Mode;

SmtpServerOptions opcoes(Mode mode) {
  SmtpServerOptions o;
  o.mode = mode;
  o.cert = pki().serverCert;
  o.key = pki().serverKey;
  return o;
}

mail::SmtpSettings conta(const SmtpServer& s, mail::Security sec) {
  mail::SmtpSettings c;
  c.host = "127.0.0.1";
  c.port = s.port();
  c.security = sec;
  c.user = s.options().user;
  c.password = s.options().password;
  c.tls.caFile = pki().caCert;
  c.timeout = std::chrono::seconds(20);
  return c;
}

std::string bytes(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>((i * 131 + 7) % 256);
  return s;
}

class SmtpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf = dir.path() / "nota fiscal 123.pdf";
    std::ofstream(pdf, std::ios::binary) << conteudoPdf;
    longo = dir.path() / "relatório de manutenção preventiva do equipamento número 4711 – junho.xml";
    std::ofstream(longo, std::ios::binary) << conteudoXml;
  }
  mail::Message mensagem(const SmtpServer& s) {
    mail::Message m;
    m.from = {"Vendas Orvane", s.options().user};
    m.to = {{"", "cliente@exemplo.test"}, {"", "compras@exemplo.test"}};
    m.cc = {{"", "gerente@exemplo.test"}};
    m.bcc = {{"", "arquivo@orvane.test"}};
    m.replyTo = {{"Fiscal Orvane", "fiscal@orvane.test"}};
    m.subject = "Pedido nº 123 – confirmação de entrega com acentuação: ação, órgão, pão e açúcar";
    m.body = "<p>Olá, segue o pedido.</p>\n<p>.linha que começa com ponto</p>";
    m.attachments = {{pdf, ""}, {longo, ""}};
    return m;
  }

  orvane::nettest::TempDir dir;
  std::filesystem::path pdf, longo;
  const std::string conteudoPdf = bytes(200000);
  const std::string conteudoXml = "<?xml version=\"1.0\"?><a>ç</a>\n";
};

TEST_F(SmtpTest, TheServerReadsTheMessageAsItWasWrittenOverImplicitTlsAndStarttls) {
  for (auto [mode, sec] : {std::pair{Mode::ImplicitTls, mail::Security::ImplicitTls},
                           std::pair{Mode::StartTls, mail::Security::StartTls}}) {
    SmtpServer server(opcoes(mode));
    SCOPED_TRACE(static_cast<int>(mode));
    mail::send(conta(server, sec), mensagem(server));
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    const auto& m = got[0];
    EXPECT_EQ(m.login, server.options().user);
    EXPECT_EQ(m.mailFrom, server.options().user);
    EXPECT_EQ(m.rcptTo, (std::vector<std::string>{"cliente@exemplo.test", "compras@exemplo.test", "gerente@exemplo.test",
                                                  "arquivo@orvane.test"}));
    EXPECT_EQ(m.to, (std::vector<std::string>{"cliente@exemplo.test", "compras@exemplo.test"}));
    EXPECT_EQ(m.cc, (std::vector<std::string>{"gerente@exemplo.test"}));
    // The blind copy is a recipient of the envelope only.
    EXPECT_FALSE(m.bccHeader);
    EXPECT_EQ(m.raw.find("arquivo@orvane.test"), std::string::npos);
    EXPECT_EQ(m.replyTo, (std::vector<std::string>{"fiscal@orvane.test"}));
    EXPECT_EQ(m.subject, mensagem(server).subject);
    EXPECT_EQ(m.bodyType, "text/html");
    EXPECT_EQ(m.body, "<p>Olá, segue o pedido.</p>\r\n<p>.linha que começa com ponto</p>");
    ASSERT_EQ(m.attachments.size(), 2u);
    EXPECT_EQ(m.attachments[0].filename, "nota fiscal 123.pdf");
    EXPECT_EQ(m.attachments[0].contentType, "application/pdf");
    EXPECT_EQ(m.attachments[0].bytes, conteudoPdf) << "attachment byte for byte";
    EXPECT_EQ(m.attachments[1].filename, longo.filename().string()) << "RFC 2231 name in continuations";
    EXPECT_EQ(m.attachments[1].bytes, conteudoXml);
    for (std::size_t p = 0, q; (q = m.raw.find("\r\n", p)) != std::string::npos; p = q + 2)
      ASSERT_LE(q - p, 78u) << "header or base64 line too long";
  }
}

TEST_F(SmtpTest, RefusalsCarryTheReasonAndNeverThePassword) {
  // A CA the program does not trust, with its own certificate for 127.0.0.1.
  const auto ca = dir.path() / "ca.pem", caKey = dir.path() / "ca.key";
  ASSERT_TRUE(orvane::nettest::runProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                           "-subj", "/CN=Outra AC", "-keyout", caKey.string(), "-out", ca.string()}));
  struct Caso {
    const char* nome;
    Mode mode;
    mail::Security sec;
    std::function<void(mail::SmtpSettings&)> ajuste;
    mail::MailErrorKind kind;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {"wrong password", Mode::StartTls, mail::Security::StartTls, [](auto& c) { c.password = "errada-123"; },
       mail::MailErrorKind::LoginDenied, "usuário ou senha do e-mail recusados"},
      {"no STARTTLS offered", Mode::Plain, mail::Security::StartTls, [](auto&) {}, mail::MailErrorKind::TlsFailed,
       "não oferece conexão segura"},
      {"foreign CA", Mode::ImplicitTls, mail::Security::ImplicitTls, [&](auto& c) { c.tls.caFile = ca; },
       mail::MailErrorKind::TlsFailed, "conexão segura foi recusada"},
      {"login without TLS", Mode::Plain, mail::Security::None, [](auto&) {}, mail::MailErrorKind::Insecure,
       "sem SSL e sem TLS"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SmtpServer server(opcoes(c.mode));
    auto settings = conta(server, c.sec);
    c.ajuste(settings);
    try {
      mail::send(settings, mensagem(server));
      ADD_FAILURE() << "sent";
    } catch (const mail::MailError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find(settings.password), std::string::npos) << e.what();
      if (c.kind == mail::MailErrorKind::LoginDenied) {
        EXPECT_NE(e.reply().find("535"), std::string::npos) << "the server's reply: " << e.reply();
      }
    }
    EXPECT_TRUE(server.received().empty());
  }
}

// An address that would end the command or the header line, or open another
// address, is refused before the server is contacted. A message with blind
// copies only goes out to them alone.
TEST_F(SmtpTest, AnAddressThatIsNoPlainMailboxStopsBeforeConnecting) {
  SmtpServer server(opcoes(Mode::StartTls));
  struct Caso {
    const char* nome;
    std::function<void(mail::Message&)> ajuste;
  };
  const std::vector<Caso> casos = {
      {"line break in To", [](auto& m) { m.to[0].address = "a@b.test>\r\nRCPT TO:<outro@c.test"; }},
      {"angle bracket in Cc", [](auto& m) { m.cc[0].address = "a@b.test> <c@d.test"; }},
      {"blank in a blind copy", [](auto& m) { m.bcc[0].address = "a @b.test"; }},
      {"header in Reply-To", [](auto& m) { m.replyTo[0].address = "a@b.test\nBcc: x@y.test"; }},
      {"list in To", [](auto& m) { m.to[0].address = "a@b.test;c@d.test"; }},
      {"empty blind copy", [](auto& m) { m.bcc[0].address.clear(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto m = mensagem(server);
    c.ajuste(m);
    try {
      mail::send(conta(server, mail::Security::StartTls), m);
      ADD_FAILURE() << "sent";
    } catch (const mail::MailError& e) {
      EXPECT_EQ(e.kind(), mail::MailErrorKind::NotConfigured) << e.what();
      EXPECT_NE(std::string(e.what()).find("Endereço de e-mail inválido"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(server.received().empty());
  auto m = mensagem(server);
  m.to.clear();
  m.cc.clear();
  mail::send(conta(server, mail::Security::StartTls), m);
  const auto got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].rcptTo, std::vector<std::string>{"arquivo@orvane.test"});
  EXPECT_TRUE(got[0].to.empty());
  EXPECT_FALSE(got[0].bccHeader);
}

TEST_F(SmtpTest, AMissingAttachmentStopsBeforeConnecting) {
  SmtpServer server(opcoes(Mode::StartTls));
  auto m = mensagem(server);
  m.attachments.push_back({dir.path() / "nao-existe.pdf", ""});
  try {
    mail::send(conta(server, mail::Security::StartTls), m);
    ADD_FAILURE();
  } catch (const mail::MailError& e) {
    EXPECT_EQ(e.kind(), mail::MailErrorKind::Attachment);
    EXPECT_NE(std::string(e.what()).find("nao-existe.pdf"), std::string::npos);
  }
}

}  // namespace
