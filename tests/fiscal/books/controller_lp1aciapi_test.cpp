// The CIAP arithmetic: one 48th a month cut at the third decimal, the first
// instalment prorated in the month of its document, the coefficient on the
// month's sum, and the E111 adjustment that carries the credit.
#include <gtest/gtest.h>

#include "fiscal/books/controller/lp1aciapi.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::fiscal;
using orvane::core::Currency;
using orvane::core::Date;
using orvane::persistence::TGetSQL;

Currency Rc(double v) { return Currency::fromDouble(v); }

TEST(CiapiParcelas, OneFortyEighthCutAtTheThirdDecimalAndTheFirstProratedByDays) {
  struct Caso {
    double icms;
    std::int32_t parcela;
    Date documento;
    Date fim;
    double esperado;
  };
  const Date junho = Date::fromCivil(2024, 6, 30);
  for (Caso c : {Caso{4800, 2, {}, junho, 100.00}, Caso{100, 1, Date::fromCivil(2024, 6, 21), junho, 0.69},
                 Caso{100, 1, Date::fromCivil(2024, 5, 21), junho, 2.08}, Caso{100, 1, {}, junho, 2.08},
                 Caso{1.00, 3, {}, junho, 0.02}, Caso{1.21, 3, {}, junho, 0.03}}) {
    TLp1aCiapi r;
    r.vlicms = Rc(c.icms);
    r.nuparcela = c.parcela;
    EXPECT_EQ(TControllerLp1aCiapi::calcularvlajuste(r, c.fim, 0.5, c.documento), Rc(c.esperado))
        << c.icms << " " << c.parcela;
  }
}

// A row of a purchase credits one 48th a month and never more than the row's
// balance; the 48th of a row whose first month was prorated credits its 48th
// too, and the balance left is cancelled with the row. A typed row keeps its 48ths.
TEST(CiapiParcelas, ADocumentRowCreditsItsFortyEighthsUpToItsBalance) {
  struct Caso {
    const char* oque;
    double icms;
    std::int32_t parcela;
    double saldoAnterior;
    bool documento;
    double esperado;
  };
  const Date junho = Date::fromCivil(2024, 6, 30);
  for (Caso c : {Caso{"the last credits its 48th, the rest is cancelled", 100, 48, 2.75, true, 2.08},
                 Caso{"the last of an exact row", 4800, 48, 100, true, 100},
                 Caso{"the rounded-up 48ths stop at the balance", 1.21, 41, 0.01, true, 0.01},
                 Caso{"nothing left, nothing credited", 1.21, 45, 0, true, 0},
                 Caso{"an instalment below the balance", 100, 10, 81.25, true, 2.08},
                 Caso{"a typed row keeps its 48th", 100, 48, 2.75, false, 2.08}}) {
    TLp1aCiapi r;
    r.vlicms = Rc(c.icms);
    r.nuparcela = c.parcela;
    r.vlsaldoanterior = Rc(c.saldoAnterior);
    r.cditentrada = c.documento ? 5 : 0;
    EXPECT_EQ(TControllerLp1aCiapi::calcularvlajuste(r, junho, 0.5, {}), Rc(c.esperado)) << c.oque;
  }
}

TEST(CiapiCredito, TheStoredCreditFollowsTheValueAndAZeroDeletesItsAdjustment) {
  orvane::testkit::TestSession s("livro_ciapi_credito");
  TItRegApuracao l;
  l.cdempresa = 1;
  l.cditregapuracao = 77;
  l.cdlp1a = 202401;
  l.cdtpimposto = 1;
  l.vldebito = Rc(500);
  l.Insert();
  // Coefficient 0.75 on instalments summing 200.00.
  const Currency credito = Currency::fromDouble(200.0 * 0.75);
  TModelItRegApuracao::AtualizarCreditoCiapi(l, credito, "SP020001");
  EXPECT_EQ(l.vlcoutros, Rc(150));
  EXPECT_EQ(l.vlimposto, Rc(350));
  const std::string conta = "select count(*) from e111ajuste where nme111ajuste='ATIVO IMOBILIZADO - CIAPI'";
  EXPECT_EQ(TGetSQL::getInt(conta), 1);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from tpe111ajuste where nutpe111ajuste='SP020001' and cdnatureza='C'"), 1);
  TModelItRegApuracao::AtualizarCreditoCiapi(l, Rc(100), "SP020001");
  EXPECT_EQ(l.vlcoutros, Rc(100));
  EXPECT_EQ(TGetSQL::getCurr("select vlajuste from e111ajuste"), Rc(100));
  TModelItRegApuracao::AtualizarCreditoCiapi(l, {}, "SP020001");
  EXPECT_EQ(l.vlcoutros, Rc(0));
  EXPECT_EQ(TGetSQL::getInt(conta), 0);
  EXPECT_EQ(TGetSQL::getCurr("select vlcoutros from itregapuracao where cditregapuracao=77"), Rc(0));
}

}  // namespace
