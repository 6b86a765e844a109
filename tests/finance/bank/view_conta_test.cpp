// The account form offscreen, opened from the main window's registry; the
// first test types an account as a person does, into the widgets.
#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/report/designer/designer.h"
#include "reports/editors/view/reportdesigner.h"
#include "tests/finance/bank/conta_digitada.h"
#include "tests/road/robo.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace fv = orvane::finance::view;
namespace db = orvane::platform::db;
using State = db::Dataset::State;

// Holds the data module the form needs and offers doMenu to open the form. Tests keep the form in
// a local variable, so it is gone before TearDown takes the module away.
class FormularioConta : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    // The configuration is opened for this test's database before the module is made available
    // through the global pointer.
    dtm->confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(dtm.get());
  }
  void TearDown() override {
    // The pointer is withdrawn before the module is destroyed, so no code can reach a module that
    // no longer exists.
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    orvane::finance::entradasBaixa() = {};
    SessionFixture::TearDown();
  }
  // Creates and shows the account form the way the main window's menu does. The registry is
  // rebuilt on each call, so a test may call it repeatedly. The result is null when the action is
  // not registered or creates another class, and otherwise the caller owns the form.
  std::unique_ptr<fv::TfrmConta> doMenu() {
    orvane::app::view::clearFormRegistrations();
    fv::registerBankForms();
    const auto* r = orvane::app::view::moduleForm("actConta");
    if (!r) return nullptr;
    auto* f = dynamic_cast<fv::TfrmConta*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<fv::TfrmConta>(f);
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Saves through the form's own action, so the rules run as they do for a person. A refused save
  // leaves the dataset in its editing state and its reason in ultima.
  static void salvar(fv::TfrmConta& f) { f.acao("actsalvar")->trigger(); }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

// A bank account as a person makes it on the first day: "Novo", the name,
// the type chosen in its box (the bank's groups come on screen at once, and
// fit the form's room), the number, agency and bank typed, a slip
// setting typed into its grid, "Salvar".
TEST_F(FormularioConta, ABankAccountTypedByHandShowsItsGroupsAndSaves) {
  namespace robo = orvane::roadtest;
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  f->resize(1366, 620);
  // The action is clicked on screen and not triggered in code, so a missing or disabled button
  // fails the test.
  ASSERT_TRUE(robo::clicarAcao(f.get(), "actnovo"));
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  const char* grupos[] = {"gbxcadastro", "gbxvalores", "gbxextrato", "gbxboleto"};
  // isVisibleTo asks whether the group would show if the form did, so it answers for the group's
  // own state and not for the window's.
  for (const char* g : grupos) EXPECT_FALSE(f->findChild<QWidget*>(g)->isVisibleTo(f.get())) << g << " before a type";
  // The typing is done by a shared helper. The values it enters are the ones compared with the two
  // tables after the save.
  orvane::financetest::digitarContaBancaria(f.get());
  for (const char* g : grupos) EXPECT_TRUE(f->findChild<QWidget*>(g)->isVisibleTo(f.get())) << g;
  QString codigo;
  // The label is found through its buddy, the field it belongs to, because a label need not have a
  // name of its own. If none is tied to edtcodigo, the text stays empty and the check below fails.
  for (QLabel* l : f->findChildren<QLabel*>())
    if (l->buddy() && l->buddy()->objectName() == QStringLiteral("edtcodigo")) codigo = l->text();
  EXPECT_EQ(codigo, QStringLiteral("Codigo"));
  // The new setting's coded choices read as their names, not their codes.
  {
    auto* grade = f->findChild<orvane::platform::widgets::DataGrid*>("grdsetboleto");
    ASSERT_NE(grade, nullptr);
    const struct {
      const char* campo;
      const char* texto;
    } listas[] = {{"cdsetboletorespemissao", "BENEFICIÁRIO EMITE"},
                  {"cdsetboletocaractitulo", "SIMPLES"},
                  {"cdtpcarteiraboleto", "REGISTRADA"}};
    for (const auto& l : listas) {
      // Columns are looked up by field name, so moving them in the grid does not disturb the test.
      // A negative result means that the field has no column.
      const int coluna = grade->model().columnOf(l.campo);
      ASSERT_GE(coluna, 0) << l.campo;
      // The display role gives the text a person sees in the cell, while the dataset behind it
      // holds the code.
      EXPECT_EQ(grade->model().index(0, coluna).data(Qt::DisplayRole).toString().toStdString(), l.texto) << l.campo;
    }
    // The remittance layout is one of the two the banks read.
    const QModelIndex layout = grade->model().index(0, grade->model().columnOf("tparquivocobranca"));
    // The delegate is asked directly for the editor it would open in this cell. The test holds the
    // widget, so it deletes it once the list has been read.
    QWidget* editor = grade->view()->itemDelegate()->createEditor(grade->view()->viewport(), QStyleOptionViewItem(), layout);
    auto* lista = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(lista, nullptr) << "a list, not free text";
    QStringList layouts;
    // Blank entries are skipped, so the list may offer an empty choice and still pass.
    for (int i = 0; i < lista->count(); ++i)
      if (!lista->itemText(i).isEmpty()) layouts << lista->itemText(i);
    EXPECT_EQ(layouts.join('|').toStdString(), "240|400");
    delete editor;
  }
  // Nothing is cut at the right, in the room a 1366-wide main window leaves
  // its forms nor in the window the form opens in over another (980 wide).
  auto* rolagem = f->findChild<QScrollArea*>("orvaneRolagem");
  ASSERT_NE(rolagem, nullptr);
  for (int largura : {980, 1366}) {
    f->resize(largura, 620);
    // Resizing only queues part of the layout work. Until those events have run, the scroll bar
    // may still show its state for the previous width.
    QApplication::processEvents();
    EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible())
        << largura << ": " << rolagem->widget()->minimumSizeHint().width() << " px asked of "
        << rolagem->viewport()->width();
  }
  orvane::uitest::fotografar(*f, "conta-configuracao-boleto");
  ASSERT_TRUE(robo::clicarAcao(f.get(), "actsalvar")) << ultima();
  // A return to Browse means the save went through; a refused one would still be in Insert, with
  // the reason in the message shown.
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // The fields are joined into one string. In SQL a null makes the whole concatenation null, so a
  // single missing value is enough to fail the comparison.
  EXPECT_EQ(getStr("select nmconta || '|' || cdtpconta || '|' || nuconta || '|' || nuagencia || '|' || cdbanco from "
                   "conta where cdempresa=1"),
            "BANCO DO BRASIL|1|12345-6|0001|1");
  // The join on company and account also proves that the setting typed into the grid was saved
  // under the new account's code.
  EXPECT_EQ(getStr("select s.nmsetboleto || '|' || s.cdcedente || '|' || s.nucarteira || '|' || s.boativado from "
                   "setboleto s join conta c on c.cdempresa=s.cdempresa and c.cdconta=s.cdconta where s.cdempresa=1"),
            "COBRANCA SIMPLES|123456|17|S");
  // The move from Insert to Browse must not hide the groups again, since the type is still that of
  // a bank.
  for (const char* g : grupos) EXPECT_TRUE(f->findChild<QWidget*>(g)->isVisibleTo(f.get())) << g << " once saved";
}

