// The task dialog offscreen: a contact chosen without e-mail where the
// company asks for one is completed in the quick edit, or not taken.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "messaging/email/classe/formatar_email.h"
#include "messaging/tasks/controller/tarefa.h"
#include "messaging/tasks/controller/lista.h"
#include "messaging/tasks/view/lista.h"
#include "messaging/tasks/view/tarefa.h"
#include "platform/db/query.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "platform/widgets/editors.h"
#include "tests/messaging/tasks/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"

namespace {

namespace mv = orvane::messaging::view;

// Answers dialogs in place of a user: executar shows the dialog, passes it to passos and returns
// that result as the dialog's own. With passos unset the dialog counts as rejected, so a dialog
// that a test did not plan for ends at once instead of waiting for input.
class RoteiroContato : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  // Raised before passos runs, so a dialog that ends up rejected counts too. A test that loops
  // over cases has to set it back to 0 itself.
  int vezes = 0;
  int executar(QDialog& d) override {
    ++vezes;
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// Task and list dialogs open as tabs of pgc, a bare tab widget without the main window around it.
// The data module and the dialog runner are registered globally by address, so both have to be
// members that live until TearDown has withdrawn them.
class DialogoTarefa : public orvane::tarefatest::TarefaFixture {
 protected:
  void SetUp() override {
    TarefaFixture::SetUp();
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    // Set after the user row is loaded, so employee 1 and sector 1 hold whatever that row says.
    sessao->usuario.funcionario.cdfuncionario = 1;
    sessao->usuario.funcionario.cdsetor = 1;
    // The program's main data module: the lookup lists the type buttons refresh.
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // The two contacts of customer 10 differ on purpose: 5 has an e-mail and a phone, 6 has
    // neither. The cases about a missing e-mail and the text of the contact box depend on this.
    exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente, email, nufone1) "
         "values (1, 5, 10, 'JOAO', 'joao@acme.test', '5133330000')");
    exec("insert into itcontcliente (cdempresa, cditcontcliente, cdcliente, nmitcontcliente) "
         "values (1, 6, 10, 'MARIA')");
  }
  // The global pointers go back to null before the base tears down and before the members they
  // point to are destroyed.
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    TarefaFixture::TearDown();
  }
  // Opens task 900 for customer 10 and returns its dialog. The false is the expected answer here,
  // not a failure: the tab exists right after the call. pgc must be empty beforehand, because the
  // helper expects one tab and looks in the first. The result can be null, so callers assert it.
  mv::Tfrmdlgtarefa* abrir() {
    EXPECT_FALSE(mv::AbrirTarefa(900, &pgc, &dono, "10"));
    EXPECT_EQ(pgc.count(), 1);
    return pgc.widget(0)->findChild<mv::Tfrmdlgtarefa*>();
  }
  // Picks a contact as a user would. setCurrentIndex does not emit activated, which Qt keeps for
  // user choices, so the signal is emitted by hand. The item data is the code as text, hence the
  // conversion before the search.
  void escolher(mv::Tfrmdlgtarefa& d, int contato) {
    auto* cbx = d.findChild<QComboBox*>("cbxcditcontcliente");
    ASSERT_NE(cbx, nullptr);
    const int i = cbx->findData(QString::number(contato));
    ASSERT_GE(i, 0);
    cbx->setCurrentIndex(i);
    emit cbx->activated(i);
  }
  // NULL becomes an empty string, so a case can write "" for a contact that was not taken.
  std::string contato(mv::Tfrmdlgtarefa& d) {
    const auto f = d.controlador().tarefa().field("cditcontcliente");
    return f.isNull() ? std::string() : f.asString();
  }
  orvane::persistence::Tdtmmain dtm;
  QTabWidget pgc;
  QObject dono;
  RoteiroContato roteiro;
};

