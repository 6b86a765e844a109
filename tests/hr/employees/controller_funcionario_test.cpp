// The employee rules other modules ask for: the restriction of a period and
// the agreement discount that depends on it.
#include <gtest/gtest.h>

#include "hr/employees/controller/funcionario.h"
#include "masterdata/company/orm/funcionario.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
using orvane::hr::TControllerFuncionario;

// Day comes before month here, the reverse of fromCivil, and the year is fixed at 2026, so D(10)
// is 10 January 2026. These dates have to stay in step with the literal dates in the scripts
// below.
core::Date D(int d, int m = 1) { return core::Date::fromCivil(2026, m, d); }

// Builds the employee in memory only; the scripts below insert no employee row. The code passed is
// what ties it to the seeded punches, vacations and occurrences. Leaving out the dismissal passes
// a default Date, which the cases below rely on to mean still employed.
orvane::masterdata::TFuncionario funcionario(int codigo, core::Date admissao, core::Date demissao = {}) {
  orvane::masterdata::TFuncionario f;
  // Must match the cdempresa of the seeded rows.
  f.cdempresa = 1;
  f.cdfuncionario = codigo;
  f.dtadmissao = admissao;
  f.dtdemissao = demissao;
  // Status 1 raises no restriction by itself, so a case differs only by its dates and seeded rows;
  // the last check of the first test overrides it with 4.
  f.cdstfuncionario = 1;
  return f;
}

// Each employee meets at most one restriction, so an expected text traces back to a single rule.
// Code 1 has no seeded rows, and its cases turn on dates and status alone.
TEST(ControllerFuncionario, TheFirstRestrictionOfThePeriod) {
  orvane::testkit::TestSession s{"restricao"};
  // Sets the thresholds, then rows on either side of them. The negative-hour limit is 2:00:
  // employee 13 nets 3:00 - 1:00 = 2:00 and passes, while employee 14 has 2:01 and is restricted.
  orvane::platform::db::runScript(
      s.confire(),
      "UPDATE empresa SET qthoranegativa='1899-12-30 02:00:00' WHERE cdempresa=1;"
      "INSERT INTO tpabono (cdempresa, cdtpabono, nmtpabono, boncestabasica, qtncestabasica, idgrupoabono) "
      "  VALUES (1, 1, 'FALTA', 'S', 3, 'AUSENCIA');"
      "INSERT INTO tpabono (cdempresa, cdtpabono, nmtpabono, boncestabasica, qtncestabasica, idgrupoabono) "
      "  VALUES (1, 2, 'ATESTADO', 'S', 2, 'MEDICO');"
      "INSERT INTO tpabono (cdempresa, cdtpabono, nmtpabono, boncestabasica, qtncestabasica, idgrupoabono) "
      "  VALUES (1, 3, 'CONSULTA', 'S', 2, 'MEDICO');"
      // Employee 10: kind 1 on punches 1 and 2 of one day and punch 1 of two more days.
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdtpabono1, cdtpabono2) VALUES (1, 10, '2026-01-05', 1, 1);"
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdtpabono1) VALUES (1, 10, '2026-01-06', 1);"
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdtpabono1) VALUES (1, 10, '2026-01-07', 1);"
      // Employee 11: kind 1 on three punches of one day only.
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdtpabono1, cdtpabono2, cdtpabono3) "
      "  VALUES (1, 11, '2026-01-05', 1, 1, 1);"
      // Employee 12: two kinds of one group, each on one day.
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdtpabono1) VALUES (1, 12, '2026-01-05', 2);"
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, cdtpabono1) VALUES (1, 12, '2026-01-06', 3);"
      // Employee 13: net debit of exactly two hours; employee 14: one minute more.
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, hrdebito, hrjustificada) VALUES (1, 13, '2026-01-05', '03:00', '01:00');"
      "INSERT INTO pontotrabalho (cdempresa, cdfuncionario, dtemissao, hrdebito) VALUES (1, 14, '2026-01-05', '02:01');"
      // Employee 15: a vacation from the day before the period; employee 16: one starting in it.
      "INSERT INTO funcionarioferias (cdempresa, cdfuncionarioferias, cdfuncionario, dtinicial, dtfinal) VALUES (1, 1, 15, '2025-12-31', '2026-01-20');"
      "INSERT INTO funcionarioferias (cdempresa, cdfuncionarioferias, cdfuncionario, dtinicial, dtfinal) VALUES (1, 2, 16, '2026-01-12', '2026-01-31');"
      // Employee 17: two occurrences of a food-basket kind counted from two; employee 18: one.
      "INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia, boncestabasica, qtncestabasica) "
      "  VALUES (1, 1, 'ADVERTENCIA', 'S', 2);"
      "INSERT INTO tprhocorrencia (cdempresa, cdtprhocorrencia, nmtprhocorrencia, boncestabasica, qtncestabasica) "
      "  VALUES (1, 2, 'ELOGIO', 'N', 1);"
      "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdfuncionario, cdtprhocorrencia, dtemissao) VALUES (1, 1, 17, 1, '2026-01-05');"
      "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdfuncionario, cdtprhocorrencia, dtemissao) VALUES (1, 2, 17, 1, '2026-01-06');"
      "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdfuncionario, cdtprhocorrencia, dtemissao) VALUES (1, 3, 18, 1, '2026-01-05');"
      "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdfuncionario, cdtprhocorrencia, dtemissao) VALUES (1, 4, 18, 2, '2026-01-06');"
      "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdfuncionario, cdtprhocorrencia, dtemissao) VALUES (1, 5, 18, 1, '2025-12-31');");
  // Absences count by day, not by punch: employee 10 has four punches on three days and reaches
  // FALTA's 3, while employee 11 has three punches on one day and counts 1. Kinds 2 and 3 have one
  // day each, below their own count of 2, but together they reach it under the group, hence MEDICO
  // (2). For employee 18 only one occurrence counts: the others are of a kind marked 'N' or dated
  // before the period.
  struct Caso {
    const char* nome;
    orvane::masterdata::TFuncionario f;
    // The whole message is compared, dates and counts included; an empty text means no
    // restriction.
    const char* esperado;
  } casos[] = {
      {"admitted on the 10th", funcionario(1, D(10)), "Novato - admissão 10/01/2026"},
      {"dismissed on the last day", funcionario(1, D(1, 1), D(31)), ""},
      {"dismissed the day before", funcionario(1, D(1, 1), D(30)), "Demitido - Data 30/01/2026"},
      {"vacation from the day before", funcionario(15, D(1)), ""},
      {"vacation starting inside", funcionario(16, D(1)), "Férias - Período 12/01/2026 até 31/01/2026"},
      {"three days of a food-basket kind", funcionario(10, D(1)), "FALTA (3)"},
      {"three punches of one day", funcionario(11, D(1)), ""},
      {"a group reaching its count", funcionario(12, D(1)), "MEDICO (2)"},
      {"two food-basket occurrences", funcionario(17, D(1)), "ADVERTENCIA"},
      {"one inside the period and others not counted", funcionario(18, D(1)), ""},
      {"net debit equal to the limit", funcionario(13, D(1)), ""},
      {"net debit above the limit", funcionario(14, D(1)), "Hora negativa 2:01"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(TControllerFuncionario::ObterRestricao(c.f, D(1), D(31)), c.esperado);
  }
  // Admitted on the first day with no seeded rows, this employee would be unrestricted under
  // status 1, so the message can only come from the status.
  auto afastado = funcionario(1, D(1));
  afastado.cdstfuncionario = 4;
  EXPECT_EQ(TControllerFuncionario::ObterRestricao(afastado, D(1), D(31)), "Funcionário está afastado.");
}

