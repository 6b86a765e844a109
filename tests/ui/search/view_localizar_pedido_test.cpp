// The sales-order search offscreen on a seeded database: a search by
// customer through the panel, the chosen order by the entry routine, the view
// with items reading the items, and the status change of the order rules'
// hook on the current order refreshing once; the item picker of a customer
// collecting dragged orders and items into its list, which starts empty on
// each entry; the prints of the selected orders.
#include <gtest/gtest.h>

#include <QLabel>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QBrush>
#include <QFont>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QFocusEvent>

#include <cstdlib>
#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_pedido.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarPedido;
using Visao = ui::TLocalizarPedido::Visao;

using ConduzirLocalizarPedido = orvane::uitest::ConduzirDialogo;

// Every test starts from two orders: order 1 belongs to customer 1 and has item 11, while order 2
// has customer code 0 and item 21. Item 11 asks for 2 and item 21 for 1, with nothing served yet.
// Counts in the tests below come from these rows plus whatever a test adds, so a new seed row here
// can change several expectations at once.
class BuscaPedido : public SessionFixture {
 protected:
  // The base set-up runs first, since the settings need its database file. The dialog hook goes in
  // before any search is opened, so that conduzir drives the dialogs instead of a person.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'UM')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'P1')");
    // Order 1 gets customer 1 and number "100"; order 2 gets customer 0 and number "200". A search
    // for customer 1 therefore finds one row until a test moves order 2 to that customer.
    for (int p : {1, 2})
      exec("insert into pedido (cdempresa, cdpedido, cdcliente, nupedido, vltotal, dtemissao, cdstpedido) values "
           "(1, :c, :l, :n, 10, '2026-01-01', 1)",
           {{"c", p}, {"l", p == 1 ? 1 : 0}, {"n", std::to_string(p * 100)}});
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
         "(1, 11, 1, 1, '1', 2, 0)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
         "(1, 21, 2, 1, '1', 1, 0)");
  }
  // The status and print hooks installed by tests hold references to those tests' local vectors,
  // so they are replaced by empty ones before the next test can call them. The kept forms are
  // discarded here too, while the data module is still registered; otherwise the next test would
  // get a form with this one's criteria and results.
  void TearDown() override {
    ui::view::registrarStatusPedido({});
    ui::view::registrarImpressaoPedido({});
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Registered by address in SetUp, so TearDown has to unregister it before the fixture is
  // destroyed.
  persistence::Tdtmmain dtm;
  // Its passo is the script for the dialog about to open. Tests assign a new one before a call
  // that needs different steps; until then the previous script stays in force.
  ConduzirLocalizarPedido conduzir;
};

TEST_F(BuscaPedido, TheCustomerFindsItsOrderAndOkGivesIt) {
  // The script captures the test's locals by reference, which holds because the dialog is opened
  // and closed inside the LocalizarPedido() call further down.
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarPedido&>(d);
    f.edtcdcliente()->setText("1");
    f.btnFindClick();
    ASSERT_TRUE(f.modeloPedido().query().active());
    EXPECT_EQ(f.modeloPedido().query().recordCount(), 1);
    // "Altura automática" lets long cells wrap onto several lines, and back.
    auto* altura = f.findChild<QAction*>("actalturaautomatica");
    ASSERT_NE(altura, nullptr);
    // Triggered twice, on and then off, so the action is checked as a toggle and the grid ends in
    // the state it started from.
    altura->trigger();
    EXPECT_TRUE(f.grd()->autoRowHeight());
    altura->trigger();
    EXPECT_FALSE(f.grd()->autoRowHeight());
    // The criteria carry their own captions, as written on the screen.
    auto rotulo = [&](const char* controle) {
      // A caption is found through the label's buddy, not its position. A control without a buddy
      // label gives an empty string, which fails the comparison with the expected caption.
      for (QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy() && l->buddy()->objectName() == controle) return l->text().toStdString();
      return std::string();
    };
    EXPECT_EQ(rotulo("edtnuitem"), "Ítem");
    EXPECT_EQ(rotulo("edtalicmsi"), "Aliquota");
    EXPECT_EQ(rotulo("edtalipif"), "Entre");
    d.accept();
  };
  // The result is the code of the order under the cursor when the script accepts: order 1, the
  // single row found for customer 1.
  EXPECT_EQ(ui::view::LocalizarPedido(""), 1);
  // A caller that fixes another customer is never offered the orders found
  // for the first one: the search runs again for the customer shown by name.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'DOIS')");
  // This script neither accepts nor rejects, and the call still counts as cancelled and gives 0.
  // Customer 2 has no orders, so a result left from customer 1 would show up as a non-empty query
  // and an enabled OK button.
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarPedido&>(d);
    EXPECT_FALSE(f.edtcdcliente()->isEnabled());
    EXPECT_EQ(f.findChild<QLabel*>("lblnmcliente")->text(), QStringLiteral("DOIS"));
    const auto& q = f.modeloPedido().query();
    EXPECT_TRUE(!q.active() || q.isEmpty()) << "no order of customer 1";
    EXPECT_FALSE(f.btnOk()->isEnabled());
  };
  EXPECT_EQ(ui::view::LocalizarPedido("2"), 0) << "cancelled";
}

