// The finance report screen offscreen, opened from the main window's
// registry: the filters a node shows and "Gerar" reaching the print form.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "accounting/statements/relatorio/demonstracoes.h"
#include "session/view/formularios.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/moves/view/consulta_movbancario.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "persistence/model/main.h"
#include "platform/report/engine.h"
#include "reports/finance/impressao/dfc222.h"
#include "tests/platform/report/reading.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/record/view/lista_codigos.h"

namespace {

namespace fv = orvane::finance::view;

// Each test runs against its own session, data module and form registry. The tests create the form
// through the registry by action name, so they depend on SetUp having registered the bank forms.
class TelaConsultaMov : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The company's settings go in before any form is created, since they decide what the tree
    // offers. With bocntcusto='N' the first test expects node 660 to be absent while node 568
    // stays.
    script("UPDATE empresa SET bocntcusto='N', boplconta='S', boplcontarateiofuncionario='N' WHERE cdempresa=1;");
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    // The module's configuration is opened on the settings for this test's database before the
    // pointer is published, so whoever reaches the module through the global finds it ready.
    dtm->confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(dtm.get());
    // The registry outlives a single test. Clearing it first means the action name resolves to the
    // forms registered on the next line and not to leftovers.
    orvane::app::view::clearFormRegistrations();
    fv::registerBankForms();
  }
  // The global pointer is cleared before the module it points to is destroyed, so nothing can
  // follow it to freed memory. The settlement entries are shared state too and are emptied here,
  // and the base class goes last because it was set up first.
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    orvane::finance::entradasBaixa() = {};
    SessionFixture::TearDown();
  }
  // Text of the latest message given to the person, or an empty string when there was none. Many
  // checks also stream it, so that a failure shows what the screen complained about.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

// Walks one form through four nodes in turn. Each selection must replace the tabs, dates and check
// boxes left by the one before, so the order of the blocks is part of the test.
TEST_F(TelaConsultaMov, FiltrosDoNoEGerar) {
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  // The registry hands back a plain form pointer, and the cast yields null if the action is bound
  // to another class. From here the unique_ptr owns the form.
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  // With delete-on-close left on, closing the form would make Qt delete an object the unique_ptr
  // still owns, and it would be freed twice.
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  // MatchRecursive without another match flag compares the whole text, because the exact match
  // flag is zero. The label must therefore be written in full, accents included.
  EXPECT_TRUE(f->trv()->findItems(QStringLiteral("660 - Centro Custo - Razão por Data de Emissão"),
                                  Qt::MatchRecursive).isEmpty())
      << "a company without cost centres";
  EXPECT_FALSE(f->trv()->findItems(QStringLiteral("568 - Centro Custo - Razão por Data de Baixa"),
                                   Qt::MatchRecursive).isEmpty());
  // "Relatório" opens with all its groups; the other roots stay closed.
  EXPECT_TRUE(f->trv()->topLevelItem(0)->isExpanded());
  for (const char* grupo : {"Centro Custo", "Fluxo de Caixa", "DRE", "Plano de Contas", "Plano Contas X Centro Custo"})
    EXPECT_TRUE(f->trv()->findItems(QString::fromUtf8(grupo), Qt::MatchRecursive).value(0)->isExpanded()) << grupo;
  EXPECT_FALSE(f->trv()->topLevelItem(1)->isExpanded());

  // A group can be selected but is not a report, so "Gerar" is disabled on "DRE" and becomes
  // enabled only on the leaf below it.
  ASSERT_TRUE(f->escolher({"Relatório", "DRE"}));
  EXPECT_FALSE(f->actGerar()->isEnabled());
  ASSERT_TRUE(f->escolher({"Relatório", "DRE", "081 - Regime de Baixa - DRE"}));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  // The vectors are compared element by element, so the order of the tabs counts here as well as
  // their names.
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"plconta", "cliente", "fornecedor", "funcionario"}));
  EXPECT_TRUE(f->ckbtitulos()->isVisible());
  // No date has been entered yet. The run stops at the required start date and tells the person
  // so.
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "Data de início é um campo obrigatório.");

  ASSERT_TRUE(f->escolher({"Relatório", "499 - Saldo Conta"}));
  // The caption is the screen's title followed by the path of the chosen node, joined by
  // backslashes.
  EXPECT_EQ(f->pnl()->text(), QStringLiteral("Consulta Movimento Bancário \\ Relatório \\ 499 - Saldo Conta"));
  EXPECT_TRUE(f->data("edtdti")->isVisible());
  EXPECT_FALSE(f->data("edtdtf")->isVisible()) << "the first date only";
  EXPECT_TRUE(f->abasVisiveis().empty());
  EXPECT_FALSE(f->ckbtitulos()->isVisible());

  // "Gerar" hands the request to the print form, which reads the stored definition.
  ASSERT_TRUE(f->escolher({"Relatório", "397 - Cheques Emitidos"}));
  EXPECT_TRUE(f->ckbconciliado()->isVisible());
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"conta"}));
  f->data("edtdti")->setDate(QDate(2026, 3, 1));
  f->data("edtdtf")->setDate(QDate(2026, 3, 31));
  // Ticking the box is what adds the last condition, boconciliado='S', to the request checked
  // below.
  f->ckbconciliado()->setChecked(true);
  f->actGerarExecute();
  // The request may be absent when "Gerar" stopped early, so it is tested before it is
  // dereferenced.
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->cdreport, 397);
  // The whole condition is compared, trailing space included. The company comes from the session,
  // CDMOVIMENTACAO=7 comes with the node, and the dates are written month first: QDate(2026, 3,
  // 31) becomes '03/31/2026', unlike the day-first dates that the reports print.
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where movbancario.cdempresa=1 and MOVBANCARIO.CDMOVIMENTACAO=7 and movbancario.dtemissao between "
            "'03/01/2026' and '03/31/2026' and movbancario.boconciliado='S' ");
  // The shipped definition runs the condition: no issued cheque in the month.
  EXPECT_EQ(ultima().rfind("Não existem Registros para este Relatório.", 0), 0u) << ultima();
}

