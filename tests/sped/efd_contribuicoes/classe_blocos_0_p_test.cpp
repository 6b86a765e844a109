// Blocks 0 and P through whole files.
#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

using Bloco0 = ComponenteEfd;

// The same municipality is set on four participants, but it is written just for Brazil's country
// code, with or without the leading zero. For another country or none the field is blank, and the
// line keeps its 13 fields.
TEST_F(Bloco0, ParticipantMunicipalityOnlyForBrazil) {
  empresa();
  struct Caso {
    const char* pais;
    const char* municipio;
  } casos[] = {{"1058", "3550308"}, {"01058", "3550308"}, {"0639", ""}, {"", ""}};
  for (const Caso& k : casos) {
    TRegistro0150& p = c.Bloco_0().Registro0150New();
    p.COD_PART = k.pais;
    p.NOME = "PARTICIPANTE";
    p.COD_PAIS = k.pais;
    p.COD_MUN = 3550308;
  }
  const Arquivo a = salvar();
  const auto linhas = a.de("0150");
  // Stops the test on a wrong count, since the loop below uses the line's index to pick the case.
  ASSERT_EQ(linhas.size(), 4u);
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    EXPECT_EQ(linhas[i].size(), 13u);
    EXPECT_EQ(linhas[i][7], casos[i].municipio) << casos[i].pais;
  }
  EXPECT_EQ(a.bloco9("0150"), 4);
  // Eight digits are no municipality: cut to seven they would name another.
  // The file written before stays as it was.
  const auto antes = lerLinhas(arquivo);
  // Drops the four participants of the first part, so that the new one is the sole 0150 in the
  // failing save.
  c.LimpaRegistros();
  empresa();
  TRegistro0150& p = c.Bloco_0().Registro0150New();
  p.COD_PART = "P1";
  p.NOME = "PARTICIPANTE";
  p.COD_PAIS = "1058";
  p.COD_MUN = 35503081;
  try {
    // The save must throw before it touches the file on disk; the contents read beforehand are
    // compared once the exception has been caught.
    c.SaveFileTXT();
    ADD_FAILURE() << "written";
  } catch (const EZAZiTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "Registro 0150, campo COD_MUN: \"35503081\" não cabe nos 7 caracteres do campo.");
  }
  EXPECT_EQ(lerLinhas(arquivo), antes);
}

// The two months lie on either side of the start. In February the record is silently left out and
// block 9 does not list it; in March it is written, with "123" padded to 14 digits.
TEST_F(Bloco0, Register0035FromMarch2014) {
  for (int mes : {2, 3}) {
    periodo(2014, mes);
    empresa();
    c.Bloco_0().Registro0035New().COD_SCP = "123";
    const Arquivo a = salvar();
    EXPECT_EQ(a.quantas("0035"), mes == 3 ? 1 : 0) << mes;
    EXPECT_EQ(a.bloco9("0035"), mes == 3 ? 1 : -1) << mes;
    if (mes == 3) {
      EXPECT_EQ(a.primeira("0035").at(1), "00000000000123");
    }
  }
}

// Block P never disappears as a whole. In December 2024 it has P001, P010, P100 and P990, hence
// the "4"; in January 2025 P001 turns to "1", no data, P990 to "2", and one message tells of the
// records left out.
TEST_F(Bloco0, Register0145AndBlockPUntil2024) {
  struct Caso {
    int ano, mes;
    bool com0145;
  } casos[] = {{2024, 12, true}, {2025, 1, false}};
  for (const Caso& k : casos) {
    periodo(k.ano, k.mes);
    empresa();
    c.Bloco_0().Registro0145New().COD_INC_TRIB = "1";
    c.Bloco_P().RegistroP001().IND_MOV = imComDados;
    c.Bloco_P().RegistroP010New().CNPJ = "11222333000181";
    TRegistroP100& p = c.Bloco_P().RegistroP100New();
    p.ALIQ_CONT = core::Currency::fromDouble(1.5);
    // Empties the list just before saving, so that the message count belongs to this save and not
    // to the case before it.
    c.LimparMensagens();
    const Arquivo a = salvar();
    EXPECT_EQ(a.quantas("0145"), k.com0145 ? 1 : 0) << k.ano;
    EXPECT_EQ(a.primeira("P001").at(1), k.com0145 ? "0" : "1") << k.ano;
    EXPECT_EQ(a.quantas("P100"), k.com0145 ? 1 : 0) << k.ano;
    EXPECT_EQ(a.primeira("P990").at(1), k.com0145 ? "4" : "2") << k.ano;
    EXPECT_EQ(a.bloco9("P001"), 1);
    EXPECT_EQ(a.bloco9("P990"), 1);
    EXPECT_EQ(a.bloco9("P100"), k.com0145 ? 1 : -1);
    if (k.com0145) {
      EXPECT_EQ(a.primeira("P100").at(8), "1,50");
      EXPECT_TRUE(c.Mensagens().empty());
    } else {
      ASSERT_EQ(c.Mensagens().size(), 1u);
      EXPECT_NE(c.Mensagens()[0].find("(P-001)"), std::string::npos);
    }
    EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
  }
}