TEST_F(BuscaPedido, TheViewWithItemsReadsThemAndAStatusChangeRefreshesOnce) {
  std::vector<std::int64_t> chamados;
  // Returning true reports that the status was changed, which is what makes the form refresh. The
  // code received is recorded to show which order was handed over.
  ui::view::registrarStatusPedido([&](std::int64_t cd, std::int64_t) {
    chamados.push_back(cd);
    return true;
  });
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  // The view is chosen before the search, so that the search opens the items query along with the
  // orders.
  f.escolherVisao(Visao::PedidoItens);
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_TRUE(f.modeloPedido().itens().active());
  EXPECT_EQ(f.modeloPedido().itens().recordCount(), 1);
  f.alterarStatus(2);
  // One call, for order 1, though no row was selected explicitly: the change applies to the
  // current order.
  EXPECT_EQ(chamados, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(f.modeloPedido().atualizacoes(), 1);
}

// The item level lists the items of the order the cursor stands on.
TEST_F(BuscaPedido, TheItemLevelFollowsTheCurrentOrder) {
  // With order 2 moved to customer 1, the search gives two orders with different item counts:
  // order 1 has item 11, order 2 has items 21 and 22.
  exec("update pedido set cdcliente = 1 where cdpedido = 2");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
       "(1, 22, 2, 1, '1', 5, 0)");
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  f.escolherVisao(Visao::PedidoItens);
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  platform::db::Query& q = f.modeloPedido().query();
  platform::db::Query& i = f.modeloPedido().itens();
  ASSERT_EQ(q.recordCount(), 2);
  // Going 1, 2 and back to 1 shows that the items are replaced at each move and not added up: the
  // expected counts are 1, 2 and 1.
  for (std::int64_t pedido : {1, 2, 1}) {
    ASSERT_TRUE(q.locate("cdpedido", core::Value{pedido}));
    std::vector<std::int64_t> codigos;
    for (i.first(); !i.eof(); i.next()) codigos.push_back(i.field("cditpedido").asInt64());
    const std::vector<std::int64_t> esperados = pedido == 1 ? std::vector<std::int64_t>{11} : std::vector<std::int64_t>{21, 22};
    EXPECT_EQ(codigos, esperados) << pedido;
    // The items grid has to follow as well as the query, since a grid that kept the previous
    // order's rows would still pass the check on the codes.
    EXPECT_EQ(f.grditens()->model().rowCount(), static_cast<int>(codigos.size()));
  }
}