// Four cases: not required with contact 6 takes it silently; required with contact 5 does too, as
// it has an e-mail; required with contact 6 opens one quick edit, which leaves the field NULL when
// cancelled and takes the contact when an address is saved.
TEST_F(DialogoTarefa, AContactWithoutEmailIsCompletedOrNotTaken) {
  const std::string aviso = "Contato não possui email.\rFavor adicioná-lo.";
  struct Caso {
    const char* exige;
    int contato;
    bool confirma;
    std::string esperado;
    int edicoes;
  };
  for (const Caso& c : {Caso{"N", 6, false, "6", 0}, Caso{"S", 5, false, "5", 0}, Caso{"S", 6, false, "", 1},
                        Caso{"S", 6, true, "6", 1}}) {
    SCOPED_TRACE(std::string(c.exige) + " " + std::to_string(c.contato) + (c.confirma ? " ok" : " cancel"));
    exec("update empresa set botarefaemailcontato=:b where cdempresa=1", {{"b", std::string(c.exige)}});
    // Contact 6 starts each case without an e-mail, whatever an earlier case has saved.
    exec("update itcontcliente set email=null where cditcontcliente=6");
    person.clear();
    roteiro.vezes = 0;
    roteiro.passos = [&](QDialog& d) {
      auto* n = dynamic_cast<orvane::ui::view::TfrmNovoTabela*>(&d);
      if (!n || !c.confirma) return static_cast<int>(QDialog::Rejected);
      n->edtemail()->setText("maria@acme.test");
      // setText clears the modified flag and emits no editingFinished, so both are supplied by
      // hand to make the text count as typed.
      n->edtemail()->setModified(true);
      emit n->edtemail()->editingFinished();
      n->actSalvar1Execute();
      return d.result();
    };
    mv::Tfrmdlgtarefa* d = abrir();
    ASSERT_NE(d, nullptr);
    escolher(*d, c.contato);
    EXPECT_EQ(contato(*d), c.esperado);
    EXPECT_EQ(roteiro.vezes, c.edicoes);
    // Looks at the first message alone: the warning has to come before anything else the choice
    // may report.
    const bool avisou = !person.messages().empty() && person.messages().front().text == aviso;
    EXPECT_EQ(avisou, c.edicoes > 0);
    if (c.confirma) {
      EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select email from itcontcliente where cditcontcliente=6"), "maria@acme.test");
      EXPECT_NE(d->findChild<QLabel*>("lblcontato")->text().indexOf("maria@acme.test"), -1);
    }
    d->acao("actcancelar1")->trigger();
    // Lets queued events finish the closing. The loop below then removes a page that is still
    // there, since abrir expects an empty tab widget in the next case.
    QApplication::processEvents();
    while (pgc.count()) delete pgc.widget(0);
  }
}