// The accounting code shows by the company's setting; hidden, the pairs
// after it close up.
TEST_F(FormularioConta, TheAccountingCodeFollowsTheCompanyAndLeavesNoHole) {
  for (const char* valor : {"S", "N"}) {
    // The setting is written before the form is created, and each pass makes a new form, so what
    // one pass showed cannot carry over to the next.
    exec("update empresa set bocodigocontabil=:v where cdempresa=1", {{"v", std::string(valor)}});
    auto f = doMenu();
    ASSERT_NE(f, nullptr);
    f->resize(1366, 620);
    ASSERT_TRUE(orvane::roadtest::clicarAcao(f.get(), "actnovo")) << ultima();
    orvane::financetest::digitarContaBancaria(f.get());
    QWidget* cadastro = f->findChild<QWidget*>("gbxcadastro");
    // Visibility is asked relative to the group box, which leaves out whether the form around it
    // is on screen.
    EXPECT_EQ(f->findChild<QWidget*>("nucntcontabil")->isVisibleTo(cadastro), std::string(valor) == "S") << valor;
    // An empty result means the helper found no gap in the grid. It is checked for both settings,
    // so the layout must hold with the field and without it.
    EXPECT_EQ(orvane::uitest::buracoNaGrade(cadastro), "") << valor;
    orvane::uitest::fotografar(*f, (std::string("conta-cadastro-") + valor).c_str());
    // The insert is cancelled so that the form is not destroyed with an unsaved record and the
    // next pass finds no account from this one.
    f->qry().cancel();
  }
}

