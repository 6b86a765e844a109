// The main window and its form manager, driven as a person drives them:
// menus, shortcuts, the command box, logoff and login.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <map>

#include "session/classe/catalogo.h"
#include "session/classe/controllermain.h"
#include "app/classe/icones.h"
#include "session/classe/principal.h"
#include "session/classe/zvversao.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "platform/widgets/barmanager.h"
#include "platform/widgets/skins.h"
#include "persistence/classe/aviso_tabela.h"
#include "tests/app/mainwin/fixture.h"

using namespace orvane;
using namespace orvane::mainwintest;

namespace {

constexpr const char* kSalvar = "Deseja salvar as alterações?";

class Janela : public JanelaFixture {
 protected:
  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
  }
  QString nomeBotao(QToolButton* b) { return b->objectName(); }
  int perguntasSalvar() {
    int n = 0;
    for (const auto& m : person.messages())
      if (m.text == kSalvar) ++n;
    return n;
  }
  void digitar(const char* texto) {
    janela->edtcmd()->setFocus();
    janela->edtcmd()->setText(QString::fromUtf8(texto));
    QTest::keyClick(janela->edtcmd(), Qt::Key_Return);
  }
};

TEST_F(Janela, ChoosingClienteTwiceGivesOneFormAndOneButton) {
  registrarForm("actCliente");
  registrarForm("actFornecedor");
  abrirJanela();
  executar("actCliente");
  executar("actCliente");
  EXPECT_EQ(criados("actCliente"), 1);
  ASSERT_NE(form("actCliente"), nullptr);
  EXPECT_EQ(form("actCliente")->parentWidget(), janela->pnl());
  EXPECT_FALSE(form("actCliente")->isWindow());
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  ASSERT_EQ(botoes().size(), 1u);
  EXPECT_EQ(botoes()[0]->objectName(), QStringLiteral("ntbcliente"));
  EXPECT_EQ(botoes()[0]->defaultAction(), janela->acao("actCliente"));

  // Another module comes forward; the customer form waits behind with its button.
  executar("actFornecedor");
  EXPECT_EQ(janela->main.formatual, "frmfornecedor");
  EXPECT_EQ(botoes().size(), 2u);
  // Its button brings it forward again, still one form and one button.
  botoes()[0]->click();
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  EXPECT_EQ(criados("actCliente"), 1);
  EXPECT_EQ(botoes().size(), 2u);
  EXPECT_TRUE(person.messages().empty());
}

TEST_F(Janela, LeavingAFormWhoseRecordIsBeingInsertedAsksToSave) {
  registrarForm("actCliente");
  registrarForm("actPedido");
  registrarForm("actConsultaCliente", false);
  abrirJanela();
  executar("actCliente");
  FormTeste* cliente = form("actCliente");
  cliente->ds.insert();

  person.answer(core::ButtonCancel);
  executar("actPedido");
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, kSalvar);
  EXPECT_EQ(person.messages()[0].buttons, core::ButtonYes | core::ButtonNo | core::ButtonCancel);
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  EXPECT_EQ(criados("actPedido"), 0);
  EXPECT_EQ(cliente->ds.state(), platform::db::Dataset::State::Insert);

  // Choosing the current module again asks nothing.
  executar("actCliente");
  EXPECT_EQ(perguntasSalvar(), 1);

  person.answer(core::ButtonNo);
  executar("actPedido");
  EXPECT_EQ(perguntasSalvar(), 2);
  EXPECT_EQ(cliente->registro_.cancelamentos, 1);
  EXPECT_EQ(cliente->ds.state(), platform::db::Dataset::State::Browse);
  EXPECT_EQ(janela->main.formatual, "frmpedido");

  // A record only browsed, or a form without a record controller, asks nothing.
  executar("actConsultaCliente");
  executar("actPedido");
  EXPECT_EQ(perguntasSalvar(), 2);
  // A form brought forward by its button still has its controller.
  executar("actCliente");
  cliente->ds.insert();
  cliente->ds.post();
  cliente->ds.edit();
  person.answer(core::ButtonCancel);
  executar("actPedido");
  EXPECT_EQ(perguntasSalvar(), 3);
  EXPECT_EQ(janela->main.formatual, "frmcliente");
}

