// The purchase-request form offscreen over a real database copy: a new request
// and its items with the type's defaults, the type's required cost centre, the
// quantities, pieces and values of an item, the decline that lets a
// requisition go and the reopening, and what a served request offers.
#include <QAction>
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/search/controller/pesquisas.h"
#include <gtest/gtest.h>

#include "accounting/accounts/model/servicos.h"
#include "persistence/model/main.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "core/errors.h"
#include "purchasing/requests/controller/servicos_estoque.h"
#include "purchasing/requests/view/dialogo_gerar_solicitacao.h"
#include "purchasing/requests/view/solicitacao.h"
#include "stock/products/controller/produto.h"
#include "stock/weight/view/calculo_peso.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/road/robo.h"
#include "stock/moves/view/dlg_gerar_movto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_requisicao.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace {

namespace db = orvane::platform::db;
using namespace orvane::purchasing::view;
using State = db::Dataset::State;

// Seeds one small company on top of the session fixture, and the tests below assert on its codes:
// type 2 with cost centre 7 and account 8, type 3 with neither, employee 1, product 5. Changing a
// seeded value here breaks expectations far down the file, such as "1.01" in the saved rows.
class FormularioSolicitacao : public orvane::uitest::SessionFixture {
 protected:
  // The base SetUp comes first because `file` and exec belong to it. The data module is then
  // opened on that same file, so what the forms read and what exec writes are one database.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // The global keeps the address of a member of this fixture, which is why TearDown has to clear
    // it before the member is destroyed.
    orvane::persistence::setDtmmain(&dtm);
    orvane::accounting::instalarServicos();
    exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 7, '1.01', 'PRODUÇÃO')");
    exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 8, '3.1.01', "
         "'MATERIAIS', 2)");
    // The lowest type gives the defaults; the other requires cost centres.
    exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao, cdcntcusto, nucntcusto, cdplconta, "
         "nuplconta, bocntcustoobrigatorio) values (1, 2, 'MANUTENCAO', 7, '1.01', 8, '3.1.01', 'N')");
    // Type 3 has no cost centre or account of its own, so an item under it gets no default and the
    // requirement can really be missed.
    exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao, bocntcustoobrigatorio) values "
         "(1, 3, 'OBRIGATORIO', 'S')");
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 1, 'ANA')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MATERIAL', 'S')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo) values (1, 901, 'CHAPAS')");
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'KG')");
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 902, 'CX')");
    // Units 901 and 902 with prunidade 2 and bodividir 'S' give this product a second quantity. It
    // carries no cost centre or account, so those found on an item come from the request's type.
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdorigem, nuclfiscal, cdtpproduto, "
         "cdgrupo, cdunidade, cdunidade2, prunidade, bodividir) values (1, 5, 'LUVA', 'S', '00', '0', '40151900', 1, "
         "901, 901, 902, 2, 'S')");
  }
  // Undoes SetUp in reverse: the global pointer goes while dtm still exists, the accounting
  // services return to a default-constructed set so that they do not reach the next test, and the
  // base closes last.
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    orvane::ui::servicosContabeis() = orvane::ui::ServicosContabeis();
    SessionFixture::TearDown();
  }
  // Gives the latest message shown to the simulated user, or "" when there was none. Nothing is
  // cleared here, so an older message comes back if the last step was silent; most checks stream
  // it to explain a failure.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Triggers the form's action by object name. ASSERT_NE returns only from this helper: a missing
  // action marks the test as failed, but the calling test runs on.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // Looks for QAbstractButton so that push and tool buttons both match. click() does nothing on a
  // disabled button, so callers check the resulting state afterwards, as item() does.
  void clicar(QWidget& f, const char* botao) {
    auto* b = f.findChild<QAbstractButton*>(botao);
    ASSERT_NE(b, nullptr) << botao;
    b->click();
  }
  // Reads the action's own visible flag, not whether a tool bar is on screen. A name that finds no
  // action also gives false.
  bool visivel(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    return a && a->isVisible();
  }
  // Starts an item and enters its product code the way the grid column does, through cddigitado.
  // The row is left in Insert, so the caller must post it or go on filling it.
  void item(TfrmSolicitacao& form, const char* produto) {
    clicar(form, "btnincluiritem");
    ASSERT_EQ(form.qrydetail().state(), State::Insert) << ultima();
    form.qrydetail().field("cddigitado").setString(produto);
  }
  // "&OK" of the dialog: `recusa` is the refusal expected ("" for none).
  void ui_confirmar(TfrmdlgGerarSolicitacao& d, const std::string& recusa) {
    // Stays empty when Confirmar does not throw, so an expected "" also proves that no validation
    // refused. Exceptions of other kinds are not caught and fail the test.
    std::string dita;
    try {
      d.Confirmar();
    } catch (const orvane::core::ValidationError& e) {
      dita = e.what();
    }
    EXPECT_EQ(dita, recusa);
  }
  // Must stay alive for as long as setDtmmain holds its address, that is from SetUp to TearDown.
  orvane::persistence::Tdtmmain dtm;
};

