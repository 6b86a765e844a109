// The e-mail request and its senders: the login checks of the request, the
// path and server each send mode and company letter choose, a "Z" account
// over implicit TLS and over STARTTLS to the local SMTP server (the message as
// the server's parser reads it, the files flagged for deletion, the log row),
// and the failures that send nothing, log nothing and keep every file; the
// hand-off to the desktop's mail client.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/errors.h"
#include "messaging/email/classe/enviar_email.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/classe/html.h"
#include "platform/mail/smtp.h"
#include "tests/messaging/email/fixture.h"

namespace {

namespace core = orvane::core;
namespace msg = orvane::messaging;
using orvane::emailtest::configuracao;
using orvane::emailtest::EmailFixture;
using orvane::testkit::SmtpServer;
using Mode = orvane::testkit::SmtpServerOptions::Mode;

class EnviarEmailTest : public EmailFixture {
 protected:
  // The e-mail a composer would send for the request.
  msg::TEnviarEmail email(const msg::TPFormatarEmail& p, const std::vector<std::string>& anexos,
                          const std::vector<std::string>& flags) {
    msg::TEnviarEmail e;
    e.boexcluir_arquivo = p.bodeletefile;
    e.dsanexo = anexos;
    e.boexcluiranexo = flags;
    // The three lists overlap on purpose: CLIENTE repeats a main recipient in another case,
    // Compras does the same in the blind copy, and the stray semicolons give empty entries. Six
    // addresses must shrink to four.
    e.dsdestinatario = "cliente@exemplo.test; compras@exemplo.test ;";
    e.dscc = "gerente@exemplo.test;;CLIENTE@exemplo.test";
    e.dscco = "Compras@exemplo.test; arquivo@exemplo.test";
    e.dsreplyto = "respostas@exemplo.test";
    e.dstitulo = "Orçamento nº 42 – ação";
    // The angle brackets and the ampersand are there to be escaped in the HTML body and to come
    // back as plain characters in the text for the desktop client.
    e.dsmensagem = msg::linhasParaHtml({"Prezado cliente,", "segue o orçamento <42> & anexos."});
    e.nmusuario = p.nmusuario;
    e.dssenha = p.dssenha;
    e.tpenvio = p.tpenvio;
    e.Host = p.host;
    e.Port = p.porta;
    e.SetSSL = p.bossl;
    e.SetTLS = p.botls;
    // With this table name the log stores the code as the task number; with another table the task
    // stays empty.
    e.nmtabela = "tarefa";
    e.codigo = "55";
    return e;
  }
};

TEST_F(EnviarEmailTest, TheRequestChecksTheLoginAndTheServerInOrder) {
  exec("update empresa set tpenvioemail='Z', emailsmtp=null, emailporta=null where cdempresa=1");
  auto& u = sessao->usuario.email_;
  // The steps build on each other: each one supplies what the previous message asked for and
  // leaves the next item missing. In the first step password, port and host may be missing as
  // well, and the user name must still be reported first.
  struct Passo {
    std::function<void()> antes;
    const char* mensagem;
  } passos[] = {
      {[&] { u.SmtpUser.clear(); }, "Usuário do email não está definido no cadastro do Usuário."},
      {[&] { u.SmtpUser = "vendas@orvane.test"; u.SmtpPass.clear(); },
       "Senha do email não está definido no cadastro do Usuário."},
      {[&] { u.SmtpPass = "x"; }, "Porta do email não está definido na configuração do email no Cadastro=>Empresa."},
      {[&] { exec("update empresa set emailporta=587 where cdempresa=1"); },
       "Host do email não está definido na configuração do email no Cadastro=>Empresa."},
  };
  for (const Passo& p : passos) {
    p.antes();
    msg::TPFormatarEmail r;
    r.dstitulo = "mantido";
    try {
      r.inicializar(true);
      // Reached only when nothing was thrown, so a check that no longer refuses is reported with
      // the message that was expected.
      ADD_FAILURE() << p.mensagem;
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), p.mensagem);
    }
    EXPECT_EQ(r.dstitulo, "mantido") << "the reset keeps title, body and addresses";
  }
  // Supplies the host, the last missing item, so the same call now succeeds and the request
  // carries the login and server just stored.
  exec("update empresa set emailsmtp='smtp.exemplo.test', boemailtls='S' where cdempresa=1");
  msg::TPFormatarEmail r;
  r.inicializar(true);
  EXPECT_EQ(r.nmusuario, "vendas@orvane.test");
  EXPECT_EQ(r.porta, "587");
  EXPECT_EQ(r.host, "smtp.exemplo.test");
  EXPECT_EQ(r.tpenvio, "Z");
  EXPECT_TRUE(r.botls);
  EXPECT_TRUE(r.bodeletefile);
}

