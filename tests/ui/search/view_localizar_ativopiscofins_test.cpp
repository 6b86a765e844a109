// The PIS/COFINS asset search offscreen: every asset of the company with
// nothing filled, a supplier and a value range as criteria, the search of an
// earlier use run again, and "Todos os registros" offered to companies that
// page their searches, fetching every row when ticked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_ativopiscofins.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarAtivoPISCOFINS;
using ui::view::TfrmLocalizarBase;



// The dialog instance outlives a call here too, which the second test relies on to find an earlier
// search. The step in conduzir.passo acts on the dialog in place of the user.
class BuscaAtivo : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 20, 'BETA')");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 21, 'GAMA')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 30, 'TORNO')");
    ativo(1, 20, 1200);
    ativo(2, 21, 600);
    // Asset 3 belongs to company 2 and shares supplier 20 with asset 1, so a search that ignored
    // the company would give one row too many.
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
    ativo(3, 20, 900, 2);
  }
  // The kept dialog goes before the data module is withdrawn, so no search of this test is left to
  // run again in the next one.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The code also gives the document number, 100 + cd. The deduction is a twelfth of the value in
  // whole numbers: 1200 gives 100 and 600 gives 50.
  void ativo(int cd, int fornecedor, int valor, int empresa = 1) {
    exec("insert into ativopiscofins (cdempresa, cdativopiscofins, cdbccalculocredito, cdpiscofinsbemativo, "
         "cdpiscofinsbemorigem, nustpis, nustcofins, cdproduto, cdpiscofinsbemutilizacao, cdfornecedor, nuparcela, "
         "nudocumento, qtparcela, dtinicio, dttermino, vlentrada, vldeducao, vlsaldo) values (" +
         std::to_string(empresa) + ", " + std::to_string(cd) + ", '09', '01', 1, '50', '50', 30, 1, " +
         std::to_string(fornecedor) + ", 0, " + std::to_string(100 + cd) + ", 12, '2024-01-01', '2025-01-31', " +
         std::to_string(valor) + ", " + std::to_string(valor / 12) + ", " + std::to_string(valor) + ")");
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // The cast is to a reference, so another kind of dialog throws and fails the test.
  static TfrmLocalizarAtivoPISCOFINS& busca(QDialog& d) { return dynamic_cast<TfrmLocalizarAtivoPISCOFINS&>(d); }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
};

TEST_F(BuscaAtivo, NothingFilledListsTheCompanysAssetsAndCriteriaNarrowThem) {
  struct Caso {
    const char* fornecedor;
    double minimo;  // the lower value alone: that value; 0: none
    int linhas;
  };
  // Company 1 has asset 1 (supplier 20, value 1200) and asset 2 (supplier 21, value 600). The last
  // case gives no row because supplier and value must both match.
  for (Caso c : {Caso{"", 0, 2}, Caso{"20", 0, 1}, Caso{"", 1200, 1}, Caso{"21", 1200, 0}}) {
    SCOPED_TRACE(std::string(c.fornecedor) + "/" + std::to_string(c.minimo));
    conduzir.passo = [&](QDialog& d) {
      auto& f = busca(d);
      // The dialog is the one the previous case used. The minimum is set below only when positive,
      // so an earlier value would otherwise stay.
      f.LimparCriterio();
      // A failed ASSERT leaves only this step, not the test, and the dialog then counts as
      // cancelled.
      ASSERT_NE(d.findChild<QLineEdit*>("edtcdfornecedor"), nullptr);
      d.findChild<QLineEdit*>("edtcdfornecedor")->setText(QString::fromUtf8(c.fornecedor));
      auto* minimo = d.findChild<QDoubleSpinBox*>("edtvlentradai");
      ASSERT_NE(minimo, nullptr);
      if (c.minimo > 0) minimo->setValue(c.minimo);
      f.btnFindClick();
      EXPECT_EQ(f.modelo().query().recordCount(), c.linhas) << ultima();
      // An empty list is never accepted, so that case must answer 0.
      if (c.linhas > 0) d.setResult(QDialog::Accepted);
    };
    const std::int64_t escolhido = ui::view::LocalizarAtivoPISCOFINS();
    EXPECT_EQ(escolhido != 0, c.linhas > 0);
  }
}

TEST_F(BuscaAtivo, AnEarlierSearchIsRunAgainAndAllRecordsFetchesEveryRow) {
  exec("update empresa set boallrecords='N' where cdempresa=1");
  // The session keeps the company as it was loaded, so the changed flag counts only after loading
  // it again.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  // The search is run but not accepted. It stays open in the kept instance, and that is what the
  // next call runs again.
  conduzir.passo = [&](QDialog& d) { busca(d).btnFindClick(); };
  ui::view::LocalizarAtivoPISCOFINS();
  // Added after the first search, so the count of 3 (assets 1, 2 and 4) cannot come from the old
  // rows.
  ativo(4, 21, 300);
  bool oferecido = false;
  conduzir.passo = [&](QDialog& d) {
    auto& f = busca(d);
    EXPECT_EQ(f.modelo().query().recordCount(), 3) << "the asset added since is listed";
    // isVisibleTo tells whether the box would show along with the dialog, so it does not depend on
    // the dialog being on screen.
    oferecido = f.ckballrecords()->isVisibleTo(&d);
    if (!oferecido) return;
    EXPECT_EQ(f.modelo().query().fetchMode(), platform::db::FetchMode::OnDemand);
    f.ckballrecords()->setChecked(true);
    EXPECT_EQ(f.modelo().query().fetchMode(), platform::db::FetchMode::All);
  };
  ui::view::LocalizarAtivoPISCOFINS();
  EXPECT_TRUE(oferecido) << "a company that pages its searches";

  // A new instance is built under the other setting, with no earlier search in it.
  TfrmLocalizarBase::DescartarInstancias();
  exec("update empresa set boallrecords='S' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  // The flag is still true from before, so the false expected below also proves that this step
  // ran.
  conduzir.passo = [&](QDialog& d) { oferecido = busca(d).ckballrecords()->isVisibleTo(&d); };
  ui::view::LocalizarAtivoPISCOFINS();
  EXPECT_FALSE(oferecido);
}

}  // namespace
}  // namespace orvane::uitest