// Rows dropped on the collected list, as the grid hands them over.
void soltar(TfrmLocalizarPedido& f, platform::widgets::DataGrid& origem, std::vector<platform::db::Bookmark> linhas) {
  // The drop is simulated by emitting the grid's own signal, with no mouse involved. The source
  // model tells the list whether the bookmarks are orders or items. The mime data lives on this
  // stack frame, so a receiver must finish with it during the emit and not keep the pointer.
  platform::widgets::RowsMimeData m;
  m.source = &origem.model();
  m.bookmarks = std::move(linhas);
  emit f.grdcoletados()->rowsDropped(&m);
}

// Besides returning the bookmark, this leaves the dataset's cursor on the row found, and the
// removal from the collected list below depends on that. If no row matches, the test is marked as
// failed and kNoBookmark comes back.
platform::db::Bookmark linha(platform::db::Dataset& d, const char* campo, std::int64_t valor) {
  for (d.first(); !d.eof(); d.next())
    if (d.field(campo).asInt64() == valor) return d.bookmark();
  ADD_FAILURE() << campo << "=" << valor;
  return platform::db::kNoBookmark;
}

TEST_F(BuscaPedido, TheItemPickerOfACustomerCollectsDraggedOrdersAndItemsAndKeepsACancelledCollectionForThatCustomer) {
  // Item 12 is fully served (3 of 3) and item 13 partly (1 of 4). Dropping order 1 must therefore
  // bring items 11 and 13 and leave 12 out.
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
       "(1, 12, 1, 1, '1', 3, 3)");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
       "(1, 13, 1, 1, '1', 4, 1)");
  // One script serves two calls: the first collects and leaves without accepting, the second finds
  // the collection, removes a row and accepts.
  bool primeira = true;
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarPedido&>(d);
    ASSERT_TRUE(f.grdcoletados()->isVisible());
    EXPECT_FALSE(f.edtcdcliente()->isEnabled());
    EXPECT_FALSE(f.findChild<QLabel*>("lblnmcliente")->text().isEmpty()) << "the preset customer's name";
    platform::db::Query& i = f.modeloPedido().itens();
    if (primeira) {
      EXPECT_EQ(f.modeloPedido().coletadosDataset().recordCount(), 0) << "the list starts empty";
      f.btnFindClick();
      ASSERT_TRUE(f.grditens()->isVisible());
      ASSERT_EQ(i.recordCount(), 3);
      // The order: its open items; the served one stays behind.
      soltar(f, *f.grd(), {f.modeloPedido().query().bookmark()});
      // Items 11 and 13, the two with a quantity still to serve.
      EXPECT_EQ(f.modeloPedido().coletadosDataset().recordCount(), 2);
      // Items: those already there are skipped, the others come.
      soltar(f, *f.grditens(), {linha(i, "cditpedido", 13), linha(i, "cditpedido", 12)});
      // Item 13 is already listed and is skipped, so 2 rows become 3. Item 12 is taken although it
      // is fully served: the filter on open items applies to a dropped order, not to an item
      // dropped by itself.
      EXPECT_EQ(f.modeloPedido().coletadosDataset().recordCount(), 3);
      return;  // cancelled
    }
    // The same customer again: the cancelled collection is still there.
    ASSERT_EQ(f.modeloPedido().coletadosDataset().recordCount(), 3) << "kept after the cancel";
    // One row leaves the list without a question.
    platform::db::Dataset& c = f.modeloPedido().coletadosDataset();
    // Called only to move the cursor to item 11, because the delete action works on the current
    // row of the list.
    linha(c, "cditpedido", 11);
    f.findChild<QAction*>("actexcluircoletado")->trigger();
    // The streamed front() is evaluated only when the check fails, that is, when there is at least
    // one message, so it is not reached on an empty list.
    EXPECT_TRUE(person.messages().empty()) << person.messages().front().text;
    EXPECT_EQ(c.recordCount(), 2);
    d.accept();
  };
  std::vector<std::int64_t> itens;
  std::string cdpedido;
  ui::view::LocalizarItensPedido("1", itens, cdpedido);
  EXPECT_TRUE(itens.empty()) << "cancelled";
  primeira = false;
  ui::view::LocalizarItensPedido("1", itens, cdpedido);
  // Codes come in the order they were collected: 11, 13, 12 with 11 removed leaves 13, 12.
  EXPECT_EQ(itens, (std::vector<std::int64_t>{13, 12}));
  EXPECT_EQ(cdpedido, "1");
  // Handed over: the next call starts empty; so does a call for another customer.
  for (const char* cliente : {"1", "2"}) {
    conduzir.passo = [&](QDialog& d) {
      auto& f = static_cast<TfrmLocalizarPedido&>(d);
      // For customer 1 the drop must give exactly 2 rows, items 11 and 13. Had items 13 and 12
      // stayed after the hand-over, the same drop would have given 3. That collection is then left
      // uncollected by the cancel, and customer 2 must not see it.
      if (std::string(cliente) == "1") {
        f.btnFindClick();
        soltar(f, *f.grd(), {f.modeloPedido().query().bookmark()});
      }
      EXPECT_EQ(f.modeloPedido().coletadosDataset().recordCount(), std::string(cliente) == "1" ? 2 : 0) << cliente;
    };
    ui::view::LocalizarItensPedido(cliente, itens, cdpedido);
  }
  // Both calls in the loop were cancelled, and the caller's vector keeps the two codes of the
  // accepted one.
  EXPECT_EQ(itens.size(), 2u);

  // The plain search shows no list.
  conduzir.passo = [&](QDialog& d) { EXPECT_FALSE(static_cast<TfrmLocalizarPedido&>(d).grdcoletados()->isVisible()); };
  ui::view::LocalizarPedido("");
}

