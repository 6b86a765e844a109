// The purchase-order search offscreen, on a seeded database, opened as the
// record form opens it: a critical-supplier criterion in each of the three
// views; the goods-receipt form's item picker offering only the items still
// to receive, each once, and never a result of another supplier; a red status
// bold and struck out; approval handed only the open orders.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_ordcompra.h"
#include "ui/search/view/seletor_itens.h"

namespace orvane::uitest {
namespace {

using ui::TLocalizarOrdCompra;
using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarOrdCompra;

class BuscaOrdCompra : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    ui::view::registrarPesquisaOrdCompra();
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 30, 'PARAFUSO')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocritico) values (1, 10, 'DEZ', 'S')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocritico) values (1, 12, 'DOZE', 'N')");
    exec("insert into stordcompra (cdstordcompra, nmstordcompra, bonovo, nucor) values (90, 'CANCELADA', 'N', 255)");
    ordem(1, 10, 1, {{10, 4}, {5, 5}});
    ordem(2, 12, 90, {{3, 0}});
  }
  void TearDown() override {
    ui::removerPesquisaTabela("ordcompra");
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  void ordem(int cd, int fornecedor, int status, std::vector<std::pair<int, int>> itens) {
    exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, cdstordcompra, dtemissao, vltotal) values (1, " +
         std::to_string(cd) + ", " + std::to_string(fornecedor) + ", " + std::to_string(status) + ", '2026-12-0" +
         std::to_string(cd) + "', 100)");
    for (auto [qtitem, qtatendida] : itens)
      exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, qtatendida, "
           "vlunitario, vltotal) values (1, " + std::to_string(++item_) + ", " + std::to_string(cd) + ", 30, '30', " +
           std::to_string(qtitem) + ", " + std::to_string(qtatendida) + ", 10, " + std::to_string(qtitem * 10) + ")");
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
  int item_ = 0;
};

TEST_F(BuscaOrdCompra, ACriticalSupplierCriterionRunsInEveryView) {
  for (auto v : {TLocalizarOrdCompra::Visao::OrdCompra, TLocalizarOrdCompra::Visao::OrdCompraItens,
                 TLocalizarOrdCompra::Visao::OrdCompraProduto}) {
    SCOPED_TRACE(static_cast<int>(v));
    conduzir.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
      f.escolherVisao(v);
      d.findChild<QWidget*>("rdgbocritico")->findChildren<QRadioButton*>().value(0)->setChecked(true);
      f.btnFindClick();
      auto& q = f.modelo().query();
      ASSERT_TRUE(q.active()) << ultima();
      // The product view lists one row per item of the critical supplier's order.
      EXPECT_EQ(q.recordCount(), v == TLocalizarOrdCompra::Visao::OrdCompraProduto ? 2 : 1);
      EXPECT_EQ(q.field("cdfornecedor").asInt64(), 10);
      if (v == TLocalizarOrdCompra::Visao::OrdCompraItens)
        EXPECT_EQ(f.modeloOrdCompra().itens().recordCount(), 2) << "the order's items follow the search";
      f.accept();
    };
    EXPECT_EQ(ui::PesquisarTabela("ordcompra"), 1);
  }
}

TEST_F(BuscaOrdCompra, ThePickerOffersOnlyItemsStillToReceiveAndNoOtherSuppliersResult) {
  // A red status: bold and struck out.
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
    d.findChild<QLineEdit*>("edtcdfornecedor")->setText("12");
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 1) << ultima();
    const auto estilo = ui::TControllerCxGrid::AplicarNucor(q);
    EXPECT_TRUE(estilo.bold && estilo.strikeOut);
    EXPECT_TRUE(f.modeloOrdCompra().Abertas({2}).empty()) << "approval is handed no order that is not open";
    f.accept();
  };
  EXPECT_EQ(ui::view::LocalizarOrdCompra(), 2);
  // The picker for supplier 10 while supplier 12's result is open: searched again for 10.
  std::vector<std::string> itens;
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
    auto& q = f.modelo().query();
    for (q.first(); q.active() && !q.eof(); q.next())
      EXPECT_EQ(q.field("cdfornecedor").asInt64(), 10) << "another supplier's orders are not offered";
    EXPECT_FALSE(d.findChild<QLineEdit*>("edtcdfornecedor")->isEnabled());
    f.btnFindClick();
    ASSERT_EQ(f.modelo().query().recordCount(), 1) << ultima();
    EXPECT_EQ(f.modeloOrdCompra().Abertas({1}), (std::vector<std::int64_t>{1}));
    f.SoltarOrdCompra();
    f.SoltarOrdCompra();
    EXPECT_EQ(f.modeloOrdCompra().escolhidos().dataset().recordCount(), 1) << "only the open item, once";
    f.accept();
  };
  EXPECT_EQ(ui::view::LocalizarItensOrdCompra("10", itens), "1");
  EXPECT_EQ(itens, (std::vector<std::string>{"1"}));
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarOrdCompra&>(d);
    EXPECT_TRUE(f.modeloOrdCompra().escolhidos().dataset().isEmpty()) << "each entry starts empty";
    f.SoltarOrdCompra();
    f.reject();
  };
  EXPECT_EQ(ui::view::LocalizarItensOrdCompra("10", itens), "");
  EXPECT_EQ(itens.size(), 1u);
}

}  // namespace
}  // namespace orvane::uitest