// A new account starts on yesterday with zero balances; the type, number
// and digit rules of the save; a cash account needs neither agency nor "-".
TEST_F(FormularioConta, NovaContaEAsRegrasDoNumero) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  // Yesterday is taken from the database server, not from the machine's clock, so both sides of
  // the comparison use the same day.
  EXPECT_EQ(q.field("dtsaldo").asString(), getStr("select current_date - 1 from rdb$database"));
  EXPECT_EQ(q.field("dtextrato").asString(), q.field("dtsaldo").asString());
  EXPECT_EQ(q.field("vlsaldoinicial").asCurrency(), orvane::core::Currency());
  EXPECT_EQ(q.field("bofluxocaixa").asString(), "S");
  // From here one field is filled in before each save. The first rule not met is the one reported,
  // in the order type, number, hyphen, agency, and the record stays open so that the next value
  // can be set.
  q.field("nmconta").setString("BANCO UM");
  salvar(*f);
  EXPECT_EQ(ultima(), "tipo é um campo obrigatório.");
  q.field("cdtpconta").setInteger(1);
  salvar(*f);
  EXPECT_EQ(ultima(), "número é um campo obrigatório.");
  // "12345" meets the rule that a number is present but has no hyphen before a check digit.
  // "12345-6" below satisfies both, and the refusal moves on to the agency.
  q.field("nuconta").setString("12345");
  salvar(*f);
  EXPECT_EQ(ultima(), "Obrigado informar o \"-\" para separa o dígito verificador da conta.");
  q.field("nuconta").setString("12345-6");
  salvar(*f);
  EXPECT_EQ(ultima(), "agência é um campo obrigatório.");
  q.field("nuagencia").setString("0001");
  salvar(*f);
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nuconta || ' ' || nuagencia from conta where cdempresa=1 and nmconta='BANCO UM'"), "12345-6 0001");

  f->acao("actnovo")->trigger();
  q.field("nmconta").setString("CAIXA LOJA");
  // Type 2 is the cash account here: the same save that asked type 1 for a number and an agency
  // must accept this one without either.
  q.field("cdtpconta").setInteger(2);
  salvar(*f);
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // With no number entered, the account's name is stored in its place.
  EXPECT_EQ(getStr("select nuconta from conta where cdempresa=1 and nmconta='CAIXA LOJA'"), "CAIXA LOJA");
}

// The initial balance and its date are what the account's balance is made
// of: saving them brings the balance along, through the balance service.
TEST_F(FormularioConta, OSaldoInicialLevaOSaldoDaConta) {
  // The account is inserted directly with an initial balance of 1000 dated five days ago, so the
  // movement posted next falls after the balance's start.
  script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, nuconta, nuagencia, dtsaldo, "
         "vlsaldoinicial) VALUES (1, 7, 1, 1, 'BANCO', '99-1', '1', current_date - 5, 1000);"
         "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 20, 2, 'DEPOSITO');");
  // The movement goes through the balance service in a transaction, and not through a plain
  // insert, because the service is what brings vlsaldo up to date.
  orvane::finance::BalanceService::emTransacao([](orvane::finance::BalanceService& sv) {
    orvane::finance::TMovBancario m;
    m.cdconta = 7;
    // The date is taken from the server's clock, the same one that gave the account its starting
    // date.
    m.dtemissao = orvane::core::Date(orvane::persistence::session().serverTimestamp());
    m.cdnatureza = "C";
    m.cdmovimentacao = 20;
    m.vllancamento = orvane::core::Currency::fromUnits(200);
    sv.incluirMovimento(m);
  });
  // 1000 initial plus the credit of 200. This fixes the starting point before the form changes
  // anything.
  EXPECT_EQ(getStr("select vlsaldo from conta where cdconta=7"), "1200");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(7)) << ultima();
  f->acao("acteditar")->trigger();
  f->qry().field("vlsaldoinicial").setCurrency(orvane::core::Currency::fromUnits(1500));
  salvar(*f);
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // The new initial balance of 1500 plus the same movement of 200. A save that wrote only the
  // form's own field would leave 1200 here.
  EXPECT_EQ(getStr("select vlsaldo from conta where cdconta=7"), "1700");
  // The balances read as money, not as bare numbers.
  for (auto [campo, texto] : {std::pair{"vlsaldoinicial", "1.500,00"}, {"vlsaldo", "1.700,00"}})
    EXPECT_EQ(f->findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
}

