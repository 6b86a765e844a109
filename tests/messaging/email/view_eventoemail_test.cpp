// The event form and the company's event e-mail account offscreen: a new
// event saved from the menu with its caption, the script tried as HTML; the
// account dialog of a company without a row starting on "Outlook", its
// choices, and "&Ok" inserting the row with the password protected.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include <functional>
#include <memory>

#include "app/modulos.h"
#include "session/view/formularios.h"
#include "masterdata/company/model/empresa.h"
#include "messaging/email/classe/enviar_gmail.h"
#include "messaging/email/orm/empresaemailevento.h"
#include "platform/db/query.h"
#include "messaging/email/view/empresa_email_evento.h"
#include "messaging/email/view/eventoemail.h"
#include "reports/layout/classe/impressao_matricial.h"
#include "tests/messaging/email/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace msg = orvane::messaging;
using msg::view::TfrmEmpresaEmailEvento;
using msg::view::TfrmEventoEmail;

// Drives the event form and the company's account dialog through their actions, fields and
// buttons, then checks the rows they leave in the database. A modal dialog goes to a scripted
// executor, which shows it, runs the function the test stored there and returns that function's
// result. The fixture loads company 1 and user 1, installs the executor and registers the screens,
// so that a test can look its screen up by name. The script has to be assigned before the option
// that opens the dialog is called.
class RoteiroEvento : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Left empty, the dialog is shown and answered with Rejected, so a dialog without a script does
  // not wait for input.
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class TelaEvento : public orvane::emailtest::EmailFixture {
 protected:
  void SetUp() override {
    EmailFixture::SetUp();
    // The saved event is later looked for with cdempresa=1 and cdusuarioi=1, the company and user
    // loaded here.
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    orvane::app::view::clearFormRegistrations();
    msg::view::registrarEventoEmail();
    orvane::app::registerCompanyOptions();
    orvane::reports::instalarMotorLayoutEventos();
  }
  void TearDown() override {
    // The executor was given as a pointer to a member of this fixture, so it is taken out before
    // the member is destroyed.
    orvane::ui::view::setExecucaoDialogo(nullptr);
    EmailFixture::TearDown();
  }
  RoteiroEvento roteiro;
};

TEST_F(TelaEvento, ANewEventIsSavedAndItsScriptTried) {
  const auto* r = orvane::app::view::moduleForm("acteventoemail");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<TfrmEventoEmail> f(dynamic_cast<TfrmEventoEmail*>(r->criar(nullptr)));
  f->show();
  f->acao("actnovo")->trigger();
  f->qry().field("nmeventoemail").setString("PEDIDO PRONTO");
  f->qry().field("dstitulo").setString("PEDIDO <CDPEDIDO>");
  // The detail line prints column t of SQL1, so the value 'linha' selected there must come out as
  // "<p>linha</p>".
  f->qry().field("dssql").setString("[SQL1]\nselect 'linha' as t from rdb$database\n[LAYOUT]\n[DETALHE]\n+SQL1.t(5,e)\n");
  f->acao("actsalvar")->trigger();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f->resize(1366, 768);
    f->grab().save(QString::fromUtf8(dir) + "/evento_email.png");
  }
  const auto cd = f->qry().field("cdeventoemail").asInt64();
  EXPECT_EQ(contar("select count(*) from eventoemail where cdempresa=1 and nmeventoemail='PEDIDO PRONTO' and "
                   "cdusuarioi=1 and cdeventoemail=" + std::to_string(cd)),
            1);
  auto* pnl = f->findChild<QLabel*>("pnlcabecalho");
  ASSERT_NE(pnl, nullptr);
  EXPECT_EQ(pnl->text().toStdString(), "Evento Email " + std::to_string(cd) + " - PEDIDO PRONTO");
  f->actTestarRelatorioExecute();
  ASSERT_FALSE(person.shownTexts().empty());
  // Twelve characters are exactly "<p>linha</p>" (3 + 5 + 4); what follows the first paragraph is
  // not compared.
  EXPECT_EQ(person.shownTexts().back().substr(0, 12), "<p>linha</p>");
  // The script being typed is tried as it stands, before it is saved.
  f->acao("acteditar")->trigger();
  auto* memo = f->findChild<QPlainTextEdit*>("dssql");
  ASSERT_NE(memo, nullptr);
  memo->setFocus();
  memo->setPlainText("[SQL1]\nselect 'outra' as t from rdb$database\n[LAYOUT]\n[DETALHE]\n+SQL1.t(5,e)\n");
  f->actTestarRelatorioExecute();
  EXPECT_EQ(person.shownTexts().back().substr(0, 12), "<p>outra</p>");
  // The trial showed 'outra', yet the stored script does not contain it: trying a script must not
  // post the edit.
  EXPECT_EQ(contar("select count(*) from eventoemail where cdeventoemail=" + std::to_string(cd) +
                   " and dssql containing 'outra'"),
            0);
}

