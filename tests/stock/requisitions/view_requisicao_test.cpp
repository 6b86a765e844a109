// The requisition form and the requisition type form offscreen: what the
// status offers, the save with its revision rows, the settlement and the
// return through the move generation dialog, and the type's copy.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <set>
#include <QDateEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "persistence/model/main.h"
#include "persistence/rotina/validacao.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "production/orders/model/servicos.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "stock/moves/orm/producao.h"
#include "stock/moves/view/dlg_gerar_movto.h"
#include "stock/products/model/servicos.h"
#include "stock/requisitions/orm/servicos_requisicao.h"
#include "stock/moves/view/registro.h"
#include "stock/requisitions/model/requisicao.h"
#include "stock/requisitions/view/requisicao.h"
#include "stock/requisitions/view/tprequisicao.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::teste {
namespace {

namespace widgets = platform::widgets;

using view::Tfrmrequisicao;
using view::Tfrmtprequisicao;

// Fixture for the requisition form and the type form. On top of TelaEstoque it installs the move
// generation dialog, so actbaixar and actdevolver open the real TfrmdlgGerarMovto. A test queues
// in passos.passos what is to be done in each dialog before it triggers the action that opens it.
class FormRequisicao : public TelaEstoque {
 protected:
  void SetUp() override {
    TelaEstoque::SetUp();
    // The dialog provider is passed by address, so qt is a member and lives through the whole test
    // body. A local would be gone as soon as SetUp returned.
    instalarDialogoGerarMovto(&qt);
  }
  // An action the form does not have counts as not visible. A false alone therefore does not tell
  // hidden from absent, which is why the status test expects both true and false for the same
  // action on different requisitions.
  static bool visivel(Tfrmrequisicao& f, const char* acao) { return f.acao(acao) && f.acao(acao)->isVisible(); }
  static bool ativa(Tfrmrequisicao& f, const char* acao) { return f.acao(acao) && f.acao(acao)->isEnabled(); }
  // "&OK" of the move generation dialog, after `mudar` on its lines.
  std::function<void(QDialog&)> okGerar(std::function<void(view::TfrmdlgGerarMovto&)> mudar = {}) {
    // The step runs later, when the dialog opens, so mudar is captured by value; the parameter
    // itself is gone by then. The default is an empty std::function, which would throw if called,
    // hence the test before the call. The cast to a reference throws std::bad_cast when some other
    // dialog comes up.
    return [mudar](QDialog& d) {
      auto& g = dynamic_cast<view::TfrmdlgGerarMovto&>(d);
      if (mudar) mudar(g);
      g.ok();
    };
  }
  view::DialogoGerarMovtoQt qt;
};

// The action stays enabled although the requisition has no requester; the check runs only when it
// is triggered and answers with a message. No dialog step is queued, since the refusal comes
// before any dialog.
TEST_F(FormRequisicao, APurchaseRequestNeedsTheRequester) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}});
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  ASSERT_TRUE(ativa(f, "actgerarsolicitacao"));
  f.findChild<QAction*>("actgerarsolicitacao")->trigger();
  EXPECT_EQ(ultima(), "Solicitante é um campo obrigatório.");
}

// Requisition 1 has nothing served of 5 and requisition 2 has 5 of 5 served with status 2. One
// form opens both in turn, so the second Abrir has to work the actions out again instead of
// keeping those of the first.
TEST_F(FormRequisicao, StatusDecideOQueSeOferece) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}});
  requisicao(2, {{2, 11, 5, 5}}, 2);
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  EXPECT_TRUE(visivel(f, "actbaixar"));
  EXPECT_FALSE(visivel(f, "actdevolver"));
  EXPECT_TRUE(visivel(f, "actgerarsolicitacao"));
  EXPECT_TRUE(ativa(f, "acteditar"));
  EXPECT_TRUE(ativa(f, "actexcluir"));
  ASSERT_TRUE(f.Abrir(2));
  EXPECT_FALSE(visivel(f, "actbaixar"));
  EXPECT_TRUE(visivel(f, "actdevolver"));
  // Edit and delete are greyed out rather than hidden, so they are checked with ativa; settling
  // and returning disappear altogether and are checked with visivel.
  EXPECT_FALSE(ativa(f, "acteditar"));
  EXPECT_FALSE(ativa(f, "actexcluir"));
}