// Esc in a field closes the dialog as "&Cancelar" does: nothing is written.
TEST_F(DialogoTarefa, EscClosesWithoutSaving) {
  mv::Tfrmdlgtarefa* d = abrir();
  ASSERT_NE(d, nullptr);
  // Gives the dialog an unsaved change, so the zero counts below show that it was discarded.
  d->controlador().tarefa().field("nmtarefa").setString("LIGAR");
  auto* descricao = d->findChild<QWidget*>("nmtarefa");
  ASSERT_NE(descricao, nullptr);
  // The key goes to the field and not to the dialog, so it has to get past the field's own key
  // handling.
  QTest::keyClick(descricao, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(pgc.count(), 0);
  EXPECT_EQ(contar("select count(*) from tarefa"), 0);
  EXPECT_EQ(contar("select count(*) from acao"), 0);
}

// Button, table, columns and task field are all derived from one name: tptarefa gives btntptarefa,
// cdtptarefa and nmtptarefa. A new type table in the loop has to follow the same pattern.
TEST_F(DialogoTarefa, TheTypeButtonsAddATypeAndChooseIt) {
  mv::Tfrmdlgtarefa* d = abrir();
  ASSERT_NE(d, nullptr);
  for (const char* tabela : {"tptarefa", "tptarefa1"}) {
    SCOPED_TRACE(tabela);
    roteiro.passos = [](QDialog& dlg) {
      auto* n = dynamic_cast<orvane::ui::view::TfrmNovoTabela*>(&dlg);
      if (!n) return static_cast<int>(QDialog::Rejected);
      n->edtNome()->setText("INSTALACAO");
      n->edtNome()->setModified(true);
      emit n->edtNome()->editingFinished();
      n->actSalvar1Execute();
      return dlg.result();
    };
    auto* b = d->findChild<QPushButton*>(QStringLiteral("btn") + QString::fromLatin1(tabela));
    ASSERT_NE(b, nullptr);
    b->click();
    // The streamed text is evaluated only when the assertion fails, which means there is a
    // message, so back() is not called on an empty list.
    ASSERT_TRUE(person.messages().empty()) << person.messages().back().text;
    const std::string t = tabela;
    const std::int64_t cd = contar("select cd" + t + " from " + t + " where nm" + t + "='INSTALACAO'");
    ASSERT_GT(cd, 0);
    EXPECT_EQ(d->controlador().tarefa().field("cd" + t).asInt64(), cd);
  }
  EXPECT_EQ(d->findChild<QPushButton*>("btntptarefa1")->text(), QStringLiteral("&Inserir"));
  d->acao("actcancelar1")->trigger();
  QApplication::processEvents();
}

// "Nova tarefa" makes this dialog the owner of the new task's tab; closing
// this one first leaves the new one to be closed, and opened again, in its turn.
TEST_F(DialogoTarefa, ATaskOpenedFromAnotherOutlivesIt) {
  mv::Tfrmdlgtarefa* a = abrir();
  ASSERT_NE(a, nullptr);
  a->acao("actnovo")->trigger();
  ASSERT_EQ(pgc.count(), 2);
  auto* b = pgc.widget(1)->findChild<mv::Tfrmdlgtarefa*>();
  ASSERT_NE(b, nullptr);
  // Kept now because b is gone by the time the task is opened again.
  const std::int32_t cd = b->controlador().cdtarefa();
  a->acao("actcancelar1")->trigger();
  QApplication::processEvents();
  // processEvents leaves deferred deletions pending here, so they are flushed explicitly. Dialog a
  // is then really destroyed before b is used, which is the situation under test.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(pgc.count(), 1);
  b->acao("actcancelar1")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pgc.count(), 0);
  EXPECT_FALSE(mv::AbrirTarefa(cd, &pgc, &dono));
  EXPECT_EQ(pgc.count(), 1);
}

// The contact boxes of the task and the list and the task's "Ação Realizada"
// are light yellow while focused, white when left, as the bound fields are.
TEST_F(DialogoTarefa, TheContactAndTheActionTextArePaintedWhileFocused) {
  mv::Tfrmdlgtarefa* d = abrir();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(mv::AbrirLista(700, &pgc));
  auto* l = pgc.widget(1)->findChild<mv::TfrmLista*>();
  ASSERT_NE(l, nullptr);
  for (QWidget* w : {d->findChild<QWidget*>("cbxcditcontcliente"), d->findChild<QWidget*>("memacao"),
                     l->findChild<QWidget*>("cbxcditcontcliente")}) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->objectName().toStdString());
    // The focus events are sent directly, so the result does not depend on the offscreen window
    // really getting the focus.
    QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
    QApplication::sendEvent(w, &entra);
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(255, 255, 147));
    QApplication::sendEvent(w, &sai);
    EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white));
  }
}

