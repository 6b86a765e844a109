// Block F through whole files.
#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

// Drives the component's block F. An establishment here is the parent of many independent lists,
// so the tests look at both the order of the registers and the forms of their fields.
class BlocoF : public ComponenteEfd {
 protected:
  TBloco_F& F() { return c.Bloco_F(); }
  // Can be called more than once in a test: each call opens a further F010, and the records added
  // afterwards belong to that one.
  void estabelecimento(const char* cnpj = "11222333000181") {
    F().RegistroF001().IND_MOV = imComDados;
    F().RegistroF010New().CNPJ = cnpj;
  }
  // The codes from F001 to F990, both included; a block that lacks its F990 runs to the end of the
  // file instead of stepping past it.
  static std::vector<std::string> doBloco(const Arquivo& a) {
    const std::vector<std::string> cods = a.codigos();
    auto ini = std::find(cods.begin(), cods.end(), "F001");
    auto fim = std::find(cods.begin(), cods.end(), "F990");
    return std::vector<std::string>(ini, fim == cods.end() ? fim : fim + 1);
  }
  // Shorthand for the many amounts, rates and quantities that are Currency in this block.
  static Currency v(double x) { return Currency::fromDouble(x); }
};

// The lists are written establishment by establishment, not register by register over the whole
// block: F100 and F600 of the first come before the second F010, and F100 then appears again under
// it.
TEST_F(BlocoF, EachEstablishmentIsFollowedByItsOwnLists) {
  empresa();
  F().RegistroF010New();
  F().RegistroF100New();
  Arquivo a = salvar();  // without data: the records stay out
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"F001", "F990"}));
  EXPECT_EQ(a.primeira("F990").at(1), "2");

  // The save before this emptied the tree: its F010 and F100 do not turn up in the second file.
  empresa();
  estabelecimento("11222333000181");
  F().RegistroF100New().COD_ITEM = "A";
  F().RegistroF111New();
  F().RegistroF600New();
  estabelecimento("");
  F().RegistroF100New().COD_ITEM = "B";
  F().RegistroF120New();
  F().RegistroF129New();
  F().RegistroF130New();
  F().RegistroF139New();
  F().RegistroF150New();
  F().RegistroF700New();
  F().RegistroF800New().COD_CRED = ccRTMIOutros;
  a = salvar();
  const std::vector<std::string> esperado = {"F001", "F010", "F100", "F111", "F600", "F010", "F100", "F120",
                                             "F129", "F130", "F139", "F150", "F700", "F800", "F990"};
  EXPECT_EQ(doBloco(a), esperado);
  EXPECT_EQ(a.primeira("F990").at(1), std::to_string(esperado.size()));
  const auto f010 = a.de("F010");
  EXPECT_EQ(f010[1][1], "00000000000000");
  // B is the second establishment's item, so the second F100 line is its own.
  EXPECT_EQ(a.de("F100")[1][3], "B");
  EXPECT_EQ(a.bloco9("F010"), 2);
  EXPECT_EQ(a.bloco9("F100"), 2);
  EXPECT_EQ(a.primeira("F600").at(6), "0");  // a new record's nature of revenue
  EXPECT_EQ(a.primeira("F800").at(5), "199");
  // Nought in F120 is a value, in F130 an empty field.
  EXPECT_EQ(a.primeira("F120").at(6), "0,00");
  EXPECT_EQ(a.primeira("F130").at(7), "");
  EXPECT_TRUE(c.Mensagens().empty());
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
}

