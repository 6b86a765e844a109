// The time-clock screen offscreen: the missing days of a month, the shift an
// employee needs, the period moves, occurrences from punch cells, the local
// holidays of "Calcular" and the footer's hours and minutes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QMenu>

#include <gtest/gtest.h>

#include "core/errors.h"

#include <memory>

#include "core/text.h"
#include "hr/timeclock/controller/pessoal_pontotrabalho.h"
#include "hr/timeclock/view/pessoal_pontotrabalho.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/hr/view/view_fixture.h"

namespace {

namespace core = orvane::core;
using orvane::hr::view::Tfrmpontotrabalho;

// The day comes first and the year is fixed at 2026, so D(31, 1) is 31 January 2026.
core::Date D(int d, int m) { return core::Date::fromCivil(2026, m, d); }

// Nothing is added to TelasRh: employees 7 and 8, used below without being inserted here, rest on
// what that fixture prepares.
class TelaPonto : public hrtest::TelasRh {};

TEST_F(TelaPonto, AMonthShowsTheDaysFromTheAdmission) {
  Tfrmpontotrabalho f;
  f.show();
  f.setPeriodo(D(1, 1), D(31, 1));
  // A period alone opens no query; the days are loaded once an employee is set as well.
  EXPECT_FALSE(f.qry().active()) << "no employee chosen";
  f.setFuncionario(7);
  ASSERT_TRUE(f.qry().active()) << ultima();
  EXPECT_EQ(f.qry().recordCount(), 22);
  // 10 to 31 January, both included, are 22 days. The count goes to the table itself, which shows
  // that the missing days were written and not just held in the screen's query.
  EXPECT_EQ(getInt("select count(*) from pontotrabalho where cdempresa=1 and cdfuncionario=7"), 22) << "applied";
  EXPECT_EQ(getStr("select min(dtemissao) || ' ' || max(dtemissao) from pontotrabalho where cdfuncionario=7"),
            "2026-01-10 2026-01-31");
  // Fifteen working days without punches owe nine hours each.
  EXPECT_EQ(f.grade()->footerText("hrdebito").toStdString(), "135:00");
  // The cursor's position after loading is not relied on. The first row is 10 January 2026, a
  // Saturday.
  f.qry().first();
  EXPECT_EQ(f.qry().field("semana").asString(), "sábado");
  hrtest::foto(f, "pontotrabalho");
  // "Término" before "Início": nothing.
  f.setPeriodo(D(31, 1), D(1, 1));
  // The query was open for the valid period, so the reversed one has to close it rather than leave
  // the old days on show.
  EXPECT_FALSE(f.qry().active());
  // The same month again writes nothing new.
  f.setPeriodo(D(1, 1), D(31, 1));
  EXPECT_EQ(getInt("select count(*) from pontotrabalho where cdempresa=1 and cdfuncionario=7"), 22);
}

// An employee saved elsewhere while the screen is open is in the box as soon
// as the code edit or the box is entered; the employee chosen stays chosen.
TEST_F(TelaPonto, EnteringTheEmployeeBoxReadsTheEmployeesAgain) {
  Tfrmpontotrabalho f;
  f.show();
  f.setPeriodo(D(1, 1), D(31, 1));
  f.setFuncionario(7);
  auto* caixa = f.findChild<QComboBox*>("cbxcdfuncionario");
  auto* codigo = f.findChild<QLineEdit*>("edtcdfuncionario");
  ASSERT_TRUE(caixa && codigo);
  EXPECT_EQ(caixa->findData(9), -1);
  // Each pass inserts a new code, 9 and then 10, so the reading caused by the first widget cannot
  // satisfy the check for the second.
  int novo = 9;
  for (QWidget* w : std::initializer_list<QWidget*>{caixa, codigo}) {
    SCOPED_TRACE(w->objectName().toStdString());
    script("INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, dtadmissao, cdturno, cdstfuncionario) "
           "VALUES (1, " + std::to_string(novo) + ", 'NOVO " + std::to_string(novo) + "', '2026-01-02', 1, 1);");
    // The row went straight to the database, so the box must not know it yet. This proves that the
    // focus event below causes the reading.
    EXPECT_EQ(caixa->findData(novo), -1);
    // Sending the event by hand does not depend on the window being active. sendEvent delivers it
    // before returning, so the box can be checked at once.
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &entrar);
    const int i = caixa->findData(novo);
    ASSERT_GE(i, 0);
    EXPECT_EQ(caixa->itemText(i).toStdString(), "NOVO " + std::to_string(novo));
    // Filling the box again must neither move the selection to another item nor clear the code,
    // although the list has grown.
    EXPECT_EQ(caixa->currentText().toStdString(), "ANA PONTO");
    EXPECT_EQ(codigo->text().toStdString(), "7");
    ++novo;
  }
  EXPECT_EQ(f.qry().recordCount(), 22) << "the days shown stay";
}