// Follows one request from "actnovo" to "actsalvar" in a single form. Later steps depend on the
// values left by earlier ones, so the order of the blocks matters.
TEST_F(FormularioSolicitacao, ANewRequestAndItsItemsTakeTheTypesDefaults) {
  TfrmSolicitacao form;
  form.show();
  executar(form, "actnovo");
  db::Query& q = form.qry();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_EQ(q.field("cdtpsolicitacao").asInt64(), 2);
  EXPECT_EQ(q.field("cdstsolicitacao").asInt64(), 1);
  // Compared with the server's clock, since the workstation's date may differ from it.
  EXPECT_EQ(q.field("dtemissao").asDate(), orvane::core::Date(sessao->serverTimestamp()));
  q.field("cdfuncionario").setInt64(1);
  db::Query& i = form.qrydetail();
  // Two rounds show that the sequence counts 1, 2 and that the defaults reach each new row, not
  // just the first. The post ends one row before the next is started.
  for (int n = 1; n <= 2; ++n) {
    item(form, "5");
    ASSERT_EQ(i.state(), State::Insert) << ultima();
    EXPECT_DOUBLE_EQ(i.field("qtitem").asDouble(), 1);
    EXPECT_EQ(i.field("nusequencia").asInt64(), n);
    EXPECT_EQ(i.field("nucntcusto").asString(), "1.01");
    EXPECT_EQ(i.field("cdcntcusto").asInt64(), 7);
    EXPECT_EQ(i.field("nuplconta").asString(), "3.1.01");
    i.post();
  }
  // Pieces by unit weight, the total to the cent, the second unit by the factor.
  i.edit();
  // 4 pieces of 2.5 make the quantity 10. The second quantity is compared with the product
  // controller's own calculation, fed with the seeded bodividir "S" and factor 2, so form and
  // controller cannot drift apart.
  i.field("qtpesounitario").setDouble(2.5);
  i.field("qtpeca").setDouble(4);
  EXPECT_DOUBLE_EQ(i.field("qtitem").asDouble(), 10);
  EXPECT_DOUBLE_EQ(i.field("qtitem2").asDouble(), orvane::stock::TControllerProduto::CalcularQtItem2("S", 10, 2));
  // Typing the quantity directly replaces the 10 made from pieces. 3 x 1.234 = 3.702, which is
  // kept as 3.70 and printed as "3.7".
  i.field("qtitem").setDouble(3);
  i.field("vlunitario").setCurrency(orvane::core::Currency::parse("1.234"));
  EXPECT_EQ(i.field("vltotal").asCurrency().toString(), "3.7");
  // A negative quantity or price is refused and the row keeps what it had.
  for (auto [campo, texto] : {std::pair{"qtitem", "Quantidade não pode ser NEGATIVO."},
                              {"vlunitario", "Valor Unitário não pode ser NEGATIVO."}}) {
    SCOPED_TRACE(campo);
    std::string recusa;
    try {
      // The refusal comes out of the assignment itself, before any post. The field must then still
      // hold its earlier value, 3 for the quantity and 1.234 for the price, hence the check for
      // more than zero.
      i.field(campo).setDouble(-1);
    } catch (const orvane::core::ValidationError& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, texto);
    EXPECT_GT(i.field(campo).asDouble(), 0);
  }
  // The refused values must not have reached the total either: it is still the one made from 3 x
  // 1.234.
  EXPECT_EQ(i.field("vltotal").asCurrency().toString(), "3.7");
  // Which cells take the typing: the second quantity only for a product with a
  // factor, the production order only on an item not made from one's materials.
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grditsolicitacao");
  ASSERT_NE(g, nullptr);
  // Asks the grid's view whether the cell in the named column accepts focus for the current item.
  // The answer follows the row's data, so it is asked again after each change.
  auto foca = [&](const char* campo) { return g->view()->cellFocusRule(g->model().columnOf(campo)); };
  EXPECT_TRUE(foca("qtitem2"));
  EXPECT_TRUE(foca("cdordproducao"));
  // Any material code is enough to close the production order's cell. It is emptied again before
  // the post, as this test creates no such material.
  i.field("cditordproducaomaterial").setInt64(1);
  EXPECT_FALSE(foca("cdordproducao"));
  i.field("cditordproducaomaterial").setNull();
  i.post();
  // Product 6 has no second unit and a factor of 0, the opposite of product 5: its second quantity
  // must stay empty or zero and its cell must not take focus.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdorigem, nuclfiscal, cdtpproduto, "
       "cdgrupo, cdunidade, prunidade) values (1, 6, 'LIXA', 'S', '00', '0', '68052000', 1, 901, 901, 0)");
  item(form, "6");
  i.field("qtitem").setDouble(4);
  EXPECT_TRUE(i.field("qtitem2").isNull() || i.field("qtitem2").asDouble() == 0);
  EXPECT_FALSE(foca("qtitem2"));
  i.post();
  executar(form, "actsalvar");
  EXPECT_EQ(q.state(), State::Browse) << ultima();
  // Two items of product 5 and one of product 6, each with the type's cost centre 7, although no
  // test step typed it.
  EXPECT_EQ(getInt("select count(*) from itsolicitacao where cdcntcusto=7"), 3);
  // The first save already counts as revision 1 and leaves exactly one row in the revision table.
  EXPECT_EQ(getInt("select nurevisao from solicitacao"), 1);
  EXPECT_EQ(getInt("select count(*) from solicitacaorevisao"), 1);
}