// The period is fine here; what block P lacks is a 0145 in block 0. The effect is the same as from
// 2025 on: the P200 is left out, P001 says "1", and one message is added.
TEST_F(Bloco0, BlockPWithDataButNo0145IsAnEmptyPair) {
  empresa();
  c.Bloco_P().RegistroP001().IND_MOV = imComDados;
  c.Bloco_P().RegistroP200New().PER_REF = "052024";
  const Arquivo a = salvar();
  EXPECT_EQ(a.primeira("P001"), (std::vector<std::string>{"P001", "1"}));
  EXPECT_EQ(a.primeira("P990"), (std::vector<std::string>{"P990", "2"}));
  EXPECT_EQ(a.quantas("P200"), 0);
  EXPECT_EQ(c.Mensagens().size(), 1u);
}

// Optional children are judged by their content when written: a 0208 without a table or a 0206
// with a code of blanks gives no line, and block 9 counts just the 0208 that went out. A rate
// never assigned stays blank, while 18 becomes "18,00".
TEST_F(Bloco0, ItemsWithTheirHistoryAndCodes) {
  empresa();
  c.Bloco_0().Registro0200New().COD_ITEM = "1";
  c.Bloco_0().Registro0208New();  // left without a table: no line
  TRegistro0200& i2 = c.Bloco_0().Registro0200New();
  i2.COD_ITEM = "2";
  i2.ALIQ_ICMS = 18;
  // A single digit is reported; the first item, with no code at all, is not.
  i2.COD_GEN = "7";
  c.Bloco_0().Registro0205New().DT_INI = data(2024, 1, 1);
  c.Bloco_0().Registro0206New().COD_COMB = "  ";
  c.Bloco_0().Registro0208New().COD_TAB = codIndTabIII;
  const Arquivo a = salvar();
  ASSERT_EQ(a.quantas("0200"), 2);
  EXPECT_EQ(a.de("0200")[0].at(11), "");
  EXPECT_EQ(a.de("0200")[1].at(11), "18,00");
  EXPECT_EQ(a.quantas("0208"), 1);
  EXPECT_EQ(a.primeira("0208").at(1), "03");
  EXPECT_EQ(a.bloco9("0208"), 1);
  EXPECT_EQ(a.quantas("0206"), 0);
  EXPECT_EQ(a.bloco9("0205"), 1);
  EXPECT_EQ(c.Mensagens(), (std::vector<std::string>{"(0-0200) O código do gênero \"7\" digitado é inválido!"}));
}

// Two fields depend on the regime. The third is blank for the cumulative regime, except under
// vlVersao100, which fills it. The fifth exists in the vlVersao202 lines and has a value there for
// the cumulative regime but not for the other.
TEST_F(Bloco0, RegimeRegisterFollowsTheVersion) {
  struct Caso {
    TZAZiVersaoLeiauteSPEDContribuicoes versao;
    TZAZiCodIncTrib regime;
    std::vector<std::string> linha;
  } casos[] = {
      {vlVersao202, codEscrOpIncCumulativo, {"0110", "2", "", "1", "1"}},
      {vlVersao202, codEscrOpIncNaoCumulativo, {"0110", "1", "1", "1", ""}},
      {vlVersao200, codEscrOpIncCumulativo, {"0110", "2", "", "1"}},
      {vlVersao100, codEscrOpIncCumulativo, {"0110", "2", "1", "1"}},
  };
  for (const Caso& k : casos) {
    empresa();
    c.Bloco_0().Registro0000().COD_VER = k.versao;
    c.Bloco_0().Registro0110New().COD_INC_TRIB = k.regime;
    EXPECT_EQ(salvar().primeira("0110"), k.linha) << static_cast<int>(k.versao) << " " << static_cast<int>(k.regime);
  }
}

// The messages follow the order in which registers are written, not that of the calls: the account
// is created before the participant, yet 0150 is reported ahead of 0500.
TEST_F(Bloco0, ChecksReportAndTheLinesStillGoOut) {
  empresa();
  TRegistro0000& h = c.Bloco_0().Registro0000();
  h.CNPJ = "11222333000182";
  h.UF = "XX";
  h.COD_MUN = 1234567;
  TRegistro0500& conta = c.Bloco_0().Registro0500New();
  conta.COD_CTA = "1.1";
  // The cast gives a value outside the enumeration, which has no letter in the file; that is why
  // the message quotes an empty indicator.
  conta.IND_CTA = static_cast<TZAZiIndCTA>(5);
  c.Bloco_0().Registro0150New().CPF = "12345678900";
  const Arquivo a = salvar();
  EXPECT_EQ(a.primeira("0000").at(8), "11222333000182");
  EXPECT_EQ(a.quantas("0500"), 1);
  EXPECT_EQ(c.Mensagens(),
            (std::vector<std::string>{
                "(0-0000) ENTIDADE: O CNPJ \"11222333000182\" digitado é inválido!",
                "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválido!",
                "(0-0000) ENTIDADE: O código do município \"1234567\" digitado é inválido!",
                "(0-0150) -, o CPF \"12345678900\" digitado é inválido!",
                "(0-0150) O nome do participante é obrigatório!",
                "(0-0500) O indicador \"\" do tipo de conta, deve ser informado  S ou A!"}));
}

