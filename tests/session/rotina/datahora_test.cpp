/*
 * Checks calendar and clock routines against tables of fixed inputs and wanted results, so the
 * outcome does not hang on the day of the run. Results that are text, or dates turned to text by
 * iso, go through CASE and expectAll, which report the call as written when it fails. Many of the
 * numeric and boolean results have a small local struct per table and a loop that adds the input
 * to the failure text. Routines that change their arguments in place are called on local
 * variables, which are compared afterwards.
 */
#include "session/rotina/datahora.h"

#include <gtest/gtest.h>

#include <regex>

#include "cases.h"
#include "core/text.h"

using orvane::app::TXDataHora;
using orvane::core::Date;
using orvane::core::DateTime;
using orvane::core::Time;

namespace {

// 2024-03-11 is a Monday.
const DateTime kMon = dt(2024, 3, 11), kTue = dt(2024, 3, 12), kWed = dt(2024, 3, 13), kFri = dt(2024, 3, 15),
               kSat = dt(2024, 3, 16), kSun = dt(2024, 3, 17);

std::string iso(DateTime d) { return d.iso(); }
std::string iso(Date d) { return d.dateTime().iso(); }

}  // namespace

TEST(TXDataHora, WeekendsAndDueDates) {
  // True needs a due date on Saturday or Sunday and a payment on a Monday: Sunday 17 March with 8
  // April passes, Friday with the next Monday does not.
  struct Due {
    DateTime due, paid;
    bool want;
  } dues[] = {
      {kSat, dt(2024, 3, 18), true},
      {kSun, dt(2024, 4, 8), true},  // any Monday: the window is the caller's
      {kFri, dt(2024, 3, 18), false},
      {kSat, dt(2024, 3, 19), false},
  };
  for (const Due& d : dues)
    EXPECT_EQ(TXDataHora::vencimentosabadodomingopagamentosegunda(d.due, d.paid), d.want) << d.due.iso();

  // A weekend date moves back to the Friday, 17 March to 15 March, and keeps its time. A week runs
  // from Sunday to Saturday, so Wednesday the 13th lies between the 10th and the 16th, and a date
  // already on the edge stays.
  expectAll({
      CASE(iso(TXDataHora::CalcularDtPrevista(kSun)), iso(kFri)),
      CASE(iso(TXDataHora::CalcularDtPrevista(dt(2024, 3, 16, 10, 30))), iso(dt(2024, 3, 15, 10, 30))),
      CASE(iso(TXDataHora::CalcularDtPrevista(kWed)), iso(kWed)),
      CASE(iso(TXDataHora::firstDayWeek(dt(2024, 3, 13, 10))), iso(dt(2024, 3, 10, 10))),
      CASE(iso(TXDataHora::lastDayWeek(dt(2024, 3, 13, 10))), iso(dt(2024, 3, 16, 10))),
      CASE(iso(TXDataHora::firstDayWeek(kSun)), iso(kSun)),
      CASE(iso(TXDataHora::lastDayWeek(kSat)), iso(kSat)),
  });

  // Case, accents and the ending -feira make no difference; an empty or unknown name gives false.
  struct Name {
    const char* name;
    DateTime day;
    bool want;
  } names[] = {
      {"sexta", kFri, true},      {"SEXTA-FEIRA", kFri, true}, {"terça", kTue, true},   {"TERÇA-FEIRA", kTue, true},
      {"terca-feira", kTue, true}, {"sábado", kSat, true},     {"sabado", kSat, true},  {"domingo", kSun, true},
      {"segunda", kMon, true},     {"quarta", kWed, true},     {"domingo", kSat, false}, {"xyz", kSat, false},
      {"", kSat, false},
  };
  for (const Name& n : names) EXPECT_EQ(TXDataHora::DiadaSemana(n.name, n.day), n.want) << n.name;

  // Days count from Monday as 1 to Sunday as 7, also for a default DateTime and for a date as
  // early as 1800.
  struct Weekday {
    DateTime day;
    int want;
  } weekdays[] = {{kMon, 1}, {kWed, 3}, {kSat, 6}, {kSun, 7}, {DateTime(), 6}, {dt(1800, 1, 1), 3}};
  for (const Weekday& w : weekdays) EXPECT_EQ(orvane::app::DiaDaSemana(w.day), w.want) << w.day.iso();
}

