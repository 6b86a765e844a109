// Occurrences: the match of an existing occurrence, the occurrence master's
// generation and the refusal of past-month dates.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "hr/occurrences/controller/pessoal_rhmaster.h"
#include "hr/occurrences/controller/rhocorrencia.h"
#include "hr/occurrences/orm/rhocorrencia.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "purchasing/approval/controller/regra_aprovacao.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using orvane::hr::TControllerPessoalRHMaster;
using orvane::hr::TRHOcorrencia;

// The stored row and the object agree on employee 7, type 3 and 6 January. The hour alone changes
// between the two calls, so the second answer can come from nothing else. The object is given no
// company, yet it must find the row of company 1.
TEST(Ocorrencias, AnOccurrenceExistsToTheSecond) {
  orvane::testkit::TestSession s{"ocorrencia_existe"};
  db::runScript(s.confire(),
                "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdtprhocorrencia, cdfuncionario, dtemissao, "
                "hremissao) VALUES (1, 1, 3, 7, '2026-01-06', '08:20:00');");
  TRHOcorrencia o;
  o.cdfuncionario = 7;
  o.cdtprhocorrencia = 3;
  o.dtemissao = core::Date::fromCivil(2026, 1, 6);
  o.hremissao = core::Time::fromCivil(8, 20, 0);
  EXPECT_TRUE(o.Existe());
  // One second past the stored 08:20:00. A match by day or by minute would still say true here.
  o.hremissao = core::Time::fromCivil(8, 20, 1);
  EXPECT_FALSE(o.Existe());
}

// Three masters, three outcomes: master 1 covers three days for two employees, so 3 x 2 = 6
// occurrences; master 2 ends on the 2nd but starts on the 3rd; master 3 covers one day that is
// already taken.
TEST(Ocorrencias, AMasterGeneratesEachDayForEachEmployeeOnce) {
  orvane::testkit::TestSession s{"rhmaster"};
  db::runScript(
      s.confire(),
      "INSERT INTO rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino, hremissao, "
      "  dsobservacao) VALUES (1, 1, 1, 4, '2026-02-01', '2026-02-03', '08:00', 'CURSO');"
      "INSERT INTO itrhmaster (cdempresa, cditrhmaster, cdrhmaster, cdfuncionario) VALUES (1, 1, 1, 20);"
      "INSERT INTO itrhmaster (cdempresa, cditrhmaster, cdrhmaster, cdfuncionario) VALUES (1, 2, 1, 21);"
      "INSERT INTO rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino) "
      "  VALUES (1, 2, 1, 4, '2026-02-03', '2026-02-02');"
      "INSERT INTO rhmaster (cdempresa, cdrhmaster, cdstrhmaster, cdtprhocorrencia, dtinicio, dttermino) "
      "  VALUES (1, 3, 1, 4, '2026-02-01', '2026-02-01');"
      "INSERT INTO itrhmaster (cdempresa, cditrhmaster, cdrhmaster, cdfuncionario) VALUES (1, 3, 3, 20);"
      // Employee 20 already has the occurrence of the 1st of master 3.
      "INSERT INTO rhocorrencia (cdempresa, cdrhocorrencia, cdtprhocorrencia, cdfuncionario, dtemissao, hremissao) "
      "  VALUES (1, 900, 4, 20, '2026-02-01', '00:00');");
  ASSERT_TRUE(TControllerPessoalRHMaster::GerarRhOcorrencia(1));
  orvane::hr::TrhocorrenciaList l;
  l.LerMaster(1);
  ASSERT_EQ(l.Count(), 6);
  // Day and employee in the order LerMaster must return them: by day first, then by employee
  // within the day.
  const int esperado[][2] = {{1, 20}, {1, 21}, {2, 20}, {2, 21}, {3, 20}, {3, 21}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(l[i].dtemissao, core::Date::fromCivil(2026, 2, esperado[i][0])) << i;
    EXPECT_EQ(l[i].cdfuncionario, esperado[i][1]) << i;
    EXPECT_EQ(l[i].hremissao, core::Time::fromCivil(8, 0, 0));
    EXPECT_EQ(l[i].dsobservacao, "CURSO");
    // Codes must rise along that same order. The first row has no predecessor to compare with.
    if (i > 0) {
      EXPECT_GT(l[i].cdrhocorrencia, l[i - 1].cdrhocorrencia);
    }
  }
  // False also answers a master that does not exist, as with 99 below, so a caller cannot tell the
  // two cases apart by the result.
  EXPECT_FALSE(TControllerPessoalRHMaster::GerarRhOcorrencia(1)) << "generated already";
  l.LerMaster(1);
  EXPECT_EQ(l.Count(), 6);
  EXPECT_FALSE(TControllerPessoalRHMaster::GerarRhOcorrencia(99));
  EXPECT_THROW(TControllerPessoalRHMaster::GerarRhOcorrencia(2), core::ValidationError) << "ends before it starts";
  // True although nothing is added. Master 3 has no hour and the stored occurrence has 00:00, so
  // the two must count as the same moment for the list to stay empty.
  ASSERT_TRUE(TControllerPessoalRHMaster::GerarRhOcorrencia(3));
  l.LerMaster(3);
  EXPECT_EQ(l.Count(), 0) << "the existing occurrence is not repeated";
}

TEST(Ocorrencias, APastMonthDateNeedsTheApprovalOfProcess10) {
  orvane::testkit::TestSession s{"ocorrencia_data"};
  // With the clock held at 15 March 2026, 1 March is the earliest date accepted and 28 February
  // the latest one refused.
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 15, 10, 0, 0);
  orvane::purchasing::instalarRegraAprovacao();
  using orvane::hr::TControllerRHOcorrencia;
  EXPECT_NO_THROW(TControllerRHOcorrencia::ValidarEmissao(core::Date::fromCivil(2026, 3, 1)));
  try {
    TControllerRHOcorrencia::ValidarEmissao(core::Date::fromCivil(2026, 2, 28));
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Data não pode ser menor do que mês atual.");
  }
  // Between the refusal and the acceptance of 28 February nothing changes but these rows: an
  // approval type for process 10 and user 1 as its approver.
  db::runScript(s.confire(),
                "INSERT INTO tpaprovacao (cdempresa, cdtpaprovacao, nmtpaprovacao, cdtpprocessointerno) "
                "VALUES (1, 1, 'OCORRENCIA', 10);"
                "INSERT INTO tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) VALUES (1, 1, 1);");
  EXPECT_NO_THROW(TControllerRHOcorrencia::ValidarEmissao(core::Date::fromCivil(2026, 2, 28)));
}

}  // namespace