// The generation dialog in the request's purchase modes: the type box lists
// the company's types of what is made (the lowest chosen), no date; the order
// mode adds the supplier, typed by code (a code that is no supplier refused
// as it is left, a supplier's name shown) and the payment terms; "&OK"
// carries the choices to the rules.
// By hand: "Novo" on the tool bar, the requester's code typed, "Incluir" an
// item, its product, quantity and price typed into the grid, "Salvar" clicked.
TEST_F(FormularioSolicitacao, ARequestTypedByHandIsSaved) {
  namespace robo = orvane::roadtest;
  // Unlike the test before, this one goes through widgets and grid cells instead of setting
  // fields, so it also covers the path from the keyboard to the dataset.
  TfrmSolicitacao form;
  form.resize(1366, 768);
  form.show();
  ASSERT_TRUE(robo::clicarAcao(&form, "actnovo"));
  auto* solicitante = form.findChild<QLineEdit*>("cdfuncionario");
  ASSERT_NE(solicitante, nullptr);
  robo::digitar(solicitante, QStringLiteral("1"));
  // Some text in the label means that the typed code 1 was looked up and a name was found. It is
  // read as a property because the widget is fetched as a plain QWidget.
  EXPECT_FALSE(form.findChild<QWidget*>("lblnmfuncionario")->property("text").toString().isEmpty());
  clicar(form, "btnincluiritem");
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grditsolicitacao");
  ASSERT_NE(g, nullptr);
  // The product goes in first, as the quantity and price belong to its row. The price is typed
  // with a decimal comma, so "2,50" must arrive as 2.5.
  for (auto [campo, texto] : {std::pair{"cddigitado", "5"}, {"qtitem", "4"}, {"vlunitario", "2,50"}}) {
    EXPECT_TRUE(robo::digitarCelula(g, campo, QString::fromUtf8(texto))) << campo;
    // Lets the events queued by one cell run before the next cell is typed into.
    QApplication::processEvents();
  }
  EXPECT_EQ(form.qrydetail().field("nmproduto").asString(), "LUVA");
  orvane::uitest::fotografar(form, "solicitacao-digitada");
  ASSERT_TRUE(robo::clicarAcao(&form, "actsalvar"));
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // Reads the stored row back: requester 1, product 5, quantity 4, total 4 x 2.50 = 10.0000 with
  // the column's four decimals, and cost centre 1.01, which was never typed and comes from type 2.
  // The test itself posts nothing before saving.
  EXPECT_EQ(getStr("select s.cdfuncionario || '|' || i.cdproduto || '|' || cast(i.qtitem as integer) || '|' || "
                   "i.vltotal || '|' || i.nucntcusto from itsolicitacao i join solicitacao s on "
                   "s.cdempresa=i.cdempresa and s.cdsolicitacao=i.cdsolicitacao"),
            "1|5|4|10.0000|1.01");
}

// Runs the same request through both purchase modes. The quotation pass shows that supplier and
// terms stay out of sight and at 0; the order pass shows them filled.
TEST_F(FormularioSolicitacao, TheGenerationDialogChoosesTheTypeAndTheOrdersSupplierAndTerms) {
  exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial) values (1, 3, 'COTACAO')");
  // Type 6 is entered before type 4, so neither the expected list order nor the chosen type 4 can
  // come from the order of insertion.
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra) values (1, 6, 'URGENTE')");
  exec("insert into tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra) values (1, 4, 'NORMAL')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 30, 'ACO', "
       "'ACO FORTE LTDA')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 2, '30 DIAS')");
  exec("insert into solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, "
       "dtemissao, nurevisao) values (1, 1, 2, 1, 1, current_date, 0)");
  exec("insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, cddigitado, qtitem, "
       "nusequencia, cdstitsolicitacao) values (1, 11, 1, 5, '5', 2, 1, 1)");
  // The header and its items are read separately: Select brings the request, LerMestre the items
  // that belong to it. Both are done before the request is handed to SolicitacaoEstoque.
  orvane::purchasing::TSolicitacao s;
  ASSERT_TRUE(s.Select(1));
  s.itsolicitacao.LerMestre("cdsolicitacao", 1);
  using Gerar = orvane::stock::TControllerGerarMovto;
  orvane::purchasing::SolicitacaoEstoque pedido(s);
  // One mode and what its dialog must show: `tipos` is the whole type box joined with ";", `tipo`
  // the code chosen without touching the box, `fornecedor` whether supplier and payment terms
  // appear.
  struct Caso {
    Gerar::Modo modo;
    const char* tipos;
    int tipo;
    bool fornecedor;
  };
  for (const Caso& k : {Caso{Gerar::Modo::GerarCotacao, "COTACAO;", 3, false},
                        Caso{Gerar::Modo::GerarOrdCompra, "NORMAL;URGENTE;", 4, true}}) {
    Gerar c(k.modo, pedido);
    orvane::stock::view::TfrmdlgGerarMovto d(c);
    d.show();
    std::string tipos;
    // Joining the entries checks their number, order and text in one comparison.
    for (int i = 0; i < d.cbxtipo()->count(); ++i) tipos += d.cbxtipo()->itemText(i).toStdString() + ";";
    EXPECT_EQ(tipos, k.tipos);
    EXPECT_TRUE(d.cbxtipo()->isEnabled());
    EXPECT_FALSE(d.edtdata()->isVisible());
    EXPECT_EQ(d.edtfornecedor()->isVisible(), k.fornecedor);
    EXPECT_EQ(d.cbxcondpagto()->isVisible(), k.fornecedor);
    if (k.fornecedor) {
      EXPECT_EQ(d.cbxcondpagto()->currentText().toStdString(), "30 DIAS");
      // setText does not emit editingFinished, so the handler for leaving the box is called by
      // hand, first with a code that no supplier has.
      d.edtfornecedor()->setText("31");
      d.fornecedorAlterado();
      EXPECT_EQ(ultima(), "Código 31 inexistente na tabela fornecedor.");
      d.edtfornecedor()->setText("30");
      d.fornecedorAlterado();
      auto* nome = d.findChild<QLabel*>("nmfornecedor");
      ASSERT_NE(nome, nullptr);
      // The label shows the supplier's rzsocial, not its nmfornecedor, which is just "ACO".
      EXPECT_EQ(nome->text().toStdString(), "ACO FORTE LTDA");
      // F11 in the supplier's box: the supplier search's choice, its name shown.
      const orvane::ui::PesquisaTabela* antes = orvane::ui::pesquisaTabela("fornecedor");
      // A copy rather than the pointer, because the registration that follows may replace what
      // `antes` points to. An empty one records that no search was registered.
      const orvane::ui::PesquisaTabela guardada = antes ? *antes : orvane::ui::PesquisaTabela{};
      // Stands in for the search window and answers 30 at once, so F11 can be tested without a
      // dialog to operate.
      orvane::ui::registrarPesquisaTabela("fornecedor", [] { return std::int64_t{30}; });
      // Box and label still hold the values typed before; emptied, they can only be filled by F11.
      d.edtfornecedor()->clear();
      nome->clear();
      QTest::keyClick(d.edtfornecedor(), Qt::Key_F11);
      // The registry is shared beyond this dialog, so it gets back what it had: the former search,
      // or no entry at all.
      if (guardada) orvane::ui::registrarPesquisaTabela("fornecedor", guardada);
      else orvane::ui::removerPesquisaTabela("fornecedor");
      EXPECT_EQ(d.edtfornecedor()->text().toStdString(), "30");
      EXPECT_EQ(nome->text().toStdString(), "ACO FORTE LTDA");
    }
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted) << ultima();
    // The dialog writes its choices into the controller. For a quotation just the type arrives, 3,
    // with supplier and terms at 0; for an order 4, 30 and 2.
    EXPECT_EQ(c.cdtipo, k.tipo);
    EXPECT_EQ(c.cdfornecedor, k.fornecedor ? 30 : 0);
    EXPECT_EQ(c.cdcondpagto, k.fornecedor ? 2 : 0);
  }
}

