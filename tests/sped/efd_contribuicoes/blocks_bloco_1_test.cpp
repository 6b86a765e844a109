// Block 1 through whole files.
#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

class Bloco1 : public ComponenteEfd {
 protected:
  TBloco_1& B() { return c.Bloco_1(); }
  static std::vector<std::string> doBloco(const Arquivo& a) {
    const std::vector<std::string> cods = a.codigos();
    auto ini = std::find(cods.begin(), cods.end(), "1001");
    auto fim = std::find(cods.begin(), cods.end(), "1990");
    // The closing 1990 line is included, hence the + 1. With no such line the slice runs to the
    // end of the file, where adding one would pass the end.
    return std::vector<std::string>(ini, fim == cods.end() ? fim : fim + 1);
  }
  static Currency v(double x) { return Currency::fromDouble(x); }
};

TEST_F(Bloco1, WithoutDataTwoLines) {
  empresa();
  // The 1010 record is filled in but IND_MOV isn't set to imComDados, so only the opening and
  // closing lines are expected, and bloco9 gives -1 for 1010.
  B().Registro1010New();
  const Arquivo a = salvar();
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"1001", "1990"}));
  EXPECT_EQ(a.primeira("1001").at(1), "1");
  EXPECT_EQ(a.primeira("1990").at(1), "2");
  EXPECT_EQ(a.bloco9("1010"), -1);
}

TEST_F(Bloco1, ApportionmentOnlyForTheCreditSituationsThatHaveIt) {
  empresa();
  B().Registro1001().IND_MOV = imComDados;
  B().Registro1100New().PER_APU_CRED = 12014;
  B().Registro1500New();
  const int csts[] = {52, 53, 56, 57, 62, 63, 66, 67};
  for (int cst : csts) {
    c.Bloco_1().Registro1001().Registro1100.Ultimo().Registro1101.New().CST_PIS = cst;
    // The situation code doubles as the amount, so an 1102 line shows which 1101 it belongs to:
    // "53,00" comes from 53.
    B().Registro1102New().VL_CRED_PIS_EXP = cst;
    B().Registro1501New().CST_COFINS = cst;
  }
  const Arquivo a = salvar();
  std::vector<std::string> esperado = {"1001", "1100"};
  for (int cst : csts) {
    esperado.push_back("1101");
    // Of the eight codes, those ending in 3 or 6 (53, 56, 63, 66) are followed by an apportionment
    // line; 52, 57, 62 and 67 are not, though each was given an 1102 record above.
    if (cst % 10 == 3 || cst % 10 == 6) esperado.push_back("1102");
  }
  esperado.push_back("1500");
  for (int cst : csts) {
    esperado.push_back("1501");
    if (cst % 10 == 3 || cst % 10 == 6) esperado.push_back("1502");
  }
  esperado.push_back("1990");
  EXPECT_EQ(doBloco(a), esperado);
  EXPECT_EQ(a.bloco9("1101"), 8);
  EXPECT_EQ(a.bloco9("1102"), 4);
  EXPECT_EQ(a.bloco9("1502"), 4);
  std::vector<std::string> exportacao;
  for (const auto& f : a.de("1102")) exportacao.push_back(f.at(3));
  EXPECT_EQ(exportacao, (std::vector<std::string>{"53,00", "56,00", "63,00", "66,00"}));
  // No 1502 record is created in this test, yet the line is expected after the same four
  // situations, with its amounts empty.
  EXPECT_EQ(a.primeira("1502"), (std::vector<std::string>{"1502", "", "", ""}));
  EXPECT_EQ(a.primeira("1100").at(1), "012014");
  // The closing count takes in the 1001 and 1990 lines themselves: 28 here, of which 13 are 1100
  // to 1102 and 13 are 1500 to 1502.
  EXPECT_EQ(a.primeira("1990").at(1), std::to_string(esperado.size()));
}