TEST_F(BuscaPedido, EachSelectedOrderIsPrintedOnItsOwnWithOrWithoutThePreview) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  // Both orders were issued on this very day, so the start of the range is inclusive. No customer
  // is given, which lets order 2 be found as well.
  f.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 1, 1));
  f.btnFindClick();
  ASSERT_EQ(f.modeloPedido().query().recordCount(), 2);
  // Without the order rules' print the person is told.
  f.findChild<QAction*>("actimprimirvenda")->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "A impressão não está disponível.");

  struct Chamada {
    std::int32_t cdreport;
    std::int64_t cdpedido;
    bool preview;
    bool operator==(const Chamada&) const = default;
  };
  std::vector<Chamada> chamadas;
  ui::view::registrarImpressaoPedido([&](std::int32_t r, std::int64_t p, bool v) {
    chamadas.push_back({r, p, v});
    return true;
  });
  // Two rows selected and two actions make four calls: entries 0 and 1 come from the first action,
  // 2 and 3 from the second.
  f.grd()->view()->selectAll();
  f.findChild<QAction*>("actimprimirorcamento")->trigger();
  f.findChild<QAction*>("actimprimirvendasimplesdireto")->trigger();
  std::vector<std::int64_t> ordem;
  for (const Chamada& c : chamadas) ordem.push_back(c.cdpedido);
  ASSERT_EQ(chamadas.size(), 4u);
  EXPECT_EQ(chamadas[0].cdreport, 333);
  EXPECT_TRUE(chamadas[0].preview);
  EXPECT_EQ(chamadas[2].cdreport, 312);
  EXPECT_FALSE(chamadas[2].preview);
  // Both actions go through the selection in the same order, and within one action each call gets
  // a different order.
  EXPECT_EQ(chamadas[0].cdpedido, chamadas[2].cdpedido);
  EXPECT_NE(chamadas[0].cdpedido, chamadas[1].cdpedido);
}

// The tab of a criterion, shown or not.
bool abaVisivel(QWidget& f, const char* titulo) {
  // A tab that does not exist is reported as a failure and not just as hidden. Otherwise a changed
  // caption would let the checks for a hidden tab pass unnoticed.
  auto* abas = f.findChild<QTabWidget*>("pgccriterios");
  for (int i = 0; abas && i < abas->count(); ++i)
    if (abas->tabText(i) == QString::fromUtf8(titulo)) return abas->isTabVisible(i);
  ADD_FAILURE() << titulo;
  return false;
}

