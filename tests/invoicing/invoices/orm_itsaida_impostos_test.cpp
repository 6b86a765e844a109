// The roundings of the invoice computations and the tax computations of one
// item: IPI, ICMS with reduction and regime, ST (own base, regime 2 and the
// final consumer's inside-out base), PIS and COFINS with their situations and
// bases, IBS/CBS, the poverty fund and the interstate difference.
#include <gtest/gtest.h>

#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;
using orvane::core::Currency;

TEST(Arredondamento, HAndBActOnTheFourDecimalValue) {
  struct Caso {
    const char* valor;
    const char* h;
    const char* b;
  };
  for (const Caso& c : {Caso{"0.125", "0.13", "0.12"}, Caso{"0.1249", "0.12", "0.12"}, Caso{"0.375", "0.38", "0.38"},
                        Caso{"2.675", "2.68", "2.68"}, Caso{"10.125", "10.13", "10.12"},
                        Caso{"-1.236", "-1.24", "-1.24"}, Caso{"-0.125", "-0.13", "-0.12"}, Caso{"7", "7", "7"}}) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(arredondarH(C(c.valor)), C(c.h));
    EXPECT_EQ(arredondarB(C(c.valor)), C(c.b));
    EXPECT_EQ(arredondar(C(c.valor), "S"), C(c.h));
    EXPECT_EQ(arredondar(C(c.valor), "N"), C(c.b));
  }
  // The double 201 × 0.005 lies below 1.005; stored at four decimals it is 1.0050.
  EXPECT_EQ(moeda(201 * 0.005), C("1.005"));
  EXPECT_EQ(arredondarH(201 * 0.005), C("1.01"));
  EXPECT_EQ(moeda(0.1 + 0.2), C("0.3"));
}

class ImpostosTest : public NotaFixture {
 protected:
  // A taxed item of 1000.00 (10 × 100).
  static void item(TITSaida& it) {
    it.qtitem = 10;
    it.vlunitario = 100;
    it.vltotal = C("1000");
    it.nusticms = "00";
    it.cdcfop = 5102;
  }
};

TEST_F(ImpostosTest, IcmsRoundsByTheTypesRuleAndReducesItsBase) {
  TITSaida it;
  item(it);
  it.vltotal = C("1012.50");
  it.alicms = 1;
  it.CalcularICMS("S", "N", 1, "S");
  EXPECT_EQ(it.vlicms, C("10.13"));
  it.CalcularICMS("S", "N", 1, "N");
  EXPECT_EQ(it.vlicms, C("10.12"));

  TITSaida r;
  item(r);
  r.alicms = 18;
  r.alicmsred = 10;
  r.CalcularICMS("S", "N", 1, "N");
  EXPECT_EQ(r.vlbaseicmsred, C("900"));
  EXPECT_EQ(r.vlbaseicms, C("900"));
  EXPECT_EQ(r.vlbaseicmsoriginal, C("1000"));
  EXPECT_EQ(r.vlbaseicmsntributavel, C("100"));
  EXPECT_EQ(r.vlicms, C("162"));

  // A typed base stays and still gives the ICMS, unless the value is typed too.
  TITSaida t;
  item(t);
  t.alicms = 10;
  t.bobaseicmsajuste = "S";
  t.vlbaseicms = C("500");
  t.vlbaseicmsoriginal = C("800");
  t.CalcularICMS("S", "N", 1, "N");
  EXPECT_EQ(t.vlbaseicms, C("500"));
  EXPECT_EQ(t.vlbaseicmsoriginal, C("800"));
  EXPECT_EQ(t.vlicms, C("50"));
  t.boicmsajuste = "S";
  t.vlicms = C("1.23");
  t.CalcularICMS("S", "N", 1, "N");
  EXPECT_EQ(t.vlicms, C("1.23"));
}

