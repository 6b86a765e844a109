// The goods receipt's calculation: the header amounts spread over the items
// (to the cent, the remainder on the last item, the third-decimal switch),
// the totals, the withholdings by this calculation's total, and the
// refusals of a spread that cannot be made, which leave every item as it was.
#include <tuple>

#include "tests/receipts/entries/fixture.h"

namespace orvane::receiptstest {
namespace {

using V = std::vector<Currency>;

struct Rateio {
  const char* nome;
  const char* valor;
  bool arredondar;
  V esperado;
  Currency TITentrada::*coluna;
};

// Three items (or two) of equal weight and total; the header amount of each
// row spread by Calcular.
TEST_F(CompraTest, HeaderAmountsSpreadToTheCentWithTheRemainderOnTheLastItem) {
  const std::vector<Rateio> casos = {
      {"frete", "10", false, {C("3.33"), C("3.33"), C("3.34")}, &TITentrada::vlfrete},
      {"frete", "0.10", false, {C("0.03"), C("0.03"), C("0.04")}, &TITentrada::vlfrete},
      {"seguro", "10", false, {C("3.33"), C("3.33"), C("3.34")}, &TITentrada::vlseguro},
      {"desconto", "10", false, {C("3.33"), C("3.33"), C("3.34")}, &TITentrada::vldesconto},
      {"desconto", "0.10", false, {C("0.03"), C("0.03"), C("0.04")}, &TITentrada::vldesconto},
      {"outras", "0.10", false, {C("0.03"), C("0.03"), C("0.04")}, &TITentrada::vloutdespesa},
      {"icmsst", "0.10", false, {C("0.03"), C("0.03"), C("0.04")}, &TITentrada::vlicmssubtrib},
      {"iss", "0.10", false, {C("0.03"), C("0.03"), C("0.04")}, &TITentrada::vliss},
      // Two halves of 0.05: a tie, to the even cent or up by the third decimal.
      {"frete", "0.05", false, {C("0.02"), C("0.03")}, &TITentrada::vlfrete},
      {"frete", "0.05", true, {C("0.03"), C("0.02")}, &TITentrada::vlfrete},
  };
  for (const Rateio& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + " " + c.valor + (c.arredondar ? " S" : " N"));
    TEntrada e;
    e.tpentrada.bofrete = "S";
    e.boarredondar = c.arredondar ? "S" : "N";
    for (std::size_t i = 0; i < c.esperado.size(); ++i) item(e, 1, 100, 2, 1403);
    const std::string n = c.nome;
    const Currency h = C(c.valor);
    (n == "frete"      ? e.vlfrete
     : n == "seguro"   ? e.vlseguro
     : n == "desconto" ? e.vldesconto
     : n == "outras"   ? e.vloutdespesa
     : n == "icmsst"   ? e.vlicmssubtrib
                       : e.vliss) = h;
    e.Calcular();
    EXPECT_EQ(col(e, c.coluna), c.esperado);
    Currency soma;
    for (Currency v : col(e, c.coluna)) soma += v;
    EXPECT_EQ(soma, h);
  }
}

TEST_F(CompraTest, DiscountPercentageIsEachShareBeforeTheLastItemsCorrection) {
  TEntrada e;
  for (int i = 0; i < 3; ++i) item(e, 1, 100);
  e.vldesconto = C("10");
  e.Calcular();
  for (const auto& it : e.itentrada) EXPECT_NEAR(it->prdesconto, 33.3, 1e-9);
  EXPECT_EQ(e.vltotal, C("290"));
}

TEST_F(CompraTest, ASingleItemTakesEveryAmountWithoutAWeight) {
  TEntrada e;
  e.tpentrada.bofrete = "S";
  TITentrada& it = item(e, 2, 50, 0, 1403);
  e.vlfrete = C("10");
  e.vlseguro = C("5");
  e.vliss = C("3");
  e.vlirrf = C("1.5");
  e.vlicmssubtrib = C("7");
  e.vlbaseicmssubtrib = C("70");
  e.Calcular();
  EXPECT_EQ(it.vlfrete, C("10"));
  EXPECT_DOUBLE_EQ(it.prfrete, 100);
  EXPECT_EQ(it.vlseguro, C("5"));
  EXPECT_EQ(it.vliss, C("3"));
  EXPECT_EQ(it.vlirrf, C("1.5"));
  EXPECT_EQ(it.vlretencao, C("4.5"));
  EXPECT_EQ(it.vlicmssubtrib, C("7"));
  EXPECT_EQ(it.vlbaseicmssubtrib, C("70"));
  // Liquid: the accounting value 100 + 10 + 5 + 7, less what is withheld.
  EXPECT_EQ(e.vlliquido, C("117.5"));
}

TEST_F(CompraTest, IcmsStGoesOnlyToItemsWithAnStCfop) {
  TEntrada e;
  item(e, 1, 100, 1, 1403);
  item(e, 1, 300, 1, 1403);
  item(e, 1, 500, 1, 1102);
  e.vlicmssubtrib = C("40");
  e.Calcular();
  EXPECT_EQ(col(e, &TITentrada::vlicmssubtrib), (V{C("10"), C("30"), C("0")}));
  // The remainder goes to the last item with an ST CFOP, not to a last item
  // without one: the shares add up to the header amount.
  TEntrada r;
  for (int i = 0; i < 3; ++i) item(r, 1, 100, 1, 1403);
  item(r, 1, 500, 1, 1102);
  r.vlicmssubtrib = C("0.10");
  r.vlbaseicmssubtrib = C("1");
  r.Calcular();
  EXPECT_EQ(col(r, &TITentrada::vlicmssubtrib), (V{C("0.03"), C("0.03"), C("0.04"), C("0")}));
  EXPECT_EQ(col(r, &TITentrada::vlbaseicmssubtrib), (V{C("0.33"), C("0.33"), C("0.34"), C("0")}));
}

TEST_F(CompraTest, ServiceTypeAndWithholdingFlagsAndTheTotal) {
  {
    TEntrada e;
    e.tpentrada.boretencaoiss = "S";
    item(e, 1, 100, 4);
    e.Calcular();
    EXPECT_EQ(e.vlservico, C("100"));
    EXPECT_EQ(e.vlproduto, C("0"));
    EXPECT_EQ(e.psbruto, 0);
    EXPECT_EQ(e.vltotal, C("100"));
  }
  for (const char* flag : {"N", "S"}) {
    SCOPED_TRACE(flag);
    TEntrada e;
    e.boretencaopis = flag;
    item(e, 1, 100);
    item(e, 1, 300);
    e.vlpisret = C("5");
    e.vliss = C("2");
    e.Calcular();
    const bool retem = std::string(flag) == "S";
    EXPECT_EQ(col(e, &TITentrada::vlpisret), retem ? (V{C("1.25"), C("3.75")}) : (V{C("0"), C("0")}));
    EXPECT_EQ(e.vlretencao, retem ? C("7") : C("2"));
  }
  for (const char* ntotal : {"N", "S"}) {
    SCOPED_TRACE(ntotal);
    TEntrada e;
    e.boicmssubtribntotal = ntotal;
    TITentrada& it = item(e, 1, 100, 1, 1403);
    it.vfcpst = C("2");
    e.vlicmssubtrib = C("10");
    e.Calcular();
    const bool fora = std::string(ntotal) == "S";
    EXPECT_EQ(e.vltotal, fora ? C("102") : C("112"));
    EXPECT_EQ(it.vlcontabil, fora ? C("100") : C("112"));
  }
}

// The withheld taxes go by the document total this calculation makes: on a
// new receipt (no total yet) the first item takes its share too.
TEST_F(CompraTest, WithheldTaxesGoByThisCalculationsTotal) {
  TEntrada e;
  item(e, 1, 100);
  item(e, 1, 300);
  e.vliss = C("40");
  e.vlinss = C("8");
  ASSERT_TRUE(e.vltotal.isZero());
  e.Calcular();
  EXPECT_EQ(col(e, &TITentrada::vliss), (V{C("10"), C("30")}));
  EXPECT_EQ(col(e, &TITentrada::vlinss), (V{C("2"), C("6")}));
  EXPECT_EQ(e.vltotal, C("400"));
}

struct Recusa {
  const char* caso;
  std::string mensagem;
};

// Each receipt below cannot be spread; the refusal names the amount, and no
// item changes (the first item's freight and discount stay at 7).
TEST_F(CompraTest, ASpreadThatCannotBeMadeIsRefusedAndChangesNoItem) {
  const std::string ratear = "Não é possível ratear o valor de ";
  const std::vector<Recusa> casos = {
      {"peso do item",
       "Para ratear o frete entre os produtos o sistema precisa que o pesso bruto esteja preenchido.\rPreencha o "
       "peso bruto para continuar."},
      {"peso da compra", ratear + "frete entre os produtos: o peso bruto da compra é zero."},
      {"desconto sem valor", ratear + "desconto entre os produtos: o valor dos produtos e serviços é zero."},
      {"despesas sem valor", ratear + "outras despesas entre os produtos: o valor dos produtos e serviços é zero."},
      {"st sem valor",
       ratear + "ICMS ST entre os produtos: o valor dos produtos com CFOP de substituição tributária é zero."},
      {"st sem quantidade",
       ratear + "ICMS ST entre os produtos: a quantidade dos produtos com CFOP de substituição tributária é zero."},
      {"frete negativo", "Não é possível ratear um valor negativo de frete entre os produtos."},
      {"seguro negativo", "Não é possível ratear um valor negativo de seguro entre os produtos."},
      {"iss negativo", "Não é possível ratear um valor negativo de ISS entre os produtos."},
      {"st negativo", "Não é possível ratear um valor negativo de ICMS ST entre os produtos."},
  };
  for (const Recusa& c : casos) {
    const std::string k = c.caso;
    SCOPED_TRACE(k);
    TEntrada e;
    e.tpentrada.bofrete = "S";
    TITentrada& a = item(e, 1, 100, 1, 1403);
    item(e, 1, 100, 1, 1403);
    item(e, 1, 100, 1, 1403);
    a.vlfrete = a.vldesconto = C("7");
    // Freight and discount typed per item unless the case spreads them.
    e.bofreteitem = k.find("peso") == 0 || k == "frete negativo" ? "N" : "S";
    e.bodescontoitem = k == "desconto sem valor" ? "N" : "S";
    if (k == "peso do item") {
      e.itentrada[1].psbruto = 0;
      e.vlfrete = C("10");
    } else if (k == "peso da compra") {
      e.tpentrada.boretencaoiss = "S";  // the receipt's weights stay 0
      e.vlfrete = C("10");
    } else if (k == "desconto sem valor" || k == "despesas sem valor") {
      for (auto& it : e.itentrada) it->vltotal = Currency();
      (k == "desconto sem valor" ? e.vldesconto : e.vloutdespesa) = C("5");
    } else if (k == "st sem valor") {
      for (auto& it : e.itentrada) it->vltotal = Currency();
      e.vlicmssubtrib = C("5");
    } else if (k == "st sem quantidade") {
      for (auto& it : e.itentrada) it->qtitem = it->vlunitario = 0;
      e.vlicmssubtrib = C("5");
    } else if (k == "frete negativo") {
      e.vlfrete = C("-1");
    } else if (k == "seguro negativo") {
      e.vlseguro = C("-1");
    } else if (k == "iss negativo") {
      e.vliss = C("-1");  // the withheld total, 4.00, spreads; the ISS does not
      e.vlirrf = C("5");
    } else {
      e.vlicmssubtrib = C("-1");
    }
    EXPECT_EQ(recusa([&] { e.Calcular(); }), c.mensagem);
    EXPECT_EQ(a.vlfrete, C("7"));
    EXPECT_EQ(a.vldesconto, C("7"));
  }
}

TEST_F(CompraTest, CfopDrivenRecoveryAndReturnState) {
  TEntrada e;
  TITentrada& noventa = item(e, 1, 100, 1, 1556);
  noventa.borecuperaicms = "S";
  TITentrada& r1 = item(e, 2, 10, 1, 1201);
  TITentrada& r2 = item(e, 3, 10, 1, 1201);
  r1.qtsaida = 2;
  r2.qtsaida = 1;
  e.Calcular();
  EXPECT_EQ(noventa.borecuperaicms, "N");
  EXPECT_EQ(e.boretorno, "N");
  r2.qtsaida = 3;
  EXPECT_EQ(e.Calcular().boretorno, "S");
  r1.cdcfop = r2.cdcfop = 1102;
  EXPECT_EQ(e.Calcular().boretorno, "");
}

// What the fiscal files read off an entry: the freight indicator, the payment
// indicator by the payables held, the IPI-in-ICMS-base switch, the models of
// a C100 document and the recovered tax sums.
TEST_F(CompraTest, ValuesTheFiscalFilesRead) {
  TEntrada e;
  for (auto [frete, ind, sped] : {std::tuple{"", 5, "9"}, std::tuple{" ", 5, "9"}, std::tuple{"0", 0, "0"},
                                  std::tuple{"4", 4, "4"}, std::tuple{"9", 5, "9"}, std::tuple{"5", 6, "5"},
                                  std::tuple{"X", 6, "X"}}) {
    e.cdtpfrete = frete;
    EXPECT_EQ(e.IND_FRT(), ind) << "'" << frete << "'";
    EXPECT_EQ(e.ind_frtSped(), sped) << "'" << frete << "'";
  }

  e.dtemissao = core::Date::fromCivil(2026, 3, 10);
  EXPECT_EQ(e.ObterIndPag(), 3) << "no payables";
  e.autpagto.New()->dtvencimento = e.dtemissao;
  EXPECT_EQ(e.ObterIndPag(), 0) << "one due on the issue date";
  e.autpagto.items.front()->dtvencimento = core::Date::fromCivil(2026, 4, 10);
  EXPECT_EQ(e.ObterIndPag(), 1) << "one due later";
  e.autpagto.items.front()->dtvencimento = e.dtemissao;
  e.autpagto.New()->dtvencimento = e.dtemissao;
  EXPECT_EQ(e.ObterIndPag(), 1) << "two payables";

  e.vlproduto = C("100");
  e.vlbaseicms = C("110");
  e.vlipi = C("10");
  EXPECT_EQ(e.ConfigurarIPIBCICMS(), "S");
  e.vlipi = C("9.99");
  EXPECT_EQ(e.ConfigurarIPIBCICMS(), "N");
  e.vlipi = Currency();
  e.vlbaseicms = C("100");
  EXPECT_EQ(e.ConfigurarIPIBCICMS(), "N") << "no IPI";

  for (auto [modelo, c100] : {std::pair{"55", true}, std::pair{"01", true}, std::pair{"04", true},
                              std::pair{"1B", true}, std::pair{"57", false}, std::pair{"06", false},
                              std::pair{"", false}})
    EXPECT_EQ((e.nudocfiscalicms = modelo, e.nudocfiscalicmsC100SpedFiscal()), c100) << modelo;

  TITentrada& a = item(e, 1, 100);
  TITentrada& b = item(e, 1, 50);
  a.vlbaseicms = C("100");
  a.vlicms = C("18");
  a.vlipi = C("5");
  a.vlpis = C("1.65");
  a.vlcofins = C("7.60");
  b.vlbaseicms = C("50");
  b.vlicms = C("9");
  b.vlipi = C("2.50");
  b.vlpis = C("0.83");
  b.vlcofins = C("3.80");
  a.borecuperaicms = b.borecuperaicms = "S";
  a.borecuperaipi = "S";
  b.borecuperapis = "S";
  b.borecuperacofins = "N";
  EXPECT_EQ(e.vlbaseicmsrecupera(), C("150"));
  EXPECT_EQ(e.vlicmsrecupera(), C("27"));
  EXPECT_EQ(e.vlipirecupera(), C("5"));
  EXPECT_EQ(e.vlpisrecupera(), C("0.83"));
  EXPECT_EQ(e.vlcofinsrecupera(), Currency());
}

}  // namespace
// The partner is the supplier when it has a state, else the customer; its
// regime the customer's when the customer has a state. The type's CFOP goes by
// that state against the company's (35) and the substitution asked for; a
// given CFOP that already fits the substitution stays.
TEST_F(CompraTest, TheTypesCfopFollowsThePartnersStateAndTheSubstitution) {
  TEntrada e;
  e.tpentrada.cdcfopduf = 1102;
  e.tpentrada.cdcfopdufsubtrib = 1403;
  e.tpentrada.cdcfopfuf = 2102;
  e.tpentrada.cdcfopfufsubtrib = 2403;
  e.fornecedor.cduf = 33;
  e.fornecedor.tppessoa = "J";
  e.fornecedor.cdtpregime = 1;
  e.cliente.cduf = 35;
  e.cliente.tppessoa = "F";
  EXPECT_EQ(e.cdufdestinatario(), 33) << "the supplier's state";
  EXPECT_EQ(e.tpregimedestinatario(), 3) << "the customer's regime (a person)";
  e.cliente.cduf = 0;
  EXPECT_EQ(e.tpregimedestinatario(), 2) << "the supplier's regime (simplified)";

  struct Caso {
    std::int32_t ufFornecedor, ufCliente, cfop;
    bool st;
    std::int32_t doTipo, doTipo2;
  };
  for (const Caso& c : {Caso{33, 35, 0, false, 2102, 2102}, Caso{33, 35, 0, true, 2403, 2403},
                        Caso{0, 35, 0, false, 1102, 1102}, Caso{0, 35, 0, true, 1403, 1403},
                        Caso{35, 0, 1403, true, 1403, 1403}, Caso{35, 0, 1403, false, 1102, 1102},
                        Caso{35, 0, 1102, true, 1403, 1403}, Caso{35, 0, 1201, false, 1102, 1201}}) {
    SCOPED_TRACE(std::to_string(c.ufFornecedor) + "/" + std::to_string(c.ufCliente) + " " +
                 std::to_string(c.cfop) + (c.st ? " ST" : ""));
    e.fornecedor.cduf = c.ufFornecedor;
    e.cliente.cduf = c.ufCliente;
    EXPECT_EQ(e.CdcfopDoTipo(c.st), c.doTipo);
    EXPECT_EQ(e.cdcfopdotipo2(c.cfop, c.st), c.doTipo2);
  }
  // A type without the CFOP asked for keeps the one given.
  e.tpentrada.cdcfopdufsubtrib = 0;
  e.fornecedor.cduf = 35;
  EXPECT_EQ(e.cdcfopdotipo2(1102, true), 1102);
  EXPECT_EQ(e.CdcfopDoTipo(true), 0);
}

}  // namespace orvane::receiptstest