TEST_F(TelaEvento, TheAccountStartsOnOutlookAndOkInsertsItsRow) {
  const auto* opcao = orvane::masterdata::acaoOpcoesEmpresa("actemailevento");
  ASSERT_NE(opcao, nullptr);
  // Stored before the dialog opens, because choosing type 1 below must bring this host into the
  // disabled field.
  orvane::emailtest::configuracao(msg::kSettingEmailServidorGmail, "smtp.primeiro.test");
  roteiro.passos = [&](QDialog& d) {
    auto& t = dynamic_cast<TfrmEmpresaEmailEvento&>(d);
    EXPECT_EQ(t.cbxtpenvio()->currentText(), QStringLiteral("Outlook"));
    EXPECT_FALSE(t.edit("edtsmtphost")->isEnabled());
    EXPECT_FALSE(t.edit("edtsmtpuser")->isEnabled());
    t.escolherTipo(1);
    EXPECT_EQ(t.edit("edtsmtpport")->text(), QStringLiteral("465"));
    EXPECT_EQ(t.edit("edtsmtphost")->text(), QStringLiteral("smtp.primeiro.test"));
    EXPECT_FALSE(t.edit("edtsmtphost")->isEnabled());
    EXPECT_TRUE(t.edit("edtsmtpuser")->isEnabled());
    t.edit("edtsmtpuser")->setText("eventos@orvane.test");
    t.edit("edtsmtppass")->setText("Segredo-9");
    t.ckbbossl()->setChecked(true);
    // The click is handled before click() returns, so result() already holds the dialog's outcome.
    t.findChild<QPushButton*>("btnok")->click();
    return t.result();
  };
  EXPECT_TRUE((*opcao)(1));
  // A null password would not be counted either, since null<>'Segredo-9' is not true in SQL; the
  // row needs a stored value that differs from the typed one.
  EXPECT_EQ(contar("select count(*) from empresaemailevento where cdempresa=1 and tpenvio=1 and smtpport='465' and "
                   "bossl='S' and smtpuser='eventos@orvane.test' and smtppass<>'Segredo-9'"),
            1);
  msg::TEmpresaEmailEvento r;
  ASSERT_TRUE(r.Select(std::int64_t{1}));
  // Read through the model, the password comes back as typed, so its protection has to be
  // reversible.
  EXPECT_EQ(r.smtppass.texto(), "Segredo-9");
  // Opened again, it shows the row; "&Ok" updates it.
  roteiro.passos = [&](QDialog& d) {
    auto& t = dynamic_cast<TfrmEmpresaEmailEvento&>(d);
    EXPECT_EQ(t.cbxtpenvio()->currentText(), QStringLiteral("Gmail"));
    t.escolherTipo(4);
    t.edit("edtsmtphost")->setText("smtp.outro.test");
    t.findChild<QPushButton*>("btnok")->click();
    return t.result();
  };
  EXPECT_TRUE((*opcao)(1));
  EXPECT_EQ(contar("select count(*) from empresaemailevento where tpenvio=4 and smtphost='smtp.outro.test'"), 1);
}

}  // namespace