// "Cond. Pagto" lists the terms of outgoing documents only.
TEST_F(BuscaPedido, ThePaymentTermsListHoldsTheTermsOfOutgoingDocumentsOnly) {
  // The first term serves both directions and must stay in the list; the second is for incoming
  // documents only and must be left out.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, boentrada) values (1, 1, 'A VISTA', 'S', 'S')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, boentrada) values (1, 2, 'COMPRA 30', 'N', 'S')");
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  auto* combo = f.findChild<QComboBox*>("cbxcdcondpagto");
  ASSERT_NE(combo, nullptr);
  QStringList nomes;
  for (int i = 0; i < combo->count(); ++i) nomes << combo->itemText(i);
  // The empty first entry is the choice of no payment term.
  EXPECT_EQ(nomes, (QStringList{QString(), "A VISTA"}));
}

TEST_F(BuscaPedido, TheSupplierTabShowsWhenAnOrderTypeAsksForOne) {
  {
    // The reference is confined to this block because DescartarInstancias() ends the form it
    // refers to. The second half gets a new form, with the order type already in the table.
    auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
    f.show();
    EXPECT_FALSE(abaVisivel(f, "Fornecedor"));
  }
  TfrmLocalizarBase::DescartarInstancias();
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bofornecedor) values (1, 1, 'TERCEIROS', 'S')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 5, 'FORNECEDOR')");
  exec("update pedido set cdfornecedor=5 where cdpedido=2");
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  ASSERT_TRUE(abaVisivel(f, "Fornecedor"));
  f.findChild<QLineEdit*>("edtcdfornecedor")->setText("5");
  f.btnFindClick();
  ASSERT_EQ(f.modeloPedido().query().recordCount(), 1);
  EXPECT_EQ(f.modeloPedido().query().field("cdpedido").asInt64(), 2);
}

TEST_F(BuscaPedido, ThePatientTabShowsWhenAnOrderTypeCarriesPatientsAndFindsTheirOrders) {
  {
    auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
    f.show();
    EXPECT_FALSE(abaVisivel(f, "Paciente"));
  }
  TfrmLocalizarBase::DescartarInstancias();
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bopaciente) values (1, 1, 'CLINICA', 'S')");
  exec("insert into paciente (cdempresa, cdpaciente, nmpaciente, cdcliente) values (1, 8, 'ANA', 1)");
  exec("update pedido set cdpaciente=8 where cdpedido=2");
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  ASSERT_TRUE(abaVisivel(f, "Paciente"));
  auto* lista = f.findChild<QComboBox*>("cbxcdpaciente");
  ASSERT_NE(lista, nullptr);
  // Picking the name must fill in the code edit. An unknown name would give index -1 and leave the
  // code without the expected 8.
  lista->setCurrentIndex(lista->findText("ANA"));
  EXPECT_EQ(f.findChild<QLineEdit*>("edtcdpaciente")->text().toStdString(), "8");
  f.btnFindClick();
  ASSERT_EQ(f.modeloPedido().query().recordCount(), 1);
  EXPECT_EQ(f.modeloPedido().query().field("cdpedido").asInt64(), 2);
}

