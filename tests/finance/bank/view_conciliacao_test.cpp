// The "Conciliação" page of the cash box offscreen: a statement imported and
// shown for its period, a selection compared and reconciled, the filters,
// "Sincronizar" and the pre-reconciliation dialog.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <QGroupBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/bank/moves/view/dialogos.h"
#include "finance/bank/statements/view/conciliacao.h"
#include "finance/bank/statements/view/dialogo_aprovar_conciliado.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/finance/extratos_ofx.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/road/robo.h"
#include "platform/widgets/datasetmodel.h"
#include <QTableView>
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace fv = orvane::finance::view;
namespace fin = orvane::finance;
namespace db = orvane::platform::db;
using orvane::core::Currency;

// Answers the dialogs the screen opens: each is shown without waiting for input and handed to the
// current steps, whose value the screen receives as the dialog's result. A dialog opened while no
// steps are set is rejected, so it cannot hold up the run.
class RoteiroCn : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Replaced by a test before the action that opens the dialog. The steps run inside that action's
  // trigger(), so the locals they capture by reference are still alive.
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// Prepares an account, two kinds of move and a statement file on disk; each test then builds the
// cash box and selects the account. The file holds two lines, a credit of 200.00 on 3 January 2024
// and a debit of 50.00 on the 5th, on which the figures in the tests rest.
class TelaConciliacao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The account starts from zero on 31 December 2023, before the first statement line, so the
    // balances expected later are plain sums of the lines. Kind 20 serves for deposits and 21 for
    // payments.
    script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo, "
           "cdbanco, idcobranca, nuagencia, dtextrato, bodtconciliacao, boignorardocumentorepetido) VALUES (1, 1, 1, 1, "
           "'ITAU', '2023-12-31', 0, 0, 341, '12345-6', '0001', '2023-12-31', 'N', 'N');"
           "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 20, 6, 'DEPOSITO');"
           "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 21, 5, 'PAGTO');"
           "UPDATE empresa SET nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1, bocntcusto='N', "
           "boplconta='N' WHERE cdempresa=1;");
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // The process number in the name keeps test processes running side by side from overwriting
    // each other's file.
    arquivo = std::filesystem::temp_directory_path() / ("conciliacao-" + std::to_string(::getpid()) + ".ofx");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a test imports it. Binary mode keeps the line ends as generated.
    std::ofstream(arquivo, std::ios::binary) << fin::teste::ofx(fin::teste::extratoDosTestes(),
                                                                 fin::teste::LayoutOfx::SgmlUmPorLinha);
  }
  void TearDown() override {
    // The script is a member of the fixture and dies with it, so the global pointer to it is
    // cleared here.
    orvane::ui::view::setExecucaoDialogo(nullptr);
    std::filesystem::remove(arquivo);
    SessionFixture::TearDown();
  }
  // Records a move of January 2024 on account 1 and returns its new code. The sign of `v` gives
  // the nature and the amount is stored positive: -30 becomes a "D" of 30.00, 200 a "C" of 200.00.
  // The service writes directly to the database, so an open screen shows the move after its next
  // Carregar().
  std::int32_t movimento(double v, int dia, std::int32_t tipo) {
    fin::TMovBancario m;
    m.cdconta = 1;
    m.dtemissao = orvane::core::Date::fromCivil(2024, 1, dia);
    m.cdnatureza = v < 0 ? "D" : "C";
    m.vllancamento = Currency::fromDouble(v < 0 ? -v : v);
    m.cdmovimentacao = tipo;
    fin::BalanceService::emTransacao([&](fin::BalanceService& sv) { sv.incluirMovimento(m); });
    return m.cdmovbancario;
  }
  // Focuses row `foco` (from 1) of a grid's dataset and selects `linhas`.
  static void selecionar(orvane::platform::widgets::DataGrid* g, db::Dataset& ds, int foco, std::vector<int> linhas) {
    // Focus and selection are separate here: the dataset's current record is the focus, the view's
    // marks are the selection. The focus moves first and the old marks are cleared after it, so
    // exactly `linhas` remain selected; an empty list leaves the focus alone. Records and `linhas`
    // count from 1, model rows from 0, hence r - 1.
    ds.setRecNo(foco);
    QItemSelectionModel* sel = g->view()->selectionModel();
    sel->clearSelection();
    for (int r : linhas)
      sel->select(g->view()->model()->index(r - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The latest message shown to the person, or an empty string if there was none.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  RoteiroCn roteiro;
  std::filesystem::path arquivo;
};

TEST_F(TelaConciliacao, ImportaEConciliaUmaLinhaComDoisMovimentos) {
  fv::Tfrmcaixafinanceiro tela;
  // The account is looked up by its code, since its position in the list is not fixed.
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_TRUE(tela.acao("actconciliacao")->isVisible()) << "an account with an agency";
  tela.acao("actconciliacao")->trigger();
  ASSERT_EQ(tela.paginas()->currentIndex(), 1);
  auto* grupo = tela.conciliacao()->findChild<QGroupBox*>(QStringLiteral("gbxextrato"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->title(), QString::fromUtf8("Extrato Bancário"));
  EXPECT_TRUE(grupo->isAncestorOf(tela.conciliacao()->grdextrato()));
  fv::TfrmConciliacao& p = *tela.conciliacao();

  // The answer has to be ready beforehand, because the import asks for the file while its action
  // runs.
  person.answerPath(arquivo);
  p.acao("actimportar")->trigger();
  ASSERT_EQ(p.qryextrato().recordCount(), 2) << ultima();
  EXPECT_EQ(tela.edtdti()->date(), QDate(2024, 1, 3)) << "the file's period";
  EXPECT_EQ(tela.edtdtf()->date(), QDate(2024, 1, 5));
  // The last line's balance: 0 + 200 - 50 = 150.
  EXPECT_EQ(getStr("select vlsaldo from extrato where cdconta=1 order by cdextrato desc"), "150")
      << "the statement balances recalculated";
  // The lines' "Saldo" is captioned with the statement's balance before the
  // period and footed with its balance at the period's end.
  {
    orvane::platform::widgets::DataGrid* g = p.grdextrato();
    // The column is found by field name, so the check does not depend on the order of the grid's
    // columns.
    const int saldo = g->model().columnOf("VLSALDO");
    EXPECT_EQ(g->view()->model()->headerData(saldo, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Saldo Anterior R$ 0,00"));
    EXPECT_EQ(g->footerText("VLSALDO"), QStringLiteral("R$ 150,00"));
    // This colour has blue in its highest byte, so 0xFF0000 is the same blue that the style sheet
    // below writes as #0000ff.
    EXPECT_EQ(g->footerStyle("VLSALDO").color, std::optional<unsigned>(0xFF0000u)) << "a positive closing balance in blue";
  }

  // The cheque debit of 50.00 paid by two moves of 30.00 and 20.00.
  movimento(-30, 5, 21);
  // The payments are recorded before the deposit but dated after it. In the grid the deposit of
  // the 3rd is row 1 and the payments of the 5th are rows 2 and 3, which the selections below
  // count on.
  movimento(-20, 5, 21);
  movimento(200, 3, 20);
  tela.Carregar();
  ASSERT_EQ(tela.qry().recordCount(), 3);
  // No statement line is selected here, just focused, and the comparison takes the focused one:
  // its 50.00 against 30.00 + 20.00 of the moves.
  selecionar(p.grdextrato(), p.qryextrato(), 2, {});
  selecionar(p.grdmovimento(), tela.qry(), 2, {2, 3});
  EXPECT_EQ(p.lblcomparacao()->text().toStdString(), "Pagamento: R$ 50,00 (Extrato) = R$ 50,00 (Sistema)");
  EXPECT_TRUE(p.lblcomparacao()->styleSheet().contains("#0000ff")) << "blue";
  EXPECT_TRUE(p.acao("actconciliar")->isEnabled());
  // Rows 1 and 2 are the deposit of 200.00 and a payment of 30.00; a credit mixed with a debit
  // gives no sum to compare.
  selecionar(p.grdmovimento(), tela.qry(), 2, {1, 2});
  EXPECT_EQ(p.lblcomparacao()->text().toStdString(), "Não é possível conciliar.") << "a deposit among them";
  // This time the line is selected as well as focused, and the moves go back to the matching pair
  // before reconciling.
  selecionar(p.grdextrato(), p.qryextrato(), 2, {2});
  selecionar(p.grdmovimento(), tela.qry(), 2, {2, 3});
  p.acao("actconciliar")->trigger();
  // Each move gives its flag and the code of its statement line. The order is that of recording,
  // so the two payments come first and share the newest line, and the deposit closes with N0. The
  // coalesce is needed because a null code would make the move's whole text null.
  EXPECT_EQ(getStr("select list(boconciliado || coalesce(cdextrato, 0), ' ') from (select * from movbancario "
                   "order by cdmovbancario)"),
            "S" + getStr("select max(cdextrato) from extrato") + " S" + getStr("select max(cdextrato) from extrato") + " N0");
  EXPECT_EQ(getStr("select boconciliado from extrato where nuextrato='123'"), "S");
  ASSERT_EQ(p.qryextrato().recordCount(), 2) << "reloaded";
  // Reconciling reloaded the lines, so the debit is focused again. The actions follow the focused
  // line: once reconciled it can be undone, but no longer generate a move.
  p.qryextrato().setRecNo(2);
  EXPECT_TRUE(p.acao("actDesconciliar")->isEnabled());
  EXPECT_FALSE(p.acao("actGerarMovimento")->isEnabled());

  // Filters, and the moves of the focused line.
  p.acao("actconciliado")->trigger();
  EXPECT_EQ(p.qryextrato().recordCount(), 1);
  EXPECT_EQ(tela.qry().recordCount(), 2);
  p.acao("acttodos")->trigger();
  EXPECT_EQ(p.qryextrato().recordCount(), 2);
  EXPECT_EQ(tela.qry().recordCount(), 3);
  // The action is a switch. While on, the moves follow the focused statement line; triggering it
  // again below lists all three, whatever line is focused.
  p.acao("actsincronizar")->trigger();
  p.qryextrato().setRecNo(1);
  EXPECT_EQ(tela.qry().recordCount(), 0) << "a line without reconciled moves";
  p.qryextrato().setRecNo(2);
  EXPECT_EQ(tela.qry().recordCount(), 2);
  p.acao("actsincronizar")->trigger();
  EXPECT_EQ(tela.qry().recordCount(), 3);
}

// An expense is created from a debit line of the statement. The amount and payment date come from
// the line and are locked, and accepting the dialog leaves both the line and the new move
// reconciled.
TEST_F(TelaConciliacao, DespesaGeradaDaLinha) {
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  person.answerPath(arquivo);
  tela.acao("actconciliacao")->trigger();
  fv::TfrmConciliacao& p = *tela.conciliacao();
  p.acao("actimportar")->trigger();
  // Row 1 is the credit of 200.00 and row 2 the debit of 50.00; the action is offered for the
  // debit.
  p.qryextrato().setRecNo(1);
  EXPECT_FALSE(p.acao("actGerarDespesa")->isEnabled()) << "a credit";
  p.qryextrato().setRecNo(2);
  ASSERT_TRUE(p.acao("actGerarDespesa")->isEnabled());
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::TfrmdlgDespesa*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(f->edtvalor()->text(), QStringLiteral("50,00"));
    EXPECT_FALSE(f->edtvalor()->isEnabled()) << "the line's amount";
    EXPECT_FALSE(f->edtbaixa()->isEnabled());
    EXPECT_EQ(f->edtbaixa()->date(), f->edtemissao()->date()) << "the line's date";
    f->cbxmovimentacao()->setCurrentIndex(f->cbxmovimentacao()->findData(21));
    EXPECT_TRUE(f->btnlink()->isVisible());
    // The first click stores the link for the chosen kind. The second, with nothing changed, must
    // report that it already exists.
    f->btnlink()->click();
    EXPECT_EQ(ultima(), "Link criado.");
    f->btnlink()->click();
    EXPECT_EQ(ultima(), "Já existe este link cadastrado.");
    f->btnok()->click();
    // The result is read from the dialog instead of being assumed, so an OK that did not close it
    // is not passed on as an acceptance.
    return d.result();
  };
  p.acao("actGerarDespesa")->trigger();
  EXPECT_EQ(ultima(), "Despesa lançada.");
  EXPECT_EQ(getStr("select boconciliado from extrato where nuextrato='123'"), "S");
  EXPECT_EQ(getStr("select vlpagamento || ' ' || boconciliado from movbancario"), "50.0000 S");
}

// The import depends on the account's statement start date. Without one it stops with a message
// naming the account, and so no file path is prepared here.
TEST_F(TelaConciliacao, ImportarPedeADataInicialDoExtrato) {
  exec("update conta set dtextrato=null where cdconta=1");
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  tela.conciliacao()->acao("actimportar")->trigger();
  EXPECT_EQ(ultima(), "Data de início do extrato não está definido no cadastro da conta ITAU");
}

TEST_F(TelaConciliacao, PreConciliacaoDataValorPeloDialogo) {
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  person.answerPath(arquivo);
  tela.acao("actconciliacao")->trigger();
  fv::TfrmConciliacao& p = *tela.conciliacao();
  p.acao("actimportar")->trigger();
  const std::int32_t credito = movimento(200, 3, 20);
  // Same day and amount as the statement's debit, but recorded as a credit. It must not be
  // proposed for that line, which leaves one proposal.
  movimento(50, 5, 20);
  tela.Carregar();
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmdlgaprovarconciliado*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Aprovar Pré-Conciliado"));
    EXPECT_EQ(f->propostas().recordCount(), 1) << "the credit of 200.00; the 50.00 debit has no move of its day";
    // Proposals arrive already ticked, so pressing OK straight away accepts them.
    EXPECT_EQ(f->propostas().field("BOCONCILIADO").asString(), "S");
    EXPECT_EQ(f->propostas().field("CDMOVBANCARIO").asInt64(), credito);
    f->btnok()->click();
    return d.result();
  };
  p.acao("actdatavalor")->trigger();
  EXPECT_EQ(getStr("select boconciliado from movbancario where cdmovbancario=" + std::to_string(credito)), "S");
  EXPECT_EQ(getStr("select boconciliado from extrato where vlextrato=200"), "S");
  // The credit is reconciled by now and the debit still has no match, so the second run must end
  // without a dialog; the new steps fail the test if one opens.
  roteiro.passos = [](QDialog&) {
    ADD_FAILURE() << "nothing left to propose: no dialog";
    return static_cast<int>(QDialog::Rejected);
  };
  p.acao("actdatavalor")->trigger();
}

// Two proposals by date and value; the person unticks the debit's box in the
// grid and presses OK: only the credit is reconciled.
TEST_F(TelaConciliacao, OnlyTheTickedProposalsAreReconciled) {
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  person.answerPath(arquivo);
  tela.acao("actconciliacao")->trigger();
  fv::TfrmConciliacao& p = *tela.conciliacao();
  p.acao("actimportar")->trigger();
  const std::int32_t credito = movimento(200, 3, 20);
  const std::int32_t debito = movimento(-50, 5, 21);
  tela.Carregar();
  // Kept outside the steps so that it can be checked after the action. It stays 0 if the dialog
  // did not open, and the check for 2 then fails instead of passing unnoticed.
  int propostas = 0;
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmdlgaprovarconciliado*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    propostas = f->propostas().recordCount();
    // Each proposal shows its statement line under it.
    for (int r = 0; r < propostas; ++r) {
      // The null test comes first, so a missing detail grid is reported as a failure and not
      // followed.
      orvane::platform::widgets::DataGrid* linhas = f->grdproposta()->detailGrid(r);
      EXPECT_TRUE(linhas && linhas->isVisibleTo(f) && linhas->model().rowCount() == 1) << "proposal " << r;
    }
    // "Filtrar" of the grid's navigator opens its filter row.
    QAction* filtrar = f->findChild<QAction*>(QStringLiteral("grdpropostaNavigatorfiltrar"));
    EXPECT_TRUE(filtrar && filtrar->isVisible());
    if (filtrar) filtrar->trigger();
    EXPECT_TRUE(f->grdproposta()->filterRowVisible());
    if (filtrar) filtrar->trigger();
    QTableView* v = f->grdproposta()->view();
    // The debit's row is searched by the move's code, without assuming the order of the proposals.
    // These checks are EXPECT with a guard because ASSERT returns without a value, which steps
    // returning an int do not allow; it also lets the dialog reach its OK button.
    int linha = -1;
    for (int r = 0; r < v->model()->rowCount(); ++r)
      if (v->model()->index(r, f->grdproposta()->model().columnOf("cdmovbancario")).data().toInt() == debito) linha = r;
    EXPECT_GE(linha, 0);
    if (linha >= 0) {
      // The call below names the column but no row, so the debit's row has to be the current one
      // first.
      v->setCurrentIndex(v->model()->index(linha, 0));
      EXPECT_TRUE(orvane::roadtest::marcarCelula(f->grdproposta(), "boconciliado"));
    }
    d.resize(1000, 500);
    orvane::uitest::fotografar(d, "aprovar-pre-conciliado", false);
    f->btnok()->click();
    return d.result();
  };
  p.acao("actdatavalor")->trigger();
  EXPECT_EQ(propostas, 2);
  // Sorted by code, the credit comes first because it was recorded first: with codes 1 and 2 the
  // text is "1S,2N".
  EXPECT_EQ(getStr("select list(cdmovbancario || boconciliado, ',') from (select cdmovbancario, boconciliado from "
                   "movbancario order by cdmovbancario)"),
            std::to_string(credito) + "S," + std::to_string(debito) + "N");
}

// The same dialog class in its other use, entering a batch of a medicine. It is opened by the
// class's own static call, without the cash box.
TEST_F(TelaConciliacao, LoteDeMedicamentoPeloDialogo) {
  // The product belongs to a type flagged as medicine, and both rows must exist before the dialog
  // looks up the code.
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, bomedicamento) values (1, 1, 'MED', 'S')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, 1, 'DIPIRONA', 1)");
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmdlgaprovarconciliado*>(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Inserir Lote de Medicamento"));
    f->findChild<QAction*>("actinserirlote")->trigger();
    // A new batch starts with a quantity of 1, which the test leaves alone and finds again in the
    // stock at the end.
    EXPECT_EQ(f->lote().field("QUANTIDADE").asDouble(), 1.0);
    // Setting the code is enough for the name to be filled in from the product's record.
    f->lote().field("CDPRODUTO").setInteger(1);
    EXPECT_EQ(f->lote().field("NMPRODUTO").asString(), "DIPIRONA");
    f->lote().field("NULOTE").setString("A1");
    f->btnok()->click();
    return d.result();
  };
  // The steps above run inside this call, which returns true once the dialog has been accepted and
  // the batch stored.
  EXPECT_TRUE(fv::Tfrmdlgaprovarconciliado::InserirLote());
  EXPECT_EQ(ultima(), "Lote inserido com sucesso!");
  // The cast drops the decimals of the quantity, so the text compares as a plain 1.
  EXPECT_EQ(getStr("select nulote || ' ' || cast(qtestoque as integer) from itlote"), "A1 1");
}

}  // namespace
