// The print form's e-mail outputs against the local SMTP server: the report
// rendered to PDF in the per-user temporary folder and attached, sent at once
// ("emaildireto") or through the composer the person fills and sends
// ("email", with the report's e-mail event); a refused send raises and logs
// nothing.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "messaging/email/view/dialogo_richedit.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "reports/print/classe/print.h"
#include "tests/platform/net/local_server.h"
#include "tests/reports/fixture.h"
#include "tests/support/smtp_server.h"
#include "tests/support/testkit.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::reports {
namespace {

using reportstest::pdfText;
using reportstest::recusa;
using reportstest::ReportsFixture;
using testkit::SmtpServer;
namespace fs = std::filesystem;

// One query for the customers and one for the titles of each, tied by cdcliente, so the attachment
// has to carry rows from both levels.
const char* kComandosEmail =
    "campo conexao=cdcliente\n"
    "select cdcliente, nmcliente from cliente where cdempresa=1 order by cdcliente+===+\n"
    "select cdcliente, nuduplicata, vlduplicata from duplicata where cdempresa=1 and cdcliente=:cdcliente "
    "order by cdduplicata+===+";

// Just enough layout to recognise the report in a received file: the caller's title, each
// customer's code and name, and the title numbers that esperarRelatorio looks for.
const char* kModeloEmail = R"(report name="Titulos por cliente"
band title Titulo height=8
  text TextoTitulo x=0 y=0 w=190 h=8 value="[vTitulo]"
band master Cliente data=frxDBDataset1 height=7
  text Nome x=0 y=0 w=120 h=7 value="[frxDBDataset1.CDCLIENTE] - [frxDBDataset1.NMCLIENTE]"
band detail Duplicata data=frxDBDataset2 height=5
  text Numero x=10 y=0 w=40 h=5 value="[frxDBDataset2.NUDUPLICATA]"
)";

using Roteiro = orvane::uitest::RoteiroDialogo;

// Each test gets a fresh SMTP server on this machine, a company set up to send through it and a
// script that plays the person in the dialogs. A test fills roteiro.passos when it expects a
// dialog to open.
class PrintEmail : public ReportsFixture {
 protected:
  void SetUp() override {
    // The static initialiser runs once per process, before the settings are first written. The
    // process id in the folder's name keeps test programs running side by side from sharing
    // settings.
    static const bool configurado = [] {
      const fs::path dir = testkit::testDir() / ("config-print-email-" + std::to_string(::getpid()));
      fs::create_directories(dir);
      platform::os::setConfigDir(dir);
      return true;
    }();
    (void)configurado;
    ReportsFixture::SetUp();
    // The server's certificate comes from the tests' own authority, so that authority is entered
    // among the trusted ones; otherwise the TLS handshake would be refused before any login.
    platform::os::SettingsStore(persistence::kInstallationScope)
        .setValue(persistence::kInstallationKey, "EmailCertificadosConfiaveis", nettest::pki().caCert.string());
    sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
    sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
    cliente(1, "ANA PAULA");
    cliente(2, "BRUNO");
    titulo(1001, 1, "2");
    titulo(2001, 2, "3");
    definir(900, kComandosEmail, kModeloEmail);
    messaging::view::registerForms();
    ui::view::setExecucaoDialogo(&roteiro);
    // The server starts before the company is updated, because its port is known only then. Its
    // StartTls mode has to agree with the company's flags, SSL off and TLS on.
    testkit::SmtpServerOptions o;
    o.mode = testkit::SmtpServerOptions::Mode::StartTls;
    o.cert = nettest::pki().serverCert;
    o.key = nettest::pki().serverKey;
    server = std::make_unique<SmtpServer>(o);
    exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', "
         "boemailtls='S' where cdempresa=1",
         {{"p", server->port()}});
  }
  // The dialog script and the composer are installed globally, so they are removed before the
  // members they rely on disappear, and the server stops before the base fixture is taken down.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    messaging::instalarComposerEmail(nullptr);
    server.reset();
    ReportsFixture::TearDown();
  }
  // In the message dstitulo becomes the subject, dsassunto the body text, email the recipient and
  // listaemail the copy. No folder is given, so the PDF is made in the temporary one.
  TParamReport pedido(const std::string& saida) {
    TParamReport p;
    p.inicializar();
    p.cdreport = 900;
    p.dssaida = saida;
    p.dstitulo = "Títulos em aberto";
    p.dsassunto = "Segue o relatório.";
    p.email = "ana@cliente.test";
    p.listaemail = "financeiro@cliente.test";
    return p;
  }
  // What a reader of the received attachment sees.
  std::string lerAnexo(const testkit::ReceivedAttachment& a) {
    const fs::path f = pasta / "recebido.pdf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before pdfText opens it.
    std::ofstream(f, std::ios::binary) << a.bytes;
    return pdfText(f);
  }
  // Checks the attachment by its content as well as its name, then that the temporary file has
  // been deleted. A failed ASSERT leaves just this helper, and the calling test goes on.
  void esperarRelatorio(const testkit::ReceivedMail& m, const std::string& anexo) {
    ASSERT_EQ(m.attachments.size(), 1u);
    EXPECT_EQ(m.attachments[0].filename, anexo);
    EXPECT_EQ(m.attachments[0].contentType, "application/pdf");
    const std::string t = lerAnexo(m.attachments[0]);
    EXPECT_NE(t.find("Títulos em aberto"), std::string::npos) << t;
    EXPECT_NE(t.find("1 - ANA PAULA"), std::string::npos) << t;
    EXPECT_NE(t.find("2 - BRUNO"), std::string::npos) << t;
    EXPECT_NE(t.find("DP1001"), std::string::npos) << t;
    EXPECT_NE(t.find("DP2001"), std::string::npos) << t;
    EXPECT_FALSE(fs::exists(TfrmPrint::PastaTemporaria() / anexo)) << "the file made for the e-mail is gone";
  }

  Roteiro roteiro;
  std::unique_ptr<SmtpServer> server;
};

