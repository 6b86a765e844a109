// The financial dashboard offscreen on a seeded company with the clock on
// Monday 11 March 2024: the open payables due today it opens on, "Baixa"
// refusing a returned receivable, "500 - Autorização Pagamento" of three
// selected payables, the settlement account's colour over the red status, a
// monthly chart chosen twice, and "Saldo Conta" in the accumulated chart only.
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <QPoint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "finance/dashboards/view/manager_autpagto.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/platform/report/reading.h"
#include "tests/road/robo.h"
#include "tests/ui/foto.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"

namespace orvane::accountingtest {
namespace {

using accounting::dashboards::view::TfrmManagerAutPagto;

core::Date marco(int d) { return core::Date::fromCivil(2024, 3, d); }

// Stands in for the preview window: the report is written as a PDF to `arquivo` and its text read
// back into `texto`. `arquivo` has to be set before the report runs.
struct PaginaPainel : platform::report::Previewer {
  std::string texto;
  std::filesystem::path arquivo;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = testreport::pdfText(arquivo);
  }
};

// The rows are seeded before the form is built, and the form is destroyed before the session.
// Whatever is due on 11 March is what the dashboard opens on.
class PainelFinanceiro : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'FORNECEDOR A')");
    // The colour number has red in its lowest byte and green in the next: 32768 is 128 times 256,
    // the green (0, 128, 0) expected below, and 255 is pure red.
    exec("insert into conta (cdempresa, cdconta, nmconta, cdstconta, nucor) values (1, 1, 'BANCO VERDE', 1, '32768')");
    exec("update stautpagto set nucor='255' where cdstautpagto=3");
    // The payables due on the 11th add up to 100 + 200 + 300 + 40 + 10 + 20 = 670 at face value,
    // the figure the chart tests start from. D1 gives 80 of receivables that day, and D2 falls a
    // month earlier.
    testkit::comMarcaDeSaldos(
        conn,
        // Due today: three open, one settled; one due tomorrow.
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, dtprorrogacao, "
        "vlautpagto, vlsaldo) values (1, 1, 'P1', 7, 1, '2024-03-11', 100, 100);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, dtprorrogacao, "
        "vlautpagto, vlsaldo) values (1, 2, 'P2', 7, 4, '2024-03-11', 200, 150);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, dtprorrogacao, "
        "vlautpagto, vlsaldo) values (1, 3, 'P3', 7, 1, '2024-03-11', 300, 300);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, dtprorrogacao, "
        "vlautpagto, vlsaldo) values (1, 4, 'P4', 7, 2, '2024-03-11', 40, 0);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, dtprorrogacao, "
        "vlautpagto, vlsaldo) values (1, 5, 'P5', 7, 1, '2024-03-12', 50, 50);"
        // Returned, both red: one settled through the green account.
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, cdconta, dtprorrogacao, "
        "vlautpagto, vlsaldo) values (1, 6, 'P6', 7, 3, 1, '2024-03-11', 10, 10);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, dtprorrogacao, "
        "vlautpagto, vlsaldo) values (1, 7, 'P7', 7, 3, '2024-03-11', 20, 20);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, dtprorrogacao, vlduplicata, "
        "vlsaldo) values (1, 1, 'D1', 3, '2024-03-11', 80, 80);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, dtprorrogacao, vlduplicata, "
        "vlsaldo) values (1, 2, 'D2', 1, '2024-02-11', 500, 500);"
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (1, 1, '2024-01-31', 1234.5)");
    form = std::make_unique<TfrmManagerAutPagto>();
    // The clock is replaced before the form is shown, so that "today" is 11 March and not the day
    // the tests run.
    form->setRelogio([] { return marco(11); });
    form->resize(1366, 700);
    form->show();
  }
  void TearDown() override {
    // The form works on an open query of the session, so it has to go first.
    form.reset();
    SessionFixture::TearDown();
  }
  void executar(const char* acao) {
    QAction* a = form->findChild<QAction*>(acao);
    // A failed ASSERT leaves only this helper; the test that called it runs on, with the failure
    // recorded.
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  std::vector<std::string> numeros(const char* campo) {
    std::vector<std::string> r;
    // This is the form's own query and not a copy, so reading the list moves the form's current
    // record.
    platform::db::Query& q = form->qry();
    for (q.first(); !q.eof(); q.next()) r.push_back(q.field(campo).asString());
    return r;
  }
  // Selects the grid rows whose `campo` is one of `valores`.
  void selecionar(const char* campo, const std::vector<std::string>& valores) {
    auto& g = form->grade();
    QItemSelectionModel* sel = g.view()->selectionModel();
    // The selections below add to what is there, so rows picked earlier have to be cleared first.
    sel->clearSelection();
    const int linhas = g.view()->model()->rowCount();
    for (int r = 0; r < linhas; ++r) {
      const QModelIndex i = g.view()->model()->index(r, 0);
      // Rows are matched by the text shown in the first column, so `valores` must hold what that
      // column displays.
      const std::string v = i.data(Qt::DisplayRole).toString().toStdString();
      if (std::find(valores.begin(), valores.end(), v) != valores.end())
        sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    (void)campo;
  }
  // Gives an empty text if nobody was told anything, so a missing message fails the comparison and
  // does not read past an empty list.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }

  std::unique_ptr<TfrmManagerAutPagto> form;
};

TEST_F(PainelFinanceiro, OpensOnTheOpenPayablesDueTodaySortedByDueDate) {
  EXPECT_EQ(form->tabela(), "autpagto");
  EXPECT_FALSE(form->graficoVisivel());
  std::vector<std::string> v = numeros("nuautpagto");
  // The three share one due date, so the order by date says nothing about their order among
  // themselves; they are sorted before comparing. P4 is settled, P5 is due tomorrow, P6 and P7 are
  // returned, and P2, partly paid, counts as open.
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<std::string>{"P1", "P2", "P3"}));
  EXPECT_EQ(form->findChild<QLineEdit*>("edtdtinicio")->text().toStdString(), "11/03/2024");
  // Under the listing its navigator: the record counter, "Filtrar" and "Exportar Excel".
  const auto* contador = form->findChild<QLabel*>("tbvNavigatorposicao");
  ASSERT_NE(contador, nullptr);
  // Reading the list above moved the current record, and the counter follows it, so it is put back
  // on the first row.
  form->qry().first();
  EXPECT_EQ(contador->text().toStdString(), "1 de 3");
  // Its "Filtrar" and the bar's "Filtro" show one filter row, the bar's button in step.
  QAction* filtrar = form->findChild<QAction*>("tbvNavigatorfiltrar");
  ASSERT_NE(filtrar, nullptr);
  QAction* filtro = form->findChild<QAction*>("actfiltro");
  // The two controls take turns: on by the navigator, off by the bar, then on and off by the
  // navigator. After each turn of the navigator the bar's button must show the state of the row,
  // though it was not the one clicked.
  filtrar->trigger();
  EXPECT_TRUE(form->grade().filterRowVisible());
  EXPECT_TRUE(filtro->isChecked());
  filtro->trigger();
  EXPECT_FALSE(form->grade().filterRowVisible());
  filtrar->trigger();
  EXPECT_TRUE(filtro->isChecked());
  filtrar->trigger();
  EXPECT_FALSE(filtro->isChecked());
  EXPECT_EQ(form->findChild<QAction*>("tbvNavigatorexportar")->text().toStdString(), "Exportar Excel");
  // The navigator stays inside the screen, below the grid.
  const auto* nav = form->findChild<QWidget*>("tbvNavigator");
  ASSERT_NE(nav, nullptr);
  EXPECT_TRUE(nav->isVisible());
  // Both edges are converted to the form's coordinates, since a widget's own position is relative
  // to its parent. The bottom of the navigator must lie within the form's height, and its top no
  // higher than the bottom of the grid.
  EXPECT_LE(nav->mapTo(form.get(), QPoint(0, nav->height())).y(), form->height());
  EXPECT_GE(nav->mapTo(form.get(), QPoint(0, 0)).y(),
            form->grade().mapTo(form.get(), QPoint(0, form->grade().height())).y());
  // The picture is taken only when the variable names a folder, so an ordinary run writes nothing.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    form->grab().save(QString::fromUtf8(dir) + "/painel-financeiro.png");
  // A wider period keeps the due-date order.
  form->findChild<QLineEdit*>("edtdtfinal")->setText("12/03/2024");
  executar("actAtualizar");
  // P5, due on the 12th, must come last; the order of those due on the 11th is left open.
  EXPECT_EQ(numeros("nuautpagto").back(), "P5");
  EXPECT_FALSE(form->findChild<QAction*>("cbxgrafico_acao")->isVisible());
  EXPECT_TRUE(form->findChild<QAction*>("actbaixa")->isVisible());
}