// Follows one requisition from insert through two saves. The first save stores quantity 4 and the
// second edits it to 6, so the revision rows can be told apart by the quantity they hold.
TEST_F(FormRequisicao, CadaSalvarEscreveUmaRevisao) {
  comEstoque(11, 10, "PARAFUSO");
  Tfrmrequisicao f;
  f.show();
  f.acao("actnovo")->trigger();
  ASSERT_EQ(f.qry().state(), db::Dataset::State::Insert);
  f.NovoItem();
  db::Dataset& it = f.qryitrequisicao();
  EXPECT_EQ(it.field("qtitem").asDouble(), 1);  // a new item asks for one
  EXPECT_EQ(it.field("nusequencia").asInteger(), 1);
  // Assigning the typed code already looks the product up, so the name is there before the item is
  // posted.
  it.field("cddigitado").setString("11");
  EXPECT_EQ(it.field("nmproduto").asString(), "PARAFUSO");
  it.field("qtitem").setDouble(4);
  it.post();
  f.acao("actsalvar")->trigger();
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  // The form gives the new requisition its code, so the test reads it back as the highest one of
  // the company.
  const std::int64_t cd = num("select max(cdrequisicao) from requisicao where cdempresa=1");
  EXPECT_EQ(str("select cdstrequisicao from requisicao where cdrequisicao=:c", {{"c", cd}}), "1");
  EXPECT_EQ(str("select nurevisao from requisicao where cdrequisicao=:c", {{"c", cd}}), "1");

  f.acao("acteditar")->trigger();
  f.qryitrequisicao().edit();
  // The item is left in edit here, unlike before the first save, where it was posted by hand;
  // actsalvar runs with the change still pending.
  f.qryitrequisicao().field("qtitem").setDouble(6);
  f.acao("actsalvar")->trigger();
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  // Two saves leave two rows, numbered 0 and 1 in the order they were written, while the
  // requisition itself already carried revision 1 after the first save.
  EXPECT_EQ(linhas("select nurevisao from requisicaorevisao where cdrequisicao=:c order by cdrequisicaorevisao",
                   {{"c", cd}}),
            "0 1");
  // Revision 1 holds the requisition as it stood before the second save, so its item shows 4 and
  // not the 6 just typed. The header is an object, the items are an array, and the values are
  // stored as JSON strings, hence the comparison with quoted numbers.
  const auto j = nlohmann::json::parse(str(
      "select dsrevisao from requisicaorevisao where cdrequisicao=:c and nurevisao=1", {{"c", cd}}));
  EXPECT_EQ(j["requisicao"]["nurevisao"], "1");
  ASSERT_EQ(j["itrequisicao"].size(), 1u);
  EXPECT_EQ(j["itrequisicao"][0]["qtitem"], "4");
  for (const std::string& t : {str("select dsrevisao from requisicaorevisao where cdrequisicao=:c and nurevisao=0",
                                   {{"c", cd}})})
    EXPECT_NO_THROW(nlohmann::json::parse(t)) << t;
}

// Settles and then partly returns one requisition. Item 1 asks 5 of product 11 with 10 in stock;
// item 2 asks 5 of product 12 with only 2 in stock, so it can be served only in part.
TEST_F(FormRequisicao, BaixarEDevolverPeloDialogo) {
  comEstoque(11, 10);
  comEstoque(12, 2);
  requisicao(1, {{1, 11, 5}, {2, 12, 5}});
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  std::vector<double> propostas;
  // The step is queued before the trigger because the dialog opens and closes inside trigger().
  // What it collects in propostas is compared afterwards.
  passos.passos = {okGerar([&](view::TfrmdlgGerarMovto& g) {
    // The date box's check runs on every change and shows the lines again.
    emit g.edtdata()->dateChanged(g.edtdata()->date());
    EXPECT_EQ(mensagens(), "");
    // Walking the lines leaves the dataset at its end, so it goes back to the first line before
    // the navigator's position is read as 1 of 2.
    for (g.linhas().first(); !g.linhas().eof(); g.linhas().next())
      propostas.push_back(g.linhas().field("qtitem").asDouble());
    // The grid's navigator, with its filter and spreadsheet export.
    g.linhas().first();
    EXPECT_EQ(g.findChild<QLabel*>("grdnavposicao")->text(), "1 de 2");
    EXPECT_TRUE(g.findChild<QAction*>("grdnavfiltrar") && g.findChild<QAction*>("grdnavexportar"));
    uitest::fotografar(g, "requisicao-baixar", false);
  })};
  f.acao("actbaixar")->trigger();
  // Each line proposes the smaller of what is open and what is in stock: 5 open against 10 gives
  // 5, and 5 open against 2 gives 2.
  EXPECT_EQ(propostas, (std::vector<double>{5, 2}));  // stock 2 of 5 open
  // The state reads served:asked for each item, then the requisition's status. Item 2 still lacks
  // 3, so the requisition is only partly attended.
  EXPECT_EQ(estado(1), "5:5 2:5 status 3");
  EXPECT_EQ(f.qryconsulta().recordCount(), 2);
  // A partly served requisition offers both actions at once: 3 are still open to settle, and what
  // was served can be returned.
  EXPECT_TRUE(visivel(f, "actbaixar"));
  EXPECT_TRUE(visivel(f, "actdevolver"));

  // "Devolver": the open part is offered first (no stock: no dialog), then the
  // return proposes what was served.
  passos.passos = {okGerar([](view::TfrmdlgGerarMovto& g) {
    // Only the first line is cut down, from the 5 served to 1; the second keeps its proposed 2.
    // Served therefore becomes 5 - 1 = 4 and 2 - 2 = 0.
    g.linhas().first();
    g.linhas().edit();
    g.linhas().field("qtitem").setDouble(1);
    g.linhas().post();
  })};
  f.acao("actdevolver")->trigger();
  EXPECT_EQ(estado(1), "4:5 0:5 status 5");  // 1 of the first and all of the second back
  // Stock after both steps: product 11 has 10 - 5 + 1 = 6 and product 12 has 2 - 2 + 2 = 2, its
  // starting quantity.
  EXPECT_EQ(qtestoque(11), 6);
  EXPECT_EQ(qtestoque(12), 2);
  // Two moves from the settlement plus two from the return; a return adds moves of its own and
  // leaves the earlier ones in place.
  EXPECT_EQ(f.qryconsulta().recordCount(), 4);
  uitest::fotografar(f, "requisicao");
}