// The accountant, the item's gender and the account's nature: every fault is
// reported and the lines still go out as they are.
TEST_F(Bloco0, AccountantItemAndAccountChecks) {
  empresa();
  TRegistro0100& semDocumento = c.Bloco_0().Registro0100New();
  semDocumento.NOME = "ESCRITORIO";
  semDocumento.COD_MUN = 3550308;
  TRegistro0100& invalido = c.Bloco_0().Registro0100New();
  // With no name the messages read "CONTADOR :", and the missing name itself is reported last,
  // after the CPF, CNPJ and municipality, each of which is checked on its own.
  invalido.NOME = "";
  invalido.CPF = "12345678900";
  invalido.CNPJ = "11222333000100";
  invalido.CRC = "1SP123456";
  invalido.COD_MUN = 1234567;
  // "07" and the empty code pass; "7" is too short and "AB" is not numeric, so two messages come
  // from four items.
  for (const char* genero : {"07", "7", "AB", ""}) {
    TRegistro0200& item = c.Bloco_0().Registro0200New();
    item.COD_ITEM = std::string("G") + genero;
    item.COD_GEN = genero;
  }
  TRegistro0500& conta = c.Bloco_0().Registro0500New();
  conta.COD_CTA = "9";
  // Here the value outside the enumeration appears in the message as its number, "17".
  conta.COD_NAT_CC = static_cast<TZAZiNaturezaConta>(17);
  conta.IND_CTA = indCTAnalitica;
  const Arquivo a = salvar();
  EXPECT_EQ(a.quantas("0100"), 2);
  EXPECT_EQ(a.quantas("0200"), 4);
  EXPECT_EQ(a.quantas("0500"), 1);
  EXPECT_EQ(c.Mensagens(),
            (std::vector<std::string>{
                "(0-0100) CONTADOR ESCRITORIO: O CNPJ/CPF é obrigatório!",
                "(0-0100) CONTADOR ESCRITORIO: O CRC é obrigatório!",
                "(0-0100) CONTADOR : O CPF \"12345678900\" digitado é inválido!",
                "(0-0100) CONTADOR : O CNPJ \"11222333000100\" digitado é inválido!",
                "(0-0100) CONTADOR : O código do município \"1234567\" digitado é inválido!",
                "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!",
                "(0-0200) O código do gênero \"7\" digitado é inválido!",
                "(0-0200) O código do gênero \"AB\" digitado é inválido!",
                "(0-0500) O código da natureza da conta/grupo de contas \"17\" digitado é inválido!"}));
}

// Block 0 names the child and the parent it needs in a std::runtime_error. Block P lets
// std::out_of_range through, which is a logic_error, so a handler for the first would not catch
// the second.
TEST_F(Bloco0, ChildrenWithoutTheirParentRaise) {
  try {
    c.Bloco_0().Registro0150New();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "O registro 0150 deve ser filho do registro 0140, e não existe nenhum 0140 pai!");
  }
  // With a 0140 in place the chain is broken one level lower, so the next message names 0200.
  c.Bloco_0().Registro0140New();
  try {
    c.Bloco_0().Registro0205New();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!");
  }
  EXPECT_THROW(c.Bloco_P().RegistroP100New(), std::out_of_range);
}

// The length of the key picks the field it is compared with: 14 characters find the CNPJ and 11
// the CPF. The participant's own code has 11 characters, so it is looked up as a CPF and not
// found.
TEST_F(Bloco0, ParticipantsAreFoundByTheirKey) {
  c.Bloco_0().Registro0140New();
  TRegistro0150& p = c.Bloco_0().Registro0150New();
  p.COD_PART = "12345678901";
  p.CPF = "11144477735";
  p.CNPJ = "11222333000181";
  const TRegistro0150List& l = c.Bloco_0().Registro0001().Registro0140.Ultimo().Registro0150;
  EXPECT_TRUE(l.LocalizaRegistro("11222333000181"));
  EXPECT_TRUE(l.LocalizaRegistro("11144477735"));
  EXPECT_FALSE(l.LocalizaRegistro("12345678901"));  // 11 characters: compared as a CPF
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