// What the rights hide stays hidden whatever the listing shows.
TEST_F(PainelFinanceiro, TheRightsHoldOverTheListingsOwnControls) {
  // The form from SetUp was built under the earlier rights, so it is dropped and a new one made
  // once the right is withdrawn.
  form.reset();
  direitos({{"frmmanagerautpagto", "actbaixa", "N", "N"}});
  form = std::make_unique<TfrmManagerAutPagto>();
  form->setRelogio([] { return marco(11); });
  form->show();
  EXPECT_FALSE(form->findChild<QAction*>("actbaixa")->isVisible());
  // Changing the listing sets the visibility of its controls again, and that must not bring back a
  // button the rights took away.
  executar("actduplicata");
  EXPECT_FALSE(form->findChild<QAction*>("actbaixa")->isVisible());
  person.clear();
  // Triggered directly, since a hidden button cannot be clicked: the right has to stop the action
  // itself. The messages were cleared just before, so one found now would come from it.
  form->findChild<QAction*>("actbaixa")->trigger();
  EXPECT_TRUE(person.messages().empty()) << "a forbidden action runs nothing";
}

TEST_F(PainelFinanceiro, BaixaRefusesAReceivableNeitherOpenNorPartial) {
  form->findChild<QComboBox*>("cbxstatus")->setCurrentText("Todos+Devolvida");
  executar("actduplicata");
  // The period is still 11 March alone, so D1, returned, is the only receivable listed; D2 was due
  // in February.
  ASSERT_EQ(numeros("nuduplicata"), (std::vector<std::string>{"D1"}));
  person.clear();
  executar("actbaixa");
  EXPECT_EQ(ultima(), "Não é possível baixar.\rSelecione somente documentos abertos ou parciais.");
  EXPECT_EQ(numeros("nuduplicata"), (std::vector<std::string>{"D1"})) << "the listing stays as it was";
  // The order listings have no settlement.
  executar("actautpagto");
  EXPECT_TRUE(form->findChild<QAction*>("actimprimirautorizacaopagamento")->isVisible());
  executar("actduplicata");
  EXPECT_FALSE(form->findChild<QAction*>("actimprimirautorizacaopagamento")->isVisible());
}