// The screen as a window of its own, closed while the employee code has the
// focus: leaving the code refreshes nothing of a screen being destroyed.
TEST_F(TelaPonto, ClosingTheWindowWithTheFocusOnTheEmployee) {
  // The pointer lets the test destroy the screen at a chosen moment, while the edit still has the
  // focus.
  auto f = std::make_unique<Tfrmpontotrabalho>();
  f->show();
  f->setPeriodo(D(1, 1), D(31, 1));
  f->setFuncionario(7);
  // Qt gives the keyboard focus to a widget of the active window, so the activation comes before
  // setFocus.
  f->activateWindow();
  auto* codigo = f->findChild<QLineEdit*>("edtcdfuncionario");
  ASSERT_NE(codigo, nullptr);
  codigo->setFocus();
  // setText does not emit editingFinished, so the new code is still pending in the edit when the
  // screen is destroyed.
  codigo->setText("8");
  // Lets the waiting activation and focus events arrive before the destruction.
  QApplication::processEvents();
  f.reset();
  // Reaching this line is part of the test, since the destruction ran with the code 8 pending; no
  // day may have been written for it.
  EXPECT_EQ(getInt("select count(*) from pontotrabalho where cdfuncionario=8"), 0);
}

TEST_F(TelaPonto, AnEmployeeWithoutAShiftGetsNoDays) {
  Tfrmpontotrabalho f;
  f.show();
  f.setPeriodo(D(1, 1), D(31, 1));
  f.setFuncionario(8);
  EXPECT_EQ(ultima(), "Turno não está definido no funcionário.");
  // The message alone would not prove that the refusal came before the writing, so the table is
  // counted too.
  EXPECT_EQ(getInt("select count(*) from pontotrabalho where cdfuncionario=8"), 0);
}

// The employee has shift 1 and was admitted in 2020, so by these alone all 31 days of January
// would be due. With cdstfuncionario 3 the one stored day, 5 January, is shown and stays the only
// one.
TEST_F(TelaPonto, ADismissedEmployeesDaysAreShownAndNoneIsAdded) {
  script(
      "INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, dtadmissao, cdturno, cdstfuncionario) "
      "  VALUES (1, 11, 'DEMITIDO', '2020-01-01', 1, 3);"
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdturno, boferiado) "
      "  VALUES (1, 11, '2026-01-05', 1, 'N');");
  Tfrmpontotrabalho f;
  f.show();
  f.setPeriodo(D(1, 1), D(31, 1));
  f.setFuncionario(11);
  ASSERT_TRUE(f.qry().active()) << ultima();
  EXPECT_EQ(f.qry().recordCount(), 1);
  EXPECT_EQ(getInt("select count(*) from pontotrabalho where cdfuncionario=11"), 1);
}

// The moves go by whole months, whatever days are set: from 15 March the previous period is 1 to
// 28 February, not 15 February onwards. Going forward again ends on 31 March, so the last day is
// worked out anew and not carried over from the 28th.
TEST_F(TelaPonto, PreviousFromMidMarchShowsFebruary) {
  Tfrmpontotrabalho f;
  f.show();
  f.setPeriodo(D(15, 3), D(31, 3));
  f.acao("actanterior")->trigger();
  EXPECT_EQ(f.dtinicio()->date(), QDate(2026, 2, 1));
  EXPECT_EQ(f.dttermino()->date(), QDate(2026, 2, 28));
  f.acao("actproximo")->trigger();
  EXPECT_EQ(f.dtinicio()->date(), QDate(2026, 3, 1));
  EXPECT_EQ(f.dttermino()->date(), QDate(2026, 3, 31));
  const std::pair<const char*, const char*> legendas[] = {
      {"actprimeiro", "Primeiro"}, {"actanterior", "Anterior"}, {"actproximo", "Próximo"}, {"actultimo", "Ùltimo"}};
  for (const auto& [acao, legenda] : legendas) EXPECT_EQ(f.acao(acao)->text().toStdString(), legenda) << acao;
}