TEST_F(EnviarEmailTest, TheSendModeAndTheCompanyLetterChooseTheConnection) {
  configuracao(msg::kSettingEmailServidorGmail, "smtp.primeiro.test");
  configuracao(msg::kSettingEmailServidorUOL, "smtp.segundo.test");
  // The send mode is looked at before the company letter: mode "0" goes to the desktop client even
  // with letter "G", and mode "1" goes to the first preset host even with letter "O". The letter
  // decides when the mode is empty, and an unknown letter is refused.
  struct Caso {
    const char* tpenvio;
    const char* letra;
    const char* conexao;  // "cliente" (the desktop's mail client) or host:port/ssl/tls
  } casos[] = {
      {"0", "G", "cliente"},
      {"", "O", "cliente"},
      {"3", "O", "cliente"},
      {"1", "O", "smtp.primeiro.test:465/ssl"},
      {"1", "Z", "smtp.primeiro.test:465/ssl"},
      {"2", "Z", "meu.host:587/tls"},
      {"", "", "smtp.primeiro.test:465/ssl"},
      {"", "G", "smtp.primeiro.test:465/ssl"},
      {"4", "U", "smtp.segundo.test:587/tls"},
      {"", "H", "meu.host:587/tls"},
      {"", "Z", "meu.host:2525/none"},
      {"", "X", "refused"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tpenvio) + "/" + c.letra);
    std::string smtp;
    // Besides the path, this call fills smtp, which the server choice below needs. For the desktop
    // client there is no server to choose, so the case ends here.
    if (msg::EscolherCaminho(c.tpenvio, c.letra, smtp) == msg::CaminhoEmail::ClienteDesktop) {
      EXPECT_STREQ(c.conexao, "cliente");
      continue;
    }
    try {
      // Host, port and both security flags are the same in each case, so differences come from the
      // mode and letter alone. Port 2525 survives only in the case with an empty mode and letter
      // "Z"; the others end on 465 or 587.
      const auto s = msg::TEnviarGmail::Servidor(smtp, c.letra, "meu.host", "2525", false, false);
      EXPECT_EQ(s.host + ":" + s.port + (s.ssl ? "/ssl" : s.tls ? "/tls" : "/none"), c.conexao);
    } catch (const core::ValidationError&) {
      EXPECT_STREQ(c.conexao, "refused");
    }
  }
  configuracao(msg::kSettingEmailServidorGmail, "");
  EXPECT_THROW(msg::TEnviarGmail::Servidor("", "G", "", "", false, false), core::ValidationError)
      << "a preset host the installation has not set";
}