// The forecast date is shown by the type; without it the revision number takes
// its place at the start of the line, leaving no hole before it.
TEST_F(FormularioSolicitacao, WithoutTheForecastDateTheRevisionTakesItsPlace) {
  // Only type 3 asks for the forecast date; type 2 keeps it hidden, which gives the two layouts to
  // compare.
  exec("update tpsolicitacao set bodtprevista = 'S' where cdtpsolicitacao = 3");
  TfrmSolicitacao form;
  form.show();
  executar(form, "actnovo");
  // Finds a label by its text and gives its cell as "row:column", or "oculto" when no such label
  // is visible in the form. The form may hold several grid layouts, and indexOf is negative in
  // those that do not contain the label.
  auto lugar = [&](const char* rotulo) {
    for (QLabel* l : form.findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(rotulo) && l->isVisibleTo(&form))
        for (QGridLayout* g : form.findChildren<QGridLayout*>())
          if (g->indexOf(l) >= 0) {
            int linha = 0, coluna = 0, ls = 0, cs = 0;
            g->getItemPosition(g->indexOf(l), &linha, &coluna, &ls, &cs);
            return std::to_string(linha) + ":" + std::to_string(coluna);
          }
    return std::string("oculto");
  };
  // With the date shown, its label is at 3:0 and the revision's at 3:2. Without it the revision
  // must move to 3:0. Both cases use the same form, so the change has to work while the request is
  // being typed.
  for (auto [tipo, prevista, revisao] : {std::tuple{3, "3:0", "3:2"}, std::tuple{2, "oculto", "3:0"}}) {
    form.qry().field("cdtpsolicitacao").setInt64(tipo);
    QApplication::processEvents();
    EXPECT_EQ(lugar("Dt Prevista"), prevista) << tipo;
    EXPECT_EQ(lugar("Nº Revisão"), revisao) << tipo;
  }
}

// One item has a cost centre and the other has none. A single item lacking it must hold back the
// whole request, including the item that is complete.
TEST_F(FormularioSolicitacao, ATypeThatRequiresCostCentresStoresNothingWithoutOne) {
  TfrmSolicitacao form;
  form.show();
  executar(form, "actnovo");
  form.qry().field("cdtpsolicitacao").setInt64(3);
  form.qry().field("cdfuncionario").setInt64(1);
  item(form, "5");
  // Typed by hand, because type 3 brings no default.
  form.qrydetail().field("nucntcusto").setString("1.01");
  form.qrydetail().post();
  item(form, "5");
  form.qrydetail().post();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Centro de Custo é um campo obrigatório.");
  // The request is still being edited after the refusal, so the user can fill in the cost centre
  // and save again.
  EXPECT_NE(form.qry().state(), State::Browse);
  EXPECT_EQ(getInt("select count(*) from solicitacao"), 0);
  EXPECT_EQ(getInt("select count(*) from itsolicitacao"), 0);
}