TEST_F(TelaPonto, SelectedEntryCellsBecomeOccurrencesOnce) {
  script("INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia, bocalcularjustificada) "
         "VALUES (1, 1, 'ATRASO JUSTIFICADO', 'S');"
         "INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia) VALUES (2, 2, 'OUTRA EMPRESA');"
         "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdturno, hrponto1) "
         "VALUES (1, 7, '2026-02-03', 1, '08:20');"
         "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdturno, hrponto1) "
         "VALUES (1, 7, '2026-02-04', 1, '08:30');");
  Tfrmpontotrabalho f;
  f.show();
  f.setPeriodo(D(1, 2), D(28, 2));
  f.setFuncionario(7);
  ASSERT_TRUE(f.qry().active()) << ultima();
  // The menu reflects the kinds found when it is rebuilt, so this call follows the inserts and is
  // repeated below after a further kind is added.
  f.reconstruirMenu();
  ASSERT_EQ(f.menuOcorrencias()->actions().size(), 1) << "the session company's kinds only";
  EXPECT_EQ(f.menuOcorrencias()->actions()[0]->text().toStdString(), "Atraso Justificado");
  auto& m = f.grade()->model();
  const int coluna = m.columnOf("hrponto1");
  auto* sel = f.grade()->view()->selectionModel();
  // Starts from an empty selection, so that exactly the two punch cells chosen below are turned
  // into occurrences.
  sel->clearSelection();
  for (int r = 0; r < m.rowCount(); ++r) {
    // A cell's value may hold something other than a date; get_if then gives null and the row is
    // passed over.
    const core::Value v = m.value(r, m.columnOf("dtemissao"));
    const auto* d = std::get_if<core::Date>(&v);
    // The loop counts rows of the source, while the selection needs rows as the view shows them.
    // rowOfSource translates between the two, and without it a different day could be selected.
    if (d && (*d == D(3, 2) || *d == D(4, 2)))
      sel->select(f.grade()->view()->model()->index(f.grade()->rows().rowOfSource(r), coluna),
                  QItemSelectionModel::Select);
  }
  // The answer is prepared first because the question comes up while trigger is still running.
  person.answer(orvane::core::ButtonYes);
  f.menuOcorrencias()->actions()[0]->trigger();
  EXPECT_EQ(getInt("select count(*) from rhocorrencia where cdempresa=1 and cdfuncionario=7 and cdtprhocorrencia=1"), 2);
  // The punch of the selected cell becomes the occurrence's time: 08:20 on 3 February is stored as
  // 08:20:00 on that date.
  EXPECT_EQ(getInt("select count(*) from rhocorrencia where hremissao='08:20:00' and dtemissao='2026-02-03'"), 1);
  EXPECT_EQ(f.AdicionarOcorrencia("Atraso Justificado"), 0) << "they exist";
  EXPECT_EQ(getInt("select count(*) from rhocorrencia"), 2);

  // A kind typed in mixed case is found by its title-cased entry; a name of no
  // kind of the company is refused, nothing written.
  script("INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia) VALUES (1, 3, 'Atestado Médico');");
  f.reconstruirMenu();
  ASSERT_EQ(f.menuOcorrencias()->actions().size(), 2);
  // The new kind stands second although its name sorts before "Atraso Justificado", so the menu is
  // not in order of name.
  EXPECT_EQ(f.menuOcorrencias()->actions()[1]->text().toStdString(), "Atestado Médico");
  person.answer(orvane::core::ButtonYes);
  f.menuOcorrencias()->actions()[1]->trigger();
  // The same two cells are still selected. Their occurrences of kind 1 do not block kind 3, so two
  // more rows arise and the total is four.
  EXPECT_EQ(getInt("select count(*) from rhocorrencia where cdempresa=1 and cdtprhocorrencia=3"), 2);
  // The kind exists, but in company 2, so its name must not be found from company 1.
  EXPECT_THROW(f.AdicionarOcorrencia("Outra Empresa"), orvane::core::ValidationError);
  EXPECT_EQ(getInt("select count(*) from rhocorrencia"), 4);
}

TEST_F(TelaPonto, CalcularMarksTheCompanysLocalHolidays) {
  script("INSERT INTO feriadolocal (cdempresa, cdferiadolocal, dtferiado) VALUES (1, 1, '2026-02-10');"
         "INSERT INTO feriadolocal (cdempresa, cdferiadolocal, dtferiado) VALUES (2, 2, '2026-02-11');");
  Tfrmpontotrabalho f;
  f.show();
  f.setPeriodo(D(1, 2), D(28, 2));
  f.setFuncionario(7);
  ASSERT_TRUE(f.qry().active()) << ultima();
  // Calculating is possible only while the days are being edited, so acteditar has to come first.
  EXPECT_FALSE(f.acao("actCalcular")->isEnabled());
  f.acao("acteditar")->trigger();
  EXPECT_TRUE(f.acao("actCalcular")->isEnabled());
  f.acao("actCalcular")->trigger();
  // Searches the screen's query, where unsaved changes are visible, and moves its cursor. A date
  // that is not there gives "?", which matches neither "S" nor "N" and so fails the check.
  auto feriado = [&f](core::Date d) {
    for (f.qry().first(); !f.qry().eof(); f.qry().next())
      if (f.qry().field("dtemissao").asDate() == d) return f.qry().field("boferiado").asString();
    return std::string("?");
  };
  EXPECT_EQ(feriado(D(10, 2)), "S");
  EXPECT_EQ(feriado(D(11, 2)), "N") << "another company's holiday";
  // The table is read directly here: the query already says "S" for this day while the stored row
  // still says "N".
  EXPECT_EQ(getStr("select boferiado from pontotrabalho where cdfuncionario=7 and dtemissao='2026-02-10'"), "N")
      << "nothing written before Salvar";
  f.acao("actsalvar")->trigger();
  EXPECT_EQ(getStr("select boferiado from pontotrabalho where cdfuncionario=7 and dtemissao='2026-02-10'"), "S");
  // 10 February 2026 is a Tuesday without punches, which would otherwise owe nine hours like the
  // working days of January.
  EXPECT_EQ(getStr("select hrdebito from pontotrabalho where cdfuncionario=7 and dtemissao='2026-02-10'"), "00:00:00")
      << "a holiday owes nothing";
}

}  // namespace