TEST_F(EnviarEmailTest, AZAccountSendsOverImplicitTlsAndStarttlsAndLogsOnce) {
  for (bool implicito : {true, false}) {
    SCOPED_TRACE(implicito ? "implicit TLS" : "STARTTLS");
    // Each round has its own server, whose port is then stored in the account. The two security
    // flags are opposites, so one round uses SSL and the other TLS.
    SmtpServer server(servidor(implicito ? Mode::ImplicitTls : Mode::StartTls));
    contaZ(server.port(), implicito, !implicito);
    exec("delete from logemail");
    // The length 11 is needed because the text contains a zero byte, at which a plain literal
    // would end: eight characters of header, then three raw bytes. With the 70000 that follow, a
    // transfer that damages binary or long content shows up.
    const auto gerado = arquivo("pedido 42.pdf", std::string("%PDF-1.4\0\x01\xff", 11) + std::string(70000, 'x'));
    const auto doUsuario = arquivo("planilha_do_usuário.csv", "a;b\r\nç;ã\r\n");
    msg::TPFormatarEmail p;
    p.inicializar(true);
    // The flags pair with the attachments by position. The first is in capitals and must still
    // delete its file, while the second must keep it.
    auto e = email(p, {gerado.string(), doUsuario.string()}, {"SIM", "não"});
    ASSERT_TRUE(e.enviar_email());

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].to, (std::vector<std::string>{"cliente@exemplo.test", "compras@exemplo.test"}));
    EXPECT_EQ(got[0].cc, (std::vector<std::string>{"gerente@exemplo.test"})) << "each address once";
    // The blind copy goes in the envelope only, and also once.
    EXPECT_EQ(got[0].rcptTo, (std::vector<std::string>{"cliente@exemplo.test", "compras@exemplo.test",
                                                       "gerente@exemplo.test", "arquivo@exemplo.test"}));
    // The address is looked for in the raw message too, so it cannot leak through some other
    // header or the body.
    EXPECT_FALSE(got[0].bccHeader);
    EXPECT_EQ(got[0].raw.find("arquivo@exemplo.test"), std::string::npos);
    EXPECT_EQ(got[0].replyTo, std::vector<std::string>{"respostas@exemplo.test"});
    EXPECT_EQ(got[0].subject, "Orçamento nº 42 – ação");
    EXPECT_EQ(got[0].bodyType, "text/html");
    EXPECT_NE(got[0].body.find("<p>segue o orçamento &lt;42&gt; &amp; anexos.</p>"), std::string::npos) << got[0].body;
    ASSERT_EQ(got[0].attachments.size(), 2u);
    EXPECT_EQ(got[0].attachments[0].filename, "pedido 42.pdf");
    EXPECT_EQ(got[0].attachments[0].bytes, std::string("%PDF-1.4\0\x01\xff", 11) + std::string(70000, 'x'));
    EXPECT_EQ(got[0].attachments[1].filename, "planilha_do_usuário.csv");
    EXPECT_EQ(got[0].attachments[1].bytes, "a;b\r\nç;ã\r\n");
    EXPECT_FALSE(std::filesystem::exists(gerado)) << "flagged \"sim\"";
    EXPECT_TRUE(std::filesystem::exists(doUsuario)) << "flagged \"não\"";

    EXPECT_EQ(contar("select count(*) from logemail"), 1);
    const std::string corpo = orvane::persistence::TGetSQL::getStr("select dsmensagem from logemail");
    EXPECT_EQ(corpo.find_first_of("\r\n"), std::string::npos) << "the body on one line";
    EXPECT_EQ(contar("select cdtarefa from logemail"), 55);
    EXPECT_EQ(contar("select cdusuario from logemail"), 1);
    // Both paths are logged, including that of the file just deleted, in the order they were
    // attached and separated by a line break.
    EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select dsanexo from logemail"),
              gerado.string() + "\r\n" + doUsuario.string());
  }
  // Another table: no task. A subject longer than the log's column leaves
  // whole, and the log keeps its first 250 characters instead of no row.
  SmtpServer server(servidor(Mode::StartTls));
  contaZ(server.port(), false, true);
  exec("delete from logemail");
  msg::TPFormatarEmail p;
  p.inicializar(true);
  auto e = email(p, {}, {});
  e.nmtabela = "saida";
  // Each "ção" is three characters but five bytes in UTF-8. The subject has 300 characters; 83
  // repetitions give 249, and the "ç" added in the check makes 250. A cut by bytes would give a
  // shorter text or split a letter.
  std::string longo, guardado;
  for (int i = 0; i < 100; ++i) longo += "ção";
  for (int i = 0; i < 83; ++i) guardado += "ção";
  e.dstitulo = longo;
  // The count must not change: shortening the subject in the log is done without a message to the
  // person.
  const std::size_t avisos = person.messages().size();
  ASSERT_TRUE(e.enviar_email());
  EXPECT_EQ(contar("select coalesce(cdtarefa, 0) from logemail"), 0);
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].subject, longo);
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select dstitulo from logemail"), guardado + "ç");
  EXPECT_EQ(person.messages().size(), avisos) << person.messages().back().text;
}