TEST_F(ImpostosTest, SimplesNacionalComputesIcmsOnlyUnder900) {
  for (const char* cst : {"102", "900"}) {
    SCOPED_TRACE(cst);
    TITSaida it;
    item(it);
    it.nusticms = cst;
    it.alicms = 12;
    it.CalcularImpostoIcmsItem("N", "S", "N", 2);
    it.CalcularICMS("S", "N", 2, "N");
    const bool calcula = std::string(cst) == "900";
    EXPECT_EQ(it.vlbaseicms, calcula ? C("1000") : Currency());
    EXPECT_EQ(it.vlicms, calcula ? C("120") : Currency());
  }
}

TEST_F(ImpostosTest, IpiLeavesTheDiscountInItsBaseAndIsZeroWithoutRateSituation) {
  TITSaida it;
  item(it);
  it.vldesconto = C("100");
  it.vlfrete = C("10");
  it.alipi = 10;
  it.nustipi = "50";
  it.CalcularIPI("N", "S");
  EXPECT_EQ(it.vlbaseipi, C("1010"));
  EXPECT_EQ(it.vlipi, C("101"));
  it.nustipi = "53";  // a situation without rate
  it.CalcularIPI("N", "S");
  EXPECT_EQ(it.alipi, 0);
  EXPECT_EQ(it.vlipi, Currency());
}

TEST_F(ImpostosTest, StTakesTheIpiOnceAndNeverGoesBelowZero) {
  // Regime 1: base (ICMS base + IPI) × (1 + MVA); with `boipibcicms` the IPI is
  // in the ICMS base already and is not added again.
  for (const char* ipiNaBase : {"N", "S"}) {
    SCOPED_TRACE(ipiNaBase);
    TITSaida it;
    item(it);
    it.nusticms = "10";
    it.alicms = 12;
    it.alipi = 10;
    it.nustipi = "50";
    it.boipibcicms = ipiNaBase;
    it.alicmssubtrib = 18;
    it.prmrgvladicionadoicmssubtrib = 40;
    it.CalcularIPI("N", "S");
    it.CalcularICMS("S", "N", 1, "N");
    it.CalcularICMSSubTrib("N", "S", 1);
    EXPECT_EQ(it.vlbaseicmssubtrib, C("1540"));  // 1100 × 1.4 either way
    EXPECT_EQ(it.vlicmssubtrib, C("277.2") - it.vlicms);
  }
  TITSaida baixo;
  item(baixo);
  baixo.nusticms = "10";
  baixo.alicms = 18;
  baixo.alicmssubtrib = 4;
  baixo.CalcularICMS("S", "N", 1, "N");
  baixo.CalcularICMSSubTrib("N", "S", 1);
  EXPECT_EQ(baixo.vlbaseicmssubtrib, C("1000"));
  EXPECT_EQ(baixo.vlicmssubtrib, Currency());

  // Regime 2: an own base without the discount and, without ICMS rate, an own
  // ICMS at the ST rate.
  TITSaida sn;
  item(sn);
  sn.nusticms = "201";
  sn.vldesconto = C("100");
  sn.alicmssubtrib = 18;
  sn.prmrgvladicionadoicmssubtrib = 50;
  sn.CalcularICMSSubTrib("N", "S", 2);
  EXPECT_EQ(sn.vlbaseicmssubtrib, C("1500"));
  EXPECT_EQ(sn.vlicmssubtrib, C("90"));  // 270 - 180
}