// The same refusal reached by hand: "Todos+Devolvida" chosen in "Status", the
// "Receber" button of the bar, a click on the row and the "Baixa" button.
TEST_F(PainelFinanceiro, BaixaOnAReturnedReceivableChosenByHandIsRefused) {
  namespace rt = roadtest;
  ASSERT_TRUE(rt::escolher(form->findChild<QComboBox*>("cbxstatus"), QStringLiteral("Todos+Devolvida")));
  // Lets the form handle the events still queued from the choice before the next click reaches it.
  QApplication::processEvents();
  ASSERT_TRUE(rt::clicarBotaoDeFerramenta(form.get(), QStringLiteral("Receber")));
  ASSERT_EQ(numeros("nuduplicata"), (std::vector<std::string>{"D1"}));
  EXPECT_EQ(form->findChild<QLabel*>("lblcaption")->text(), QStringLiteral("Contas a Receber"));
  // The click makes D1 the current row in the grid, as a user would before pressing "Baixa".
  ASSERT_TRUE(rt::clicarCelula(&form->grade(), "nuduplicata"));
  uitest::fotografar(*form, "painel-financeiro-receber");
  person.clear();
  ASSERT_TRUE(rt::clicarAcao(form.get(), "actbaixa"));
  EXPECT_EQ(ultima(), "Não é possível baixar.\rSelecione somente documentos abertos ou parciais.");
  EXPECT_EQ(numeros("nuduplicata"), (std::vector<std::string>{"D1"}));
}