TEST_F(EnviarEmailTest, AFailedSendLogsNothingAndKeepsEveryFile) {
  const auto ca = pasta.path() / "outra-ca.pem", caKey = pasta.path() / "outra-ca.key";
  // Makes a second certificate authority with the openssl program, which must be installed, for
  // the case that trusts the wrong one.
  ASSERT_TRUE(orvane::nettest::runProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                           "-subj", "/CN=Outra AC", "-keyout", caKey.string(), "-out", ca.string()}));
  // The adjustment runs on the finished e-mail just before sending, so a case can spoil the
  // password or the trusted certificates after the request has passed its own checks.
  struct Caso {
    const char* nome;
    Mode mode;
    bool ssl, tls;
    std::function<void(msg::TEnviarEmail&)> ajuste;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {"wrong password", Mode::StartTls, false, true, [](auto& e) { e.dssenha = "errada"; },
       "usuário ou senha do e-mail recusados"},
      {"no STARTTLS", Mode::Plain, false, true, [](auto&) {}, "não oferece conexão segura"},
      {"foreign CA", Mode::ImplicitTls, true, false,
       [&](auto&) { configuracao(msg::kSettingEmailCertificados, ca.string()); }, "conexão segura foi recusada"},
      // The company's TLS flag off still asks the server for STARTTLS: the
      // login never crosses a plain connection.
      {"company without SSL and TLS", Mode::Plain, false, false, [](auto&) {}, "não oferece conexão segura"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Set again in each round because the foreign authority case replaces it, and the following
    // case would otherwise fail for the wrong reason.
    configuracao(msg::kSettingEmailCertificados, orvane::nettest::pki().caCert.string());
    SmtpServer server(servidor(c.mode));
    contaZ(server.port(), c.ssl, c.tls);
    const auto gerado = arquivo("gerado.pdf", "pdf");
    msg::TPFormatarEmail p;
    p.inicializar(true);
    auto e = email(p, {gerado.string()}, {"sim"});
    c.ajuste(e);
    try {
      e.enviar_email();
      ADD_FAILURE() << "sent";
    } catch (const orvane::platform::mail::MailError& err) {
      EXPECT_NE(std::string(err.what()).find(c.texto), std::string::npos) << err.what();
      // Whatever the cause, the error text must not contain the password that was used, not even
      // the wrong one.
      EXPECT_EQ(std::string(err.what()).find(e.dssenha), std::string::npos) << "no password in " << err.what();
    }
    // The file is flagged for deletion, yet it must remain: deletion belongs to a send that
    // succeeded.
    EXPECT_TRUE(std::filesystem::exists(gerado));
    EXPECT_EQ(contar("select count(*) from logemail"), 0);
    EXPECT_TRUE(server.received().empty());
  }
}

TEST_F(EnviarEmailTest, ALogRowThatFailsAfterTheMailLeftDoesNotFailTheSend) {
  SmtpServer server(servidor(Mode::StartTls));
  contaZ(server.port(), false, true);
  // The error log may already have rows, so the test expects exactly one more than this.
  const std::int64_t erros = contar("select count(*) from logerro");
  msg::TPFormatarEmail p;
  p.inicializar(true);
  auto e = email(p, {}, {});
  // The code is meant for a numeric column, so the message can be sent but its log row cannot be
  // written.
  e.codigo = "não é número";
  // The result speaks for the mail, which has already left; the lost log row is reported apart, by
  // an error record and a message to the person.
  EXPECT_TRUE(e.enviar_email());
  EXPECT_EQ(server.received().size(), 1u);
  EXPECT_EQ(contar("select count(*) from logemail"), 0);
  EXPECT_EQ(contar("select count(*) from logerro"), erros + 1) << "the error handler recorded it";
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text.rfind("O e-mail foi enviado, mas", 0), 0u);
}

}  // namespace

namespace {

// The desktop's mail client as the hand-off reaches it: an xdg-email first on
// PATH that writes its arguments, one a line, and ends with the given code.
class ClienteDesktop {
 public:
  // Writes the script, makes it executable and puts its folder in front of PATH, so it is found
  // before an installed xdg-email. The stream is a temporary and closes at the end of its
  // statement, so the script is complete before it is run.
  ClienteDesktop(const std::filesystem::path& pasta, int codigo) : args_(pasta / "xdg-email.args") {
    const auto bin = pasta / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                     << args_.string() << "'\nexit " << codigo << "\n";
    std::filesystem::permissions(bin / "xdg-email", std::filesystem::perms::owner_all);
    // getenv returns null when the variable is not set, and a string cannot be built from null.
    const char* p = std::getenv("PATH");
    path_ = p ? p : "";
    ::setenv("PATH", (bin.string() + ":" + path_).c_str(), 1);
  }
  // PATH belongs to the whole process, so it is put back for the tests that run afterwards.
  ~ClienteDesktop() { ::setenv("PATH", path_.c_str(), 1); }
  // Returns one entry for each line, not for each argument: a body of two lines comes back as two
  // entries. If the script never ran there is no file and the list is empty.
  std::vector<std::string> recebido() const {
    std::vector<std::string> linhas;
    std::ifstream in(args_);
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
  }