// The production-order columns show only what some row has: an order without
// a delivery date shows its code but no "Dt Entrega".
TEST_F(FormRequisicao, TheDialogShowsTheOrderColumnsOnlyWhenARowHasThem) {
  // The production services are installed process-wide. The destructor takes them out again even
  // when a failed ASSERT leaves the test early, so later tests do not run with them.
  struct Producao {
    Producao() { production::instalarServicos(); }
    ~Producao() {
      servicosProducao() = {};
      instalarProducaoEstoque(nullptr);
      purchasing::instalarProducaoCompras(nullptr);
      instalarProducaoRequisicao(nullptr);
    }
  } producao;
  comEstoque(11, 10);
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 1, 'INTERNA')");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cdstordproducao, cdtpordproducao, "
       "dtemissao, qthoraorcada, qtitem) values (1, 10, 11, 1, 1, '2026-04-01', 0, 3)");
  // Only the first item is tied to the order later on, which shows that a single row with a value
  // is enough for the column to appear.
  requisicao(1, {{1, 11, 5}, {2, 11, 2}});
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  std::vector<std::pair<bool, bool>> vistos;  // (order code, delivery date) shown
  // Notes which of the two columns are visible and then rejects the dialog, so nothing is settled
  // and the same requisition can be opened again for the next round.
  auto ver = [&vistos](QDialog& d) {
    auto& g = dynamic_cast<view::TfrmdlgGerarMovto&>(d);
    const auto& cols = g.grade()->columns();
    auto visivel = [&](const char* c) { return cols[static_cast<std::size_t>(g.grade()->model().columnOf(c))].visible; };
    vistos.emplace_back(visivel("cdordproducao"), visivel("dtentrega"));
    d.reject();
  };
  passos.passos = {ver};
  f.acao("actbaixar")->trigger();
  // The update goes straight to the database, behind the form's back, so the requisition is opened
  // again to load the item with its order before the dialog is called.
  exec("update itrequisicao set cdordproducao = 10 where cditrequisicao = 1");
  ASSERT_TRUE(f.Abrir(1));
  passos.passos = {ver};
  f.acao("actbaixar")->trigger();
  exec("update ordproducao set dtentrega = '2099-01-01' where cdordproducao = 10");
  ASSERT_TRUE(f.Abrir(1));
  passos.passos = {ver};
  f.acao("actbaixar")->trigger();
  // One pair for each round: no item names an order, item 1 names order 10 which has no delivery
  // date, and order 10 has been given a date.
  EXPECT_EQ(vistos, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {true, true}})) << mensagens();
}

// The copy's name is the original's followed by the copy's own code, so a copy with code 4 would
// be called "Consumo4". The other column checked comes over unchanged, and the form ends up on the
// copy.
TEST_F(FormRequisicao, CopiaDoTipoLevaOCodigoNoNome) {
  exec("insert into tprequisicao (cdempresa, cdtprequisicao, nmtprequisicao, bodtprevista) values "
       "(1, 3, 'Consumo', 'S')");
  Tfrmtprequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(3));
  f.actCopiarExecute();
  const std::int64_t n = num("select max(cdtprequisicao) from tprequisicao where cdempresa=1");
  EXPECT_GT(n, 3);
  EXPECT_EQ(str("select nmtprequisicao from tprequisicao where cdtprequisicao=:c", {{"c", n}}),
            "Consumo" + core::formatInt(n));
  EXPECT_EQ(str("select bodtprevista from tprequisicao where cdtprequisicao=:c", {{"c", n}}), "S");
  EXPECT_EQ(f.qry().field("cdtprequisicao").asInt64(), n);
  uitest::fotografar(f, "tprequisicao");
  // A name that fills its column keeps the code at its end.
  const std::string cheio(100, 'C');
  // The name now takes all 100 characters, so there is no room for a code after it. The copy has
  // to cut the name and not the code: with a one-digit code that leaves 99 letters and the digit.
  exec("update tprequisicao set nmtprequisicao=:n where cdempresa=1 and cdtprequisicao=3", {{"n", cheio}});
  // Called directly rather than through the form; the return value is the code of the new type,
  // and anything not above zero stops the test.
  const std::int32_t outra = CopiarTpRequisicao(3);
  ASSERT_GT(outra, 0);
  const std::string sufixo = core::formatInt(outra);
  EXPECT_EQ(str("select nmtprequisicao from tprequisicao where cdtprequisicao=:c", {{"c", outra}}),
            cheio.substr(0, 100 - sufixo.size()) + sufixo);
  // Each run of an action goes to the usage log, "Copiar" too.
  for (const char* a : {"acteditar", "actcancelar", "actcopiar"}) {
    // The log refers to the form and the action by key, so the query goes through both tables to
    // their names. Action names are stored in capitals there, hence upperAscii on the object name.
    const std::string logadas =
        "select count(*) from zvaction z join form f on f.cdform = z.cdform join formaction a on a.cdformaction = "
        "z.cdformaction where f.nmform = 'FRMTPREQUISICAO' and a.nmformaction = '" + core::upperAscii(a) + "'";
    // Counts before and after each trigger instead of expecting a fixed total, so entries already
    // in the log do not matter. The order of the actions counts too: acteditar starts an edit,
    // actcancelar ends it, and actcopiar then runs outside an edit.
    const std::int64_t antes = num(logadas);
    f.findChild<QAction*>(a)->trigger();
    EXPECT_EQ(num(logadas), antes + 1) << a;
  }
}