TEST_F(BlocoF, EstablishmentCnpjWithoutPunctuation) {
  struct Caso {
    const char* cnpj;
    const char* escrito;
    bool aceito;
  } casos[] = {
      {"11.222.333/0001-81", "11222333000181", true},
      {"12.abc.345/01de-35", "12ABC34501DE35", true},
      {"11222333000182", "11222333000182", false},
      {"00.000.000/0000-00", "00000000000000", false},
  };
  for (const Caso& k : casos) {
    c.LimparMensagens();
    empresa();
    estabelecimento(k.cnpj);
    // The field is compared for the rejected numbers too: a failed check adds a message but does
    // not change what is written.
    EXPECT_EQ(salvar().primeira("F010").at(1), k.escrito) << k.cnpj;
    EXPECT_EQ(c.Mensagens().empty(), k.aceito) << k.cnpj;
  }
}

// Several zero and empty forms meet in one line. The amount of the operation has two decimals,
// while the PIS base and rate have four, so 1234.5 becomes 1234,5000, without a separator for the
// thousands. Enumerations set to none are empty; amounts never assigned are zeros.
TEST_F(BlocoF, OtherOperationAmountsAndRates) {
  empresa();
  estabelecimento();
  TRegistroF100& r = F().RegistroF100New();
  r.IND_OPER = indRepReceitaNaoAuferida;
  r.VL_OPER = v(10);
  r.VL_BC_PIS = v(1234.5);
  r.ALIQ_PIS = v(1.65);
  r.CST_PIS = stpisNenhum;
  r.NAT_BC_CRED = bccAqBensRevenda;
  r.IND_ORIG_CRED = opcVazio;
  const auto f = salvar().primeira("F100");
  // The code and 18 fields. Later checks index the vector directly, so the size is settled first.
  ASSERT_EQ(f.size(), 19u);
  EXPECT_EQ(f[1], "2");
  EXPECT_EQ(f[5], "10,00");
  EXPECT_EQ(f[6], "");
  EXPECT_EQ(f[7], "1234,5000");
  EXPECT_EQ(f[8], "1,6500");
  EXPECT_EQ(f[9], "0,00");
  EXPECT_EQ(f[11], "0,0000");
  EXPECT_EQ(f[14], "01");
  EXPECT_EQ(f[15], "");
}

// F205 depends on the regime declared in 0110. Under the cumulative one it is left out even though
// a record was filled in, while F210 and F211 are still written.
TEST_F(BlocoF, IncurredCostOnlyOutsideTheCumulativeRegime) {
  for (TZAZiCodIncTrib regime : {codEscrOpIncCumulativo, codEscrOpIncNaoCumulativo, codEscrOpIncAmbos}) {
    empresa();
    c.Bloco_0().Registro0110New().COD_INC_TRIB = regime;
    estabelecimento();
    // Gets no F205 of its own in this test, yet outside the cumulative regime one with zeros is
    // written for it. F205 thus comes once for each F200, which gives the count of 2.
    F().RegistroF200New();
    F().RegistroF210New();
    F().RegistroF211New();
    F().RegistroF200New();
    F().RegistroF205New().VL_BC_CUS_INC = v(5);
    const Arquivo a = salvar();
    const bool cumulativo = regime == codEscrOpIncCumulativo;
    EXPECT_EQ(doBloco(a), cumulativo ? (std::vector<std::string>{"F001", "F010", "F200", "F210", "F211", "F200", "F990"})
                                     : (std::vector<std::string>{"F001", "F010", "F200", "F205", "F210", "F211",
                                                                 "F200", "F205", "F990"}))
        << regime;
    EXPECT_EQ(a.bloco9("F205"), cumulativo ? -1 : 2);
    if (!cumulativo) {
      // The first is the one never filled, the second the one with the cost of 5: the values stay
      // with their own F200.
      EXPECT_EQ(a.de("F205")[0][5], "0,00");
      EXPECT_EQ(a.de("F205")[1][5], "5,00");
    }
  }
}