// By hand: "552 - Sintético Adiantamento Cliente" clicked in the tree, a
// customer typed into "Cliente" with Enter and "Seleção inversa" ticked, the
// period picked, "Gerar" on the tool bar: the report leaves that customer out.
TEST_F(TelaConsultaMov, TheCustomerAdvanceReportTypedWithAnInvertedCustomer) {
  // Customer 40 is the code typed into the field further down.
  script("INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 40, 'ACME');");
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(
      orvane::app::view::moduleForm("actconsultaMovBancario")->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->resize(1366, 768);
  f->show();
  QTreeWidget* trv = f->trv();
  const auto nos = trv->findItems(QStringLiteral("552 - Sintético Adiantamento Cliente"), Qt::MatchRecursive);
  ASSERT_EQ(nos.size(), 1);
  // visualItemRect gives viewport coordinates, so an item scrolled out of sight has a rectangle
  // outside the viewport and the click would miss it.
  trv->scrollToItem(nos[0]);
  // Item views take mouse events on their viewport, not on the tree widget itself, so the click is
  // sent there.
  QTest::mouseClick(trv->viewport(), Qt::LeftButton, {}, trv->visualItemRect(nos[0]).center());
  {
    // The names are sorted first, so this check is about which tabs show and not about their
    // order.
    std::vector<std::string> abas = f->abasVisiveis();
    std::sort(abas.begin(), abas.end());
    EXPECT_EQ(abas, (std::vector<std::string>{"cliente", "stadntcliente"}));
  }
  QLineEdit* cd = f->aba("cliente")->edtcd();
  // The customer field sits on a page of its own, which is brought to the front before keys are
  // sent to it.
  orvane::uitest::mostrarPaginaDe(cd);
  QTest::keyClicks(cd, QStringLiteral("40"));
  // Enter finishes the typed code. The request below must then carry it as "in ( 40)".
  QTest::keyClick(cd, Qt::Key_Return);
  auto* inversa = f->findChild<QCheckBox*>(QStringLiteral("ckbclienteinverso"));
  ASSERT_TRUE(inversa && inversa->isVisible());
  // A check box reacts only within its indicator and label, and the widget can be wider than both.
  // Six pixels from the left at half height lands on the indicator.
  QTest::mouseClick(inversa, Qt::LeftButton, {}, QPoint(6, inversa->height() / 2));
  f->data("edtdti")->setDate(QDate(2026, 3, 1));
  f->data("edtdtf")->setDate(QDate(2026, 3, 31));
  orvane::uitest::fotografar(*f, "consulta-movbancario");
  // widgetForAction returns null for a tool bar that does not hold the action, so the loop ends up
  // with the button of the bar that does. Clicking that button tests the wiring from the bar to
  // the action, which calling actGerarExecute would skip.
  QWidget* gerar = nullptr;
  for (QToolBar* tb : f->findChildren<QToolBar*>())
    if (QWidget* w = tb->widgetForAction(f->actGerar())) gerar = w;
  ASSERT_NE(gerar, nullptr);
  QTest::mouseClick(gerar, Qt::LeftButton);
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->cdreport, 552);
  // The inversion shows as "not" before the customer condition. The double space and the space
  // inside the parenthesis are part of the text compared, so a change in how the clause is glued
  // together fails here.
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where adntcliente.cdempresa=1 and  not adntcliente.cdcliente in ( 40) and adntcliente.dtemissao between "
            "'03/01/2026' and '03/31/2026' ");
}