// A column hidden through "Exibir" stays hidden at the next opening, for that user.
TEST_F(FormRequisicao, ExibirGuardadoPorUsuario) {
  {
    // The first form lives only in this block, so the one opened after it has to get the choice
    // from what was stored and cannot share anything in memory.
    Tfrmrequisicao f;
    f.show();
    QAction* estoque = f.findChild<QAction*>("actexibirqtestoque");
    ASSERT_NE(estoque, nullptr);
    ASSERT_TRUE(estoque->isChecked());
    estoque->trigger();
    EXPECT_FALSE(f.gradeItens().columns()[static_cast<std::size_t>(f.gradeItens().model().columnOf("qtestoque"))].visible);
  }
  Tfrmrequisicao f;
  f.show();
  EXPECT_FALSE(f.findChild<QAction*>("actexibirqtestoque")->isChecked());
  // The column that was not touched is still shown, so the stored choice concerns the one column
  // and does not hide the others.
  EXPECT_TRUE(f.findChild<QAction*>("actexibirqtpeca")->isChecked());
}

// F11 in the item's "Código" searches the products with the type's stock
// limit; "Centro Custo" writes the chosen number into every item; a double
// click on the type's caption opens the type.
TEST_F(FormRequisicao, BuscasDasCelulasEPreenchimento) {
  // This flag on the type is what limits the product search to products in stock. Both products
  // match the text "PARAF", so only the limit can keep product 12 off the list.
  exec("update tprequisicao set boprodutoestoque='S' where cdempresa=1 and cdtprequisicao=1");
  comEstoque(11, 10, "PARAFUSO");
  comEstoque(12, 0, "PARAFUSO SEM ESTOQUE");
  requisicao(1, {{1, 12, 5}, {2, 12, 2}});
  uitest::ScriptedPesquisas busca;
  ui::setPesquisas(&busca);
  // Stands in for the main window: it is the widget the form is built on, and it also answers as
  // JanelaPrincipal. It reports every action as available and notes those it is asked to run.
  struct Janela : QWidget, app::JanelaPrincipal {
    std::vector<std::string> executadas;
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view a) override {
      executadas.emplace_back(a);
      return true;
    }
    std::string formularioAtual() const override { return {}; }
  } janela;
  // The catalogue is shared by the whole process, so the present opener is put back at the end. It
  // is copied rather than kept as a pointer, because registering another one replaces the entry;
  // with none registered, an empty opener is kept instead.
  const auto* antigo = app::ActionCatalogue::instance().opener("tprequisicao");
  const app::ActionCatalogue::Opener guardado = antigo ? *antigo : app::ActionCatalogue::Opener{};
  std::vector<std::int64_t> tipos;
  // The opener holds a reference to the local tipos, so it must not stay registered after this
  // test.
  app::registerOpener("tprequisicao", [&tipos](std::int64_t cd) { tipos.push_back(cd); });
  auto* f = new Tfrmrequisicao(&janela);
  janela.resize(1100, 700);
  janela.show();
  ASSERT_TRUE(f->Abrir(1));
  QTest::mouseDClick(f->findChild<QLabel*>("lbltipo"), Qt::LeftButton);
  EXPECT_EQ(tipos, (std::vector<std::int64_t>{1}));

  f->acao("acteditar")->trigger();
  ASSERT_TRUE(f->qry().editing()) << mensagens();
  widgets::DataGrid& g = f->gradeItens();
  f->qryitrequisicao().first();
  // F11 acts on the current cell, so the grid is first put on the code cell of the first row, with
  // the requisition already in edit.
  g.view()->setCurrentIndex(g.rows().index(0, g.model().columnOf("cddigitado")));
  std::string listados;
  passos.passos = {[&listados](QDialog& d) {
    // Types the text, runs the search for that field, and lists what was found. Listing leaves the
    // query at its end, so it returns to the first row, the one that OK takes.
    auto& l = dynamic_cast<ui::view::TfrmLocalizarProduto&>(d);
    l.edit(ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("PARAF");
    l.disparar(ui::view::TfrmLocalizarProduto::Texto::nmproduto);
    db::Query& q = l.modeloProduto().query();
    for (q.first(); !q.eof(); q.next()) listados += q.field("nmproduto").asString() + "|";
    q.first();
    l.btnOk()->click();
  }};
  QTest::keyClick(g.view(), Qt::Key_F11);
  EXPECT_EQ(listados, "PARAFUSO|");  // only products in stock
  // The item asked for product 12 until now; the product chosen in the search has replaced it.
  EXPECT_EQ(f->qryitrequisicao().field("cdproduto").asInt64(), 11) << mensagens();

  // The scripted search answers with this number instead of opening a dialog. The button then
  // writes it into both items, not just the current one, which gives "1.2|1.2|".
  busca.textos = {"1.2"};
  f->findChild<QPushButton*>("btncntcusto")->click();
  EXPECT_EQ(busca.chamadas.back(), "Pesquisar cntcusto 0");
  db::Query& it = f->qryitrequisicao();
  std::string centros;
  for (it.first(); !it.eof(); it.next()) centros += it.field("nucntcusto").asString() + "|";
  EXPECT_EQ(centros, "1.2|1.2|");
  // Everything process-wide goes back before the locals die: the opener refers to tipos and the
  // installed search is the local busca.
  app::registerOpener("tprequisicao", guardado);
  ui::setPesquisas(nullptr);
  ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// The open quantity never goes below zero; the grid paints the served, open
// and stock quantities and an inactive product's name.
TEST_F(FormRequisicao, EmAbertoECoresDosItens) {
  comEstoque(11, 10);
  comEstoque(12, 0);
  exec("update produto set boativar='N' where cdempresa=1 and cdproduto=12");
  // Item 1 has 2 of 5 served and item 2 has 4 of 3, more than was asked. The open quantities are 5
  // - 2 = 3 and, because 3 - 4 would be negative, 0.
  requisicao(1, {{1, 11, 5, 2}, {2, 12, 3, 4}}, 3);
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  db::Query& it = f.qryitrequisicao();
  it.first();
  EXPECT_EQ(it.field("qtaberta").asDouble(), 3);
  // EstiloItem is static and works on the record the dataset stands on, so the colours can be
  // checked without painting the grid. Colour values are in blue-green-red order: 0xFF0000 is blue
  // and 0x0000FF is red.
  auto st = Tfrmrequisicao::EstiloItem(it, "qtaberta", {});
  EXPECT_EQ(st.color, 0xFF0000u);  // open: blue
  st = Tfrmrequisicao::EstiloItem(it, "qtatendida", {});
  EXPECT_EQ(st.color, 0x008000u);  // partly served: green
  EXPECT_EQ(Tfrmrequisicao::EstiloItem(it, "nmproduto", {}).strikeOut, false);
  it.next();
  EXPECT_EQ(it.field("qtaberta").asDouble(), 0);  // more served than asked
  // With nothing open the cell gets no colour of its own, which is why color is an optional and is
  // checked for being empty.
  EXPECT_FALSE(Tfrmrequisicao::EstiloItem(it, "qtaberta", {}).color.has_value());
  // The served quantity is green while it is below what was asked, as with 2 of 5, and blue once
  // it has reached it, as here with 4 of 3.
  EXPECT_EQ(Tfrmrequisicao::EstiloItem(it, "qtatendida", {}).color, 0xFF0000u);  // served: blue
  EXPECT_EQ(Tfrmrequisicao::EstiloItem(it, "qtestoque", {}).color, 0x0000FFu);    // no stock: red
  st = Tfrmrequisicao::EstiloItem(it, "nmproduto", {});
  // Product 12 was made inactive above, so its name is struck out and bold, while the active
  // product of the first item is not struck out.
  EXPECT_TRUE(st.strikeOut);
  EXPECT_TRUE(st.bold);
}

// "Imprimir" e "Email": os relatórios de usuário do formulário, sobre a requisição aberta.
TEST_F(FormRequisicao, ImprimirEEmailListamOsRelatoriosDoFormulario) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (45, 'FRMREQUISICAO', 'FRMREQUISICAO')");
  // Report 800 is marked for printing only and 801 for e-mail only, so each menu must show exactly
  // one of them and a mix-up of the two flags would show.
  for (auto [cd, imprimir, email] : {std::tuple{800, "S", "N"}, std::tuple{801, "N", "S"}})
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
         "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, :c, 1, 1, 45, 'R', :t, 1, :i, :e, 'V')",
         {{"c", cd}, {"t", "REQUISICAO " + std::to_string(cd)}, {"i", std::string(imprimir)}, {"e", std::string(email)}});
  Tfrmrequisicao f;
  f.show();
  // Collects the captions of the menu attached to an action. Separators are left out because they
  // carry no report.
  auto legendas = [&f](const char* acao) {
    std::vector<std::string> v;
    for (QAction* a : f.findChild<QAction*>(acao)->menu()->actions())
      if (!a->isSeparator()) v.push_back(a->text().toStdString());
    return v;
  };
  EXPECT_EQ(legendas("actimprimir"), std::vector<std::string>{"800 - REQUISICAO 800"});
  EXPECT_EQ(legendas("actemail"), std::vector<std::string>{"801 - REQUISICAO 801"});
  QAction* email = f.findChild<QAction*>("actemail")->menu()->actions().back();
  EXPECT_EQ(email->property("dssaida").toString().toStdString(), "email");
  // The menu entry carries the address of its dataset as an integer property. It has to be the
  // form's own header dataset, so that the report runs over the requisition that is open.
  EXPECT_EQ(reinterpret_cast<platform::db::Dataset*>(email->property("dados").value<quintptr>()), &f.qry());
}