TEST_F(ImpostosTest, PisAndCofinsShareTheirBaseAndCheckTheRateAgainstTheSituation) {
  TITSaida it;
  item(it);
  it.nustpis = it.nustcofins = "01";
  it.alpis = 1.65;
  it.alcofins = 7.6;
  it.vloutdespesa = C("50");
  it.vlicms = C("120");
  it.bobasesemicms = "S";
  it.CalcularPis("N", "S");
  it.CalcularCofins("N", "S");
  EXPECT_EQ(it.vlbasepis, C("930"));
  EXPECT_EQ(it.vlbasecofins, C("930"));
  EXPECT_EQ(it.vlpis, C("15.34"));  // 15.345, half to even
  EXPECT_EQ(it.vlcofins, C("70.68"));

  // CFOP 6111 leaves the other expenses out of both bases.
  it.cdcfop = 6111;
  it.CalcularPis("N", "S");
  it.CalcularCofins("N", "S");
  EXPECT_EQ(it.vlbasepis, C("880"));
  EXPECT_EQ(it.vlbasecofins, C("880"));

  // A typed base stays as typed: no exclusion is taken from it again.
  it.bobasepisajuste = it.bobasecofinsajuste = "S";
  it.vlbasepis = it.vlbasecofins = C("500");
  it.CalcularPis("N", "S");
  it.CalcularCofins("N", "S");
  EXPECT_EQ(it.vlbasepis, C("500"));
  EXPECT_EQ(it.vlbasecofins, C("500"));

  // A typed item total counts for both bases.
  TITSaida total;
  item(total);
  total.boajustetotal = "S";
  total.vltotal = C("990");
  total.nustpis = total.nustcofins = "01";
  total.alpis = 0.65;
  total.alcofins = 3;
  total.CalcularPis("N", "S");
  total.CalcularCofins("N", "S");
  EXPECT_EQ(total.vlbasepis, C("990"));
  EXPECT_EQ(total.vlbasecofins, C("990"));
}

TEST_F(ImpostosTest, PisSituation08ZeroesAndARequiredRateMustBeThere) {
  TITSaida it;
  item(it);
  it.nustpis = "08";
  it.alpis = 1.65;
  EXPECT_EQ(recusa([&] { it.CalcularPis("N", "S"); }), "");
  EXPECT_EQ(it.alpis, 0);
  EXPECT_EQ(it.vlbasepis, Currency());
  EXPECT_EQ(it.vlpis, Currency());

  TITSaida sem;
  item(sem);
  sem.nustpis = "01";
  EXPECT_EQ(recusa([&] { sem.CalcularPis("N", "S"); }), "Alíquota do PIS é obrigatório para a Situação Tributária 01.");
  // A type that computes no COFINS forces the rate to 0 and still refuses.
  sem.nustcofins = "01";
  sem.alcofins = 7.6;
  EXPECT_EQ(recusa([&] { sem.CalcularCofins("N", "N"); }),
            "Alíquota do COFINS é obrigatório para a Situação Tributária 01.");
  sem.nustcofins = "07";
  sem.alcofins = 3;
  EXPECT_EQ(recusa([&] { sem.CalcularCofins("N", "S"); }),
            "Alíquota do COFINS não pode ser preenchida para a Situação Tributária 07.");
}

TEST_F(ImpostosTest, IbsCbsOnTheNetBaseWithReducedRates) {
  TITSaida it;
  item(it);
  it.vlicms = C("120");
  it.nucstibscbs = "000";
  it.pcbs = 0.9;
  it.pibsuf = 0.1;
  it.predaliq = 50;
  it.calcularIBSCBS();
  EXPECT_EQ(it.vbcibscbs, C("880"));
  EXPECT_EQ(it.vcbs, C("3.96"));
  EXPECT_EQ(it.vibsuf, C("0.44"));
  // Computing again reduces the rates once only.
  it.calcularIBSCBS();
  EXPECT_EQ(it.vcbs, C("3.96"));
  it.nucstibscbs = "";
  it.calcularIBSCBS();
  EXPECT_EQ(it.vcbs, Currency());
  EXPECT_EQ(it.pcbs, 0);
}