// What the preview shows, as text.
struct Previa : orvane::platform::report::Previewer {
  std::string texto;
  // Set by the test before the previewer is installed, since preview writes the PDF to this path.
  std::filesystem::path arquivo;
  // The document is written as a real PDF and its text is read back, so the checks see what a
  // reader of the file would. Each call replaces texto, and a run that previews nothing leaves it
  // empty, which the cash flow file test relies on.
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = orvane::testreport::pdfText(arquivo);
  }
};

// "Função": the run by settlement date for the screen's dates, which books a
// settlement of the month and says "Finalizado."; the statement over that
// basis then shows it in the preview. The daily indicators run for the same dates.
TEST_F(TelaConsultaMov, ARegimeFunctionRunsForTheScreensDates) {
  // Account 10 is marked for the statement with bodre='S'. Its number, 3.01.001, is what the test
  // later looks for in the printed text.
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, bodre) values (1, 10, '3.01.001', 'VENDAS', "
       "'S')");
  // The settlement of 100 is dated 10 March, inside the period asked for, and points at document
  // 1. That document carries account 10, which is how the amount can reach the "VENDAS" row.
  orvane::testkit::comMarcaDeSaldos(
      conn,
      "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdplconta, nuplconta, vlduplicata) values "
      "(1, 1, '1', 10, '3.01.001', 100);"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdduplicata, dtbaixa, vlbaixa, vlliquido) values "
      "(1, 1, '1-1', 1, '2026-03-10', 100, 100)");
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Função", "Gerar registros de regime de baixa"}));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  EXPECT_TRUE(f->abasVisiveis().empty()) << "the dates only";
  f->data("edtdti")->setDate(QDate(2026, 3, 1));
  f->data("edtdtf")->setDate(QDate(2026, 3, 31));
  // This step must come before the statement, which reads the rows booked here.
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "Finalizado.");
  // The count is taken with the amount in the condition, so it fails for a missing row, a
  // duplicated row or a wrong value.
  EXPECT_EQ(getInt("select count(*) from baixabaixa where cdempresa=1 and cdbaixa=1 and vlbaixa=100"), 1);

  // The statement reports have to be registered before "Gerar" is pressed on node 081 below.
  orvane::accounting::registrarRelatoriosDemonstracao();
  Previa previa;
  previa.arquivo = std::filesystem::path(file).parent_path() / "previa-dre.pdf";
  // The previewer is a global pointer to a local object. It is set back to null right after the
  // run, before the object goes out of scope.
  orvane::platform::report::setPreviewer(&previa);
  // The dates are not entered again: the period set for the function is still on the screen and
  // must appear in the statement's heading.
  ASSERT_TRUE(f->escolher({"Relatório", "DRE", "081 - Regime de Baixa - DRE"}));
  f->actGerarExecute();
  orvane::platform::report::setPreviewer(nullptr);
  EXPECT_NE(previa.texto.find("Regime de Baixa - DRE"), std::string::npos) << ultima();
  EXPECT_NE(previa.texto.find("Período: 01/03/2026 a 31/03/2026"), std::string::npos) << previa.texto;
  // The text is cut from the account number to the end of that line, so the name and the amount
  // must stand on the same row and not merely somewhere in the document.
  std::string linha = previa.texto.substr(previa.texto.find("3.01.001"));
  linha = linha.substr(0, linha.find('\n'));
  EXPECT_NE(linha.find("VENDAS"), std::string::npos) << previa.texto;
  EXPECT_NE(linha.find("100,00"), std::string::npos) << previa.texto;

  // The daily indicators of the logged-in company for the screen's dates.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  // Both payables are open from the 1st, one for each company. The 900 of company 2 is there to
  // show that the run leaves it out.
  orvane::testkit::comMarcaDeSaldos(
      conn,
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, dtemissao) values "
      "(1, 5, '5', 400, 400, '2026-03-01');"
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, dtemissao) values "
      "(2, 6, '6', 900, 900, '2026-03-01')");
  ASSERT_TRUE(f->escolher({"Função", "Gerar Indicador Financeiro"}));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  EXPECT_TRUE(f->abasVisiveis().empty()) << "the dates only";
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "Indicador gerado.");
  // The payable is issued on the first day and stays open, so each day from 1 to 31 March must
  // hold its 400, which makes 31 rows.
  EXPECT_EQ(getInt("select count(*) from hindicadorfinanceiro where cdempresa=1 and vlautpagto=400 and dtsaldo "
                   "between '2026-03-01' and '2026-03-31'"),
            31);
  EXPECT_EQ(getInt("select count(*) from hindicadorfinanceiro where cdempresa<>1"), 0);
}