// Takes one item through declined and open again, then marks the request as served. The
// requisition link is the part to watch: declining both empties it and sets the requisition free.
TEST_F(FormularioSolicitacao, DecliningAnItemLetsItsRequisitionGoAndAServedRequestOffersNoChange) {
  // The requisition starts in status 8 so that its return to 1 is visible after the decline.
  exec("insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao, dtemissao) values (1, 40, 8, current_date)");
  exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto) values (1, 41, 40, 5)");
  exec("insert into solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, "
       "dtemissao, nurevisao) values (1, 1, 2, 1, 1, current_date, 0)");
  exec("insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, cddigitado, qtitem, "
       "nusequencia, cdstitsolicitacao, cdrequisicao, cditrequisicao) values (1, 11, 1, 5, '5', 2, 1, 1, 40, 41)");
  TfrmSolicitacao form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  // Reopening is tried first on an open item, where it must be refused; the same action is
  // accepted after the decline.
  executar(form, "actreabrir");
  EXPECT_EQ(ultima(), "Status não está como cancelado ou atendido.");
  executar(form, "actdeclinar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
  // Item status 4 with the requisition gone: coalesce turns the emptied code into 0, hence "4/0"
  // where it was "1/40" before.
  EXPECT_EQ(getStr("select cdstitsolicitacao || '/' || coalesce(cdrequisicao, 0) from itsolicitacao"), "4/0");
  EXPECT_EQ(getInt("select cdstrequisicao from requisicao where cdrequisicao=40"), 1);
  executar(form, "actreabrir");
  EXPECT_EQ(getInt("select cdstitsolicitacao from itsolicitacao"), 1) << ultima();

  // Checked while the request is open, so that the same names found hidden further down show a
  // real change.
  EXPECT_TRUE(visivel(form, "acteditar"));
  EXPECT_TRUE(visivel(form, "actgerarcotacao"));
  // The status is changed behind the form's back, so the request is opened again to make the form
  // read it and set its actions anew.
  exec("update solicitacao set cdstsolicitacao=2");
  ASSERT_TRUE(form.Abrir(1));
  for (const char* a : {"acteditar", "actexcluir", "actgerarcotacao"}) EXPECT_FALSE(visivel(form, a)) << a;
}

}  // namespace

namespace {

// Opens the dialog three times on one order. Each run may offer only materials that no request has
// taken: two, then one, then none, when the dialog refuses to open.
TEST_F(FormularioSolicitacao, AProductionOrdersMaterialsGoIntoOneRequestEach) {
  exec("insert into ordproducao (cdempresa, cdordproducao, dtmatprima) values (1, 70, '2026-02-10')");
  // Gives material 701 a quantity of 3 and material 702 a quantity of 6, with sequences 1 and 2.
  for (int m : {1, 2})
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, "
         "cddigitado, qtitem, nusequencia) values (1, :m, 70, 5, '5', :q, :m)",
         {{"m", 700 + m}, {"q", 3.0 * m}});
  {
    TfrmdlgGerarSolicitacao d("ordproducao", 70);
    db::Dataset& l = d.linhas();
    ASSERT_EQ(l.recordCount(), 2);
    // The forecast starts at the order's raw-material date; changing it dates every row.
    EXPECT_EQ(d.cabecalho().field("dtprevista").asDate(), orvane::core::Date::fromCivil(2026, 2, 10));
    d.cabecalho().field("dtprevista").setDate(orvane::core::Date::fromCivil(2026, 2, 20));
    EXPECT_EQ(l.field("dtprventrega").asDate(), orvane::core::Date::fromCivil(2026, 2, 20));
    // The second is left out.
    l.last();
    l.edit();
    l.field("boativar").setString("N");
    l.post();
    d.cabecalho().field("cdtpsolicitacao").setInt64(2);
    // The type is set but the requester is not. The refusal leaves the dialog usable: the same one
    // confirms once the requester is filled in.
    ui_confirmar(d, "solicitante é um campo obrigatório.");
    d.cabecalho().field("cdfuncionario").setInt64(1);
    ui_confirmar(d, "");
    ASSERT_GT(d.solicitacao(), 0) << ultima();
  }
  // Only 701 was requested, and its item carries the changed forecast, not the order's own date of
  // 10 February.
  EXPECT_EQ(getStr("select list(cditordproducaomaterial) || ' ' || list(dtprevista) from itsolicitacao"),
            "701 2026-02-20");
  {
    TfrmdlgGerarSolicitacao d("ordproducao", 70);
    ASSERT_EQ(d.linhas().recordCount(), 1);
    EXPECT_EQ(d.linhas().field("cditordproducaomaterial").asInt64(), 702);
    d.cabecalho().field("cdtpsolicitacao").setInt64(2);
    d.cabecalho().field("cdfuncionario").setInt64(1);
    ui_confirmar(d, "");
  }
  try {
    // The check runs in the constructor, so reaching the next statement at all means that the
    // dialog opened without materials.
    TfrmdlgGerarSolicitacao d("ordproducao", 70);
    ADD_FAILURE() << "no material left was offered";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não existem itens com quantidade disponível para gerar a Solicitação de Compra.");
  }
}

// A ticked material whose quantity was set to 0 is not requested and is
// offered again by the next run.
TEST_F(FormularioSolicitacao, AMaterialAskedForNoQuantityStaysFreeForTheNextRequest) {
  // Materials 711 and 712 ask for 5 each. The first is set to 0 but stays ticked, which is a
  // different case from unticking it.
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 71)");
  for (int m : {1, 2})
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, "
         "cddigitado, qtitem, nusequencia) values (1, :m, 71, 5, '5', 5, :m)",
         {{"m", 710 + m}});
  {
    TfrmdlgGerarSolicitacao d("ordproducao", 71);
    db::Dataset& l = d.linhas();
    ASSERT_EQ(l.recordCount(), 2);
    l.first();
    l.edit();
    l.field("qtitem").setDouble(0);
    l.post();
    d.cabecalho().field("cdtpsolicitacao").setInt64(2);
    d.cabecalho().field("cdfuncionario").setInt64(1);
    // Accepted because 712 still has a quantity; one ticked row at 0 does not hold up the others.
    ui_confirmar(d, "");
    ASSERT_GT(d.solicitacao(), 0) << ultima();
  }
  EXPECT_EQ(getStr("select list(cditordproducaomaterial) from itsolicitacao"), "712");
  TfrmdlgGerarSolicitacao d("ordproducao", 71);
  ASSERT_EQ(d.linhas().recordCount(), 1);
  EXPECT_EQ(d.linhas().field("cditordproducaomaterial").asInt64(), 711);
}