TEST_F(DialogoTarefa, TheListFormsContactAndTypeButtons) {
  exec("update cliente set nufone1='5133331111', nufone2='5133332222' where cdcliente=10");
  ASSERT_TRUE(mv::AbrirLista(700, &pgc));
  auto* f = pgc.widget(0)->findChild<mv::TfrmLista*>();
  ASSERT_NE(f, nullptr);
  // Without a customer the contact button only tells.
  f->findChild<QPushButton*>("btncontato")->click();
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Preencha o cliente antes de inserir um contato.");
  EXPECT_EQ(roteiro.vezes, 0);
  // The customer brings its contacts and phones.
  f->controlador().lista().field("cdcliente").setInt64(10);
  auto* cbx = f->findChild<QComboBox*>("cbxcditcontcliente");
  // One entry more than the two contacts stored in SetUp.
  EXPECT_EQ(cbx->count(), 3);
  EXPECT_EQ(cbx->itemText(cbx->findData(QStringLiteral("5"))), QStringLiteral("JOAO 5133330000"));
  EXPECT_EQ(f->findChild<QLabel*>("lblfones")->text(), QStringLiteral("5133331111 5133332222"));
  // The same steps serve the contact button and both type buttons, as each opens the same kind of
  // dialog.
  roteiro.passos = [](QDialog& dlg) {
    auto* n = dynamic_cast<orvane::ui::view::TfrmNovoTabela*>(&dlg);
    if (!n) return static_cast<int>(QDialog::Rejected);
    n->edtNome()->setText("NOVO");
    n->edtNome()->setModified(true);
    emit n->edtNome()->editingFinished();
    n->actSalvar1Execute();
    return dlg.result();
  };
  f->findChild<QPushButton*>("btncontato")->click();
  // Still the one message from the click without a customer; a second would mean the new contact
  // was refused.
  ASSERT_EQ(person.messages().size(), 1u) << person.messages().back().text;
  const std::int64_t contato = contar("select cditcontcliente from itcontcliente where nmitcontcliente='NOVO'");
  ASSERT_GT(contato, 0);
  EXPECT_EQ(f->controlador().lista().field("cditcontcliente").asInt64(), contato);
  EXPECT_EQ(cbx->currentData().toString(), QString::number(contato));
  for (const char* tabela : {"tplista", "tplista1"}) {
    SCOPED_TRACE(tabela);
    f->findChild<QPushButton*>(QStringLiteral("btn") + QString::fromLatin1(tabela))->click();
    const std::string t = tabela;
    const std::int64_t cd = contar("select cd" + t + " from " + t + " where nm" + t + "='NOVO'");
    ASSERT_GT(cd, 0);
    EXPECT_EQ(f->controlador().lista().field("cd" + t).asInt64(), cd);
  }
  // One dialog for the contact and one for each of the two types; the first click opened none.
  EXPECT_EQ(roteiro.vezes, 3);
  f->acao("actcancelar1")->trigger();
  QApplication::processEvents();
}

// "Enviar Email" hands the composer the task's title, the user's task address
// and the company's own server, also for a user without an SMTP login: the
// company's e-mail account is only the document e-mails' fallback.
TEST_F(DialogoTarefa, TheTaskEmailGoesOverTheCompanysServerToTheUsersTaskAddress) {
  exec("update empresa set emailsmtp='smtp.empresa.test', emailporta=2525 where cdempresa=1");
  // The account's host and port differ from the company's own, so taking the wrong source shows in
  // the checks below.
  exec("insert into empresaemail (cdempresa, tpenvio, smtphost, smtpport) values (1, 1, 'smtp.conta.test', '465')");
  sessao->usuario.emailpadraotarefa = "tarefas@acme.test";
  sessao->usuario.email_.SmtpUser.clear();  // a user without a login of their own
  std::vector<orvane::messaging::TPFormatarEmail> pedidos;
  orvane::messaging::instalarComposerEmail([&](const orvane::messaging::TPFormatarEmail& p) {
    pedidos.push_back(p);
    return false;
  });
  mv::Tfrmdlgtarefa* d = abrir();
  ASSERT_NE(d, nullptr);
  d->acao("actenviaremail")->trigger();
  // Removed before the first assertion that could leave the test, because the installed function
  // refers to the local vector.
  orvane::messaging::instalarComposerEmail(nullptr);
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& p = pedidos[0];
  EXPECT_EQ(p.host, "smtp.empresa.test");
  EXPECT_EQ(p.porta, "2525");
  EXPECT_EQ(p.email, "tarefas@acme.test");
  EXPECT_EQ(p.dstitulo, "Tarefa 900\r");
  EXPECT_EQ(p.nmtabela, "tarefa");
  EXPECT_EQ(p.cdtabela, "900");
  EXPECT_FALSE(p.bodeletefile);
  EXPECT_TRUE(p.nmusuario.empty() && p.dssenha.empty() && p.tpenvio.empty());
  d->acao("actcancelar1")->trigger();
  QApplication::processEvents();
}

}  // namespace