TEST(TXDataHora, MonthBoundariesKeepTheTimeOfDay) {
  // The last day is taken from the target month: 31 January 2024 leads to 29 February and does not
  // spill into March. PrimeiroDiaMes, unlike Primeiro_dia_mes_anterior, drops the time: 10:00 on
  // the 15th becomes midnight on the 1st.
  expectAll({
      CASE(iso(TXDataHora::Primeiro_dia_mes_anterior(dt(2024, 3, 15, 10, 20))), iso(dt(2024, 2, 1, 10, 20))),
      CASE(iso(TXDataHora::Primeiro_dia_mes_anterior(dt(2024, 1, 1))), iso(dt(2023, 12, 1))),
      CASE(iso(TXDataHora::Primeiro_dia_mes_proximo(dt(2024, 12, 31, 23, 59))), iso(dt(2025, 1, 1, 23, 59))),
      CASE(iso(TXDataHora::Ultimo_Dia_Mes_proximo(dt(2024, 1, 31))), iso(dt(2024, 2, 29))),
      CASE(iso(TXDataHora::Ultimo_Dia_Mes_proximo(dt(2023, 1, 31, 8))), iso(dt(2023, 2, 28, 8))),
      CASE(iso(TXDataHora::Ultimo_Dia_Mes_proximo(dt(2024, 12, 10))), iso(dt(2025, 1, 31))),
      CASE(iso(orvane::app::UltimoDiaMes(dt(2024, 2, 10, 8))), iso(dt(2024, 2, 29, 8))),
      CASE(iso(orvane::app::UltimoDiaDoMes(dt(2100, 2, 1))), iso(dt(2100, 2, 28))),
      CASE(iso(orvane::app::PrimeiroDiaMes(dt(2024, 3, 15, 10))), iso(dt(2024, 3, 1))),
      CASE(iso(orvane::app::PrimeiroDiaDoMes(dt(2024, 3, 1))), iso(dt(2024, 3, 1))),
      CASE(iso(TXDataHora::Somente_Data(dt(2024, 3, 15, 10, 1, 2))), iso(dt(2024, 3, 15))),
      CASE(iso(TXDataHora::PrimeiroDiaUtil(dt(2024, 6, 20))), iso(dt(2024, 6, 3))),  // 1st is a Saturday
      CASE(iso(TXDataHora::PrimeiroDiaUtil(dt(2024, 9, 20))), iso(dt(2024, 9, 2))),  // 1st is a Sunday
      CASE(iso(TXDataHora::PrimeiroDiaUtil(dt(2024, 3, 20))), iso(dt(2024, 3, 1))),
      CASE(orvane::app::DataParaTexto(dt(2024, 3, 5, 10)), "05/03/2024"),
  });
  EXPECT_EQ(orvane::app::AnoDaData(dt(2024, 3, 5)), 2024);

  // Both arguments are changed in place, and the second call goes on from the first: 12/2024,
  // 1/2025, 2/2025.
  int mes = 12, ano = 2024;
  TXDataHora::acrescentar_mes(mes, ano);
  EXPECT_EQ(mes * 10000 + ano, 1 * 10000 + 2025);
  TXDataHora::acrescentar_mes(mes, ano);
  EXPECT_EQ(mes * 10000 + ano, 2 * 10000 + 2025);

  // The list starts with the month before the given one and goes backwards, so January 2024 gives
  // 12/2023 down to 7/2023.
  struct Six {
    DateTime actual;
    std::array<std::pair<int, int>, 6> want;
  } sixes[] = {
      {dt(2024, 7, 15), {{{6, 2024}, {5, 2024}, {4, 2024}, {3, 2024}, {2, 2024}, {1, 2024}}}},
      {dt(2024, 1, 10), {{{12, 2023}, {11, 2023}, {10, 2023}, {9, 2023}, {8, 2023}, {7, 2023}}}},
  };
  for (const Six& s : sixes) {
    orvane::app::Semestre got = TXDataHora::ReturnSixMonth(s.actual);
    for (std::size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(got[k].Mes, s.want[k].first) << s.actual.iso() << " entry " << k + 1;
      EXPECT_EQ(got[k].Ano, s.want[k].second) << s.actual.iso() << " entry " << k + 1;
    }
  }

  // The year counts before the month: December 2023 is earlier than January 2024 though 12 is more
  // than 1, and March 2023 is not the current month in March 2024.
  struct Month {
    DateTime data, ref;
    bool atual, menor;
  } months[] = {
      {dt(2024, 3, 31, 23), dt(2024, 3, 1), true, false},
      {dt(2024, 2, 29), dt(2024, 3, 1), false, true},
      {dt(2023, 3, 10), dt(2024, 3, 1), false, true},
      {dt(2023, 12, 1), dt(2024, 1, 1), false, true},
      {dt(2025, 1, 1), dt(2024, 12, 31), false, false},
  };
  for (const Month& m : months) {
    EXPECT_EQ(TXDataHora::MesAtual(m.data, m.ref), m.atual) << m.data.iso();
    EXPECT_EQ(TXDataHora::MenorMesAtual(m.data, m.ref), m.menor) << m.data.iso();
  }
}