// "Sim" saves with the form's own save and goes on; a save the form refuses
// shows why and keeps the form in front, still edited: at a form switch and
// at logoff.
TEST_F(Janela, YesToTheSaveQuestionSavesAndARefusedSaveStopsTheLeave) {
  registrarForm("actCliente");
  registrarForm("actPedido");
  abrirJanela();
  executar("actCliente");
  FormTeste* cliente = form("actCliente");
  cliente->registro_.person = &person;
  cliente->ds.insert();

  cliente->registro_.recusa = "nome é um campo obrigatório.";
  person.answer(core::ButtonYes);
  executar("actPedido");
  EXPECT_EQ(cliente->registro_.salvamentos, 1);
  ASSERT_EQ(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[1].text, "nome é um campo obrigatório.");
  EXPECT_EQ(cliente->ds.state(), platform::db::Dataset::State::Insert);
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  EXPECT_EQ(criados("actPedido"), 0);

  cliente->registro_.recusa.clear();
  person.answer(core::ButtonYes);
  executar("actPedido");
  EXPECT_EQ(cliente->registro_.salvamentos, 2);
  EXPECT_EQ(cliente->ds.state(), platform::db::Dataset::State::Browse);
  EXPECT_EQ(cliente->ds.recordCount(), 1);
  EXPECT_EQ(cliente->registro_.cancelamentos, 0);
  EXPECT_EQ(janela->main.formatual, "frmpedido");
  EXPECT_EQ(cliente->parentWidget(), janela->pnl()) << "the saved form stays open behind the next one";

  // At logoff (the front form asked first): a refused save stops it with
  // that form in front and the others not asked; saves go on.
  FormTeste* pedido = form("actPedido");
  pedido->registro_.person = &person;
  cliente->ds.edit();
  pedido->ds.insert();
  pedido->registro_.recusa = "cliente é um campo obrigatório.";
  person.clear();
  person.answer(core::ButtonYes);  // "Deseja realmente efetuar logoff?"
  person.answer(core::ButtonYes);  // save the order: refused
  executar("actLogoff");
  ASSERT_EQ(person.messages().size(), 3u);
  EXPECT_EQ(person.messages()[1].text, kSalvar);
  EXPECT_EQ(person.messages()[2].text, "cliente é um campo obrigatório.");
  EXPECT_TRUE(janela->conectado());
  EXPECT_EQ(pedido->ds.state(), platform::db::Dataset::State::Insert);
  EXPECT_EQ(cliente->ds.state(), platform::db::Dataset::State::Edit);
  EXPECT_EQ(janela->main.formatual, "frmpedido");

  pedido->registro_.recusa.clear();
  person.clear();
  person.answer(core::ButtonYes);
  person.answer(core::ButtonYes);  // the order
  person.answer(core::ButtonYes);  // the customer
  executar("actLogoff");
  EXPECT_EQ(perguntasSalvar(), 2);
  EXPECT_FALSE(janela->conectado());
  EXPECT_EQ(form("actPedido"), nullptr);
  EXPECT_EQ(form("actCliente"), nullptr);
}

TEST_F(Janela, LogoffAndExitAskForEachEditedFormAndCancelStopsThem) {
  registrarForm("actCliente");
  registrarForm("actFornecedor");
  abrirJanela();
  executar("actCliente");
  form("actCliente")->ds.insert();
  person.answer(core::ButtonNo);  // discards the customer
  executar("actFornecedor");
  form("actFornecedor")->ds.insert();

  person.clear();
  person.answer(core::ButtonYes);     // "Deseja realmente efetuar logoff?"
  person.answer(core::ButtonCancel);  // the supplier's question
  executar("actLogoff");
  ASSERT_EQ(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[0].text, "Deseja realmente efetuar logoff?");
  EXPECT_EQ(person.messages()[1].text, kSalvar);
  EXPECT_TRUE(janela->conectado());
  EXPECT_NE(form("actFornecedor"), nullptr);

  person.clear();
  person.answer(core::ButtonYes);     // "Deseja realmente sair?"
  person.answer(core::ButtonCancel);
  EXPECT_FALSE(janela->close());
  EXPECT_EQ(person.messages().at(0).text, "Deseja realmente sair?");
  EXPECT_EQ(person.messages().at(1).text, kSalvar);
  EXPECT_TRUE(janela->isVisible());

  person.clear();
  person.answer(core::ButtonNo);  // not leaving
  EXPECT_FALSE(janela->close());
  EXPECT_EQ(person.messages().size(), 1u);

  person.clear();
  person.answer(core::ButtonYes);
  person.answer(core::ButtonNo);  // discards the supplier; the window closes
  EXPECT_TRUE(janela->close());
  EXPECT_EQ(form("actFornecedor"), nullptr);
  EXPECT_EQ(form("actCliente"), nullptr);
}

TEST_F(Janela, FecharClosesTheCurrentFormAndBringsTheNextForward) {
  registrarForm("actCliente");
  registrarForm("actFornecedor", false);
  std::vector<std::string> tabelas;
  app::view::registerTableForm([&](QWidget* panel, const std::string& tabela) -> QWidget* {
    tabelas.push_back(tabela);
    auto* f = new FormTeste(panel, "frmTabela" + std::to_string(tabelas.size()), false);
    return f;
  });
  abrirJanela();
  const std::int64_t linhas = linhasUso();
  executar("actFechar");  // nothing is current: nothing happens
  EXPECT_EQ(linhasUso(), linhas + 1);
  executar("actCliente");
  executar("actFornecedor");
  executar("actFechar");
  EXPECT_EQ(form("actFornecedor"), nullptr);
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  ASSERT_EQ(botoes().size(), 1u);
  EXPECT_EQ(botoes()[0]->objectName(), QStringLiteral("ntbcliente"));

  // Table forms: a new one each time, in front, no button, the current form unchanged.
  executar("actferiado");
  executar("actferiado");
  EXPECT_EQ(tabelas, (std::vector<std::string>{"feriado", "feriado"}));
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  EXPECT_EQ(botoes().size(), 1u);
  QWidget* frente = janela->main.formularioNaFrente();
  ASSERT_NE(frente, nullptr);
  EXPECT_EQ(frente->objectName(), QStringLiteral("frmTabela2"));
  // Fechar closes the table form in front first.
  executar("actFechar");
  EXPECT_EQ(janela->main.formularioNaFrente()->objectName(), QStringLiteral("frmTabela1"));
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  // Opening a table form while a record is edited asks first.
  form("actCliente")->ds.insert();
  person.answer(core::ButtonCancel);
  executar("actferiado");
  EXPECT_EQ(tabelas.size(), 2u);
  EXPECT_EQ(perguntasSalvar(), 1);
}