// The main form's command box: "conta 7" brings the account form forward and
// shows account 7 in it.
TEST_F(FormularioConta, OComandoContaAbreAContaPeloCodigo) {
  script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, nuconta, nuagencia) "
         "VALUES (1, 7, 1, 1, 'BANCO SETE', '77-1', '1');");
  std::unique_ptr<fv::TfrmConta> f;
  // Plays the main window for the command box: it offers a single action, opens the account form
  // when asked and reports it as the current form. It keeps a pointer to the test's own
  // unique_ptr, so the form can be inspected after the command ends.
  struct Janela : orvane::app::JanelaPrincipal {
    std::unique_ptr<fv::TfrmConta>* f;
    std::function<std::unique_ptr<fv::TfrmConta>()> abrir;
    bool acaoDisponivel(std::string_view a) const override { return a == "actConta"; }
    bool executarAcao(std::string_view a) override {
      if (a != "actConta") return false;
      // The form is created on the first request only; a later one finds it open and keeps it.
      if (!*f) *f = abrir();
      return *f != nullptr;
    }
    std::string formularioAtual() const override { return *f ? "frmconta" : ""; }
  } janela;
  // Both members are set before the command runs, because executarAcao follows the pointer and
  // calls the function.
  janela.f = &f;
  janela.abrir = [this] { return doMenu(); };
  // The word picks the form and the number is the code to load. The checks below confirm that the
  // record was opened, not just the window.
  orvane::app::ExecutarComando(janela, "Conta 7");
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->qry().active()) << ultima();
  EXPECT_EQ(f->qry().field("cdconta").asInt64(), 7);
  EXPECT_EQ(f->qry().field("nmconta").asString(), "BANCO SETE");
}

// A bank-slip setting of bank 104 takes carteira "RG" or "SR" only (another
// bank "CR"); its secret is stored protected and shown masked in the grid.
TEST_F(FormularioConta, CarteiraDaCaixaESegredoProtegido) {
  // The account belongs to bank 104, which is what the rule on carteira looks at.
  script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuconta, nuagencia, dtsaldo, "
         "vlsaldoinicial, vlsaldo) VALUES (1, 7, 1, 1, 104, 'CEF', '99-1', '1', current_date - 1, 0, 0);");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(7)) << ultima();
  f->acao("acteditar")->trigger();
  db::Dataset& b = f->qrysetboleto();
  // Appending fills in the defaults, so they can be read before anything is typed.
  b.append();
  EXPECT_EQ(b.field("dsespecie").asString(), "DM");
  EXPECT_EQ(b.field("dsboleto").asString(), "645") << "the template's code while the report table lacks it";
  // The refusal comes at the assignment itself, before any post or save, so a wrong value never
  // gets as far as the row.
  for (const char* cr : {"CR", "A/B"})
    EXPECT_THROW(b.field("nucarteira").setString(cr), orvane::core::ValidationError) << cr;
  b.field("nucarteira").setString("RG");
  b.field("nmsetboleto").setString("COBRANCA");
  ASSERT_EQ(b.field("nmsetboleto").asString(), "COBRANCA");
  b.field("dsclientsecret").setString("segredo-do-banco");
  // The setting's row is posted to its own dataset first, and the account's save then writes it to
  // the database.
  b.post();
  salvar(*f);
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  // The column is read directly, past the form, to see what is really stored: a text with the
  // INST1: prefix, which abrirSegredo turns back into the value typed.
  const std::string gravado = getStr("select dsclientsecret from setboleto where cdempresa=1 and cdconta=7");
  EXPECT_EQ(gravado.rfind("INST1:", 0), 0u) << gravado;
  EXPECT_EQ(fv::abrirSegredo(gravado), "segredo-do-banco");
  EXPECT_EQ(getStr("select nucarteira from setboleto where cdempresa=1 and cdconta=7"), "RG");
  f->qrysetboleto().first();
  // The mask is six asterisks although the secret has 16 characters, so it does not give away the
  // length.
  EXPECT_EQ(f->qrysetboleto().field("mskdsclientsecret").asString(), "******");

  // Another bank takes "CR".
  exec("update conta set cdbanco=1 where cdconta=7");
  ASSERT_TRUE(f->Abrir(7));
  f->acao("acteditar")->trigger();
  f->qrysetboleto().first();
  // This edits the setting saved above with "RG". The rule must follow the account's present bank
  // for existing rows too.
  f->qrysetboleto().edit();
  EXPECT_NO_THROW(f->qrysetboleto().field("nucarteira").setString("CR"));
}

