// Block M through whole files.
#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

// Builds block M records, saves whole files and compares the register order, the field forms and
// the totals in M990 and block 9. The records go through M() into the shared component; comDados()
// has to mark the block as having data, or its records stay out of the file. The last test saves
// nothing and searches the lists in memory.
class BlocoM : public ComponenteEfd {
 protected:
  TBloco_M& M() { return c.Bloco_M(); }
  void comDados() { M().RegistroM001().IND_MOV = imComDados; }
  static std::vector<std::string> doBloco(const Arquivo& a) {
    const std::vector<std::string> cods = a.codigos();
    auto ini = std::find(cods.begin(), cods.end(), "M001");
    auto fim = std::find(cods.begin(), cods.end(), "M990");
    return std::vector<std::string>(ini, fim == cods.end() ? fim : fim + 1);
  }
  static Currency v(double x) { return Currency::fromDouble(x); }
};

// Three files are saved in a row by the same component, each started with empresa(). The M100
// added for the first does not turn up in the second, so nothing carries over from one save to the
// next.
TEST_F(BlocoM, EmptyBlockAndTheTwoConsolidationsAlwaysThere) {
  empresa();
  // IND_MOV is left alone here, so this record is dropped and M001 says "1", no data.
  M().RegistroM100New();
  Arquivo a = salvar();
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"M001", "M990"}));
  EXPECT_EQ(a.primeira("M001").at(1), "1");
  EXPECT_EQ(a.primeira("M990").at(1), "2");

  empresa();
  comDados();
  M().RegistroM350New().VL_EXC_BC = v(3);  // no payroll: no M350
  a = salvar();
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"M001", "M200", "M600", "M990"}));
  EXPECT_EQ(a.primeira("M990").at(1), "4");
  // Twelve zero amounts after the register code; slot 0 is overwritten with the code, so the same
  // vector serves both M200 and M600.
  std::vector<std::string> zeros(13, "0,00");
  zeros[0] = "M200";
  EXPECT_EQ(a.primeira("M200"), zeros);
  zeros[0] = "M600";
  EXPECT_EQ(a.primeira("M600"), zeros);
  EXPECT_EQ(a.bloco9("M200"), 1);
  EXPECT_EQ(a.bloco9("M350"), -1);

  empresa();
  comDados();
  M().RegistroM350New().VL_TOT_FOL = v(100);
  EXPECT_EQ(salvar().primeira("M350").at(1), "100,00");
}

// M200 and M600 are never created here, yet the file has them at their place between the credits
// and the registers that follow. The M105, M110 and M115 lines stay under the first M100, because
// the second was created after them.
TEST_F(BlocoM, CreditsInFileOrderWithTheirForms) {
  empresa();
  comDados();
  TRegistroM100& m100 = M().RegistroM100New();
  // This M100 has a quantity base and no amount base, the second one the reverse. The unassigned
  // one is left blank rather than zero, while the M115 below, with nothing assigned, gets "0,000"
  // and "0,0000" in two of its fields.
  m100.QUANT_BC_PIS = 10.125;
  m100.ALIQ_PIS = 1.65;
  M().RegistroM105New().NAT_BC_CRED = bccAqServUtiComoInsumo;
  M().RegistroM105New().QUANT_BC_PIS = 10.125;
  M().RegistroM110New();
  M().RegistroM115New();
  M().RegistroM100New().VL_BC_PIS = 1000;
  M().RegistroM300New();
  M().RegistroM400New();
  M().RegistroM410New();
  M().RegistroM500New();
  M().RegistroM505New();
  M().RegistroM510New();
  M().RegistroM515New();
  M().RegistroM700New();
  M().RegistroM800New();
  M().RegistroM810New();
  M().RegistroM810New();
  const Arquivo a = salvar();
  const std::vector<std::string> esperado = {"M001", "M100", "M105", "M105", "M110", "M115", "M100",
                                             "M200", "M300", "M400", "M410", "M500", "M505", "M510",
                                             "M515", "M600", "M700", "M800", "M810", "M810", "M990"};
  EXPECT_EQ(doBloco(a), esperado);
  EXPECT_EQ(a.primeira("M990").at(1), std::to_string(esperado.size()));
  EXPECT_EQ(a.bloco9("M810"), 2);
  EXPECT_EQ(a.bloco9("M100"), 2);
  const auto m100s = a.de("M100");
  EXPECT_EQ(m100s[0][3], "");
  EXPECT_EQ(m100s[0][4], "1,6500");
  EXPECT_EQ(m100s[0][5], "10,125") << "the quantity base with its three decimals, as in M105";
  EXPECT_EQ(m100s[0][13], "");
  EXPECT_EQ(m100s[1][3], "1000,00");
  const auto m105 = a.de("M105");
  EXPECT_EQ(m105[0][1], "03");
  EXPECT_EQ(m105[1][1], "");
  EXPECT_EQ(m105[1][8], "10,125");
  EXPECT_EQ(m105[0][8], "");
  EXPECT_EQ(a.primeira("M115").at(3), "0,000");
  EXPECT_EQ(a.primeira("M115").at(4), "0,0000");
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
}

