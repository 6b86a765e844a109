// A time-clock day calculated against its shift: the totals of the Part's
// cases on a Tuesday with the shift 08:00-12:00 / 13:00-18:00, weekends and
// holidays, night hours, the overnight shift and the refusals.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "hr/timeclock/orm/pontotrabalho.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
using orvane::hr::TPontoTrabalho;

// Takes "HH:MM" or "HH:MM:SS". When the seconds are absent sscanf stops after two numbers and s
// keeps its 0, so "08:20" and "08:20:00" give the same time.
core::Time H(const char* t) {
  int h = 0, m = 0, s = 0;
  std::sscanf(t, "%d:%d:%d", &h, &m, &s);
  return core::Time::fromCivil(h, m, s);
}
// Hours are printed without a leading zero and the milliseconds are cut off, so nine hours read
// "9:00:00". The expected texts below must follow that form.
std::string txt(core::Time t) {
  const std::int64_t s = t.msOfDay() / 1000;
  char b[16];
  std::snprintf(b, sizeof b, "%d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  return b;
}

// The session is opened once and shared by the whole suite, so a row that one test inserts is
// still there for the next. A test that adds rows has to delete them before it ends.
class PontoTrabalho : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_ = new orvane::testkit::TestSession("pontotrabalho");
    // Weekday codes start at 1 for Sunday: shift 1 has times for 2 to 6, Monday to Friday, and
    // shift 3 only for 3, Tuesday. Shift 2 gets no times at all, which the refusal test relies on.
    // Kind 1 allows the missing time, and kind 2 and the occurrence kind justify it.
    orvane::platform::db::runScript(
        s_->confire(),
        "INSERT INTO turno (cdempresa, cdturno, nmturno) VALUES (1, 1, 'COMERCIAL');"
        "INSERT INTO turno (cdempresa, cdturno, nmturno) VALUES (1, 2, 'VAZIO');"
        "INSERT INTO turno (cdempresa, cdturno, nmturno) VALUES (1, 3, 'NOITE');"
        "INSERT INTO itturno (cdempresa, cditturno, cdturno, cddia, hrinicio1, hrtermino1, hrinicio2, hrtermino2) "
        "  SELECT 1, d.cddia, 1, d.cddia, '08:00', '12:00', '13:00', '18:00' FROM dia d WHERE d.cddia BETWEEN 2 AND 6;"
        "INSERT INTO itturno (cdempresa, cditturno, cdturno, cddia, hrinicio1, hrtermino1, hrinicio2, hrtermino2) "
        "  VALUES (1, 10, 3, 3, '18:00', '00:00', '01:00', '03:00');"
        "INSERT INTO tpabono (cdempresa, cdtpabono, nmtpabono, bocalculardebito, bocalcularabono) "
        "  VALUES (1, 1, 'ATESTADO', 'N', 'S');"
        "INSERT INTO tpabono (cdempresa, cdtpabono, nmtpabono, bocalcularjustificada) VALUES (1, 2, 'JUSTIFICA', 'S');"
        "INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia, bocalcularjustificada) "
        "  VALUES (1, 1, 'ATRASO JUSTIFICADO', 'S');");
  }
  static void TearDownTestSuite() {
    delete s_;
    s_ = nullptr;
  }
  // Builds a record in memory for employee 7, not a holiday, with the punches filled in order.
  // Punches left out keep the record's default value. The list may hold at most four entries,
  // because the loop follows its size and h has four slots.
  static TPontoTrabalho dia(core::Date d, std::vector<const char*> p, int cdturno = 1) {
    TPontoTrabalho r;
    r.cdempresa = 1;
    r.cdfuncionario = 7;
    r.dtemissao = d;
    r.cdturno = cdturno;
    r.boferiado = "N";
    core::Time* h[] = {&r.hrponto1, &r.hrponto2, &r.hrponto3, &r.hrponto4};
    for (std::size_t i = 0; i < p.size(); ++i) *h[i] = H(p[i]);
    return r;
  }
  static inline orvane::testkit::TestSession* s_ = nullptr;
  const core::Date terca = core::Date::fromCivil(2026, 1, 6);
};