// The account's supplier: one whose status allows no new documents, or whose
// CNPJ is wrong, is refused; one allowed brings its name, with the corporate
// name as hint, and a double click on the name opens its form.
TEST_F(FormularioConta, OFornecedorDaContaEAbertoPeloNome) {
  // Supplier 20 is allowed, 21 has a status with bogerarinfo='N', and 22 has an allowed status but
  // a CNPJ that fails the check. Supplier 20 has no CNPJ at all and is still accepted, so the
  // check applies only to a number that is present.
  script("INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');"
         "INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 2, 'BLOQUEADO', 'N');"
         "INSERT INTO fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, rzsocial, tppessoa) "
         "VALUES (1, 20, 1, 'BETA', 'BETA COMERCIO LTDA', 'J');"
         "INSERT INTO fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, rzsocial, tppessoa) "
         "VALUES (1, 21, 2, 'GAMA', 'GAMA SA', 'J');"
         "INSERT INTO fornecedor (cdempresa, cdfornecedor, cdstfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj) "
         "VALUES (1, 22, 1, 'DELTA', 'DELTA SA', 'J', '11.111.111/1111-12');"
         "INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuconta, nuagencia, dtsaldo, "
         "vlsaldoinicial, vlsaldo) VALUES (1, 7, 1, 1, 104, 'CEF', '99-1', '1', current_date - 1, 0, 0);");
  // A widget that is also a main window, for the form to live in. It agrees to every action, so no
  // refusal can come from here.
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  // Declared after the window so that it is destroyed before it. The form becomes the window's
  // child below, and a window destroyed first would delete a form that this pointer still owns.
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  std::vector<std::int64_t> abertos;
  // The current opener is copied, not just pointed to, because registering another under the same
  // name replaces it. With none registered, an empty one is kept.
  const auto* antigo = orvane::app::ActionCatalogue::instance().opener("fornecedor");
  const orvane::app::ActionCatalogue::Opener guardado = antigo ? *antigo : orvane::app::ActionCatalogue::Opener{};
  // The replacement records the codes it is asked to open. It refers to a local vector, so it must
  // not stay registered after the test.
  orvane::app::registerOpener("fornecedor", [&abertos](std::int64_t c) { abertos.push_back(c); });
  // Changing the parent hides a widget, so the window is shown only after the form has been placed
  // in it.
  f->setParent(&janela);
  janela.show();
  ASSERT_TRUE(f->Abrir(7)) << ultima();
  f->acao("acteditar")->trigger();
  db::Dataset& q = f->qry();
  struct Caso {
    std::int64_t cd;
    const char* recusa;
  };
  // One case for each reason to refuse: no such supplier, a blocked status and a wrong CNPJ. The
  // carriage returns belong to the messages.
  for (const Caso& k : {Caso{99, "Código 99 inexistente na tabela FORNECEDOR"},
                        Caso{21, "Fornecedor está no status BLOQUEADO\rque não permite ser inserido na conta."},
                        Caso{22, "CNPJ inválido do Fornecedor DELTA\r"}}) {
    // A try block is used because the message matters as well as the exception. Reaching the line
    // after the assignment means that the code was accepted.
    try {
      q.field("cdfornecedor").setInt64(k.cd);
      ADD_FAILURE() << k.cd << " accepted";
    } catch (const orvane::core::ValidationError& e) {
      // Only the beginning of the text is compared, so a message may go on after it.
      EXPECT_EQ(std::string(e.what()).rfind(k.recusa, 0), 0u) << e.what();
    }
  }
  q.field("cdfornecedor").setInt64(20);
  // Assigning the code is enough to bring the name in; nothing has been saved yet.
  EXPECT_EQ(q.field("nmfornecedor").asString(), "BETA");
  auto* nome = f->findChild<QLineEdit*>("nmfornecedor");
  ASSERT_NE(nome, nullptr);
  EXPECT_EQ(nome->toolTip(), QStringLiteral("BETA COMERCIO LTDA"));
  // sendEvent delivers at once and does not take ownership, so this one event on the stack can be
  // sent twice, first while editing and then after the save.
  QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(nome, &duplo);
  EXPECT_TRUE(abertos.empty()) << "not while the account is being edited";
  salvar(*f);
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select cdfornecedor from conta where cdempresa=1 and cdconta=7"), 20);
  // The same double click now finds the account in Browse, and supplier 20 is asked for exactly
  // once.
  QApplication::sendEvent(nome, &duplo);
  EXPECT_EQ(abertos, std::vector<std::int64_t>{20});
  // Puts the saved opener back, so that the lambda and the vector it refers to are not used once
  // the test is over.
  orvane::app::registerOpener("fornecedor", guardado);
  // The form is destroyed here, while the window that is its parent still exists.
  f.reset();
}

