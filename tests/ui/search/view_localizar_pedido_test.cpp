// The sales-order search offscreen on a seeded database: a search by
// customer through the panel, the chosen order by the entry routine, the view
// with items reading the items, and the status change of the order rules'
// hook on the current order refreshing once; the item picker of a customer
// collecting dragged orders and items into its list, which starts empty on
// each entry; the prints of the selected orders.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>

#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_pedido.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarPedido;
using Visao = ui::TLocalizarPedido::Visao;

class ConduzirLocalizarPedido : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    if (passo) passo(d);
    d.hide();
    return d.result();
  }
};

class BuscaPedido : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'UM')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'P1')");
    for (int p : {1, 2})
      exec("insert into pedido (cdempresa, cdpedido, cdcliente, nupedido, vltotal, dtemissao, cdstpedido) values "
           "(1, :c, :l, :n, 10, '2026-01-01', 1)",
           {{"c", p}, {"l", p == 1 ? 1 : 0}, {"n", std::to_string(p * 100)}});
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
         "(1, 11, 1, 1, '1', 2, 0)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
         "(1, 21, 2, 1, '1', 1, 0)");
  }
  void TearDown() override {
    ui::view::registrarStatusPedido({});
    ui::view::registrarImpressaoPedido({});
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  persistence::Tdtmmain dtm;
  ConduzirLocalizarPedido conduzir;
};

TEST_F(BuscaPedido, TheCustomerFindsItsOrderAndOkGivesIt) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarPedido&>(d);
    f.edtcdcliente()->setText("1");
    f.btnFindClick();
    ASSERT_TRUE(f.modeloPedido().query().active());
    EXPECT_EQ(f.modeloPedido().query().recordCount(), 1);
    d.accept();
  };
  EXPECT_EQ(ui::view::LocalizarPedido(""), 1);
}

TEST_F(BuscaPedido, TheViewWithItemsReadsThemAndAStatusChangeRefreshesOnce) {
  std::vector<std::int64_t> chamados;
  ui::view::registrarStatusPedido([&](std::int64_t cd, std::int64_t) {
    chamados.push_back(cd);
    return true;
  });
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  f.escolherVisao(Visao::PedidoItens);
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_TRUE(f.modeloPedido().itens().active());
  EXPECT_EQ(f.modeloPedido().itens().recordCount(), 1);
  f.alterarStatus(2);
  EXPECT_EQ(chamados, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(f.modeloPedido().atualizacoes(), 1);
}

// Rows dropped on the collected list, as the grid hands them over.
void soltar(TfrmLocalizarPedido& f, platform::widgets::DataGrid& origem, std::vector<platform::db::Bookmark> linhas) {
  platform::widgets::RowsMimeData m;
  m.source = &origem.model();
  m.bookmarks = std::move(linhas);
  emit f.grdcoletados()->rowsDropped(&m);
}

platform::db::Bookmark linha(platform::db::Dataset& d, const char* campo, std::int64_t valor) {
  for (d.first(); !d.eof(); d.next())
    if (d.field(campo).asInt64() == valor) return d.bookmark();
  ADD_FAILURE() << campo << "=" << valor;
  return platform::db::kNoBookmark;
}

TEST_F(BuscaPedido, TheItemPickerOfACustomerCollectsDraggedOrdersAndItemsAndStartsEmptyEachTime) {
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
       "(1, 12, 1, 1, '1', 3, 3)");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida) values "
       "(1, 13, 1, 1, '1', 4, 1)");
  bool primeira = true;
  conduzir.passo = [&](QDialog& d) {
    auto& f = static_cast<TfrmLocalizarPedido&>(d);
    ASSERT_TRUE(f.grdcoletados()->isVisible());
    EXPECT_EQ(f.modeloPedido().coletadosDataset().recordCount(), 0) << "the list starts empty";
    EXPECT_FALSE(f.edtcdcliente()->isEnabled());
    f.btnFindClick();
    ASSERT_TRUE(f.grditens()->isVisible());
    ASSERT_EQ(f.modeloPedido().itens().recordCount(), 3);
    // The order: its open items; the served one stays behind.
    soltar(f, *f.grd(), {f.modeloPedido().query().bookmark()});
    EXPECT_EQ(f.modeloPedido().coletadosDataset().recordCount(), 2);
    if (primeira) return;  // cancelled
    // Items: those already there are skipped, the others come.
    platform::db::Query& i = f.modeloPedido().itens();
    soltar(f, *f.grditens(), {linha(i, "cditpedido", 13), linha(i, "cditpedido", 12)});
    ASSERT_EQ(f.modeloPedido().coletadosDataset().recordCount(), 3);
    // One row leaves the list without a question.
    platform::db::Dataset& c = f.modeloPedido().coletadosDataset();
    linha(c, "cditpedido", 11);
    f.findChild<QAction*>("actexcluircoletado")->trigger();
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
  EXPECT_EQ(itens, (std::vector<std::int64_t>{13, 12}));
  EXPECT_EQ(cdpedido, "1");

  // The plain search shows no list.
  conduzir.passo = [&](QDialog& d) { EXPECT_FALSE(static_cast<TfrmLocalizarPedido&>(d).grdcoletados()->isVisible()); };
  ui::view::LocalizarPedido("");
}

TEST_F(BuscaPedido, EachSelectedOrderIsPrintedOnItsOwnWithOrWithoutThePreview) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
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
  EXPECT_EQ(chamadas[0].cdpedido, chamadas[2].cdpedido);
  EXPECT_NE(chamadas[0].cdpedido, chamadas[1].cdpedido);
}

TEST_F(BuscaPedido, TheSupplierCriterionShowsWhenAnOrderTypeAsksForOne) {
  {
    auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
    f.show();
    EXPECT_FALSE(f.findChild<QLineEdit*>("edtcdfornecedor")->isVisible());
  }
  TfrmLocalizarBase::DescartarInstancias();
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bofornecedor) values (1, 1, 'TERCEIROS', 'S')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 5, 'FORNECEDOR')");
  exec("update pedido set cdfornecedor=5 where cdpedido=2");
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.show();
  auto* e = f.findChild<QLineEdit*>("edtcdfornecedor");
  ASSERT_TRUE(e->isVisible());
  e->setText("5");
  f.btnFindClick();
  ASSERT_EQ(f.modeloPedido().query().recordCount(), 1);
  EXPECT_EQ(f.modeloPedido().query().field("cdpedido").asInt64(), 2);
}

}  // namespace
}  // namespace orvane::uitest