TEST_F(ImpostosTest, PovertyFundBySituation) {
  TITSaida it;
  item(it);
  it.vlbaseicms = C("1000");
  it.pfcp = 2;
  it.CalcularFundoCombatePobreza("N");
  EXPECT_EQ(it.vfcp, C("20"));

  // A final consumer's ST item: the base is taken from inside the price.
  TITSaida st;
  item(st);
  st.nusticms = "10";
  st.vlbaseicms = C("1000");
  st.vlicms = C("120");
  st.alicmssubtrib = 18;
  st.vbcfcpst = C("1000");
  st.pfcpst = C("2");
  st.CalcularFundoCombatePobreza("S");
  EXPECT_EQ(st.vlbaseicmssubtrib, C("1100"));
  EXPECT_EQ(st.vbcfcpst, C("1100"));
  EXPECT_EQ(st.vfcpst, C("22"));
  EXPECT_EQ(st.vlicmssubtrib, C("78"));
  // Not a final consumer: only the FCP of the ST.
  st.vbcfcpst = C("1000");
  st.CalcularFundoCombatePobreza("N");
  EXPECT_EQ(st.vfcpst, C("20"));
  EXPECT_EQ(st.vlbaseicmssubtrib, C("1100"));
  // Rates that leave nothing of the price are refused, not divided by.
  st.alicmssubtrib = 98;
  st.vlicmssubtrib = C("5");
  EXPECT_EQ(recusa([&] { st.CalcularFundoCombatePobreza("S"); }),
            "A alíquota do ICMS ST somada à do FCP ST deve ser menor que 100% para consumidor final.");
  EXPECT_EQ(st.vlicmssubtrib, C("5"));
}

TEST_F(ImpostosTest, InterstateDifferenceAndItsText) {
  TITSaida it;
  item(it);
  it.alicms = 12;
  it.vlbaseicms = C("1000");
  it.pICMSUFDest = 18;
  it.pfcpufdest = 2;
  it.picmsinterpart = 100;
  it.calculardifal(33);
  EXPECT_EQ(it.vlbasedifal, C("1000"));
  EXPECT_EQ(it.vldifal, C("60"));
  EXPECT_EQ(it.vfcpufdest, C("20"));
  EXPECT_EQ(it.vicmsufdest, C("60"));
  EXPECT_EQ(it.vicmsufremet, Currency());
  EXPECT_EQ(it.DescricaoDifal("N"),
            " DIFAL EC 87/2015 - BC DIFAL=1.000,00 FCP=2%(20,00) Valor DIFAL=80,00 0%UF Origem=0,00 100%UF "
            "Destino=60,00 ");
  EXPECT_EQ(it.DescricaoDifal("S"), "");
  it.Limpardifal();
  EXPECT_EQ(it.DescricaoDifal("N"), "");
  EXPECT_EQ(it.bodifalajuste, "N");

  TITSaida sem;
  item(sem);
  EXPECT_EQ(recusa([&] { sem.calculardifal(33); }),
            "Aliquota do ICMS obrigatório para Nota com Diferencial de Alíquota (DIFAL).");
}

TEST_F(ImpostosTest, DifalOfTheListSharesByYearAndNamesItemsWithoutDestinationRate) {
  flagCfop(6108, "bodifal", "S");
  produto(9101, "PRODUTO DIFAL");
  struct Ano {
    int ano;
    double parte;
  };
  for (const Ano& a : {Ano{2016, 40}, Ano{2017, 60}, Ano{2018, 80}, Ano{2019, 100}}) {
    SCOPED_TRACE(a.ano);
    TItsaidaList lista;
    TITSaida* it = lista.New();
    item(*it);
    it->cdcfop = 6108;
    it->alicms = 12;
    it->vlbaseicms = C("1000");
    it->pICMSUFDest = 18;
    EXPECT_TRUE(lista.ProcessarDifal(1, 33, orvane::core::Date::fromCivil(a.ano, 6, 1)));
    EXPECT_EQ(it->picmsinterpart, a.parte);
    EXPECT_EQ(it->vicmsufdest, C("60").times(a.parte / 100));
  }
  TItsaidaList lista;
  TITSaida* it = lista.New();
  item(*it);
  it->cdcfop = 6108;
  it->alicms = 12;
  it->cdproduto = 9101;
  it->cddigitado = "9101";
  EXPECT_EQ(recusa([&] { lista.ProcessarDifal(1, 33, orvane::core::Date::fromCivil(2020, 1, 2)); }),
            "Não foi preenchido % de ICMS do Destino no(s) produto(s)\r9101 - PRODUTO DIFAL");
  // Another regime changes nothing.
  it->vldifal = C("1");
  EXPECT_TRUE(lista.ProcessarDifal(2, 33, orvane::core::Date::fromCivil(2020, 1, 2)));
  EXPECT_EQ(it->vldifal, C("1"));
}

}  // namespace