// Two dialogs left open on the same order: the second one to confirm finds its
// material taken and makes no request, and its dialog stays open.
TEST_F(FormularioSolicitacao, AMaterialAnotherRequestTookMeanwhileRefusesTheWholeRequest) {
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 72)");
  // Here the sequence is 1 and 2 while the codes are 721 and 722, so the refusal's "item 2" is
  // seen to name the sequence and not the code.
  for (int m : {1, 2})
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, "
         "cddigitado, qtitem, nusequencia) values (1, :m, 72, 5, '5', 4, :s)",
         {{"m", 720 + m}, {"s", m}});
  // Both are built before either confirms, so each lists 721 and 722 as free. The conflict can
  // then be found only when the second one confirms.
  TfrmdlgGerarSolicitacao primeiro("ordproducao", 72), segundo("ordproducao", 72);
  for (TfrmdlgGerarSolicitacao* d : {&primeiro, &segundo}) {
    d->cabecalho().field("cdtpsolicitacao").setInt64(2);
    d->cabecalho().field("cdfuncionario").setInt64(1);
  }
  // The first asks for the second material only.
  primeiro.linhas().first();
  primeiro.linhas().edit();
  primeiro.linhas().field("boativar").setString("N");
  primeiro.linhas().post();
  ui_confirmar(primeiro, "");
  ASSERT_GT(primeiro.solicitacao(), 0) << ultima();
  // The second dialog still has both rows ticked. 722 is taken, so 721 is not requested either,
  // although it is free: the request is made whole or not at all.
  ui_confirmar(segundo, "O material do item 2 da ordem de produção 72 já está em outra solicitação de compra.");
  EXPECT_EQ(segundo.solicitacao(), 0);
  // Still one request holding only 722, which shows that the refused attempt left no rows behind.
  EXPECT_EQ(getStr("select count(distinct cdsolicitacao) || ' ' || list(cditordproducaomaterial) from itsolicitacao"),
            "1 722");
  // Unticking the taken material lets the rest go.
  segundo.linhas().last();
  segundo.linhas().edit();
  segundo.linhas().field("boativar").setString("N");
  segundo.linhas().post();
  ui_confirmar(segundo, "");
  // Sorted in the inner select, so that the expected text does not depend on the order in which
  // the rows are read.
  EXPECT_EQ(getStr("select list(cditordproducaomaterial) from (select cditordproducaomaterial from itsolicitacao "
                   "order by cditordproducaomaterial)"),
            "721,722");
}

// The bar's buttons and the checks of "&OK", on an order without a raw-material
// date: the forecast starts empty and each row shows its material's own date.
TEST_F(FormularioSolicitacao, TheSelectionButtonsAndTheChecksOfConfirming) {
  // Order 73 has materials 731 to 733, dated 1, 2 and 3 March. The different days make it visible
  // in `datas` which date each row carries.
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 73)");
  for (int m : {1, 2, 3})
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, "
         "cddigitado, qtitem, nusequencia, dtpreventrega) values (1, :m, 73, 5, '5', 2, :s, :d)",
         {{"m", 730 + m}, {"s", m}, {"d", orvane::core::Date::fromCivil(2026, 3, m)}});
  TfrmdlgGerarSolicitacao d("ordproducao", 73);
  db::Dataset& l = d.linhas();
  EXPECT_TRUE(db::campoVazio(d.cabecalho(), "dtprevista"));
  // Writes the ticks of all rows as one string in row order. The guard puts the current row back
  // afterwards; without it the check that the current row stays would see the loop's end.
  auto marcas = [&] {
    std::string r;
    db::DatasetPositionGuard g(l);
    for (l.first(); !l.eof(); l.next()) r += l.field("boativar").asString();
    return r;
  };
  // Writes the day of each row's date, or "-" for an empty one, and keeps the current row in the
  // same way.
  auto datas = [&] {
    std::string r;
    db::DatasetPositionGuard g(l);
    for (l.first(); !l.eof(); l.next())
      r += db::campoVazio(l, "dtprventrega") ? "-" : std::to_string(l.field("dtprventrega").asDate().civil().day);
    return r;
  };
  EXPECT_EQ(marcas(), "SSS");
  EXPECT_EQ(datas(), "123");
  d.cabecalho().field("cdtpsolicitacao").setInt64(2);
  d.cabecalho().field("cdfuncionario").setInt64(1);
  // Moves to the middle row, 732, so that a change of position by Marcar in either direction would
  // be noticed.
  l.first();
  l.next();
  // Each case starts from the ticks left by the one before: 1 clears all, 2 inverts NNN to SSS, 1
  // clears again and 0 ticks all. Reordering the cases changes what they prove.
  const struct {
    int modo;
    const char* marcas;
    const char* recusa;
  } casos[] = {{1, "NNN", "Seleção de algum produto é obrigatório!"},
               {2, "SSS", ""},
               {1, "NNN", ""},
               {0, "SSS", ""}};
  for (const auto& c : casos) {
    d.Marcar(c.modo);
    EXPECT_EQ(marcas(), c.marcas) << c.modo;
    EXPECT_EQ(l.field("cditordproducaomaterial").asInt64(), 732) << "the current row stays";
    // Confirmar runs only where a refusal is expected. In the other cases it would succeed and
    // create the request too early.
    if (*c.recusa) ui_confirmar(d, c.recusa);
  }
  // Inverting a mixed selection.
  l.edit();
  l.field("boativar").setString("N");
  l.post();
  d.Marcar(2);
  EXPECT_EQ(marcas(), "NSN");
  // All quantities go to 0, but only 732 is ticked after the inversion, so the refusal is about
  // that row.
  for (l.first(); !l.eof(); l.next()) {
    l.edit();
    l.field("qtitem").setDouble(0);
    l.post();
  }
  ui_confirmar(d, "O produto selecionado deve ter a quantidade maior do que zero!");
  // The quantities are still 0, yet the message is now about the type: the header is checked
  // before the rows.
  d.cabecalho().field("cdtpsolicitacao").setNull();
  ui_confirmar(d, "tipo é um campo obrigatório.");
  // Deleting rows down to the last one.
  l.first();
  l.deleteRecord();
  l.first();
  l.deleteRecord();
  std::string recusa;
  try {
    l.first();
    l.deleteRecord();
  } catch (const orvane::core::ValidationError& e) {
    recusa = e.what();
  }
  EXPECT_EQ(recusa, "É necessário que exista ao menos um ítem para continuar.");
  EXPECT_EQ(l.recordCount(), 1);
  // Emptying the forecast clears every row, and the request and its item get none.
  d.cabecalho().field("dtprevista").setDate(orvane::core::Date::fromCivil(2026, 4, 9));
  // One digit for the one row left: its own day 3 was replaced by the header's day 9.
  EXPECT_EQ(datas(), "9");
  d.cabecalho().field("dtprevista").setNull();
  EXPECT_EQ(datas(), "-");
  // Row 733 was unticked by the inversion and set to 0 by the loop, so both are restored before
  // confirming. The type, emptied above, is set again too.
  l.edit();
  l.field("qtitem").setDouble(6);
  l.field("boativar").setString("S");
  l.post();
  d.cabecalho().field("cdtpsolicitacao").setInt64(2);
  ui_confirmar(d, "");
  ASSERT_GT(d.solicitacao(), 0) << ultima();
  // Both dates are empty, shown as "-", although the material itself is dated 3 March: a cleared
  // forecast is not filled in again from the material.
  EXPECT_EQ(getStr("select coalesce(cast(s.dtprevista as varchar(10)), '-') || ' ' || "
                   "coalesce(cast(i.dtprevista as varchar(10)), '-') || ' ' || cast(i.qtitem as integer) "
                   "from solicitacao s join itsolicitacao i on i.cdempresa=s.cdempresa and "
                   "i.cdsolicitacao=s.cdsolicitacao"),
            "- - 6");
}

