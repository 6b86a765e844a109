// The CT-e and load-dispatch searches offscreen, opened as their forms open
// them: a CT-e listed once per carrier row and a driver criterion keeping the
// matching row; the chosen rows' codes each once; a dispatch found by its
// carrier; the required criterion.
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "transport/cte/view/registro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cte.h"

namespace {

namespace ui = orvane::ui;

class PassoBusca : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    d.show();
    if (passo) passo(d);
    return d.result();
  }
};

class BuscasTransporte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    orvane::transport::view::registerForms();
    for (auto [cd, nome] : {std::pair{70, "JOAO"}, {71, "PEDRO"}})
      exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, :c, :n)",
           {{"c", cd}, {"n", nome}});
    exec("insert into cte (cdempresa, cdcte, nucte, dtemissao, vlfrete) values (1, 5, 105, '2026-12-10', 300)");
    exec("insert into cte (cdempresa, cdcte, nucte, dtemissao, vlfrete) values (1, 6, 106, '2026-12-11', 200)");
    for (auto [cte, motorista, frete] : {std::tuple{5, 70, 100}, {5, 71, 50}, {6, 70, 80}})
      exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, vlfrete) values (1, :c, :m, :f)",
           {{"c", cte}, {"m", motorista}, {"f", frete}});
    exec("insert into transporte (cdempresa, cdtransporte, cdtransportadora, dtemissao) values (1, 9, 71, "
         "'2026-12-12')");
  }
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  PassoBusca roteiro;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(BuscasTransporte, ACteIsListedPerCarrierRowAndChosenOnce) {
  roteiro.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarCTE&>(d);
    f.btnFindClick();
    EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
    d.findChild<QLineEdit*>("edtnunota")->clear();
    d.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 12, 1));
    d.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 12, 31));
    f.btnFindClick();
    auto& q = f.modelo().query();
    ASSERT_EQ(q.recordCount(), 3) << ultima();
    int linhas5 = 0;
    for (q.first(); !q.eof(); q.next())
      if (q.field("cdcte").asInt64() == 5) {
        ++linhas5;
        EXPECT_DOUBLE_EQ(q.field("vlfretetransportadora").asDouble(), 150) << "the carriers' freight, summed once";
      }
    EXPECT_EQ(linhas5, 2) << "once per carrier row";
    // The driver keeps only the matching carrier rows.
    d.findChild<QLineEdit*>("edtcdtransportadora")->setText("71");
    f.btnFindClick();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("cdcte").asInt64(), 5);
    d.findChild<QLineEdit*>("edtcdtransportadora")->clear();
    f.btnFindClick();
    // Every row chosen: the two CT-e, each once.
    f.grd()->view()->selectAll();
    f.accept();
  };
  EXPECT_EQ(ui::view::LocalizarcteMulti(), "6\r5");
  // The record form's search.
  roteiro.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarCTE&>(d);
    EXPECT_TRUE(f.modelo().query().active()) << "the earlier search run again";
    f.accept();
  };
  EXPECT_EQ(ui::PesquisarTabela("cte"), 6);
}

TEST_F(BuscasTransporte, ADispatchIsFoundByItsCarrier) {
  roteiro.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarTransporte&>(d);
    d.findChild<QLineEdit*>("edtcdtransportadora")->setText("71");
    f.btnFindClick();
    ASSERT_EQ(f.modelo().query().recordCount(), 1) << ultima();
    f.accept();
  };
  EXPECT_EQ(ui::PesquisarTabela("transporte"), 9);
}

}  // namespace