// The report catalogue's "Requisição > Ajustar status parcial", offered once
// the requisition screens are registered: a partly attended requisition whose
// items are all attended becomes attended; one still short stays partial.
TEST_F(FormRequisicao, TheCatalogueAdjustsThePartlyAttendedRequisitions) {
  comEstoque(11, 10);
  // Both requisitions start as partly attended, status 3. The first has 5 of 5 served and must
  // move to 2; the second has 1 of 5 and must stay.
  requisicao(1, {{1, 11, 5, 5}}, 3);
  requisicao(2, {{2, 11, 5, 1}}, 3);
  exec("update empresa set borequisicao='S' where cdempresa=1");
  // The registration is process-wide and another test may already have made it. It is removed
  // first so that the function can be seen to be missing before registerRequisitionForms and
  // present after it.
  reports::funcoes::remover("Requisição", "Ajustar status parcial");
  const reports::TConsulta::Caminho no{"Função", "Requisição", "Ajustar status parcial"};
  EXPECT_FALSE(reports::funcoes::disponivel("Requisição", "Ajustar status parcial"));
  view::registerRequisitionForms();
  EXPECT_TRUE(reports::funcoes::disponivel("Requisição", "Ajustar status parcial"));
  reports::TConsulta consulta;
  // The tree is loaded after the registration, so that the new function is among its nodes when it
  // is chosen.
  consulta.CarregarArvore();
  EXPECT_TRUE(consulta.Escolher(no).gerar);
  // The answer is set before Gerar because the confirmation is asked inside that call.
  person.answer(core::ButtonYes);
  consulta.Gerar(no);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Confirma executar \"Ajustar status parcial\"?");
  EXPECT_EQ(estado(1), "5:5 status 2");
  EXPECT_EQ(estado(2), "1:5 status 3");
}