TEST_F(BuscaPedido, TheProductCriterionFindsTheOrdersOfTheProductAndAnUnknownQuotationIsRefused) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'P2')");
  // Order 2 now holds products 1 and 2 while order 1 holds only product 1, so searching for
  // product 2 singles out order 2.
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
       "(1, 22, 2, 2, '2', 1, 0)");
  // A company with quotations and production orders, and a product-based quotation type.
  exec("update empresa set boorcamento='S', boordproducao='S' where cdempresa=1");
  exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boproduto) values (1, 1, 'PRODUTO', 'S')");
  TfrmLocalizarBase::DescartarInstancias();
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  f.findChild<QLineEdit*>("edtcdproduto")->setText("2");
  f.btnFindClick();
  ASSERT_EQ(f.modeloPedido().query().recordCount(), 1);
  EXPECT_EQ(f.modeloPedido().query().field("cdpedido").asInt64(), 2);

  // The quotation and production-order edits look up their tables and
  // refuse an unknown code as they are left.
  for (const auto& [edit, mensagem] : std::vector<std::pair<const char*, std::string>>{
           {"edtcdorcamento", "Código 99 inexistente na tabela Orçamento"},
           {"edtcdordproducao", "Código 99 inexistente na tabela Ordem Produção"}}) {
    SCOPED_TRACE(edit);
    auto* e = f.findChild<ui::view::EdtCodigo*>(edit);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->botao(), nullptr);
    e->setText("99");
    QFocusEvent saida(QEvent::FocusOut);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the message is there on the next line. No real focus change is needed offscreen.
    QApplication::sendEvent(e, &saida);
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, mensagem);
    // Emptied so the refused code does not stay behind as a criterion while the next edits are
    // tried.
    e->clear();
  }
  // The main product is a code edit whose name shows as it is left.
  auto* principal = f.findChild<ui::view::EdtCodigo*>("edtcdprodutoprincipal");
  ASSERT_NE(principal, nullptr);
  principal->setText("2");
  QFocusEvent saida(QEvent::FocusOut);
  QApplication::sendEvent(principal, &saida);
  EXPECT_EQ(f.findChild<QLabel*>("lblnmprodutoprincipal")->text().toStdString(), "P2");
  // With ORVANE_SCREENSHOT_DIR set, the two tabs of the other criteria as pictures there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f.resize(1366, 768);
    if (auto* abas = f.findChild<QTabWidget*>("pgccriterios"))
      for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == "Outros") {
          abas->setCurrentIndex(i);
          // Lets the newly selected tab be laid out and painted before it is grabbed.
          QApplication::processEvents();
          // The tab index goes into the file name because both tabs have the same caption, and one
          // picture would overwrite the other.
          f.grab().save(QString::fromUtf8(dir) + QString("/localizar-pedido-outros%1.png").arg(i));
        }
  }
}

// The status colour: on the status cell only, or on the whole row when the
// company asks for it; red is bold and struck out.
TEST_F(BuscaPedido, TheStatusColourTakesTheStatusCellOrTheWholeRow) {
  exec("update or insert into stpedido (cdempresa, cdstpedido, nmstpedido, nucor) values (1, 1, 'ABERTO', 255) "
       "matching (cdempresa, cdstpedido)");
  for (const bool linha : {false, true}) {
    SCOPED_TRACE(linha ? "whole row" : "status cell");
    exec(std::string("update empresa set bopedidocorlinha='") + (linha ? "S" : "N") + "' where cdempresa=1");
    // A new form for each pass, so that it is built with the company setting just written.
    TfrmLocalizarBase::DescartarInstancias();
    auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
    f.show();
    f.edtcdcliente()->setText("1");
    f.btnFindClick();
    ASSERT_EQ(f.modeloPedido().query().recordCount(), 1);
    // The column is looked up by field name, so the check does not depend on the order of the
    // grid's columns.
    auto celula = [&](const char* campo) { return f.grd()->rows().index(0, f.grd()->model().columnOf(campo)); };
    const QVariant status = celula("nmstpedido").data(Qt::ForegroundRole);
    ASSERT_TRUE(status.isValid());
    // The stored 255 is 0x0000FF and must show as pure red: the low byte of the number is the red
    // part, unlike the usual RRGGBB order, where it would be blue.
    EXPECT_EQ(status.value<QBrush>().color(), QColor(255, 0, 0));
    const QFont fonte = celula("nmstpedido").data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(fonte.bold() && fonte.strikeOut());
    // The customer's cell tells the two settings apart: it has a colour of its own only when the
    // whole row is painted.
    EXPECT_EQ(celula("nmcliente").data(Qt::ForegroundRole).isValid(), linha);
  }
}

}  // namespace
}  // namespace orvane::uitest