// The row of company 2 repeats the same employee and agreement codes with a base of 999, so a
// lookup that ignored the company could pick up the wrong base.
TEST(ControllerFuncionario, TheAgreementDiscountDependsOnTheRestriction) {
  orvane::testkit::TestSession s{"convenio"};
  orvane::platform::db::runScript(
      s.confire(),
      "INSERT INTO funcionariotpconvenio (cdempresa, cdfuncionariotpconvenio, cdfuncionario, cdtpconvenio, vlbase, vlfixo) "
      "  VALUES (1, 1, 1, 7, 150, 25);"
      "INSERT INTO funcionariotpconvenio (cdempresa, cdfuncionariotpconvenio, cdfuncionario, cdtpconvenio, vlbase) "
      "  VALUES (2, 1, 1, 7, 999);");
  // Admission on the 10th makes the employee restricted in this period. The 60 expected is 40% of
  // the base of 150.
  EXPECT_EQ(TControllerFuncionario::ObterVldescontoConvenio(funcionario(1, D(10)), 7, D(1), D(31)),
            core::Currency::parse("60"));
  // Admitted on the first day, the employee has no restriction, and the amount becomes 90, or 60%
  // of the same base.
  EXPECT_EQ(TControllerFuncionario::ObterVldescontoConvenio(funcionario(1, D(1)), 7, D(1), D(31)),
            core::Currency::parse("90"));
  EXPECT_EQ(TControllerFuncionario::ObterVlfixoTpconvenio(1, 1, 7), core::Currency::parse("25"));
  // No row exists for agreement 8: the lookup gives a default Currency instead of failing.
  EXPECT_EQ(TControllerFuncionario::ObterVlbaseTpconvenio(1, 1, 8), core::Currency());
}

}  // namespace
