// The customer and supplier advance searches offscreen: the presets of status
// and supplier, single and multiple choice alternating on the one instance, the
// required criterion and the inner join on the party.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_adiantamento.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarAdntCliente;
using ui::view::TfrmLocalizarAdntFornecedor;
using ui::view::TfrmLocalizarBase;

using ConduzirAdnt = orvane::uitest::ConduzirDialogo;

// Each search keeps one dialog instance between calls, so a test sees in its second call what the
// first left behind. The step in conduzir.passo plays the user: it gets the open dialog, and the
// call returns a code only when the step sets the result to Accepted.
class BuscaAdiantamento : public SessionFixture {
 protected:
  // The base comes first because it supplies the database file and the connection. The data module
  // then opens the same file and is published by address, so it must stay open for as long as a
  // dialog may use it.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    // The rows are chosen so that each filter shows in a count. Customer 10 has advance 1 with
    // status 1 and advance 2 with status 2, while advance 3 belongs to customer 99, who does not
    // exist. Supplier 20 has advances 5 and 6, both with status 1 but with different dates.
    script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa) VALUES (1, 10, 'ALFA', 'J');"
           "INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa) VALUES (1, 11, 'GAMA', 'J');"
           "INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 20, 'BETA');");
    // An advance used up, as the balance service would leave it.
    testkit::comMarcaDeSaldos(conn,
           "INSERT INTO adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
           "vlsaldo, dtemissao, dshistorico) VALUES (1, 1, 10, 1, 100, 0, 100, '2026-03-01', 'SINAL');"
           "INSERT INTO adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
           "vlsaldo, dtemissao, dshistorico) VALUES (1, 2, 10, 2, 50, 50, 0, '2026-03-02', 'SINAL');"
           "INSERT INTO adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
           "vlsaldo, dtemissao, dshistorico) VALUES (1, 3, 99, 1, 10, 0, 10, '2026-03-03', 'SINAL');"
           "INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
           "vlutilizado, vlsaldo, dtemissao) VALUES (1, 5, 20, 1, 70, 0, 70, '2026-03-01');"
           "INSERT INTO adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
           "vlutilizado, vlsaldo, dtemissao) VALUES (1, 6, 20, 1, 30, 0, 30, '2026-03-04');");
  }
  // The kept dialogs are discarded while the data module is still published and the base fixture
  // still stands. Without this the next test would start with the criteria and rows of this one.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  static QComboBox* status(QDialog& d) { return d.findChild<QComboBox*>("cbxstatus"); }
  // The empty case is tested first because back() on an empty list is undefined.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  persistence::Tdtmmain dtm;
  ConduzirAdnt conduzir;
};

// Three calls on one instance: status 1 on a fresh dialog, status 2 once rows exist, and 0, which
// fixes no status.
TEST_F(BuscaAdiantamento, ClienteComStatusFixoBuscaDeNovoSoQuandoJaHaLinhas) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarAdntCliente&>(d);
    EXPECT_FALSE(status(d)->isEnabled()) << "a preset status";
    EXPECT_EQ(status(d)->currentData().toLongLong(), 1);
    EXPECT_FALSE(f.modelo().query().active()) << "never searched: not searched at once";
    EXPECT_FALSE(f.btnOk()->isDefault());
    // Lower case still finds 'SINAL', which all three advances carry. Status 1 leaves advances 1
    // and 3, and the join on the customer drops 3, so one row remains.
    d.findChild<QLineEdit*>("edtdshistorico")->setText("sin");
    f.btnFindClick();
    EXPECT_EQ(f.modelo().query().recordCount(), 1) << "status 1; the advance of a missing customer left out";
    d.setResult(QDialog::Accepted);
  };
  EXPECT_EQ(ui::view::LocalizarAdntCliente(1), 1);
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarAdntCliente&>(d);
    // The step never presses the search button, so this row comes from the search that the call
    // itself runs on opening.
    EXPECT_EQ(f.modelo().query().recordCount(), 1) << "searched again with status 2";
    EXPECT_EQ(f.modelo().query().field("CDADNTCLIENTE").asInt64(), 2);
  };
  // Row 2 is listed, but the step accepts nothing, so the answer is 0 and not that row's code.
  EXPECT_EQ(ui::view::LocalizarAdntCliente(2), 0) << "cancelled";
  // The two calls before locked the status box, so a call without a preset has to unlock it again.
  conduzir.passo = [&](QDialog& d) { EXPECT_TRUE(status(d)->isEnabled()); };
  ui::view::LocalizarAdntCliente(0);
}