TEST_F(Bloco1, EveryListInFileOrderWithItsForms) {
  empresa();
  B().Registro1001().IND_MOV = imComDados;
  B().Registro1010New().IND_NAT_ACAO = 1;
  B().Registro1011New().VL_OPER = v(5);
  B().Registro1020New();
  B().Registro1050New().IND_APROP = iaaRefUnicaCofins;
  TRegistro1200& r1200 = B().Registro1200New();
  r1200.PER_APUR_ANT = 52023;
  B().Registro1210New().ALIQ_PIS = v(1.65);
  TRegistro1220& u = B().Registro1220New();
  u.ORIG_CRED = 1;
  u.COD_CRED = 101;
  u.PER_APU_CRED = 12014;
  B().Registro1300New();
  B().Registro1600New();
  B().Registro1610New().ALIQ_COFINS = v(1.65);
  B().Registro1620New();
  B().Registro1700New();
  B().Registro1800New();
  B().Registro1809New().IND_PROC = opSecexRFB;
  B().Registro1900New();
  B().Registro1900New().CFOP = 5102;
  // Extemporaneous credits of operations without and with a CFOP.
  B().Registro1100New();
  c.Bloco_1().Registro1001().Registro1100.Ultimo().Registro1101.New();
  c.Bloco_1().Registro1001().Registro1100.Ultimo().Registro1101.New().CFOP = 1102;
  // The 1100 and 1500 groups are created last but expected between 1050 and 1200 and after 1300:
  // the order in the file doesn't follow the order of creation. Their situations stay unset, so no
  // 1102 or 1502 line is expected.
  B().Registro1500New();
  B().Registro1501New();
  const Arquivo a = salvar();
  const std::vector<std::string> esperado = {"1001", "1010", "1011", "1020", "1050", "1100", "1101",
                                             "1101", "1200", "1210", "1220", "1300", "1500", "1501",
                                             "1600", "1610", "1620", "1700", "1800", "1809", "1900",
                                             "1900", "1990"};
  EXPECT_EQ(doBloco(a), esperado);
  EXPECT_EQ(a.primeira("1990").at(1), std::to_string(esperado.size()));
  EXPECT_EQ(a.bloco9("1011"), 1);
  EXPECT_EQ(a.bloco9("1900"), 2);
  const auto r1011 = a.primeira("1011");
  EXPECT_EQ(r1011.at(6), "5,00");
  EXPECT_EQ(r1011.at(7), "00");  // an unset CST
  EXPECT_EQ(r1011.at(8), "");    // unassigned amounts
  EXPECT_EQ(r1011.at(10), "");
  EXPECT_EQ(a.primeira("1010").at(4), "01");
  // The enumerated value is written as a two-digit code here, while the 1809 origin below takes a
  // single digit.
  EXPECT_EQ(a.primeira("1050").at(16), "03");
  EXPECT_EQ(a.primeira("1050").at(3), "00000000000000");
  EXPECT_EQ(a.primeira("1200").at(1), "052023");
  EXPECT_EQ(a.primeira("1210").at(7), "1,65");
  // The same 1.65 rate has two decimals in 1210 but four in 1610, and the unset field before it
  // has three, so the format belongs to the field and not to the value.
  EXPECT_EQ(a.primeira("1610").at(7), "1,6500");
  EXPECT_EQ(a.primeira("1610").at(6), "0,000");
  // The period 12014 is padded to six digits and the origin 1 to two; the amount left unset is
  // written as zero, unlike the empty ones in 1011.
  EXPECT_EQ(a.primeira("1220"), (std::vector<std::string>{"1220", "012014", "01", "101", "0,00"}));
  EXPECT_EQ(a.primeira("1809").at(2), "3");
  const auto r1900 = a.de("1900");
  // An unset CFOP is written empty, whereas an unset CST in the same line is "00".
  EXPECT_EQ(r1900[0][10], "");
  EXPECT_EQ(r1900[1][10], "5102");
  EXPECT_EQ(r1900[0][5], "00");
  const auto r1101 = a.de("1101");
  EXPECT_EQ(r1101[0][10], "") << "no CFOP";
  EXPECT_EQ(r1101[1][10], "1102");
  EXPECT_EQ(a.primeira("1501").at(10), "");
  // The 9999 total counts every line of the whole file, itself included, not just this block.
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