TEST_F(PrintEmail, EmailDiretoSendsTheReportAsAPdfNamedAfterTheRequest) {
  struct Caso {
    const char* nomepdf;
    const char* sqlwhere;
    const char* anexo;  // "" : a temporary name
  };
  // The order of choice for the name: nomepdf when given; else the condition when it is a plain
  // code, with "../77" reduced to "77"; else, for a WHERE clause, a temporary name.
  const Caso casos[] = {
      {"titulos-marco", "", "titulos-marco.pdf"},
      {"", "../77", "77.pdf"},
      {"", "WHERE cdcliente=1", ""},
  };
  std::size_t enviados = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sqlwhere);
    TParamReport p = pedido("EmailDireto");
    p.nomepdf = c.nomepdf;
    p.sqlwhere = c.sqlwhere;
    ASSERT_TRUE(TfrmPrint::print(p));
    const auto recebidos = server->received();
    // The counter goes up inside the check, so each print must add exactly one message; a repeated
    // send would fail here.
    ASSERT_EQ(recebidos.size(), ++enviados);
    const auto& m = recebidos.back();
    EXPECT_EQ(m.login, "vendas@orvane.test") << "the person's own SMTP login";
    EXPECT_EQ(m.subject, "Títulos em aberto");
    EXPECT_NE(m.body.find("Segue o relatório."), std::string::npos);
    EXPECT_EQ(m.to, std::vector<std::string>{"ana@cliente.test"});
    EXPECT_EQ(m.cc, std::vector<std::string>{"financeiro@cliente.test"});
    if (*c.anexo) {
      esperarRelatorio(m, c.anexo);
    } else {
      // The size is checked before the first attachment is read for its name. That name starts
      // with TMP and is otherwise unpredictable, so it is passed on as received to check the
      // content and the deletion.
      ASSERT_EQ(m.attachments.size(), 1u);
      EXPECT_EQ(m.attachments[0].filename.substr(0, 3), "TMP") << m.attachments[0].filename;
      esperarRelatorio(m, m.attachments[0].filename);
    }
  }
  EXPECT_EQ(getInt("select count(*) from logemail where dstitulo='Títulos em aberto'"), 3);
  // The log keeps the full path under which the report was attached, even though the file itself
  // is deleted after sending.
  EXPECT_EQ(getStr("select dsanexo from logemail order by cdlogemail rows 1"),
            (TfrmPrint::PastaTemporaria() / "titulos-marco.pdf").string());
}