// "Layout Boleto": the four print templates of the slip setting shown, offered
// only while the account is shown and not being edited. An empty template
// starts from the stored report's, is designed and kept with the setting.
TEST_F(FormularioConta, TheSlipTemplatesAreDesignedFromTheAccountsOptions) {
  const std::string modelo =
      "report name=\"Boleto\"\nband master Boleto data=frxDBDataset1 height=7\n  text Titulo x=0 y=0 w=90 h=7 "
      "value=\"BOLETO\"\n";
  // The template holds quotes and line breaks, so it is passed as a parameter and not written into
  // the statement.
  exec("insert into report (cdreport, nmreport, dsscript, dsrelatorio) values (645, 'BOLETO', :m, 'select cdbanco "
       "from banco where cdbanco=1')",
       {{"m", modelo}});
  // Setting 70 is stored without any template of its own, which is the case that must fall back on
  // report 645.
  script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuconta, nuagencia, dtsaldo, "
         "vlsaldoinicial, vlsaldo) VALUES (1, 7, 1, 1, 1, 'BB', '99-1', '1', current_date - 1, 0, 0);"
         "INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nucarteira, dsespecie, "
         "cdsetboletorespemissao, cdsetboletocaractitulo, boaceite) VALUES (1, 70, 7, 'COBRANCA', 'S', '17', 'DM', 1, "
         "1, 'S');");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  const char* nomes[] = {"actlayoutboleto", "actlayoutcarne", "actlayoutfatura", "actlayoutboletofr"};
  for (const char* n : nomes) ASSERT_NE(f->acao(n), nullptr) << n;
  EXPECT_FALSE(f->acao("actlayoutboleto")->isVisible()) << "no account shown";
  ASSERT_TRUE(f->Abrir(7)) << ultima();
  for (const char* n : nomes) EXPECT_TRUE(f->acao(n)->isVisible()) << n;
  // Only the visibility of the options is under test here. The edit is cancelled without a change,
  // so the account is back in Browse before a template is opened.
  f->acao("acteditar")->trigger();
  EXPECT_FALSE(f->acao("actlayoutcarne")->isVisible()) << "while editing";
  f->acao("actcancelar")->trigger();
  ASSERT_TRUE(f->acao("actlayoutboleto")->isVisible());

  // Takes the place of running a dialog, so no modal window waits for a person. It records the
  // title and the text the designer opened with, saves, and keeps what was saved. Any other dialog
  // is rejected.
  struct Designer : orvane::ui::view::ExecucaoDialogo {
    std::string titulo, aberto, salvo, aviso;
    int executar(QDialog& d) override {
      auto* form = dynamic_cast<orvane::reports::view::Tfrmreportdesigner*>(&d);
      if (!form) return QDialog::Rejected;
      titulo = form->windowTitle().toStdString();
      // The opening text is read before the save, so it shows what the designer was given.
      aberto = orvane::core::trimRight(form->designer().text());
      // The designer's messages go into a string, which the test prints if nothing was saved.
      form->designer().setMessenger([this](const std::string& m) { aviso = m; });
      form->designer().save();
      salvo = form->designer().savedText();
      return QDialog::Accepted;
    }
  } designer;
  orvane::ui::view::setExecucaoDialogo(&designer);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  // The whole dialog runs within this call, so the recorded values can be checked on the next
  // line.
  f->acao("actlayoutboleto")->trigger();
  // The title names the column being designed and the code of the setting, which shows that the
  // right template of the right row was opened.
  EXPECT_EQ(designer.titulo, "Designer de Relatório - dsboleto 70") << ultima();
  EXPECT_EQ(designer.aberto, orvane::core::trimRight(modelo)) << "the stored report's template";
  ASSERT_FALSE(designer.salvo.empty()) << designer.aviso;
  // The text is read back from the setting's own row, so the design is kept with setting 70.
  // Trailing blanks are trimmed on both sides because they do not matter to the template.
  EXPECT_EQ(orvane::core::trimRight(getStr("select dsboleto from setboleto where cdsetboleto=70")),
            orvane::core::trimRight(designer.salvo));
  // Storing the template must leave the account as it was, shown and not in editing.
  EXPECT_EQ(f->qry().state(), State::Browse) << ultima();
}

}  // namespace