// Deleting a requisition moves back the production orders its items named,
// once the delete is confirmed; No leaves them where they are.
TEST_F(FormRequisicao, DeletingMovesTheProductionOrdersBack) {
  // Installs the production services for this test only; the destructor removes them on every way
  // out, including a failed ASSERT.
  struct Producao {
    Producao() { production::instalarServicos(); }
    ~Producao() {
      servicosProducao() = {};
      instalarProducaoEstoque(nullptr);
      purchasing::instalarProducaoCompras(nullptr);
      instalarProducaoRequisicao(nullptr);
    }
  } producao;
  comEstoque(11, 10);
  // The automatic change of order status is switched on here, for the company and for the two
  // statuses involved, 1 and 11.
  exec("update empresa set bostordproducaoautomatico = 'S' where cdempresa = 1");
  exec("update stordproducao set boalterarpararequisicao = 'S' where cdstordproducao in (1, 11)");
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 1, 'INTERNA')");
  // Both orders came from status 1 to 11 (requisition), as their history says.
  for (std::int32_t o : {10, 20}) {
    exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cdstordproducao, cdtpordproducao, "
         "dtemissao, qthoraorcada, qtitem) values (1, :o, 11, 11, 1, '2026-04-01', 0, 3)",
         {{"o", o}});
    exec("insert into hstordproducao (cdempresa, cdhstordproducao, cdordproducao, cdstordproducao) "
         "values (1, :h, :o, 1)",
         {{"h", o}, {"o", o}});
    // The second history row takes the key o + 1, so order 10 has rows 10 and 11 and order 20 has
    // rows 20 and 21. The later row holds the present status, and the one before it says where the
    // order goes back to.
    exec("insert into hstordproducao (cdempresa, cdhstordproducao, cdordproducao, cdstordproducao) "
         "values (1, :h, :o, 11)",
         {{"h", o + 1}, {"o", o}});
  }
  auto status = [&](std::int32_t o) {
    return num("select cdstordproducao from ordproducao where cdordproducao = :o", {{"o", o}});
  };
  requisicao(1, {{1, 11, 5}, {2, 11, 2}});
  requisicao(2, {{3, 11, 1}});
  // Order 10 belongs to an item of requisition 1 and order 20 to the item of requisition 2, so
  // deleting the first requisition must move order 10 and leave 20 alone.
  exec("update itrequisicao set cdordproducao = 10 where cditrequisicao = 1");
  exec("update itrequisicao set cdordproducao = 20 where cditrequisicao = 3");
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  person.answer(core::ButtonNo);
  f.acao("actexcluir")->trigger();
  EXPECT_EQ(num("select count(*) from requisicao where cdrequisicao = 1"), 1) << mensagens();
  EXPECT_EQ(status(10), 11) << "nothing deleted, nothing moved";
  person.answer(core::ButtonYes);
  f.acao("actexcluir")->trigger();
  EXPECT_EQ(num("select count(*) from requisicao where cdrequisicao = 1"), 0) << mensagens();
  EXPECT_EQ(status(10), 1);
  EXPECT_EQ(status(20), 11) << "another requisition's order stays";

  // Saving an item moved from order 20 to order 10 moves 10 on and 20 back.
  // The statuses checked on the item are this database's, read apart from
  // the process-wide lists the other tests keep.
  struct Fontes {
    orvane::persistence::DatabaseValidationSources fontes;
    // The validation reads its lists through a process-wide pointer to this local object. The
    // destructor clears the pointer, so it does not outlive the object.
    Fontes() { orvane::persistence::setFieldValidationSources(&fontes); }
    ~Fontes() { orvane::persistence::setFieldValidationSources(nullptr); }
  } fontes;
  ASSERT_TRUE(f.Abrir(2));
  f.acao("acteditar")->trigger();
  f.qryitrequisicao().first();
  ASSERT_EQ(f.qryitrequisicao().field("cditrequisicao").asInt64(), 3);
  f.qryitrequisicao().edit();
  f.qryitrequisicao().field("cdordproducao").setInt64(10);
  f.qryitrequisicao().post();
  f.acao("actsalvar")->trigger();
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  // The delete had put order 10 back to status 1, so naming it on the saved item takes it to 11
  // again. Order 20 has lost the only item that named it and returns to 1.
  EXPECT_EQ(status(10), 11);
  EXPECT_EQ(status(20), 1);
}