// Ctrl+F4 typed in a hosted form runs that form's own "Fechar", or the
// window's when the form has none: the two carry the same key, and the key
// must not end up running neither. A form that closes itself takes its button.
TEST_F(Janela, CtrlF4InAFormRunsOneFecharAndTheClosedFormLeavesNoButton) {
  registrarForm("actCliente", false);
  registrarForm("actFornecedor", false);
  abrirJanela();
  executar("actCliente");
  FormTeste* cliente = form("actCliente");
  ASSERT_NE(cliente, nullptr);
  int proprio = 0;
  auto* fechar = new QAction(QStringLiteral("Fechar"), cliente);
  fechar->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
  fechar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  cliente->addAction(fechar);
  QObject::connect(fechar, &QAction::triggered, cliente, [&proprio, cliente] {
    ++proprio;
    cliente->close();
  });
  auto digitar = [](QWidget* form) {
    auto* edt = new QLineEdit(form);
    edt->show();
    edt->setFocus();
    QTest::keyClick(edt, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  executar("actFornecedor");
  ASSERT_NE(form("actFornecedor"), nullptr);
  digitar(form("actFornecedor"));
  EXPECT_EQ(form("actFornecedor"), nullptr);
  EXPECT_EQ(proprio, 0);
  EXPECT_EQ(janela->main.formatual, "frmcliente");
  ASSERT_EQ(botoes().size(), 1u);

  digitar(cliente);
  EXPECT_EQ(proprio, 1);
  EXPECT_EQ(form("actCliente"), nullptr);
  EXPECT_TRUE(botoes().empty());
  EXPECT_EQ(janela->main.formatual, "");
}

TEST_F(Janela, TheCommandBoxOpensRecordsOfAvailableModules) {
  registrarForm("actCliente");
  registrarForm("actFaturamento");
  registrarForm("actorcamento");
  registrarForm("actPedido");
  abrirJanela();
  digitar("cliente 15");
  ASSERT_NE(form("actCliente"), nullptr);
  EXPECT_EQ(form("actCliente")->abertos, (std::vector<std::int64_t>{15}));
  EXPECT_TRUE(janela->edtcmd()->text().isEmpty());
  // The customer form is current: the record opens without running its action again.
  const std::int64_t linhas = linhasUso();
  digitar("Cliente 3000000000");
  EXPECT_EQ(form("actCliente")->abertos, (std::vector<std::int64_t>{15, 3000000000}));
  EXPECT_EQ(linhasUso(), linhas);
  EXPECT_EQ(criados("actCliente"), 1);

  digitar("faturamento 7");  // a command without codes ignores the code
  EXPECT_EQ(criados("actFaturamento"), 0);
  digitar("faturamento");
  EXPECT_EQ(janela->main.formatual, "frmfaturamento");
  digitar("ORÇAMENTO");
  EXPECT_EQ(janela->main.formatual, "frmorcamento");
  digitar("comando que não existe");
  EXPECT_EQ(janela->main.formatual, "frmorcamento");
  EXPECT_TRUE(janela->edtcmd()->text().isEmpty());
  // An order code is a 32-bit code: one beyond it opens nothing.
  digitar("pedido 3000000000");
  EXPECT_EQ(criados("actPedido"), 0);
  digitar("pedido 12");
  EXPECT_EQ(form("actPedido")->abertos, (std::vector<std::int64_t>{12}));
  // Ctrl+F11 puts the focus into the box.
  janela->pnl()->setFocus();
  QTest::keyClick(janela.get(), Qt::Key_F11, Qt::ControlModifier);
  EXPECT_TRUE(janela->edtcmd()->hasFocus());
}

TEST_F(Janela, WithTheCustomerSwitchOffTheCustomerActionsCannotRun) {
  registrarForm("actCliente");
  registrarForm("actConsultaCliente", false);
  abrirJanela();
  QTest::keyClick(janela.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(criados("actCliente"), 1);  // the shortcut works while the switch is on
  janela->executarAcao("actFechar");

  for (const char* valor : {"N", "s", ""}) {
    // The company's switch changes; it counts from the next login.
    {
      platform::db::Connection c;
      c.open(testkit::settingsFor(file));
      c.execute("update empresa set bocliente = :v where cdempresa = 1", {{"v", std::string(valor)}});
    }
    person.answer(core::ButtonYes);
    entrarComo("ADMINISTRADOR", kSenhaAdmin);
    executar("actLogoff");
    ASSERT_TRUE(janela->conectado());
    QAction* cliente = janela->acao("actCliente");
    EXPECT_FALSE(cliente->isVisible()) << valor;
    EXPECT_FALSE(cliente->isEnabled()) << valor;
    EXPECT_FALSE(janela->acao("actConsultaCliente")->isVisible());
    EXPECT_FALSE(janela->acao("actstCliente")->isVisible());
    const std::int64_t linhas = linhasUso();
    QTest::keyClick(janela.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    digitar("cliente 1");
    digitar("cliente");
    janela->Abrirformulario("cliente", 1);
    cliente->trigger();
    EXPECT_EQ(criados("actCliente"), 1) << valor;
    EXPECT_EQ(linhasUso(), linhas) << valor;
  }
}

// Another form opens the record whose code one of its datasets holds, by the
// table word in its action's hint: nothing while its own record is being
// edited (a task excepted), nothing for an empty code or a disabled action.
TEST_F(Janela, AFormOpensTheRelatedRecordOnlyWhileItsOwnRecordIsBrowsed) {
  registrarForm("actCliente");
  registrarForm("Actmanagertarefa");
  app::registerOpener("tarefa", [this](std::int64_t codigo) {
    if (FormTeste* f = form("Actmanagertarefa")) f->Abrir(codigo);
  });
  abrirJanela();
  namespace db = platform::db;
  db::Dataset principal, codigos;
  principal.defineFields({db::FieldDef::of("cdpedido", db::FieldType::Integer)});
  principal.open();
  principal.append();
  principal.field("cdpedido").setInt64(1);
  principal.post();
  codigos.defineFields({db::FieldDef::of("cdcliente", db::FieldType::BigInt),
                        db::FieldDef::of("cdtarefa", db::FieldType::Integer),
                        db::FieldDef::of("cdremetente", db::FieldType::BigInt)});
  codigos.open();
  codigos.append();
  codigos.field("cdcliente").setInt64(3000000001);
  codigos.field("cdtarefa").setInt64(7);
  codigos.post();
  QAction cliente, tarefa;
  cliente.setProperty("hint", QStringLiteral("cliente"));
  tarefa.setProperty("hint", QStringLiteral("tarefa"));

  principal.edit();
  janela->AbrirDireto(&cliente, principal, codigos, "cd", false);
  EXPECT_EQ(criados("actCliente"), 0) << "the calling record is being edited";
  janela->AbrirDireto(&tarefa, principal, codigos, "cd", false);
  ASSERT_NE(form("Actmanagertarefa"), nullptr);
  EXPECT_EQ(form("Actmanagertarefa")->abertos, (std::vector<std::int64_t>{7})) << "a task opens also then";
  principal.post();

  janela->AbrirDireto(&cliente, principal, codigos, "cd", false);
  ASSERT_NE(form("actCliente"), nullptr);
  EXPECT_EQ(form("actCliente")->abertos, (std::vector<std::int64_t>{3000000001})) << "all 64 bits";
  janela->AbrirDireto("cdremetente", &cliente, principal, codigos);  // empty field
  janela->AbrirDireto("cdcliente", &cliente, principal, codigos);
  EXPECT_EQ(form("actCliente")->abertos, (std::vector<std::int64_t>{3000000001, 3000000001}));
  cliente.setEnabled(false);
  janela->AbrirDireto("cdcliente", &cliente, principal, codigos);
  janela->AbrirDireto(&cliente, principal, codigos, "cd", false);
  EXPECT_EQ(form("actCliente")->abertos.size(), 2u) << "a disabled action opens nothing";
}

// The customer-type and fee tables follow two switches of the company of
// their own, from the login on.
TEST_F(Janela, TheCustomerTypeAndFeeTablesFollowTheirOwnSwitches) {
  abrirJanela();
  EXPECT_TRUE(janela->acao("acttpcliente")->isVisible());
  EXPECT_TRUE(janela->acao("acttpclientemensalidade")->isVisible());
  struct Caso {
    const char* tpcliente;
    const char* mensalidade;
  };
  for (const Caso& c : {Caso{"N", "S"}, Caso{"S", ""}}) {
    {
      platform::db::Connection con;
      con.open(testkit::settingsFor(file));
      con.execute("update empresa set boclientetpcliente = :t, boclientemensalidade = :m where cdempresa = 1",
                  {{"t", std::string(c.tpcliente)}, {"m", std::string(c.mensalidade)}});
    }
    person.answer(core::ButtonYes);
    entrarComo("ADMINISTRADOR", kSenhaAdmin);
    executar("actLogoff");
    ASSERT_TRUE(janela->conectado());
    EXPECT_EQ(janela->acao("acttpcliente")->isVisible(), std::string(c.tpcliente) == "S");
    EXPECT_EQ(janela->acao("acttpclientemensalidade")->isVisible(), std::string(c.mensalidade) == "S");
  }
}

// The administrator's group holds a role that leaves the customer action
// enabled but hides it; the company uses customers.
TEST_F(Janela, ACustomerActionTheRightsHideStaysHiddenWithItsSwitchOn) {
  {
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("insert into grupos (cdgrupos, nmgrupos) values (1, 'VENDAS')");
    c.execute("insert into grpusu (cdusuario, cdgrupos) values (1, 1)");
    c.execute("insert into papel (cdpapel, cdaplicacao, nmpapel) values (1, 1, 'SEM CLIENTE')");
    c.execute("insert into grppapel (cdpapel, cdgrupos) values (1, 1)");
    c.execute("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values "
              "(1, 1, 'FRMMAIN', 'ACTCLIENTE', 'Cliente')");
    c.execute("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (1, 1, 'S', 'N')");
  }
  registrarForm("actCliente");
  abrirJanela();
  ASSERT_EQ(sessao->usuario.Componente, (std::vector<std::string>{"ACTCLIENTE"}));
  ASSERT_EQ(sessao->empresa.bocliente, "S");
  QAction* cliente = janela->acao("actCliente");
  EXPECT_FALSE(cliente->isVisible());
  EXPECT_FALSE(janela->acaoDisponivel("actCliente"));
  // The other customer actions follow the switch.
  EXPECT_TRUE(janela->acao("actConsultaCliente")->isVisible());
  EXPECT_TRUE(janela->acao("actstCliente")->isVisible());

  const std::int64_t linhas = linhasUso();
  cliente->trigger();                                                              // menu
  QTest::keyClick(janela.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);  // shortcut
  digitar("cliente 15");                                                           // command box
  digitar("cliente");
  janela->Abrirformulario("cliente", 15);                                          // another form
  EXPECT_FALSE(janela->executarAcao("actCliente"));
  EXPECT_EQ(criados("actCliente"), 0);
  EXPECT_EQ(linhasUso(), linhas);
}

TEST_F(Janela, EachExecutedActionWritesOneUsageRowAndRestartsTheIdleTimer) {
  registrarForm("actCliente");
  abrirJanela();
  const std::int64_t linhas = linhasUso();
  const int reinicios = timer.reinicios;
  executar("actCliente");                                                         // menu
  QTest::keyClick(janela.get(), Qt::Key_F11, Qt::ControlModifier);               // shortcut
  digitar("cliente");                                                             // command box
  janela->executarAcao("actFechar");                                              // another form
  EXPECT_EQ(linhasUso(), linhas + 4);
  EXPECT_EQ(timer.reinicios, reinicios + 4);
  EXPECT_EQ(count("select count(*) from zvaction z join form f on f.cdform = z.cdform join formaction a on "
                  "a.cdformaction = z.cdformaction where f.nmform = 'FRMMAIN' and a.nmformaction = 'ACTCLIENTE' "
                  "and z.cdusuario = 1 and z.cdempresa = 1"),
            2);
  // Refused actions write nothing.
  janela->acao("actSair")->setEnabled(false);
  janela->acao("actSair")->trigger();
  EXPECT_FALSE(janela->executarAcao("actSair"));
  EXPECT_EQ(linhasUso(), linhas + 4);
}

TEST_F(Janela, AfterLogoffOnlyLoginWorks) {
  registrarForm("actCliente");
  abrirJanela();
  executar("actCliente");
  ASSERT_EQ(botoes().size(), 1u);

  person.answer(core::ButtonYes);  // logoff; the login that follows is cancelled
  executar("actLogoff");
  EXPECT_FALSE(janela->conectado());
  EXPECT_EQ(form("actCliente"), nullptr);
  EXPECT_TRUE(janela->main.formatual.empty());
  EXPECT_EQ(janela->stb()->panelText(1), QStringLiteral("Desconectado"));
  EXPECT_EQ(sessao->usuario.cdusuario, 0);
  for (QAction* a : janela->act().actions()) {
    const bool login = a->objectName() == QLatin1String("actLogin");
    EXPECT_EQ(a->isEnabled(), login) << a->objectName().toStdString();
    EXPECT_EQ(a->isVisible(), login) << a->objectName().toStdString();
  }
  // The customer's button stays, hidden with its action.
  ASSERT_EQ(botoes().size(), 1u);
  ASSERT_EQ(janela->tlbnew()->actions().size(), 1);
  EXPECT_FALSE(janela->tlbnew()->actions().front()->isVisible());
  QTest::keyClick(janela.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  digitar("cliente 1");
  EXPECT_FALSE(janela->executarAcao("actCliente"));
  EXPECT_EQ(criados("actCliente"), 1);

  // Login again: every action back, Login hidden, the old button brings the form back.
  entrarComo("ADMINISTRADOR", kSenhaAdmin);
  QTest::keyClick(janela.get(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_TRUE(janela->conectado());
  EXPECT_EQ(sessao->usuario.cdusuario, 1);
  EXPECT_FALSE(janela->acao("actLogin")->isVisible());
  EXPECT_TRUE(janela->acaoDisponivel("actCliente"));
  EXPECT_EQ(janela->stb()->panelText(1), QStringLiteral("Usuário: ADMINISTRADOR"));
  ASSERT_EQ(botoes().size(), 1u);
  botoes()[0]->click();
  EXPECT_EQ(criados("actCliente"), 2);
  EXPECT_EQ(botoes().size(), 1u);
  EXPECT_EQ(janela->main.formatual, "frmcliente");
}

TEST_F(Janela, AModuleFormsBarsJoinTheMainMenuWhileItIsTheLastOpened) {
  app::view::registerModuleForm("actCliente", [](QWidget* owner) -> QWidget* {
    auto* f = new FormTeste(owner, "frmcliente", true);
    auto* bmg1 = new platform::widgets::BarManager(f);
    bmg1->setObjectName(QStringLiteral("bmg1"));
    auto* menu = new QMenu(QStringLiteral("Cliente"), f);
    menu->addAction(QStringLiteral("Imprimir Ficha"));
    bmg1->addBar(QString::fromUtf8(app::view::kBarraMenu), {menu->menuAction()});
    bmg1->addBar(QStringLiteral("Barra sem par"), {new QAction(QStringLiteral("Solta"), f)});
    return f;
  });
  registrarForm("actFornecedor");
  abrirJanela();
  auto titulos = [&] {
    QStringList t;
    for (QAction* a : janela->dxbrmenu()->actions()) t << a->text();
    return t;
  };
  executar("actCliente");
  EXPECT_TRUE(titulos().contains(QStringLiteral("Cliente")));
  EXPECT_FALSE(titulos().contains(QStringLiteral("Solta")));
  executar("actFornecedor");
  EXPECT_FALSE(titulos().contains(QStringLiteral("Cliente")));
  executar("actCliente");
  EXPECT_TRUE(titulos().contains(QStringLiteral("Cliente")));
  executar("actFechar");
  EXPECT_FALSE(titulos().contains(QStringLiteral("Cliente")));
}

TEST_F(Janela, TheNoticesButtonShowsTheCountAndBlinksAboveZero) {
  int avisos = 3;
  app::servicosPrincipal().quantidadeAviso = [&](std::int64_t cdempresa, std::int32_t cdusuario) {
    EXPECT_EQ(cdempresa, 1);
    EXPECT_EQ(cdusuario, 1);
    return avisos;
  };
  abrirJanela();
  QAction* msg = janela->acao("actmensagem");
  EXPECT_EQ(msg->text(), QStringLiteral("Mensagens: 3"));
  EXPECT_EQ(janela->btnaviso()->text(), QStringLiteral("Mensagens: 3"));
  EXPECT_TRUE(janela->tmravisopisca()->isActive());
  janela->tmravisopiscaTimer();
  EXPECT_TRUE(msg->text().isEmpty());
  janela->tmravisopiscaTimer();
  EXPECT_EQ(msg->text(), QStringLiteral("Mensagens: 3"));
  avisos = 0;
  janela->tmrTimer();
  EXPECT_EQ(msg->text(), QStringLiteral("Mensagens: 0"));
  EXPECT_FALSE(janela->tmravisopisca()->isActive());
  // Until messages exist the button stays disabled.
  EXPECT_FALSE(msg->isEnabled());
}

TEST_F(Janela, TheChosenSkinIsStoredForTheUserAndCompany) {
  abrirJanela();
  janela->cbx()->setCurrentText(QStringLiteral("Modo Escuro"));
  EXPECT_EQ(platform::widgets::LookAndFeel::current(), QStringLiteral("DarkSide"));
  EXPECT_EQ(persistence::TGetSQL::getStr("select dsskin from usuarioempresa where cdusuario = 1 and cdempresa = 1"),
            "Modo Escuro");
  janela->cbx()->setCurrentText(QStringLiteral("Standard"));
  EXPECT_EQ(platform::widgets::LookAndFeel::current(), QStringLiteral("Standard"));
  EXPECT_EQ(count("select count(*) from usuarioempresa"), 1);
  EXPECT_EQ(persistence::TGetSQL::getStr("select dsskin from usuarioempresa"), "Standard");
  // The next window of this user in this company starts with it.
  janela.reset();
  janela = std::make_unique<app::view::Tfrmmain>(*sessao, person, [] { return false; });
  EXPECT_EQ(janela->cbx()->currentText(), QStringLiteral("Standard"));
}

TEST_F(Janela, ACaptionNamesTheCompanyTheVersionAndTheDatabase) {
  abrirJanela();
  const platform::db::ConnectionSettings st = testkit::settingsFor(file);
  std::string banco = file.string();
  if (!st.embedded) {
    const platform::db::DatabaseLocation loc = platform::db::parseDatabaseLocation(st.database);
    banco = loc.host + ":" + loc.path;
  }
  EXPECT_EQ(janela->windowTitle().toStdString(),
            "EMPRESA " + app::TControllerZVVersao::GetBuildInfo(4) + " - Banco: " + banco);
  EXPECT_TRUE(janela->acao("actParametro")->isVisible());
  // The company renamed and saved in its form: the caption names it at once.
  {
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("update empresa set nmempresa='OFICINA NOVA' where cdempresa=1");
  }
  persistence::avisarTabela("empresa");
  EXPECT_EQ(janela->windowTitle().toStdString(),
            "OFICINA NOVA " + app::TControllerZVVersao::GetBuildInfo(4) + " - Banco: " + banco);
}

// The support chat names the person: an administrator is asked for a name and
// an empty answer opens nothing; the page's address carries the identification
// and the site with its scheme's colon escaped. A remote-support tool that is
// not there offers its download. The postal-code box looks up nothing of seven
// characters or fewer.
TEST_F(Janela, TheSupportChatNamesThePersonAndAShortPostalCodeIsNotLookedUp) {
  platform::os::SettingsStore s(persistence::kInstallationScope);
  s.remove(persistence::kInstallationKey, app::kSettingPaginaChat);
  sessao->usuario.nmusuario = "Administrador";
  person.answer(core::ButtonYes);
  person.answerText("");
  app::AbrirChatSuporte(*sessao, person);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Tem certeza que deseja abrir o chat do suporte?");
  EXPECT_EQ(person.prompts(), std::vector<std::string>{"Informe o seu nome para o suporte"});
  EXPECT_EQ(person.textDefaults(), std::vector<std::string>{"Administrador"}) << "the box starts with the user's name";

  person.clear();
  sessao->usuario.nmusuario = "Maria";
  person.answer(core::ButtonNo);
  app::AbrirChatSuporte(*sessao, person);
  EXPECT_EQ(person.messages().size(), 1u) << "No stops at the question";
  person.answer(core::ButtonYes);
  app::AbrirChatSuporte(*sessao, person);
  EXPECT_TRUE(person.prompts().empty()) << "only the administrator is asked for a name";
  EXPECT_EQ(person.messages().back().text, "O endereço do chat do suporte não está configurado.");

  EXPECT_EQ(app::EnderecoChat("https://chat.example/c", "MARIA - EMPRESA - 1133 - 1.2.3.4", "https://site.example"),
            "https://chat.example/c?locale=pt-br&usuario=MARIA%20-%20EMPRESA%20-%201133%20-%201.2.3.4%20"
            "&url=https%3A//site.example&referrer=");

  // A remote-support tool missing from the program's folder offers its download.
  s.remove(persistence::kInstallationKey, app::kSettingDownloadAnyDesk);
  person.clear();
  person.answer(core::ButtonNo);
  app::AbrirFerramentaRemota("AnyDesk.exe", app::kSettingDownloadAnyDesk, person);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Arquivo não existe no seu computador.\rBaixar o arquivo?");
  person.answer(core::ButtonYes);
  app::AbrirFerramentaRemota("AnyDesk.exe", app::kSettingDownloadAnyDesk, person);
  EXPECT_EQ(person.messages().back().text, "O endereço de download do suporte remoto não está configurado.");

  for (const char* cep : {"", "1234567", "12.345-"}) {
    person.clear();
    person.answerText(cep);
    app::BuscarCepDialogo(person);
    EXPECT_EQ(person.prompts(), std::vector<std::string>{"Digite o número do cep"});
    EXPECT_TRUE(person.messages().empty()) << "\"" << cep << "\" is not looked up";
  }
}

// A window built while the person types the login, before anyone is logged
// in, shows once given the session as one built after the login: its caption,
// the user's skin, the notices and every entry's state.
TEST_F(Janela, AWindowBuiltBeforeTheLoginShowsAsOneBuiltAfterIt) {
  app::servicosPrincipal().quantidadeAviso = [](std::int64_t, std::int32_t) { return 2; };
  {
    platform::db::Connection c;
    c.open(testkit::settingsFor(file));
    c.execute("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (1, 1, 'Flat')");
  }
  auto antes = std::make_unique<app::view::Tfrmmain>(*sessao, person, [] { return false; }, nullptr, false);
  EXPECT_TRUE(antes->windowTitle().isEmpty());
  entrarComo("ADMINISTRADOR", kSenhaAdmin);
  ASSERT_TRUE(app::ConectarSistema(*sessao, *dtm, person, telas));
  antes->aplicarSessao();
  auto depois = std::make_unique<app::view::Tfrmmain>(*sessao, person, [] { return false; });
  for (app::view::Tfrmmain* j : {antes.get(), depois.get()}) {
    j->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j));
  }
  EXPECT_EQ(antes->windowTitle(), depois->windowTitle());
  EXPECT_EQ(antes->cbx()->currentText(), QStringLiteral("Flat"));
  EXPECT_EQ(depois->cbx()->currentText(), QStringLiteral("Flat"));
  EXPECT_EQ(antes->acao("actmensagem")->text(), QStringLiteral("Mensagens: 2"));
  ASSERT_FALSE(app::ActionCatalogue::instance().actions().empty());
  for (const app::ActionEntry& e : app::ActionCatalogue::instance().actions()) {
    QAction* a = antes->acao(e.name);
    QAction* d = depois->acao(e.name);
    ASSERT_TRUE(a && d) << e.name;
    EXPECT_EQ(a->isEnabled(), d->isEnabled()) << e.name;
    EXPECT_EQ(a->isVisible(), d->isVisible()) << e.name;
    EXPECT_EQ(a->text(), d->text()) << e.name;
  }
}

TEST(CaptionBanco, ReadsTheServerAndTheDatabaseByName) {
  struct Caso {
    const char* params;
    const char* esperado;
  } casos[] = {
      {"Server=127.0.0.1\rProtocol=Local\rDatabase=/dados/orvane.fdb\rUser_Name=SYSDBA\r", "/dados/orvane.fdb"},
      {"Server=127.0.0.1\rProtocol=TCPIP\rDatabase=/srv/fb/orvane.fdb\r", "127.0.0.1:/srv/fb/orvane.fdb"},
      // Order and letter case of the names do not matter; an '=' in a value is kept.
      {"database=C:\\a=b\\x.fdb\rPROTOCOL=TCPIP\rserver=srv\r", "srv:C:\\a=b\\x.fdb"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(app::CaptionBanco(c.params), c.esperado) << c.params;
  }
}

TEST_F(Janela, EveryEntryHasAnIconAndNoTwoToolbarButtonsOpeningDifferentThingsShareOne) {
  abrirJanela();
  for (const app::ActionEntry& e : app::ActionCatalogue::instance().actions()) {
    QAction* a = janela->acao(e.name);
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_FALSE(a->icon().isNull()) << e.name;
    EXPECT_FALSE(a->icon().pixmap(24, 24).isNull()) << e.name;
    // A name the entry asks for is one the theme has.
    const std::string nome = app::NomeIconeAcao(e);
    if (!nome.empty()) {
      EXPECT_TRUE(QIcon::hasThemeIcon(QString::fromStdString(nome))) << e.name << " " << nome;
    }
  }
  std::map<QString, QString> porIcone;  // theme icon -> what its button opens
  int botoes = 0;
  for (QAction* a : janela->dxbrtoolbar()->actions()) {
    if (a->isSeparator()) continue;
    ++botoes;
    const QString abre = a->menu() ? a->menu()->objectName() : a->objectName();
    ASSERT_FALSE(a->icon().isNull()) << abre.toStdString();
    const QString icone = a->icon().name();
    EXPECT_FALSE(icone.isEmpty()) << abre.toStdString() << " has no theme icon";
    auto [it, novo] = porIcone.emplace(icone, abre);
    EXPECT_TRUE(novo || it->second == abre)
        << abre.toStdString() << " and " << it->second.toStdString() << " share " << icone.toStdString();
  }
  EXPECT_GE(botoes, 19);
  // Under any desktop the program's theme is where names are looked up.
  EXPECT_EQ(QIcon::fallbackThemeName(), QString::fromUtf8(app::kTemaIcones));
}

class JanelaGeometria : public Janela {
 protected:
  void SetUp() override {
    Janela::SetUp();
    platform::os::SettingsStore s("user");
    for (const char* n : {"Left", "Top", "Width", "Height", "Maximized"}) s.remove(kChave_, n);
  }
  void novaJanela() {
    janela.reset();
    janela = std::make_unique<app::view::Tfrmmain>(*sessao, person, [] { return false; });
    janela->Mostrar();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  }
  static QRect livre() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  static constexpr const char* kChave_ = "Software/Orvane/JanelaPrincipal";
};

TEST_F(JanelaGeometria, TheFirstStartFillsTheScreenAndTheNextRestoresWhatTheUserLeft) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
  entrarComo("ADMINISTRADOR", kSenhaAdmin);
  ASSERT_TRUE(app::ConectarSistema(*sessao, *dtm, person, telas));
  novaJanela();
  EXPECT_TRUE(livre().contains(janela->frameGeometry())) << janela->frameGeometry().width() << "x"
                                                         << janela->frameGeometry().height();
  // The status bar lies wholly inside the window, so on the screen.
  const QRect barra(janela->stb()->mapTo(janela.get(), QPoint(0, 0)), janela->stb()->size());
  EXPECT_TRUE(janela->rect().contains(barra));
  EXPECT_TRUE(janela->stb()->isVisible());

  // The user makes it smaller and moves it; closing keeps it.
  janela->showNormal();
  // (Not below the width the toolbar needs.)
  janela->setGeometry(100, 80, 1100, 640);
  person.answer(core::ButtonYes);
  EXPECT_TRUE(janela->close());
  novaJanela();
  EXPECT_FALSE(janela->isMaximized());
  EXPECT_EQ(janela->geometry(), QRect(100, 80, 1100, 640));

  // A size kept on a larger screen comes back within this one.
  platform::os::SettingsStore("user").setValues(
      kChave_, {{"Left", "600"}, {"Top", "400"}, {"Width", "1600"}, {"Height", "900"}, {"Maximized", "0"}});
  novaJanela();
  const QRect f = janela->frameGeometry();
  EXPECT_TRUE(livre().contains(f)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
  EXPECT_EQ(f.size(), livre().size());

  // A damaged settings file costs the window only its kept size: it opens as at the first start.
  const std::filesystem::path conf = platform::os::SettingsStore("user").path();
  std::ofstream(conf, std::ios::binary | std::ios::trunc) << "[Software/Orvane/JanelaPrincipal\nLeft=100\n";
  novaJanela();
  EXPECT_TRUE(janela->isMaximized());
  std::filesystem::remove(conf);
}

TEST(CaberNaTela, MovesAndShrinksAsLittleAsNeeded) {
  const QRect tela(0, 0, 1366, 768);
  EXPECT_EQ(app::view::Tfrmmain::caberNaTela(QRect(10, 20, 800, 600), tela), QRect(10, 20, 800, 600));
  EXPECT_EQ(app::view::Tfrmmain::caberNaTela(QRect(1000, 500, 800, 600), tela), QRect(566, 168, 800, 600));
  EXPECT_EQ(app::view::Tfrmmain::caberNaTela(QRect(-50, -20, 1920, 1080), tela), tela);
  // A second screen to the right.
  EXPECT_EQ(app::view::Tfrmmain::caberNaTela(QRect(1300, 0, 800, 600), QRect(1366, 0, 1920, 1080)),
            QRect(1366, 0, 800, 600));
}

}  // namespace