// "222 - Consulta Demonstrativo Fluxo de Caixa": the person picks the node,
// the dates and "Crédito", presses "Gerar" and names the file; the CSV holds
// the month's receipt and the print ends there, with no page and no message
// but the export's own.
TEST_F(TelaConsultaMov, TheCashFlowNodeWritesTheFileThePersonNames) {
  // Two complete chains are stored. Document D1 is settled by receipt 1 of 100 through credit
  // movement 1 on the 10th, and payable P2 by settlement 2 of 40 through debit movement 2 on the
  // 11th. The payment exists so that choosing "Crédito" has something to leave out.
  orvane::testkit::comMarcaDeSaldos(
      conn,
      "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 10, '3.01.001', 'VENDAS');"
      "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 13, '4.01.001', 'DESPESAS');"
      "insert into conta (cdempresa, cdconta, nmconta, bofluxocaixa) values (1, 1, 'BANCO FLUXO', 'S');"
      "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdplconta, vlduplicata) values (1, 1, 'D1', 10, "
      "100);"
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdplconta, vlautpagto) values (1, 2, 'P2', 13, 40);"
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento) values "
      "(1, 1, 1, 'C', '2026-03-10', 100);"
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento) values "
      "(1, 2, 1, 'D', '2026-03-11', 40);"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdduplicata, cdmovbancario, dtbaixa, vlbaixa, vlliquido) "
      "values (1, 1, '1-1', 1, 1, '2026-03-10', 100, 100);"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdautpagto, cdmovbancario, dtbaixa, vlbaixa, vlliquido) "
      "values (1, 2, '2-1', 2, 2, '2026-03-11', 40, 40)");
  // Node 222 is served by the finance reports, which must be registered before it is run.
  orvane::reports::registrarRelatoriosFinanceiros();
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Relatório", "222 - Consulta Demonstrativo Fluxo de Caixa"}));
  EXPECT_TRUE(f->cbxnatureza()->isVisible());
  EXPECT_TRUE(f->data("edtdtvencimentoi")->isVisible());
  f->data("edtdti")->setDate(QDate(2026, 3, 1));
  f->data("edtdtf")->setDate(QDate(2026, 3, 31));
  // The item is looked up by its text, so the test does not depend on the order of the list.
  f->cbxnatureza()->setCurrentIndex(f->cbxnatureza()->findText(QStringLiteral("Crédito")));
  // The previewer is installed although no page is expected: its empty text at the end proves that
  // none was produced.
  Previa previa;
  previa.arquivo = std::filesystem::path(file).parent_path() / "previa-222.pdf";
  orvane::platform::report::setPreviewer(&previa);
  // The name is given without an extension. The file is read back with ".csv" added, so the export
  // completes the name itself.
  const std::filesystem::path arquivo = std::filesystem::path(file).parent_path() / "fluxo";
  person.clear();
  // The path is asked for in the middle of actGerarExecute, so the answer has to be waiting before
  // the call. The messages are cleared first so that the count below covers this run alone.
  person.answerPath(arquivo);
  f->actGerarExecute();
  orvane::platform::report::setPreviewer(nullptr);
  ASSERT_EQ(person.messages().size(), 1u) << ultima();
  EXPECT_EQ(ultima(), "Exportação concluída.");
  EXPECT_TRUE(previa.texto.empty()) << "no page after the file";
  // Binary mode keeps the byte order mark and the CRLF line ends exactly as written, and both are
  // compared below.
  std::ifstream in(arquivo.string() + ".csv", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string csv = ss.str();
  // These three bytes are the UTF-8 byte order mark and must be the very first in the file.
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << "a spreadsheet reads the accents";
  EXPECT_NE(csv.find("dtbaixa;dtprorrogacao;nuautpagto;nmfornecedor;nmplconta;nmcntcusto;nmstautpagto;nmconta;"
                     "nmusuario;nmempresa;nmorigem;dshistorico;vlliquido;dsobservacao\r\n"),
            std::string::npos)
      << csv;
  // Read against the header: dtbaixa is 10/03/2026, dtprorrogacao is empty, nuautpagto holds D1,
  // nmfornecedor is empty, nmplconta is VENDAS, the next two are empty and nmconta is BANCO FLUXO.
  // A receipt thus puts its document number in the nuautpagto column.
  EXPECT_NE(csv.find("10/03/2026;;D1;;VENDAS;;;BANCO FLUXO;"), std::string::npos) << csv;
  // Further along the same header, nmorigem is "recebimento", dshistorico is empty and vlliquido
  // is 100, written without decimals.
  EXPECT_NE(csv.find(";recebimento;;100;"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("DESPESAS"), std::string::npos) << "Crédito: receipts only";
}

// "Fluxo de Caixa": the node asks for the companies, "Gerar" prints the day
// rows of the screen's dates for the logged-in company when none is chosen.
TEST_F(TelaConsultaMov, TheCashFlowPrintsTheDaysOfTheLoggedInCompany) {
  // Both payables fall due on the 4th, 80 for company 1 and 900 for company 2, so only the company
  // filter can tell them apart.
  orvane::testkit::comMarcaDeSaldos(
      conn,
      "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, dtprorrogacao) values "
      "(1, 1, '1', 80, 80, '2026-03-04');"
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, dtprorrogacao) values "
      "(2, 2, '2', 900, 900, '2026-03-04')");
  orvane::reports::registrarRelatoriosFinanceiros();
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Relatório", "Fluxo de Caixa", "418 - Fluxo de Caixa Saldo Previsto"}));
  // The company tab is shown but nothing is entered in it, which is the case where the logged-in
  // company must be used.
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"empresa"}));
  // The period runs one day either side of the due date, so days without any payable have to be
  // printed as well.
  f->data("edtdti")->setDate(QDate(2026, 3, 3));
  f->data("edtdtf")->setDate(QDate(2026, 3, 5));
  Previa previa;
  previa.arquivo = std::filesystem::path(file).parent_path() / "previa-418.pdf";
  orvane::platform::report::setPreviewer(&previa);
  f->actGerarExecute();
  orvane::platform::report::setPreviewer(nullptr);
  const std::string& t = previa.texto;
  // Without the title there is no report to inspect, so the test stops here and shows the screen's
  // last message.
  ASSERT_NE(t.find("Fluxo de Caixa Saldo Previsto"), std::string::npos) << ultima();
  EXPECT_NE(t.find("03/03/2026"), std::string::npos) << t;
  EXPECT_NE(t.find("05/03/2026"), std::string::npos) << t;
  // If company 2 were counted too, the total would be 80 + 900 = 980,00 and this text would not be
  // found.
  EXPECT_NE(t.find("Saídas previstas: 80,00"), std::string::npos) << t;
}

