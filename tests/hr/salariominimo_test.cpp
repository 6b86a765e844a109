// The company's minimum wages: a percentage of the latest one, read once per
// list from the session's company.
#include <gtest/gtest.h>

#include "masterdata/reference/orm/salariominimo.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
using orvane::hr::TsalariominimoList;

TEST(SalarioMinimo, APercentageOfTheLatestMinimumWageOfTheCompany) {
  orvane::testkit::TestSession s{"salariominimo"};
  TsalariominimoList vazia(true);
  EXPECT_EQ(vazia.PorcentagemSalarioMinimo(50), core::Currency{}) << "no minimum wage known";
  orvane::platform::db::runScript(
      s.confire(),
      "INSERT INTO salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) VALUES (1, 1, '2024-05-01', 1412);"
      "INSERT INTO salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) VALUES (1, 2, '2024-01-01', 1320);"
      "INSERT INTO salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) VALUES (2, 3, '2025-01-01', 9999);");
  TsalariominimoList l(true);
  EXPECT_EQ(l.PorcentagemSalarioMinimo(0), core::Currency{});
  EXPECT_EQ(l.PorcentagemSalarioMinimo(50), core::Currency::parse("706")) << "the latest start date, this company";
  EXPECT_EQ(l.PorcentagemSalarioMinimo(12.5), core::Currency::parse("176.5"));
  EXPECT_EQ(l.Count(), 2);
  // Read once: a later minimum wage is seen by a new list only.
  orvane::platform::db::runScript(s.confire(),
                                  "INSERT INTO salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) "
                                  "VALUES (1, 4, '2026-01-01', 1518);");
  EXPECT_EQ(l.PorcentagemSalarioMinimo(100), core::Currency::parse("1412"));
  EXPECT_EQ(TsalariominimoList(true).PorcentagemSalarioMinimo(100), core::Currency::parse("1518"));
  EXPECT_EQ(TsalariominimoList(false).PorcentagemSalarioMinimo(100), core::Currency{}) << "a list of its own rows only";
  // A later row stored without a value gives way to the row read after it.
  orvane::platform::db::runScript(s.confire(),
                                  "INSERT INTO salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) "
                                  "VALUES (1, 5, '2027-01-01', 0);");
  TsalariominimoList semValor(false);
  semValor.LerSql("select * from salariominimo where cdempresa=1 order by dtemissao desc", {});
  EXPECT_EQ(semValor.PorcentagemSalarioMinimo(100), core::Currency::parse("1518"));
}

}  // namespace