TEST_F(PainelFinanceiro, TheAuthorisationPrintsTheThreeSelectedPayables) {
  selecionar("nuautpagto", {"P1", "P2", "P3"});
  // The rows are picked by the number shown, but the condition uses their keys, 1 to 3.
  EXPECT_EQ(form->WhereAutorizacaoPagamento(), "where cdautpagto in (1,2,3)");
  PaginaPainel previa;
  previa.arquivo = file.parent_path() / "autorizacao.pdf";
  // The report module is given the address of a local object, so the previewer is set back to null
  // right after the report; left in place, it would point to an object that is gone once the test
  // returns.
  platform::report::setPreviewer(&previa);
  executar("actimprimirautorizacaopagamento");
  platform::report::setPreviewer(nullptr);
  // The shipped definition of the report.
  EXPECT_NE(previa.texto.find("Autorização de Pagamento"), std::string::npos) << previa.texto;
  // The line break before the number ties the match to the start of a line, where a row of the
  // report begins.
  for (const char* t : {"P1", "P2", "P3"}) EXPECT_NE(previa.texto.find(std::string("\n") + t), std::string::npos) << previa.texto;
  EXPECT_EQ(previa.texto.find("P5"), std::string::npos);
  // The total adds the face values, 100 + 200 + 300; the open balances would give 550, since P2
  // has only 150 left.
  EXPECT_NE(previa.texto.find("Total autorizado: 600,00"), std::string::npos) << previa.texto;
  // None selected: the focused one.
  form->grade().view()->selectionModel()->clearSelection();
  // `rfind` from position 0 checks that the text begins this way. Which payable has the focus is
  // left open, so the key is not compared.
  EXPECT_EQ(form->WhereAutorizacaoPagamento().rfind("where cdautpagto=", 0), 0u);
}

TEST_F(PainelFinanceiro, TheSettlementAccountColourWinsOverTheRedStatus) {
  form->findChild<QComboBox*>("cbxstatus")->setCurrentText("Devolvida");
  // Only P6 and P7 are returned. Both have the red status, and P6 also names the green account.
  ASSERT_EQ(numeros("nuautpagto").size(), 2u);
  const auto* m = form->grade().view()->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    const QModelIndex i = m->index(r, 0);
    const std::string nu = i.data(Qt::DisplayRole).toString().toStdString();
    const QColor cor = i.data(Qt::ForegroundRole).value<QBrush>().color();
    const QFont fonte = i.data(Qt::FontRole).value<QFont>();
    if (nu == "P6") {
      EXPECT_EQ(cor, QColor(0, 128, 0)) << "the account's green";
      // The account replaces the whole style of the status and not just its colour, so the
      // strike-out goes too.
      EXPECT_FALSE(fonte.strikeOut());
    } else {
      EXPECT_EQ(cor, QColor(255, 0, 0));
      EXPECT_TRUE(fonte.strikeOut());
      EXPECT_TRUE(fonte.bold());
    }
  }
}

TEST_F(PainelFinanceiro, AMonthlyChartChosenTwiceGivesTheSameSeries) {
  form->findChild<QLineEdit*>("edtdtinicio")->setText("01/02/2024");
  form->findChild<QLineEdit*>("edtdtfinal")->setText("31/03/2024");
  // Collects each bar set as its label and its values cut to whole numbers. Series of another kind
  // are passed over.
  auto series = [&] {
    std::vector<std::string> r;
    for (QAbstractSeries* s : form->grafico()->series())
      if (auto* b = qobject_cast<QBarSeries*>(s))
        for (QBarSet* set : b->barSets()) {
          std::string t = set->label().toStdString();
          for (int i = 0; i < set->count(); ++i) t += " " + std::to_string(static_cast<int>(set->at(i)));
          r.push_back(t);
        }
    return r;
  };
  // "Receita X Despesa por data de vencimento".
  executar("actgraficomensal6");
  const std::vector<std::string> primeira = series();
  // February has D2's 500 and no payables. March has the 670 due on the 11th plus P5's 50, hence
  // 720, against D1's 80.
  EXPECT_EQ(primeira, (std::vector<std::string>{"Despesa 0 720", "Receita 500 80"}));
  // The second run has to replace the series of the first; if it added to them, four sets would
  // come back and not two.
  executar("actgraficomensal6");
  EXPECT_EQ(series(), primeira);
  EXPECT_TRUE(form->graficoVisivel());
  EXPECT_EQ(form->cabecalho()->text().toStdString(), "Gráfico\\Receita X Despesa por data de vencimento");
  // The period chart afterwards shows its own series only.
  executar("actgrafico");
  // One set is expected, so the two of the monthly chart must have been cleared.
  EXPECT_EQ(series().size(), 1u);
}

