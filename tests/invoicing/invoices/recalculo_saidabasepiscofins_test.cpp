// The recalculation of the PIS/COFINS base of a period's invoices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/recalculo/saidabasepiscofins.h"
#include "persistence/rotina/retornasql.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Currency;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

class RecalculoPisCofinsTest : public NotaFixture {};

TEST_F(RecalculoPisCofinsTest, PisCofinsBaseRecalculationTouchesInvoicesWithIcmsOnly) {
  produto(9331, "CHAPA");
  l->empresa.bobasesemicms = "S";
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, bopis, bocofins) values (1, 9331, 'VENDA', 'S', 'S')");
  auto gravar = [&](std::int32_t cdsaida, const char* vlicms, std::string info) {
    TSaida n;
    notaDb(n, cdsaida);
    n.vlicms = C(vlicms);
    n.cdtpsaida = 9331;
    TITSaida& it = itemDb(n, cdsaida * 10, 9331);
    it.vlicms = C(vlicms);
    it.nustpis = it.nustcofins = "01";
    it.alpis = 1.65;
    it.alcofins = 7.6;
    it.vlbasepis = it.vlbasecofins = C("100");
    it.dsinfadicional = std::move(info);
    n.InsertTudo(false);
  };
  gravar(9331, "18", "a");
  gravar(9332, "0", "x");
  gravar(9333, "18", "");
  gravar(9334, "18", "");
  // A text with NULs, which the record layer would not write (it drops them):
  // as another program or an old version left it.
  const std::string doisNul("a\0b\0c", 5);
  exec("update itsaida set dsinfadicional = :t where cdempresa = 1 and cditsaida = 93330", {{"t", doisNul}});
  exec("update itsaida set dsinfadicional = :t where cdempresa = 1 and cditsaida = 93340", {{"t", std::string("sem nul")}});
  ASSERT_EQ(orvane::persistence::TGetSQL::getStr("select dsinfadicional from itsaida where cdempresa = 1 and cditsaida = 93330"),
            doisNul);
  EXPECT_TRUE(TRecalculosaidabasepiscofins::Calcular(orvane::core::Date::fromCivil(2026, 3, 31), orvane::core::Date::fromCivil(2026, 3, 1)));
  l->empresa.bobasesemicms = "";

  TSaida com;
  ASSERT_TRUE(com.Select(1, 9331));
  EXPECT_EQ(com.vlbasepis, C("82"));
  EXPECT_EQ(com.vlpis, C("1.35"));
  EXPECT_EQ(com.vlbasecofins, C("82"));
  EXPECT_EQ(com.vlcofins, C("6.23"));
  TITSaida it;
  ASSERT_TRUE(it.Select(1, 93310));
  EXPECT_EQ(it.vlbasepis, C("82"));

  // Only the first NUL goes; a text without one stays exactly as it was.
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select dsinfadicional from itsaida where cdempresa = 1 and cditsaida = 93330"),
            std::string("ab\0c", 4));
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select dsinfadicional from itsaida where cdempresa = 1 and cditsaida = 93340"),
            "sem nul");

  TSaida sem;
  ASSERT_TRUE(sem.Select(1, 9332));
  EXPECT_EQ(sem.vlbasepis, Currency());
  TITSaida itsem;
  ASSERT_TRUE(itsem.Select(1, 93320));
  EXPECT_EQ(itsem.vlbasepis, C("100"));
}

// The IBS/CBS base takes PIS and COFINS out: when they change, the base and
// the amounts on it follow, on the items and on the invoice.
TEST_F(RecalculoPisCofinsTest, TheIbsCbsBaseAndAmountsFollowTheNewPisAndCofins) {
  produto(9341, "BOBINA");
  l->empresa.bobasesemicms = "S";
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, bopis, bocofins) values (1, 9341, 'VENDA', 'S', 'S')");
  TSaida n;
  notaDb(n, 9341);
  n.cdtpsaida = 9341;
  n.vlicms = C("18");
  TITSaida& it = itemDb(n, 93410, 9341);
  it.vlicms = C("18");
  it.nustpis = it.nustcofins = "01";
  it.alpis = 1.65;
  it.alcofins = 7.6;
  it.nucstibscbs = "000";
  it.pcbs = 0.9;
  it.pibsuf = 0.1;
  it.pibsmun = 0;
  // As issued, on PIS and COFINS of a base of 100.
  it.vlbasepis = it.vlbasecofins = C("100");
  it.vlpis = C("1.65");
  it.vlcofins = C("7.6");
  it.calcularIBSCBS();
  ASSERT_EQ(it.vbcibscbs, C("72.75"));
  n.vbcibscbs = it.vbcibscbs;
  n.vcbs = it.vcbs;
  n.vibsuf = it.vibsuf;
  n.InsertTudo(false);

  EXPECT_TRUE(TRecalculosaidabasepiscofins::Calcular(orvane::core::Date::fromCivil(2026, 3, 31),
                                                      orvane::core::Date::fromCivil(2026, 3, 1)));
  l->empresa.bobasesemicms = "";
  // 100 - 18 ICMS - 1.35 PIS - 6.23 COFINS; CBS 0.9 % and IBS 0.1 % of it.
  TITSaida depois;
  ASSERT_TRUE(depois.Select(1, 93410));
  EXPECT_EQ(depois.vlpis, C("1.35"));
  EXPECT_EQ(depois.vlcofins, C("6.23"));
  EXPECT_EQ(depois.vbcibscbs, C("74.42"));
  EXPECT_EQ(depois.vcbs, C("0.67"));
  EXPECT_EQ(depois.vibsuf, C("0.07"));
  TSaida nota;
  ASSERT_TRUE(nota.Select(1, 9341));
  EXPECT_EQ(nota.vbcibscbs, C("74.42"));
  EXPECT_EQ(nota.vcbs, C("0.67"));
  EXPECT_EQ(nota.vibsuf, C("0.07"));
  EXPECT_EQ(nota.vibsmun, Currency());
}

}  // namespace
