// The readjustments of the stored markups as the goods-receipt module gives
// them to the screens: the company's Super Simples rate on the markups of
// products in stock ("Opções" of the company form), and a percentage on the
// rows chosen in the supplier's markup consultation ("Reajustar").
#include <QAction>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "session/view/formularios.h"
#include "masterdata/company/model/empresa.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "receipts/entries/view/registro.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogos.h"

namespace {

class ReajusteMarkup : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // Products 7 (in stock) and 8 (none), three markups of supplier 500's
    // entry: 1 and 3 of product 7, 2 of product 8; none taxed yet.
    scriptComEstoque(R"(
      UPDATE empresa SET prsupersimples=8 WHERE cdempresa=1;
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa) VALUES (1, 500, 'FORNECEDOR', 'J');
      INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, bomarkup) VALUES (1, 1, 'COMPRA', 'S');
      INSERT INTO produto (cdempresa, cdproduto, nmproduto, boativar, vlvenda) VALUES (1, 7, 'CHAPA', 'S', 90);
      INSERT INTO produto (cdempresa, cdproduto, nmproduto, boativar, vlvenda) VALUES (1, 8, 'PERFIL', 'S', 40);
      INSERT INTO entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, dtemissao)
        VALUES (1, 80, '800', 1, 500, current_date);
      INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vlunitario) VALUES (1, 800, 80, 7, 1, 80);
      INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vlunitario) VALUES (1, 801, 80, 8, 1, 30);
      INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vlunitario) VALUES (1, 802, 80, 7, 1, 80);
    )");
    exec(orvane::testkit::comEstoque("update produto set qtestoque=5 where cdempresa=1 and cdproduto=7"));
    for (auto [cd, item, unitario] : {std::tuple{1, 800, 80}, {2, 801, 30}, {3, 802, 80}})
      exec("insert into itentradamarkup (cdempresa, cditentradamarkup, cditentrada, vlunitario, vlcusto, prlucro, "
           "alsimples, prreajuste, vlprecovenda) values (1, :c, :i, :u, :u, 20, 0, 0, :u * 1.25)",
           {{"c", cd}, {"i", item}, {"u", unitario}});
    orvane::receipts::view::registerForms();
  }
  void TearDown() override {
    orvane::masterdata::view::TfrmFornecedor::reajusteMarkup() = nullptr;
    orvane::app::view::clearFormRegistrations();
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  double markup(const char* coluna, int cd) {
    return std::stod(getStr(std::string("select ") + coluna + " from itentradamarkup where cditentradamarkup=" +
                            std::to_string(cd)));
  }
  double venda(int cdproduto) {
    return std::stod(getStr("select vlvenda from produto where cdproduto=" + std::to_string(cdproduto)));
  }
  orvane::persistence::Tdtmmain dtm;
};

// "Reajustar Markup dos produtos com Super Simples": the company's rate on the
// markups of the product in stock, its price worked out again and written to
// the product; the product without stock keeps its markup and price.
TEST_F(ReajusteMarkup, TheCompanysSuperSimplesRateGoesToTheMarkupsOfProductsInStock) {
  const orvane::masterdata::OpcaoEmpresaFn* opcao = orvane::masterdata::acaoOpcoesEmpresa("actreajustarmarkup");
  ASSERT_NE(opcao, nullptr) << "the company form offers it";
  (*opcao)(1);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Produtos reajustados.");
  for (int cd : {1, 3}) {
    EXPECT_DOUBLE_EQ(markup("alsimples", cd), 8) << cd;
    EXPECT_GT(markup("vlprecovenda", cd), 100) << "the rate raises the price of 80 at 20 % profit";
  }
  EXPECT_DOUBLE_EQ(venda(7), markup("vlprecovenda", 3));
  EXPECT_DOUBLE_EQ(markup("alsimples", 2), 0) << "no stock";
  EXPECT_DOUBLE_EQ(venda(8), 40);
}

// The supplier's markup consultation: "Reajustar" asks the percentage and
// readjusts only the rows chosen; a cancelled question changes nothing.
TEST_F(ReajusteMarkup, TheSuppliersMarkupConsultationReadjustsTheChosenRows) {
  orvane::masterdata::view::TfrmFornecedor f;
  f.show();
  ASSERT_TRUE(f.Abrir(500));
  f.SetQuery("itentradamarkup");
  QAction* reajustar = f.findChild<QAction*>("actreajustarmarkup");
  ASSERT_NE(reajustar, nullptr);
  EXPECT_TRUE(reajustar->isVisible());
  auto* grade = f.findChild<orvane::platform::widgets::DataGrid*>("grdconsulta");
  ASSERT_NE(grade, nullptr);
  ASSERT_EQ(grade->model().rowCount(), 3);
  // The row of markup 2 (product 8) chosen.
  int linha = -1;
  for (int r = 0; r < 3; ++r) {
    f.qryconsulta().setRecNo(r + 1);
    if (f.qryconsulta().field("cditentradamarkup").asInteger() == 2) linha = r;
  }
  ASSERT_GE(linha, 0);
  grade->view()->selectionModel()->select(grade->view()->model()->index(linha, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  orvane::uitest::ConduzirDialogo d;
  double percentual = 10;
  bool aceitar = false;
  d.passo = [&](QDialog& dlg) {
    auto* n = dynamic_cast<orvane::ui::view::TfrmdlginfNumIntervencao*>(&dlg);
    ASSERT_NE(n, nullptr);
    n->edtdouble()->setValue(percentual);
    if (aceitar) dlg.accept();
  };
  orvane::ui::view::setExecucaoDialogo(&d);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  reajustar->trigger();
  EXPECT_DOUBLE_EQ(markup("prreajuste", 2), 0) << "cancelled";
  aceitar = true;
  grade->view()->selectionModel()->select(grade->view()->model()->index(linha, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  reajustar->trigger();
  EXPECT_DOUBLE_EQ(markup("prreajuste", 2), 10) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_GT(markup("vlprecovenda", 2), 37.5) << "the cost of 30 raised by 10 %";
  EXPECT_DOUBLE_EQ(venda(8), markup("vlprecovenda", 2));
  for (int cd : {1, 3}) EXPECT_DOUBLE_EQ(markup("prreajuste", cd), 0) << "not chosen: " << cd;
  EXPECT_DOUBLE_EQ(venda(7), 90);
  EXPECT_EQ(grade->model().rowCount(), 3) << "the consultation read again";
  // A reduction of 1 % is typed as -1 and is applied, not taken for a cancel.
  percentual = -1;
  grade->view()->selectionModel()->select(grade->view()->model()->index(linha, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  reajustar->trigger();
  EXPECT_DOUBLE_EQ(markup("prreajuste", 2), -1) << (person.messages().empty() ? "" : person.messages().back().text);
}

}  // namespace