TEST(TXDataHora, DifferencesAndAges) {
  const DateTime d = dt(2024, 3, 10, 8);
  // A started day counts whole: a tenth of a day gives 1 and two and a half give 3, while exactly
  // two stay 2. A first date that lies before the second gives 0, not a negative number.
  struct Days {
    DateTime later, earlier;
    std::int64_t want;
  } days[] = {
      {d, d, 0},
      {d.addMs(DateTime::kMsPerDay / 10), d, 1},
      {d.addMs(DateTime::kMsPerDay * 5 / 2), d, 3},
      {d.addDays(2), d, 2},
      {d.addDays(-1), d, 0},
  };
  for (const Days& x : days) EXPECT_EQ(TXDataHora::DiferencaDias(x.later, x.earlier), x.want) << x.later.iso();

  // With the same day of the month, the days are divided by 30.4375 and cut: 366 give 12, in
  // either direction, but 91 give 2.99 and so 2. With other days, months are stepped until the end
  // is reached: from 20 November, three steps pass 5 February. An end before the start then gives
  // 0.
  struct Months {
    DateTime from, to;
    std::int64_t want;
  } months[] = {
      {dt(2024, 1, 15), dt(2025, 1, 15), 12},  // same day: average months of 30.4375 days
      {dt(2025, 1, 15), dt(2024, 1, 15), 12},
      {dt(2024, 1, 15), dt(2024, 4, 15), 2},   // 91 days are not three average months
      {dt(2024, 1, 31), dt(2024, 3, 1), 2},    // other days: months stepped
      {dt(2023, 11, 20), dt(2024, 2, 5), 3},
      {dt(2024, 3, 10), dt(2024, 1, 5), 0},
  };
  for (const Months& m : months) EXPECT_EQ(TXDataHora::DiferencaMeses(m.from, m.to), m.want) << m.from.iso();

  // The text leaves out zero months and uses the singular for 0 and 1. A person born on 29
  // February is still 22 on 28 February 2023, since the birthday has not been reached.
  struct Age {
    DateTime birth, ref;
    int years;
    const char* text;
  } ages[] = {
      {dt(1990, 3, 15), dt(2024, 3, 15), 34, "34 anos"},  // the birthday counts the new year
      {dt(1990, 3, 15), dt(2024, 3, 14), 33, "33 anos 11 meses"},
      {dt(2000, 2, 29), dt(2023, 2, 28), 22, "22 anos 11 meses"},
      {dt(2022, 1, 10), dt(2024, 2, 10), 2, "2 anos 1 mes"},
      {dt(2024, 1, 10), dt(2024, 1, 10), 0, "0 ano"},
      {dt(2023, 1, 10), dt(2024, 1, 10), 1, "1 ano"},
      {dt(2020, 1, 10), dt(2024, 5, 20), 4, "4 anos 4 meses"},
      {dt(2020, 5, 10), dt(2024, 3, 20), 3, "3 anos 10 meses"},
  };
  for (const Age& a : ages) {
    EXPECT_EQ(TXDataHora::IdadeData(a.birth, a.ref), a.years) << a.birth.iso();
    EXPECT_EQ(TXDataHora::IdadeDataAnoMes(a.birth, a.ref), a.text) << a.birth.iso();
  }
}