// The selection mode, the fixed supplier and the fixed status belong to a call and not to the
// instance, so each call must set them anew. The order of the calls here matters, as each checks
// what the one before could have left.
TEST_F(BuscaAdiantamento, FornecedorEscolhaUnicaEMultiplaAlternam) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarAdntFornecedor&>(d);
    auto* e = d.findChild<QLineEdit*>("edtcdfornecedor");
    EXPECT_EQ(e->text(), QStringLiteral("20"));
    EXPECT_EQ(d.findChild<QLabel*>("lblnmfornecedor")->text(), QStringLiteral("BETA")) << "the fixed supplier by name";
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(status(d)->isEnabled());
    EXPECT_FALSE(f.modelo().query().active()) << "the supplier preset alone searches nothing";
    EXPECT_TRUE(f.btnOk()->isDefault());
    EXPECT_EQ(f.grd()->view()->selectionMode(), QAbstractItemView::SingleSelection);
    f.btnFindClick();
    EXPECT_EQ(f.modelo().query().recordCount(), 2);
    d.setResult(QDialog::Accepted);
  };
  // The step selects no row, so the code is that of the first one: advance 6 of 4 March comes
  // before advance 5 of 1 March.
  EXPECT_EQ(TfrmLocalizarAdntFornecedor::Localizaradntfornecedor(0, 20), 6) << "newest first";

  // It starts with a text that is no code, so the check below proves that the call replaces the
  // content and does not append to it.
  std::string codigos = "sujo";
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarAdntFornecedor&>(d);
    EXPECT_EQ(f.grd()->view()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(status(d)->isEnabled());
    // "Limpar Critério" clears what the user typed, never what the caller fixed:
    // the order's supplier and the open status stay, with the supplier's name.
    d.findChild<QLineEdit*>("edtdshistorico")->setText("X");
    f.LimparCriterio();
    EXPECT_EQ(d.findChild<QLineEdit*>("edtdshistorico")->text(), QString());
    EXPECT_EQ(d.findChild<QLineEdit*>("edtcdfornecedor")->text(), QStringLiteral("20"));
    EXPECT_EQ(d.findChild<QLabel*>("lblnmfornecedor")->text(), QStringLiteral("BETA"));
    EXPECT_EQ(status(d)->currentData().toLongLong(), 1);
    f.btnFindClick();
    EXPECT_EQ(f.modelo().query().recordCount(), 2) << "still the supplier's open advances";
    QItemSelectionModel* sel = f.grd()->view()->selectionModel();
    // Select adds to the selection without clearing it, and Rows widens the one cell to its whole
    // row, so both rows are chosen at the end.
    for (int r : {0, 1})
      sel->select(f.grd()->view()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    d.setResult(QDialog::Accepted);
  };
  TfrmLocalizarAdntFornecedor::LocalizaradntfornecedorMult(1, codigos, 20);
  // The codes come in list order, newest first, with a carriage return between them and none at
  // the end.
  EXPECT_EQ(codigos, "6\r5");
  // Another document's supplier: what was found for supplier 20 is not offered
  // (the supplier alone searches nothing, so "&Ok" waits for a new search).
  script("INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 21, 'DELTA');");
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarAdntFornecedor&>(d);
    EXPECT_FALSE(f.modelo().query().active());
    EXPECT_FALSE(f.btnOk()->isEnabled());
    EXPECT_EQ(d.findChild<QLabel*>("lblnmfornecedor")->text(), QStringLiteral("DELTA"));
  };
  EXPECT_EQ(TfrmLocalizarAdntFornecedor::Localizaradntfornecedor(0, 21), 0) << "cancelled";
  // Single choice must come back after the multiple call, although the instance is the same.
  conduzir.passo = [&](QDialog& d) {
    EXPECT_EQ(dynamic_cast<TfrmLocalizarBase&>(d).grd()->view()->selectionMode(), QAbstractItemView::SingleSelection);
  };
  TfrmLocalizarAdntFornecedor::Localizaradntfornecedor(0, 0);
  // With no step nothing is accepted. The string still holds "6\r5" from the earlier call, so the
  // empty result shows that cancelling clears it.
  conduzir.passo = {};
  TfrmLocalizarAdntFornecedor::LocalizaradntfornecedorMult(0, codigos, 0);
  EXPECT_EQ(codigos, "") << "cancelled";
}

// The company filter is in force without the user typing anything, so it does not count as a
// criterion. The search is refused with a message and the query stays closed until a customer is
// given.
TEST_F(BuscaAdiantamento, SoOFiltroDaEmpresaNaoBusca) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarAdntCliente&>(d);
    f.btnFindClick();
    EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
    EXPECT_FALSE(f.modelo().query().active());
    d.findChild<QLineEdit*>("edtcdcliente")->setText("10");
    f.btnFindClick();
    // Customer 10 has advances 1 and 2, and with no status fixed both are listed.
    EXPECT_EQ(f.modelo().query().recordCount(), 2);
  };
  ui::view::registrarPesquisasAdiantamento();
  // A missing registration ends the test here, before the search by table name is tried.
  ASSERT_NE(ui::pesquisaTabela("adntcliente"), nullptr);
  EXPECT_EQ(ui::PesquisarTabela("adntcliente"), 0);
  // The registrations are made outside the fixture and TearDown does not undo them, so both are
  // removed here.
  ui::removerPesquisaTabela("adntcliente");
  ui::removerPesquisaTabela("adntfornecedor");
}

}  // namespace
}  // namespace orvane::uitest