TEST_F(PontoTrabalho, TheTuesdayCasesOfTheShift) {
  // The fields a1 and a2 are the allowance kinds set for punches 1 and 2, with 0 for none. The
  // totals are compared as text in the form txt gives. With kind 1 at both punches of an empty
  // day, the 4 hours of 08:00-12:00 are allowed and the 5 hours of 13:00-18:00 stay owed.
  struct Caso {
    const char* nome;
    std::vector<const char*> p;
    int a1, a2;
    const char *trab, *atraso, *debito, *extra50, *credito, *abonada, *justificada;
  } casos[] = {
      {"three minutes early counts from 08:00", {"07:57", "12:00", "13:00", "18:00"}, 0, 0,
       "9:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00"},
      {"four minutes late is tolerated lateness", {"08:04", "12:00", "13:00", "18:00"}, 0, 0,
       "8:56:00", "0:04:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00"},
      {"twenty minutes late is owed whole", {"08:20", "12:00", "13:00", "18:00"}, 0, 0,
       "8:40:00", "0:00:00", "0:20:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00"},
      {"leaving ten minutes early at punch 2", {"08:00", "11:50", "13:00", "18:00"}, 0, 0,
       "8:50:00", "0:00:00", "0:10:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00"},
      {"half an hour each side is overtime", {"07:30", "12:00", "13:00", "18:30"}, 0, 0,
       "9:00:00", "0:00:00", "0:00:00", "1:00:00", "1:00:00", "0:00:00", "0:00:00"},
      {"no punches at all", {}, 0, 0,
       "0:00:00", "0:00:00", "9:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00"},
      {"a first period of an allowing kind", {}, 1, 1,
       "0:00:00", "0:00:00", "5:00:00", "0:00:00", "0:00:00", "4:00:00", "0:00:00"},
      {"late with a justifying kind", {"08:20", "12:00", "13:00", "18:00"}, 2, 0,
       "8:40:00", "0:00:00", "0:40:00", "0:00:00", "0:00:00", "0:00:00", "0:20:00"},
  };
  // Each case gets a new record, so no total can carry over from the case before.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TPontoTrabalho r = dia(terca, c.p);
    r.cdtpabono1 = c.a1;
    r.cdtpabono2 = c.a2;
    r.CalcularHoras();
    EXPECT_EQ(txt(r.hrtrabalhada), c.trab);
    EXPECT_EQ(txt(r.hratraso), c.atraso);
    EXPECT_EQ(txt(r.hrdebito), c.debito);
    EXPECT_EQ(txt(r.hrextra50), c.extra50);
    EXPECT_EQ(txt(r.hrcredito), c.credito);
    EXPECT_EQ(txt(r.hrabonada), c.abonada);
    EXPECT_EQ(txt(r.hrjustificada), c.justificada);
    // Checked for the whole table, since an ordinary Tuesday must not produce overtime at 100.
    EXPECT_EQ(txt(r.hrextra100), "0:00:00");
  }
}

// The occurrence has the same employee, day and time as punch 1. With kind 2 alone the table above
// expects 0:20:00 justified, and here the occurrence brings it to 0:40:00.
TEST_F(PontoTrabalho, AJustifyingOccurrenceAtThePunchJustifiesTheLateness) {
  orvane::platform::db::runScript(
      s_->confire(),
      "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdtprhocorrencia, cdfuncionario, dtemissao, hremissao) "
      "VALUES (1, 1, 1, 7, '2026-01-06', '08:20:00');");
  TPontoTrabalho r = dia(terca, {"08:20", "12:00", "13:00", "18:00"});
  r.cdtpabono1 = 2;
  r.CalcularHoras();
  EXPECT_EQ(txt(r.hrdebito), "0:40:00");
  EXPECT_EQ(txt(r.hrjustificada), "0:40:00");
  // This record has no allowance kind, so only the occurrence could justify anything. One second
  // of difference from 08:20:00 is enough to leave it out.
  TPontoTrabalho outro = dia(terca, {"08:20", "12:00", "13:00", "18:00"});
  outro.hrponto1 = H("08:20:01");
  outro.CalcularHoras();
  EXPECT_EQ(txt(outro.hrjustificada), "0:00:00") << "the occurrence matches to the second";
  // The session outlives this test, and the occurrence would otherwise match later records of
  // employee 7 punched at 08:20 on this Tuesday.
  orvane::platform::db::runScript(s_->confire(), "DELETE FROM rhocorrencia;");
}