// The version decides whether M210 and M610 have 13 or 16 fields. M211 and M611 go out for the
// cooperative under vlVersao320, but not for the SCP cooperative under vlVersao202, although every
// case creates both records.
TEST_F(BlocoM, AssessmentByVersionAndCooperative) {
  struct Caso {
    TZAZiVersaoLeiauteSPEDContribuicoes versao;
    TZAZiIndNatPJ natureza;
    std::size_t campos210;
    bool m211;
  } casos[] = {
      {vlVersao202, indNatPJSocEmpresariaGeral, 13, false},
      {vlVersao310, indNatPJSocEmpresariaGeral, 16, false},
      {vlVersao320, indNatPJSocCooperativa, 16, true},
      {vlVersao202, indNatPJSocCooperativaSCP, 13, false},
  };
  for (const Caso& k : casos) {
    empresa();
    c.Bloco_0().Registro0000().COD_VER = k.versao;
    c.Bloco_0().Registro0000().IND_NAT_PJ = k.natureza;
    comDados();
    TRegistroM205& m205 = M().RegistroM205New();
    m205.NUM_CAMPO = "8";
    m205.COD_REC = "6912";
    TRegistroM210& m210 = M().RegistroM210New();
    m210.VL_BC_CONT = v(7);
    m210.VL_AJUS_ACRES_BC_PIS = v(1);
    m210.ALIQ_PIS = 1.65;
    m210.QUANT_BC_PIS = 100;
    M().RegistroM211New().VL_BC_CONT = v(2);
    M().RegistroM215New();
    M().RegistroM220New();
    M().RegistroM225New();
    M().RegistroM230New();
    // This second M210 gets no M211 of its own, yet the cooperative file has an M211 line after it
    // too: one call to RegistroM211New, two lines.
    M().RegistroM210New();
    M().RegistroM610New();
    M().RegistroM611New();
    M().RegistroM620New();
    const Arquivo a = salvar();
    std::vector<std::string> esperado = {"M001", "M200", "M205", "M210", "M211", "M215", "M220", "M225",
                                         "M230", "M210", "M211", "M600", "M610", "M611", "M620", "M990"};
    // The list is written for the fullest case; taking out two M211 and one M611 leaves 13 of its
    // 16 lines, which is also what M990 must then say.
    if (!k.m211) esperado.erase(std::remove_if(esperado.begin(), esperado.end(),
                                               [](const std::string& r) { return r == "M211" || r == "M611"; }),
                                esperado.end());
    EXPECT_EQ(doBloco(a), esperado) << k.versao << " " << k.natureza;
    EXPECT_EQ(a.bloco9("M211"), k.m211 ? 2 : -1);
    EXPECT_EQ(a.bloco9("M611"), k.m211 ? 1 : -1);
    const auto m210s = a.de("M210");
    ASSERT_EQ(m210s.size(), 2u);
    EXPECT_EQ(m210s[0].size(), k.campos210);
    EXPECT_EQ(a.primeira("M610").size(), k.campos210);
    // The wider layout puts three fields right after VL_BC_CONT, so later positions move by three:
    // the rate is at 4 or 7, the quantity at 5 or 8.
    const std::size_t d = k.campos210 == 16 ? 3 : 0;
    EXPECT_EQ(m210s[0][3], "7,00");
    if (d) {
      EXPECT_EQ(m210s[0][4], "1,00");
    }
    EXPECT_EQ(m210s[0][4 + d], "1,6500");
    EXPECT_EQ(m210s[0][5 + d], "100,000");
    EXPECT_EQ(m210s[1][4 + d], "");  // unassigned rate
    EXPECT_EQ(m210s[1][10 + d], "");
    // Both codes are padded with zeros to their widths, "8" to "08" and "6912" to "006912".
    EXPECT_EQ(a.primeira("M205"), (std::vector<std::string>{"M205", "08", "006912", "0,00"}));
    EXPECT_EQ(a.primeira("M990").at(1), std::to_string(esperado.size()));
  }
}

// A hit must be the very record held in the list, hence the comparison of addresses. Letter case
// counts: "receita" does not find "Receita", nor "CONTA" "Conta". An empty key is compared like
// any other, so "" finds a record whose DESC_COMPL was never set.
TEST_F(BlocoM, SearchesMatchAllThreeKeysExactly) {
  TRegistroM001& m = M().RegistroM001();
  TRegistroM400& a = M().RegistroM400New();
  a.CST_PIS = stpisAliquotaZero;
  a.COD_CTA = "3.1.01";
  a.DESC_COMPL = "Receita";
  TRegistroM410& d = M().RegistroM410New();
  d.NAT_REC = "101";
  d.COD_CTA = "3.1.01";
  TRegistroM800& b = M().RegistroM800New();
  b.CST_COFINS = stcofinsIsentaContribuicao;
  b.COD_CTA = "Conta";
  EXPECT_EQ(m.LocalizaRegistroM400(stpisAliquotaZero, "3.1.01", "Receita"), &a);
  EXPECT_EQ(m.LocalizaRegistroM400(stpisAliquotaZero, "3.1.01", "receita"), nullptr);
  EXPECT_EQ(m.LocalizaRegistroM400(stpisIsentaContribuicao, "3.1.01", "Receita"), nullptr);
  EXPECT_EQ(a.LocalizaRegistroM410("101", "3.1.01", ""), &d);
  EXPECT_EQ(a.LocalizaRegistroM410("102", "3.1.01", ""), nullptr);
  EXPECT_EQ(m.LocalizaRegistroM800(stcofinsIsentaContribuicao, "CONTA", ""), nullptr);
  EXPECT_EQ(m.LocalizaRegistroM800(stcofinsIsentaContribuicao, "Conta", ""), &b);
  // This M800 has no children, so three empty keys find nothing.
  EXPECT_EQ(b.LocalizaRegistroM810("", "", ""), nullptr);
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