TEST(TXDataHora, DurationsAndHours) {
  const DateTime start = dt(2024, 3, 10, 8);
  // Hours with two decimals, counted in whole minutes: 1 h 40 min gives 1.67, and 1 min 59 s
  // counts as one minute, 0.02. An end before the start gives a negative value.
  struct Duration {
    DateTime end;
    double want;
  } durations[] = {
      {start.addDays(2), 48.0},
      {start, 0.0},
      {dt(2024, 3, 10, 9, 40), 1.67},
      {dt(2024, 3, 11, 10, 30, 45), 26.5},
      {dt(2024, 3, 10, 8, 1, 59), 0.02},
      {dt(2024, 3, 10, 8, 2), 0.03},
      {dt(2024, 3, 10, 6, 20), -1.67},
  };
  for (const Duration& x : durations)
    EXPECT_DOUBLE_EQ(TXDataHora::get_qtduracao(start, x.end), x.want) << x.end.iso();

  const std::int64_t hour = 3600000;
  // Hours are a running total and do not wrap at 24: 23:50 plus 20 minutes is 24:10:00. Seconds
  // are cut, so one second short of 26 hours is 25:59.
  expectAll({
      CASE(TXDataHora::get_total_hora_minuto(DateTime::fromMs(hour + 5 * 60000)), "1:05"),
      CASE(TXDataHora::get_total_hora_minuto(DateTime::fromMs(36 * hour)), "36:00"),
      CASE(TXDataHora::get_total_hora_minuto(DateTime::fromMs(0)), "0:00"),
      CASE(TXDataHora::get_total_hora_minuto(DateTime::fromMs(26 * hour - 1000)), "25:59"),
      CASE(TXDataHora::AdicionaHora(20, Time::fromCivil(23, 50, 0)), "24:10:00"),
      CASE(TXDataHora::AdicionaHora(0, Time::fromCivil(8, 5, 30)), "08:05:00"),
      CASE(TXDataHora::AdicionaHora(75, Time::fromCivil(0, 0, 0)), "01:15:00"),
      CASE(TXDataHora::AdicionaHora(2880, Time::fromCivil(0, 0, 0)), "48:00:00"),
  });
  // Without a time argument the result is not fixed, so just its shape is checked.
  EXPECT_TRUE(std::regex_match(TXDataHora::AdicionaHora(0), std::regex("[0-9]{2}:[0-9]{2}:00")));

  // The fraction of the hour times 60, cut and not rounded: 0.29 gives 17.4 and so 17. Whole hours
  // are dropped and the sign stays, so -1.5 gives -30.
  struct Minutes {
    double hours;
    int want;
  } minutes[] = {{8.50, 30}, {8.25, 15}, {8.29, 17}, {8.999, 59}, {0.0, 0}, {12.0, 0}, {-1.5, -30}};
  for (const Minutes& m : minutes) EXPECT_EQ(TXDataHora::TransformarHoraEmMinuto(m.hours), m.want) << m.hours;
}