 private:
  std::filesystem::path args_;
  std::string path_;
};

TEST_F(EnviarEmailTest, TheDesktopHandOffGetsTheMessageKeepsEveryFileAndLogsOnlyWhenTaken) {
  exec("update empresa set tpenvioemail='O', emailsmtp='127.0.0.1', emailporta=25 where cdempresa=1");
  // The script's exit code decides the round: 0 means the message was taken, and 3 stands for a
  // client that refuses it.
  for (int codigo : {0, 3}) {
    SCOPED_TRACE(codigo == 0 ? "taken" : "refused");
    // A folder of its own for each round keeps the arguments recorded in the first from being read
    // in the second.
    ClienteDesktop cliente(pasta.path() / ("cliente" + std::to_string(codigo)), codigo);
    exec("delete from logemail");
    const auto gerado = arquivo("pedido.pdf", "%PDF pedido");
    msg::TPFormatarEmail p;
    p.inicializar(true);
    auto e = email(p, {gerado.string()}, {"sim"});
    e.tpenvio = "0";
    if (codigo == 0) {
      EXPECT_TRUE(e.enviar_email());
      // The order matters, since the list is compared as a whole: options first, then the main
      // recipients without an option. The copies repeated in other lists are gone, and the
      // attachment is given by its absolute path.
      EXPECT_EQ(cliente.recebido(),
                (std::vector<std::string>{"--utf8", "--cc", "gerente@exemplo.test", "--bcc", "arquivo@exemplo.test",
                                          "--subject", "Orçamento nº 42 – ação",
                                          "--body", "Prezado cliente,", "segue o orçamento <42> & anexos.", "--attach",
                                          std::filesystem::absolute(gerado).string(), "cliente@exemplo.test",
                                          "compras@exemplo.test"}))
          << "each address once, the body as text";
      EXPECT_EQ(contar("select count(*) from logemail"), 1);
    } else {
      try {
        e.enviar_email();
        ADD_FAILURE() << "handed off";
      } catch (const core::ValidationError& err) {
        EXPECT_NE(std::string(err.what()).find("código 3"), std::string::npos) << err.what();
      }
      EXPECT_EQ(contar("select count(*) from logemail"), 0);
    }
    // Checked in both rounds although the file is flagged "sim".
    EXPECT_TRUE(std::filesystem::exists(gerado)) << "the mail client reads it after the hand-off";
  }
}

// The plain text of a stored body: a reference to no character (NUL, half of a
// surrogate pair) stays as written, and a body of many "&" without a ";" is read
// in one pass (each "&" looks ten characters ahead, never to the end).
TEST(CorpoEmTexto, DamagedReferencesStayAsWrittenAndAnyBodyIsReadInOnePass) {
  // 56320 is 0xDC00, a lone low surrogate, and 1114112 is 0x110000, one past the last Unicode code
  // point. The pair D83D and DE00 also stays as written, because each reference is judged alone.
  // 233 and xe9 are the same letter, "é", and must both be decoded.
  const std::pair<std::string, std::string> casos[] = {
      {"<p>a&#0;b</p>", "a&#0;b"},
      {"a&#x0;b&#xD800;c&#56320;d", "a&#x0;b&#xD800;c&#56320;d"},
      {"&#xD83D;&#xDE00;", "&#xD83D;&#xDE00;"},
      {"&#233;&#xe9;&amp;&#1114112;", "éé&&#1114112;"},
      {"a &amp b &abcdefghijk; c", "a &amp b &abcdefghijk; c"},
  };
  for (const auto& [html, texto] : casos) EXPECT_EQ(msg::htmlParaTexto(html), texto) << html;
  // 4 << 20 is 4,194,304 characters. Searching to the end from each "&" would take trillions of
  // steps, so a return to that behaviour would show as a test that hardly finishes.
  const std::string muitos(4 << 20, '&');
  EXPECT_EQ(msg::htmlParaTexto(muitos), muitos);
}

}  // namespace