// An item a purchase request was made of shows the request and is neither
// changed nor deleted; the others still are. An item's production order must
// exist.
TEST_F(FormRequisicao, ItemOfAPurchaseRequestStaysAsItIs) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}, {2, 11, 2}});
  // Ties item 1 of the requisition to purchase request 7; item 2 has no request and serves as the
  // one that can still be changed.
  exec("insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdrequisicao, cditrequisicao, "
       "cdproduto, cddigitado, qtitem) values (1, 1, 7, 1, 1, 11, '11', 5)");
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  db::Query& it = f.qryitrequisicao();
  ASSERT_TRUE(it.locate("cditrequisicao", std::int64_t{1}));
  EXPECT_EQ(it.field("cdsolicitacao").asInt64(), 7);

  // The button acts on the current item, which locate has just put on item 1. Here the refusal
  // comes as a message and both rows stay in the table.
  f.findChild<QPushButton*>("btnexcluiritem")->click();
  EXPECT_EQ(ultima(), "Item da solicitação de compra 7 não pode ser alterado nem excluído.");
  EXPECT_EQ(num("select count(*) from itrequisicao where cdrequisicao = 1"), 2);

  f.acao("acteditar")->trigger();
  ASSERT_TRUE(f.qry().editing()) << mensagens();
  ASSERT_TRUE(it.locate("cditrequisicao", std::int64_t{1}));
  // In edit mode the dataset itself refuses, by throwing, so the item is protected from any change
  // made through it and not only from the button.
  EXPECT_THROW(it.edit(), core::ValidationError);
  EXPECT_THROW(it.deleteRecord(), core::ValidationError);
  ASSERT_TRUE(it.locate("cditrequisicao", std::int64_t{2}));
  it.edit();
  it.field("qtitem").setDouble(3);
  // The unknown order is refused on assignment, before any post. The field is then cleared so that
  // the new quantity can be posted and saved.
  EXPECT_THROW(it.field("cdordproducao").setString("999"), core::ValidationError);
  it.field("cdordproducao").setNull();
  it.post();
  f.acao("actsalvar")->trigger();
  EXPECT_EQ(num("select qtitem from itrequisicao where cditrequisicao = 1"), 5);
  EXPECT_EQ(num("select qtitem from itrequisicao where cditrequisicao = 2"), 3) << mensagens();
}

// "Editar" starts at the issue date, hides the item delete and offers only
// the active applications, while a stored inactive one still shows; the
// second quantity takes the focus only with a second unit, the production
// order only on an item no order's material made.
TEST_F(FormRequisicao, EditingOffersActiveApplicationsAndLockedCellsStayOutOfReach) {
  comEstoque(11, 10);
  comEstoque(12, 10);
  // Product 12 alone gets a second-unit factor, so the second quantity can be reached on item 2
  // and not on item 1.
  exec("update produto set prunidade = 12 where cdempresa = 1 and cdproduto = 12");
  exec("insert into tpaplicacao (cdempresa, cdtpaplicacao, nmtpaplicacao, boativar) values (1, 1, 'MANUTENCAO', 'S')");
  exec("insert into tpaplicacao (cdempresa, cdtpaplicacao, nmtpaplicacao, boativar) values (1, 2, 'OBRA ANTIGA', 'N')");
  requisicao(1, {{1, 11, 5}, {2, 12, 2}});
  exec("update requisicao set cdtpaplicacao = 2 where cdempresa = 1 and cdrequisicao = 1");
  // Marks item 1 as made from an order's material, which locks its production order cell; item 2
  // stays free.
  exec("update itrequisicao set cditordproducaomaterial = 40 where cdempresa = 1 and cditrequisicao = 1");
  persistence::Tdtmmain listas;  // the lookup boxes' lists
  listas.confire.open(testkit::settingsFor(file));
  persistence::setDtmmain(&listas);
  // Clears the global pointer to listas on every way out. It is declared after listas, so it is
  // destroyed first and the pointer never refers to a dead object.
  struct Sem {
    ~Sem() { persistence::setDtmmain(nullptr); }
  } sem;
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  auto* aplicacao = f.findChild<widgets::DbLookupCombo*>("cdtpaplicacao");
  ASSERT_TRUE(aplicacao);
  auto* excluirItem = f.findChild<QPushButton*>("btnexcluiritem");
  // The size of the list outside an edit is kept as the baseline, since cancelling has to bring
  // the whole list back.
  const int todas = aplicacao->listModel().rowCount();
  EXPECT_GE(todas, 2);
  EXPECT_EQ(aplicacao->currentText(), "OBRA ANTIGA");
  EXPECT_TRUE(excluirItem->isVisible());

  f.acao("acteditar")->trigger();
  ASSERT_TRUE(f.qry().editing()) << mensagens();
  QWidget* data = f.findChild<QWidget*>("dtemissao");
  // The date box may hand the focus to a widget inside it, so a focused child counts as well as
  // the box itself.
  EXPECT_TRUE(f.focusWidget() && (f.focusWidget() == data || data->isAncestorOf(f.focusWidget())));
  EXPECT_FALSE(excluirItem->isVisible());
  // Only the active MANUTENCAO is offered while editing. The stored OBRA ANTIGA drops out of the
  // list, and after the cancel it is back as both entry and text.
  EXPECT_EQ(aplicacao->listModel().rowCount(), 1);

  widgets::DataGrid* grade = f.findChild<widgets::DataGrid*>("grditrequisicao");
  const widgets::DatasetModel& m = grade->model();
  db::Query& it = f.qryitrequisicao();
  struct Caso {
    std::int64_t item;
    const char* campo;
    bool alcancavel;
  };
  // Item 1 has neither a second unit nor a free order cell, so both are out of reach; item 2 has
  // both. The plain quantity of item 1 can be reached, so the lock applies to single cells and not
  // to the row.
  for (const Caso& c : {Caso{1, "qtitem2", false}, Caso{1, "cdordproducao", false}, Caso{2, "qtitem2", true},
                        Caso{2, "cdordproducao", true}, Caso{1, "qtitem", true}}) {
    SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.item));
    // Whether a cell takes the focus depends on the current record, so the item is located before
    // the grid is asked.
    ASSERT_TRUE(it.locate("cditrequisicao", c.item));
    EXPECT_EQ(grade->view()->focusable(m.columnOf(c.campo)), c.alcancavel);
  }

  f.acao("actcancelar")->trigger();
  EXPECT_EQ(aplicacao->listModel().rowCount(), todas);
  EXPECT_EQ(aplicacao->currentText(), "OBRA ANTIGA");
  EXPECT_TRUE(excluirItem->isVisible());
}