// "Exibir": an option unticked hides its columns, and the same user finds it
// so the next time the form opens; the second unit's columns stay hidden in a
// company that keeps one unit, ticked or not.
TEST_F(FormularioSolicitacao, TheShowMenuHidesItsColumnsForTheUserFromThenOn) {
  // Hides the fixture's helper of the same name and looks at a grid column instead of an action. A
  // column that the model does not have counts as hidden.
  auto visivel = [](TfrmSolicitacao& f, const char* campo) {
    orvane::platform::widgets::DatasetModel& m = f.gradeItens().model();
    const int c = m.columnOf(campo);
    return c >= 0 && m.column(c).visible;
  };
  {
    // The block destroys this form before the next is built, so the second can know the choice
    // only from what was stored for the user.
    TfrmSolicitacao form;
    form.show();
    for (const char* c : {"nucntcusto", "nmcntcusto", "nuplconta", "dtprevista"})
      EXPECT_TRUE(visivel(form, c)) << c;
    EXPECT_FALSE(visivel(form, "qtitem2"));
    // One option governs the cost centre's number and name together and must leave the account's
    // columns alone.
    executar(form, "actexibircntcusto");
    EXPECT_FALSE(visivel(form, "nucntcusto"));
    EXPECT_FALSE(visivel(form, "nmcntcusto"));
    EXPECT_TRUE(visivel(form, "nuplconta"));
    // Two triggers change the option and change it back, so it ends as it began; the column must
    // not appear by that route.
    executar(form, "actexibirqtitem2");
    executar(form, "actexibirqtitem2");
    EXPECT_FALSE(visivel(form, "qtitem2")) << "one unit: the second quantity stays hidden";
  }
  TfrmSolicitacao form;
  form.show();
  // The menu has to agree with the grid: the option comes back unticked as well as the columns
  // hidden, and the others remain as they were.
  EXPECT_FALSE(form.findChild<QAction*>("actexibircntcusto")->isChecked()) << ultima();
  EXPECT_FALSE(visivel(form, "nucntcusto"));
  EXPECT_FALSE(visivel(form, "nmcntcusto"));
  EXPECT_TRUE(visivel(form, "nuplconta"));
  EXPECT_TRUE(visivel(form, "dtprevista"));
}