TEST_F(BlocoF, PresumedProfitRevenuesFrom2012) {
  for (int ano : {2011, 2012}) {
    // December 2011 and January 2012, the two months on either side of the change.
    periodo(ano, ano == 2011 ? 12 : 1);
    empresa();
    estabelecimento();
    F().RegistroF500New().CFOP = 5102;
    F().RegistroF500New().ALIQ_PIS = v(0.65);
    TRegistroF510& q = F().RegistroF510New();
    q.QUANT_BC_PIS = v(12.345);
    q.ALIQ_PIS_QUANT = v(0.1325);
    F().RegistroF525New().IND_REC = crOutros;
    F().RegistroF550New();
    F().RegistroF559New().NUM_PROC = "12345678";
    F().RegistroF559New().NUM_PROC = "12345678901234567890";
    // A lawsuit without an origin: its field is written empty, not as a code.
    F().RegistroF559New().IND_PROC = opNenhum;
    F().RegistroF560New().QUANT_BC_PIS = v(12.345);
    const Arquivo a = salvar();
    if (ano == 2011) {
      EXPECT_EQ(doBloco(a), (std::vector<std::string>{"F001", "F010", "F560", "F990"}));
      EXPECT_EQ(a.bloco9("F500"), -1);
      EXPECT_EQ(a.bloco9("F559"), -1);
      // The remaining checks read registers that this year's file does not have. F560 is the only
      // one of these families written in 2011.
      continue;
    }
    EXPECT_EQ(doBloco(a), (std::vector<std::string>{"F001", "F010", "F500", "F500", "F510", "F525", "F550", "F559",
                                                    "F559", "F559", "F560", "F990"}));
    const auto f500 = a.de("F500");
    EXPECT_EQ(f500[0][13], "5102");
    // The second F500 has no CFOP and follows one with 5102, so an empty field also shows that
    // nothing was carried over.
    EXPECT_EQ(f500[1][13], "");
    EXPECT_EQ(f500[1][4], "0,00");
    EXPECT_EQ(f500[1][5], "0,6500");
    EXPECT_EQ(a.primeira("F510").at(4) + "|" + a.primeira("F510").at(5), "12,345|0,1325")
        << "the quantity base and the rate per unit whole, as in F560";
    EXPECT_EQ(a.primeira("F510").at(13), "") << "no CFOP is no code, never 0000";
    EXPECT_EQ(a.primeira("F560").at(4), "12,345");
    EXPECT_EQ(a.primeira("F560").at(13), "");
    EXPECT_EQ(a.primeira("F525").at(2), "99");
    const auto f559 = a.de("F559");
    // Eight digits are filled with zeros to the field's twenty; the next number has twenty and
    // stays unchanged.
    EXPECT_EQ(f559[0][1], "00000000000012345678");
    EXPECT_EQ(f559[1][1], "12345678901234567890");
    EXPECT_EQ(f559[2][2], "");
    EXPECT_EQ(a.bloco9("F559"), 3);
    EXPECT_EQ(a.bloco9("F500"), 2);
  }
}

// The lawsuits hang from the revenue line opened last: both F509 stand under F500, before F560
// begins, and F569 under F560. Out of that order they would be read as belonging to another
// revenue.
TEST_F(BlocoF, TheLawsuitsOfARevenueLineFollowIt) {
  empresa();
  estabelecimento();
  F().RegistroF500New();
  TRegistroF509& p = F().RegistroF509New();
  p.NUM_PROC = "12345678901234567890";
  p.IND_PROC = opJusticaFederal;
  // An untouched second lawsuit: it still takes a line and counts in block 9.
  F().RegistroF509New();
  F().RegistroF560New();
  F().RegistroF569New();
  const Arquivo a = salvar();
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"F001", "F010", "F500", "F509", "F509", "F560", "F569", "F990"}));
  const auto f509 = a.de("F509");
  ASSERT_EQ(f509.size(), 2u);
  EXPECT_EQ(f509[0], (std::vector<std::string>{"F509", "12345678901234567890", "1"}));
  EXPECT_EQ(a.bloco9("F509"), 2);
  EXPECT_EQ(a.bloco9("F569"), 1);
  EXPECT_TRUE(c.Mensagens().empty());
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