TEST(TXDataHora, NamesAndTexts) {
  // Months outside 1 to 12 and names not found give empty text. CodigoMes takes MARCO with or
  // without the cedilla but no lower case. datafinalmes writes the month first and adds the quotes
  // itself.
  expectAll({
      CASE(TXDataHora::NomeMes(3), "MARÇO"),
      CASE(TXDataHora::NomeMes(1), "JANEIRO"),
      CASE(TXDataHora::NomeMes(13), ""),
      CASE(TXDataHora::NomeMes(0), ""),
      CASE(TXDataHora::NomeMes(3, true), "MAR"),
      CASE(TXDataHora::NomeMes(12, true), "DEZ"),
      CASE(TXDataHora::NomeMes(3, false), "MARÇO"),
      CASE(TXDataHora::NomeMes(-1, true), ""),
      CASE(TXDataHora::CodigoMes("MARCO"), "3"),
      CASE(TXDataHora::CodigoMes("MARÇO"), "3"),
      CASE(TXDataHora::CodigoMes("JANEIRO"), "1"),
      CASE(TXDataHora::CodigoMes("DEZEMBRO"), "12"),
      CASE(TXDataHora::CodigoMes("janeiro"), ""),
      CASE(TXDataHora::CodigoMes(""), ""),
      CASE(TXDataHora::DataExtenso(dt(2024, 3, 15)), "Sexta-feira, 15 de Março de 2024"),
      CASE(TXDataHora::DataExtenso(dt(2024, 3, 5, 10)), "Terçafeira, 5 de Março de 2024"),
      CASE(TXDataHora::DataExtenso(dt(2024, 6, 1)), "Sábado, 1 de Junho de 2024"),
      CASE(TXDataHora::DataExtenso(dt(2024, 3, 17)), "Domingo, 17 de Março de 2024"),
      CASE(TXDataHora::DataExtenso(dt(2024, 3, 11)), "Segunda-feira, 11 de Março de 2024"),
      CASE(TXDataHora::DataExtenso(dt(2024, 12, 25)), "Quarta-feira, 25 de Dezembro de 2024"),
      CASE(TXDataHora::DataExtenso(dt(2024, 2, 1)), "Quinta-feira, 1 de Fevereiro de 2024"),
      CASE(TXDataHora::trocar_dt_eua_para_dt_brasil("12/31/2024"), "31/12/2024"),
      CASE(TXDataHora::trocar_dt_eua_para_dt_brasil(""), ""),
      CASE(TXDataHora::ajustardata("30/12/1899"), ""),
      CASE(TXDataHora::ajustardata("01/01/2024"), "01/01/2024"),
      CASE(TXDataHora::datafinalmes(dt(2024, 2, 10, 9)), "'02/29/2024'"),
  });

  // Day and month may have one digit and outer spaces are ignored, but the year needs four digits
  // and the day must exist: 29 February passes for 2024 and fails for 2023.
  struct Text {
    const char* text;
    bool want;
  } texts[] = {
      {"15/03/2024", true},  {"1/3/2024", true},   {" 15/03/2024 ", true}, {"29/02/2024", true},
      {"31/02/2024", false}, {"29/02/2023", false}, {"15/13/2024", false}, {"15/03/24", false},
      {"15-03-2024", false}, {"abc", false},        {"", false},           {"15/03/2024/1", false},
  };
  for (const Text& t : texts) EXPECT_EQ(TXDataHora::isDate(t.text), t.want) << t.text;

  // The century rule: 1900 and 2100 are not leap years, 2000 is.
  struct Leap {
    int year;
    bool want;
  } leaps[] = {{2024, true}, {2023, false}, {1900, false}, {2000, true}, {2100, false}};
  for (const Leap& l : leaps) EXPECT_EQ(TXDataHora::Ano_Bissexto(l.year), l.want) << l.year;
}

TEST(TXDataHora, PeriodLineAndDateTyping) {
  std::vector<std::string> lines;
  int l = 0;
  const Date di = Date::fromCivil(2024, 3, 1), df = Date::fromCivil(2024, 3, 31);
  TXDataHora::Adicionarlinhadata(di, df, "Emissão", lines, l, 50);
  // A missing end repeats the start date, while a missing start adds no line and leaves the
  // counter alone, so three calls give two lines.
  TXDataHora::Adicionarlinhadata(di, std::nullopt, "Entrega", lines, l, 10);
  TXDataHora::Adicionarlinhadata(std::nullopt, df, "Vencimento", lines, l, 50);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(l, 2);
  // The text has 40 characters, so a width of 50 leaves five spaces on either side; counted in
  // bytes it would be 41, because of the ã. The width of 10 used for the next line is too small,
  // and that text stays uncut.
  EXPECT_EQ(lines[0], "     Periodo: Emissão 01/03/2024 a 31/03/2024     ");
  EXPECT_EQ(lines[1], "Periodo: Entrega 01/03/2024 a 01/03/2024");

  // A key of 0 means the typed character is swallowed. For 12 and then 3, the slash is added and
  // the key passes, giving 12/3; a slash typed after 12/03 is written by the routine and so not
  // passed on. Ten characters are full, letters are refused, and 8, the backspace, passes.
  struct Typing {
    const char* text;
    char32_t key;
    const char* wantText;
    char32_t wantKey;
  } typing[] = {
      {"12", U'3', "12/", U'3'},       {"12/03", U'/', "12/03/", 0}, {"12/03/2024", U'1', "12/03/2024", 0},
      {"1", U'a', "1", 0},             {"", 8, "", 8},               {"12/", U'/', "12/", 0},
      {"1", U'2', "1", U'2'},          {"12/03/20", U'2', "12/03/20", U'2'}, {"", U'ç', "", 0},
  };
  for (const Typing& t : typing) {
    std::string text = t.text;
    char32_t key = t.key;
    TXDataHora::DigitaData(text, key);
    EXPECT_EQ(text, t.wantText) << t.text;
    EXPECT_EQ(key, t.wantKey) << t.text;
  }
}