TEST_F(PainelFinanceiro, SaldoContaShowsOnlyInTheAccumulatedChart) {
  EXPECT_FALSE(form->findChild<QAction*>("ckbsaldoconta_acao")->isVisible());
  // The chart opens on another kind, so being in a chart is not enough to show the account balance
  // box.
  executar("actgrafico");
  EXPECT_FALSE(form->findChild<QAction*>("ckbsaldoconta_acao")->isVisible());
  form->findChild<QComboBox*>("cbxgrafico")->setCurrentText("Acumulado (Receita - Despesa)");
  EXPECT_TRUE(form->findChild<QAction*>("ckbsaldoconta_acao")->isVisible());
  EXPECT_EQ(form->grafico()->title().toStdString(), "Acumulado (Receita - Despesa)");
  // Ticking the box is enough to redraw the chart, title included. The balance used is that of 31
  // January, the only one seeded and older than the start of the period.
  form->findChild<QCheckBox*>("ckbsaldoconta")->setChecked(true);
  // 1,234.50 in the bank, 670.00 of payables and 80.00 of receivables due today.
  EXPECT_EQ(form->grafico()->title().toStdString(), "Acumulado (Receita - Despesa) - Saldo de Conta R$ 644,50");
  uitest::fotografar(*form, "painel-financeiro-grafico");
  // The box is still ticked here. Leaving the accumulated chart, for a monthly chart or for a
  // listing, must hide it all the same.
  executar("actgraficomensal6");  // "Receita X Despesa por data de vencimento"
  EXPECT_FALSE(form->findChild<QAction*>("ckbsaldoconta_acao")->isVisible());
  uitest::fotografar(*form, "painel-financeiro-mensal");
  executar("actautpagto");
  EXPECT_FALSE(form->findChild<QAction*>("ckbsaldoconta_acao")->isVisible());
}

// The value written on each column reads as an amount does here: a million of
// payables due today with thousands points and a decimal comma, never in the
// engineers' notation that six digits give.
TEST_F(PainelFinanceiro, TheColumnLabelsReadAsAmounts) {
  // The row goes in after the form has opened, so it counts only because choosing the chart reads
  // the data again.
  exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdstautpagto, dtprorrogacao, "
       "vlautpagto, vlsaldo) values (1, 8, 'P8', 7, 1, '2024-03-11', 1234567.89, 1234567.89)");
  executar("actgrafico");
  uitest::fotografar(*form, "painel-financeiro-milhao");
  // The labels are looked up in the chart's scene, so pending layout and paint events are handled
  // first.
  QApplication::processEvents();
  std::vector<std::string> textos;
  // A text in the scene can be either of two unrelated item classes, so both are tried. Axis
  // labels and the title are collected too, which is why the amount is compared with a whole text.
  for (QGraphicsItem* i : form->grafico()->scene()->items())
    if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(i)) textos.push_back(t->text().toStdString());
    else if (auto* t2 = dynamic_cast<QGraphicsTextItem*>(i)) textos.push_back(t2->toPlainText().toStdString());
  std::string todos;
  for (const std::string& t : textos) todos += "[" + t + "] ";
  // 670,00 of the fixture's payables and the new one.
  EXPECT_NE(std::find(textos.begin(), textos.end(), "1.235.237,89"), textos.end()) << todos;
  // With six significant digits the total would read 1.23524e+06, so "e+" in any text of the chart
  // gives that format away.
  EXPECT_EQ(todos.find("e+"), std::string::npos) << todos;
}

}  // namespace
}  // namespace orvane::accountingtest