// Each grid keeps the user's column order and widths from one opening to
// the next.
TEST_F(FormRequisicao, BothGridsKeepTheUsersColumns) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}});
  auto primeira = [](Tfrmrequisicao& f, const char* grade) {
    return f.findChild<widgets::DataGrid*>(grade)->model().column(0).field;
  };
  {
    Tfrmrequisicao f;
    f.show();
    ASSERT_TRUE(f.Abrir(1));
    for (const auto& [grade, campo] : {std::pair{"grditrequisicao", "dsobservacao"}, std::pair{"grdmovto", "qtitem"}}) {
      widgets::DataGrid* g = f.findChild<widgets::DataGrid*>(grade);
      QHeaderView* h = g->view()->horizontalHeader();
      // moveSection works with positions on screen, while columnOf gives the column's index in the
      // model, so visualIndex translates between them. Position 0 makes the column the first one.
      h->moveSection(h->visualIndex(g->model().columnOf(campo)), 0);
      EXPECT_EQ(primeira(f, grade), campo);
    }
  }
  // Counted once the first form is gone: one stored row for each of the two grids, under user 1.
  EXPECT_EQ(num("select count(*) from usuariogrid where cdusuario=1 and cdform=(select cdform from form where "
                "nmcomponente='FRMREQUISICAO')"),
            2);
  Tfrmrequisicao outra;
  outra.show();
  ASSERT_TRUE(outra.Abrir(1));
  EXPECT_EQ(primeira(outra, "grditrequisicao"), "dsobservacao");
  EXPECT_EQ(primeira(outra, "grdmovto"), "qtitem");
}

// A typed product brings both unit names; the quantity must be neither zero
// nor negative, in the shared words of those checks.
TEST_F(FormRequisicao, ATypedProductBringsBothUnitsAndTheQuantityIsChecked) {
  comEstoque(11, 10);
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 98, 'CXREQ')");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 99, 'PCREQ')");
  // The product's units get names found nowhere else in the test, so CXREQ and PCREQ on the item
  // can only come from these two rows.
  exec("update produto set cdunidade = 98, cdunidade2 = 99, prunidade = 12 where cdempresa = 1 and cdproduto = 11");
  requisicao(1, {{1, 11, 5}});
  Tfrmrequisicao f;
  f.show();
  ASSERT_TRUE(f.Abrir(1));
  f.acao("acteditar")->trigger();
  ASSERT_TRUE(f.qry().editing()) << mensagens();
  db::Query& it = f.qryitrequisicao();
  ASSERT_TRUE(it.locate("cditrequisicao", std::int64_t{1}));
  it.edit();
  // The code is the one the item already had; assigning it still runs the lookup, which fills both
  // unit names before any post.
  it.field("cddigitado").setString("11");
  EXPECT_EQ(it.field("nmunidade").asString(), "CXREQ");
  EXPECT_EQ(it.field("nmunidade2").asString(), "PCREQ");
  // A refused post leaves the item in edit, so the second quantity is assigned without another
  // edit(). Zero and negative are separate checks, each with its own message.
  for (double q : {0.0, -2.0}) {
    SCOPED_TRACE(q);
    it.field("qtitem").setDouble(q);
    try {
      it.post();
      // Reached only if post() let the quantity through, which would otherwise pass unnoticed
      // because no exception means no check in the handler.
      ADD_FAILURE() << "posted";
    } catch (const core::ValidationError& e) {
      EXPECT_NE(std::string(e.what()).find(q == 0 ? "não pode ser igual a zero." : "não pode ser negativo."),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace orvane::stock::teste