TEST_F(PrintEmail, EmailOpensTheComposerWithTheReportsEventAndThePersonSends) {
  // The event is tied to report 900, and its recipient, copy, title and text take the place of
  // those in pedido().
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, cdreport, dsdestinatario, emailcopia, "
       "dstitulo, dsassunto) values (1, 5, 'TITULOS', 900, 'cobranca@cliente.test', 'gerencia@cliente.test', "
       "'Títulos do mês', 'Bom dia.')");
  // The attachment is named by the customer's code, given alone or as a list of one.
  const std::vector<std::string> condicoes = {"where cliente.cdcliente = 1 and cliente.cdempresa = 1",
                                              "where cliente.cdempresa = 1 and cliente.cdcliente in (1)"};
  for (std::size_t n = 0; n < condicoes.size(); ++n) {
    SCOPED_TRACE(condicoes[n]);
    TParamReport p = pedido("email");
    p.sqlwhere = condicoes[n];
    // The main table as the runner holds the first command (in capitals).
    const std::string anexo = sessao->empresa.nmempresa + " CLIENTE 1.pdf";
    bool visto = false;
    // The script runs inside print, while the dialog is open, so capturing the loop's locals by
    // reference is sound. visto proves afterwards that it ran; without it, a dialog that never
    // opened would skip these checks unnoticed.
    roteiro.passos = [&](QDialog& d) {
      auto& f = static_cast<messaging::view::Tfrmdlgrichedit&>(d);
      visto = true;
      EXPECT_EQ(f.edtTitulo()->text().toStdString(), "Títulos do mês");
      EXPECT_EQ(f.edtDestinatario()->text().toStdString(), "cobranca@cliente.test");
      EXPECT_EQ(f.edtCc()->text().toStdString(), "gerencia@cliente.test");
      EXPECT_EQ(f.lsvAnexo()->topLevelItemCount(), 1);
      // An EXPECT does not stop the script, and topLevelItem(0) is null on an empty list, so the
      // count is tested again before the item is used.
      if (f.lsvAnexo()->topLevelItemCount() == 1) {
        EXPECT_EQ(f.lsvAnexo()->topLevelItem(0)->text(0).toStdString(),
                  (TfrmPrint::PastaTemporaria() / anexo).string());
      }
      EXPECT_EQ(server->received().size(), n) << "nothing leaves before the person sends";
      // Triggering the action is the person's click on send. The dialog's result then goes back to
      // print, which returns true for a sent message.
      f.actEnviar()->trigger();
      return f.result();
    };
    ASSERT_TRUE(TfrmPrint::print(p));
    ASSERT_TRUE(visto);
    const auto recebidos = server->received();
    ASSERT_EQ(recebidos.size(), n + 1);
    EXPECT_EQ(recebidos[n].subject, "Títulos do mês");
    EXPECT_EQ(recebidos[n].to, std::vector<std::string>{"cobranca@cliente.test"});
    EXPECT_NE(recebidos[n].body.find("Bom dia."), std::string::npos);
    // The title inside the report stays the caller's.
    esperarRelatorio(recebidos[n], anexo);
    EXPECT_EQ(getInt("select count(*) from logemail"), static_cast<std::int64_t>(n + 1));
  }
}

TEST_F(PrintEmail, ARefusedSendRaisesAndLogsNothing) {
  // The server accepts just the password set in SetUp, so the connection and TLS succeed and the
  // refusal comes from the login.
  sessao->usuario.email_.SmtpPass = "errada";
  TParamReport p = pedido("emaildireto");
  p.nomepdf = "recusado";
  const std::string erro = recusa([&] { TfrmPrint::print(p); });
  EXPECT_NE(erro.find("usuário ou senha do e-mail recusados pelo servidor"), std::string::npos) << erro;
  EXPECT_EQ(erro.find("errada"), std::string::npos) << "the password is not shown";
  EXPECT_TRUE(server->received().empty());
  EXPECT_EQ(getInt("select count(*) from logemail"), 0);

  // Without the e-mail screens the outputs say so rather than print elsewhere.
  messaging::instalarComposerEmail(nullptr);
  // The right password is put back so that the missing composer is the one reason left for the
  // failure.
  sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
  EXPECT_EQ(recusa([&] { TfrmPrint::print(p); }), "O envio de e-mail não está disponível.");
  EXPECT_TRUE(server->received().empty());
  // Removes what the attempts may have left in the shared temporary folder; fs::remove does not
  // fail when the file is not there.
  fs::remove(TfrmPrint::PastaTemporaria() / "recusado.pdf");
}

}  // namespace
}  // namespace orvane::reports