// F11 in "Requis Material" brings the requisition items chosen in as items,
// with the requisition's quantity even where pieces and weight would make
// another.
TEST_F(FormularioSolicitacao, TheRequisitionSearchBringsItsItemsInWithTheirQuantities) {
  exec("insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao, dtemissao) values (1, 40, 1, current_date)");
  // 3 pieces of weight 4 would make 12, while the requisition asks for 6. A recalculation during
  // the copy would therefore show up in the quantity.
  exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cddigitado, qtitem, qtatendida, "
       "nusequencia, qtpeca, qtpesounitario, dsformula, dsobservacao) values (1, 41, 40, 5, '5', 6, 0, 1, 3, 4, 'A*B', "
       "'URGENTE')");
  // Replaces the modal run of the dialog, which would wait for a user. It starts from Rejected, so
  // only a working OK button can accept, and the cast to a reference throws if another dialog is
  // opened.
  struct Passo : orvane::ui::view::ExecucaoDialogo {
    int executar(QDialog& d) override {
      d.setResult(QDialog::Rejected);
      d.show();
      auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarRequisicao&>(d);
      l.edtcdrequisicao()->setText("40");
      l.btnFind()->click();
      l.SoltarRequisicao();
      l.btnOk()->click();
      d.hide();
      return d.result();
    }
  } passo;
  // The hook keeps the address of a local object, so it is cleared as soon as F11 has been
  // handled.
  orvane::ui::view::setExecucaoDialogo(&passo);
  TfrmSolicitacao form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  form.qry().field("cdfuncionario").setInt64(1);
  orvane::platform::widgets::DataGrid& g = form.gradeItens();
  clicar(form, "btnincluiritem");
  // F11 acts on the current cell, so the requisition column of the new item is made current first.
  // It is found by field name, not by a fixed position.
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("cdrequisicao")));
  QTest::keyClick(g.view(), Qt::Key_F11);
  orvane::ui::view::setExecucaoDialogo(nullptr);
  db::Query& i = form.qrydetail();
  // Just one row: the blank item that F11 was pressed on does not stay behind next to the one
  // brought in. Browse shows that the item is already posted.
  ASSERT_EQ(i.recordCount(), 1) << ultima();
  EXPECT_EQ(i.state(), State::Browse) << ultima();
  std::string linha;
  for (const char* c : {"cditrequisicao", "cdrequisicao", "cdproduto", "qtitem", "qtpeca", "qtpesounitario", "dsformula",
                        "dsobservacao"})
    linha += i.field(c).asString() + "|";
  // The quantity is 6 and not 12, with pieces, weight, formula and note copied beside it.
  EXPECT_EQ(linha, "41|40|5|6|3|4|A*B|URGENTE|");
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// F11 in "Peso Unit" runs the weight calculator over the item's product; its
// weight and formula come back into the item, and with the pieces make the
// quantity.
TEST_F(FormularioSolicitacao, TheWeightCalculatorFillsTheUnitWeightAndFormula) {
  exec("insert into forma (cdforma, nmforma) values (1, 'barra quadrada')");
  exec("insert into material (cdempresa, cdmaterial, nmmaterial, qtpesoespecifico, numultiplicar) values (1, 1, "
       "'ACO 1045', 7.85, 0)");
  // A square bar of 20 mm and 500 mm long has 20 x 20 x 500 = 200000 mm3, or 200 cm3. At 7.85
  // g/cm3 that is 1570 g, the 1.57 kg expected below.
  exec("update produto set cdmaterial=1, cdforma=1, qtdiametro=20, qtcomprimento=500 where cdproduto=5");
  // Only presses OK and types nothing, so the result can come only from the measures and material
  // stored for the product.
  struct Passo : orvane::ui::view::ExecucaoDialogo {
    int executar(QDialog& d) override {
      d.show();
      auto& c = dynamic_cast<orvane::stock::view::Tfrmcalculopeso&>(d);
      c.btnok()->click();
      d.hide();
      return d.result();
    }
  } passo;
  TfrmSolicitacao form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  form.qry().field("cdfuncionario").setInt64(1);
  item(form, "5");
  db::Query& i = form.qrydetail();
  // The pieces are set before the weight, so the weight's arrival alone has to make the quantity:
  // 4 x 1.57 = 6.28.
  i.field("qtpeca").setDouble(4);
  orvane::platform::widgets::DataGrid& g = form.gradeItens();
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("qtpesounitario")));
  // Installed just around the key press, so that other dialogs the form might run are not handed
  // to this step.
  orvane::ui::view::setExecucaoDialogo(&passo);
  QTest::keyClick(g.view(), Qt::Key_F11);
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_NEAR(i.field("qtpesounitario").asDouble(), 1.57, 1e-9) << ultima();
  EXPECT_EQ(i.field("dsformula").asString(), "Ø:20XCo:500mm");
  EXPECT_NEAR(i.field("qtitem").asDouble(), 6.28, 1e-9);
}

// The application list offers the active applications only while a request
// is typed, and all of them again once it is saved or cancelled.
TEST_F(FormularioSolicitacao, TheApplicationListOffersTheActiveOnesWhileTyping) {
  exec("insert into tpaplicacao (cdempresa, cdtpaplicacao, nmtpaplicacao, boativar) values (1, 1, 'ATIVA', 'S')");
  exec("insert into tpaplicacao (cdempresa, cdtpaplicacao, nmtpaplicacao, boativar) values (1, 2, 'INATIVA', 'N')");
  // Closes the shared list, so that the form's opening reads the two rows just inserted.
  orvane::persistence::dtmmain().RetornarDataSourceTabela("tpaplicacao").close();
  TfrmSolicitacao form;
  form.show();
  auto* c = form.findChild<orvane::platform::widgets::DbLookupCombo*>("cbxcdtpaplicacao");
  ASSERT_NE(c, nullptr);
  // Lists the names the combo offers, each ended by "|". "ATIVA|" is also the end of "INATIVA|",
  // so the checks search for the inactive name or compare the whole text.
  auto nomes = [c] {
    std::string s;
    orvane::platform::widgets::DatasetModel& m = c->listModel();
    for (int r = 0; r < m.rowCount(); ++r) s += m.text(r, m.columnOf("nmtpaplicacao")) + "|";
    return s;
  };
  EXPECT_NE(nomes().find("INATIVA|"), std::string::npos) << nomes();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  // The exact comparison shows two things at once: the inactive application is gone and the active
  // one is still offered.
  EXPECT_EQ(nomes(), "ATIVA|");
  // Cancelling must lift the filter too, so that older requests with an inactive application can
  // still show its name.
  executar(form, "actcancelar");
  EXPECT_NE(nomes().find("INATIVA|"), std::string::npos) << nomes();
}

}  // namespace