// The daily liquidity reports: "Gerar Indicador Financeiro" for the screen's
// dates, then each report node prints those days of the logged-in company. A
// receivable of 300,00 open from the 3rd, a payable of 200,00 from the 4th:
// the 3rd has no payables and so no ratio.
TEST_F(TelaConsultaMov, TheLiquidityReportsPrintTheGeneratedDays) {
  // The balances start on different days on purpose: the 3rd has only the receivable and the 4th
  // has both. Company 2's payable is open on both days and would change the ratio if it were
  // counted.
  orvane::testkit::comMarcaDeSaldos(
      conn,
      "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
      "insert into duplicata (cdempresa, cdduplicata, nuduplicata, vlduplicata, vlsaldo, dtemissao) values "
      "(1, 1, '1', 300, 300, '2026-03-03');"
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, dtemissao) values "
      "(1, 1, '1', 200, 200, '2026-03-04');"
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, dtemissao) values "
      "(2, 2, '2', 900, 900, '2026-03-01')");
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  // The dates are set once, before any node is chosen. They must survive each later selection,
  // since the function and both reports run on them.
  f->data("edtdti")->setDate(QDate(2026, 3, 3));
  f->data("edtdtf")->setDate(QDate(2026, 3, 4));
  ASSERT_TRUE(f->escolher({"Função", "Gerar Indicador Financeiro"}));
  f->actGerarExecute();
  // The reports print the rows generated by this run, so nothing after it makes sense if it
  // failed.
  ASSERT_EQ(ultima(), "Indicador gerado.");
  // One report leaf and the pieces of text its page must contain.
  struct Caso {
    const char* no;
    std::vector<std::string> vistos;
  };
  // On the 4th the first ratio is 300 / 200 x 100 = 150,00, and the second is (300 - 0) / 200 x
  // 100, also 150,00 because there is no stock. The second report has one more column, the stock
  // of 0,00. On the 3rd the payables are zero, so a text stands where the division would be.
  const Caso casos[] = {
      {"159 - Diário Liquidez Corrente",
       {"Diário Liquidez Corrente", "Liquidez = Contas a Receber / Contas a Pagar x 100",
        "03/03/2026 300,00 0,00 SEM CONTAS A PAGAR", "04/03/2026 300,00 200,00 150,00"}},
      {"160 - Diário Liquidez Seca",
       {"Diário Liquidez Seca", "Liquidez = (Contas a Receber - Estoque) / Contas a Pagar x 100",
        "03/03/2026 300,00 0,00 0,00 SEM CONTAS A PAGAR", "04/03/2026 300,00 0,00 200,00 150,00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.no);
    ASSERT_TRUE(f->escolher({"Relatório", c.no}));
    // A new previewer for each report, so that text left by the first cannot satisfy the checks of
    // the second.
    Previa previa;
    previa.arquivo = std::filesystem::path(file).parent_path() / "previa-liquidez.pdf";
    orvane::platform::report::setPreviewer(&previa);
    f->actGerarExecute();
    orvane::platform::report::setPreviewer(nullptr);
    // The text is split and joined again so that the cells of a row can be matched as one string
    // with single spaces between them.
    const std::string t = orvane::testreport::joinLines(orvane::testreport::lines(previa.texto));
    for (const std::string& v : c.vistos) EXPECT_NE(t.find(v), std::string::npos) << v << "\n" << t << ultima();
    EXPECT_EQ(t.find("900,00"), std::string::npos) << "only the logged-in company";
    EXPECT_EQ(t.find("02/03/2026"), std::string::npos) << "only the screen's dates";
  }
}

// "Exportar": the Mastermaq leaf with the month's dates writes a transfer
// between two closed accounts as its debit and credit lines into the folder
// the person chooses, and says so.
TEST_F(TelaConsultaMov, TheExportLeafWritesThePostingsFileIntoTheChosenFolder) {
  // The tax number is stored with its punctuation, while the file must carry the digits alone. The
  // transfer is a single movement on account 91 that names account 92 as its destination, and
  // contafechada has a row for account 91 on the last day of the period.
  orvane::testkit::comMarcaDeSaldos(
      conn,
      "update empresa set nucnpj='12.345.678/0001-95' where cdempresa=1;"
      "insert into conta (cdempresa, cdconta, nmconta, nucntcontabil) values (1, 91, 'BANCO A', '1.1.01');"
      "insert into conta (cdempresa, cdconta, nmconta, nucntcontabil) values (1, 92, 'BANCO B', '1.1.02');"
      "insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 91, '2026-03-31');"
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
      "vllancamento, cdcontadestino) values (1, 1, 91, 11, 'D', '2026-03-10', 250.5, 92)");
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Exportar", "Movimentação Financeira Mastermaq"}));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"empresa", "conta", "movimentacao"}));
  f->data("edtdti")->setDate(QDate(2026, 3, 1));
  f->data("edtdtf")->setDate(QDate(2026, 3, 31));
  const std::filesystem::path pasta = std::filesystem::path(file).parent_path() / "contabil";
  // The folder is created before it is given as the answer, because the person chooses an existing
  // one.
  std::filesystem::create_directories(pasta);
  person.clear();
  person.answerPath(pasta);
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "Arquivo gerado com sucesso!");
  // The file name is made from the screen's dates, day first and with hyphens, since a slash
  // cannot be part of a file name.
  std::ifstream in(pasta / "movimentacao financeira de 01-03-2026 ate 31-03-2026.txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // One movement becomes two lines. The first debits 1.1.02, the destination's code, and the
  // second credits 1.1.01, the source's, and the last field numbers them 1 and 2. The amount 250.5
  // is written as "250,5" with no padding to two decimals, and each line ends in CRLF.
  EXPECT_EQ(ss.str(),
            "\"1\";\"10/03/2026\";\"250,5\";\"1\";\"\";\"1.1.02\";\"D\";\"250,5\";\"12345678000195\";\"\";\"\";"
            "\"TRANSFERENCIA DA CONTA BANCO A PARA BANCO B\";\"N\";\"D\";\"\";\"\";\"\";\"\";\"1\"\r\n"
            "\"1\";\"10/03/2026\";\"250,5\";\"1\";\"\";\"1.1.01\";\"C\";\"250,5\";\"12345678000195\";\"\";\"\";"
            "\"TRANSFERENCIA DA CONTA BANCO A PARA BANCO B\";\"N\";\"D\";\"\";\"\";\"\";\"\";\"2\"\r\n");
  std::filesystem::remove_all(pasta);
}

}  // namespace