TEST_F(PontoTrabalho, WeekendsAndHolidaysAreOvertime) {
  // Shift 1 has no times for a Saturday, yet the day is not refused: all 9 hours become overtime
  // at 50 and credit, and nothing is owed or late.
  TPontoTrabalho sabado = dia(core::Date::fromCivil(2026, 1, 3), {"08:00", "12:00", "13:00", "18:00"});
  sabado.CalcularHoras();
  EXPECT_EQ(txt(sabado.hrtrabalhada), "9:00:00");
  EXPECT_EQ(txt(sabado.hrextra50), "9:00:00");
  EXPECT_EQ(txt(sabado.hrcredito), "9:00:00");
  EXPECT_EQ(txt(sabado.hrdebito), "0:00:00");
  EXPECT_EQ(txt(sabado.hratraso), "0:00:00");
  TPontoTrabalho domingo = dia(core::Date::fromCivil(2026, 1, 4), {"09:00", "12:00"});
  domingo.CalcularHoras();
  EXPECT_EQ(txt(domingo.hrextra100), "3:00:00");
  EXPECT_EQ(txt(domingo.hrcredito), "3:00:00");
  TPontoTrabalho feriado = dia(terca, {"08:00", "12:00", "13:00", "18:00"});
  // The same Tuesday punches would be a plain working day. The holiday flag alone moves the 9
  // hours to overtime at 100, although the shift has times for that weekday.
  feriado.boferiado = "S";
  feriado.CalcularHoras();
  EXPECT_EQ(txt(feriado.hrextra100), "9:00:00");
  EXPECT_EQ(txt(feriado.hrtrabalhada), "9:00:00");
  EXPECT_EQ(txt(feriado.hrextra50), "0:00:00");
  EXPECT_EQ(txt(feriado.hrdebito), "0:00:00");
}

TEST_F(PontoTrabalho, NightHoursBelongToTheirOwnDay) {
  TPontoTrabalho r = dia(terca, {"04:00", "12:00", "13:00", "23:30"});
  r.CalcularHoras();
  EXPECT_EQ(txt(r.hrnoturno), "5:30:00");
  TPontoTrabalho seguinte = dia(core::Date::fromCivil(2026, 1, 7), {"04:30", "12:00", "13:00", "18:00"});
  // The record is reused on purpose, with only the date and punches 1 and 4 changed, since 12:00
  // and 13:00 are the same on both days. A total that kept adding up would exceed the earlier
  // 5:30:00 instead of giving 4:30:00.
  r.dtemissao = seguinte.dtemissao;
  r.hrponto1 = seguinte.hrponto1;
  r.hrponto4 = seguinte.hrponto4;
  r.CalcularHoras();
  EXPECT_EQ(txt(r.hrnoturno), "4:30:00") << "the same record, the next day's own night hours";
}

TEST_F(PontoTrabalho, AnOvernightPeriodAddsADayAndRepeatsTheSameTotals) {
  TPontoTrabalho r = dia(terca, {"18:00", "00:10", "01:00", "03:00"}, 3);
  r.CalcularHoras();
  // From 18:00 to 00:10 is 6:10 and from 01:00 to 03:00 is 2:00, so 8:10 in all. Without the added
  // day the first period would come out negative.
  EXPECT_EQ(txt(r.hrtrabalhada), "8:10:00");
  const std::string antes = txt(r.hrtrabalhada) + txt(r.hrdebito) + txt(r.hrextra50) + txt(r.hrnoturno);
  // A second calculation must start from the same punches. If the added day stayed in the record,
  // or the totals were summed onto the old ones, the joined text would differ.
  r.CalcularHoras();
  EXPECT_EQ(txt(r.hrtrabalhada) + txt(r.hrdebito) + txt(r.hrextra50) + txt(r.hrnoturno), antes);
}

TEST_F(PontoTrabalho, AShiftWithoutTimesIsRefusedAndTheTotalsStay) {
  TPontoTrabalho r = dia(terca, {"08:00", "12:00"}, 2);
  // A value that the calculation would not give, so the check after the refusal shows that the
  // totals were not touched.
  r.hrtrabalhada = H("01:00");
  try {
    r.CalcularHoras();
    // FAIL records the failure and returns from the test, so the catch below does not swallow it.
    FAIL() << "no refusal";
  } catch (const core::ValidationError& e) {
    // The message is compared letter by letter, spelling included, and carries both the code and
    // the name of the shift.
    EXPECT_STREQ(e.what(), "Não está difinido o horário para o turno 2 - VAZIO.");
  }
  EXPECT_EQ(txt(r.hrtrabalhada), "1:00:00");
  TPontoTrabalho sem = dia(core::Date::fromCivil(2026, 1, 6), {"08:00", "12:00"}, 3);
  // Shift 3 does have times, so this refusal depends on the weekday and not on an empty shift.
  sem.dtemissao = core::Date::fromCivil(2026, 1, 8);  // a Thursday: the night shift has Tuesday only
  EXPECT_THROW(sem.CalcularHoras(), core::ValidationError);
}

}  // namespace
