// Block D through whole files.
#include <gtest/gtest.h>

#include "tests/sped/efd_contribuicoes/arquivo_efd.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

// Its tests work on the component's block D. Besides single fields they compare the block's whole
// sequence of codes, which catches a register that is missing, doubled or out of order at once.
class BlocoD : public ComponenteEfd {
 protected:
  TBloco_D& D() { return c.Bloco_D(); }
  // IND_MOV and the D010 go together: without the first, records in the tree stay out of the file;
  // the second is the parent of the documents added next.
  void estabelecimento(const char* cnpj = "11222333000181") {
    D().RegistroD001().IND_MOV = imComDados;
    D().RegistroD010New().CNPJ = cnpj;
  }
  // The lines from D001 to D990.
  static std::vector<std::string> doBloco(const Arquivo& a) {
    const std::vector<std::string> cods = a.codigos();
    auto ini = std::find(cods.begin(), cods.end(), "D001");
    auto fim = std::find(cods.begin(), cods.end(), "D990");
    // The end of the range is exclusive, so one more step takes D990 in. When D990 is missing, fim
    // is already the end and must not be moved.
    return std::vector<std::string>(ini, fim == cods.end() ? fim : fim + 1);
  }
};

// IND_MOV alone decides, not the contents of the tree. Records without it give 1 and two lines;
// the flag without records gives 0 and also two lines.
TEST_F(BlocoD, WithoutDataTwoLinesWhateverTheTreeHolds) {
  empresa();
  D().RegistroD010New();  // records of a block without data are not written
  D().RegistroD100New();
  Arquivo a = salvar();
  EXPECT_EQ(doBloco(a), (std::vector<std::string>{"D001", "D990"}));
  EXPECT_EQ(a.primeira("D001").at(1), "1");
  EXPECT_EQ(a.primeira("D990").at(1), "2");
  EXPECT_EQ(a.bloco9("D001"), 1);
  EXPECT_EQ(a.bloco9("D990"), 1);
  EXPECT_EQ(a.bloco9("D010"), -1);

  empresa();
  D().RegistroD001().IND_MOV = imComDados;
  a = salvar();
  EXPECT_EQ(a.primeira("D001").at(1), "0");
  EXPECT_EQ(a.primeira("D990").at(1), "2");
  EXPECT_EQ(a.bloco9("D010"), -1);
}

// The checks inform and do not block: a CNPJ or model that fails is named in a message and written
// as given. The messages follow the file, D010 before D100.
TEST_F(BlocoD, EstablishmentAndModelChecksReportAndStillWrite) {
  struct Caso {
    const char* cnpj;
    const char* modelo;
    std::vector<std::string> mensagens;
    const char* escrito;  // the D010 field: a punctuated CNPJ keeps all its digits
  } casos[] = {
      {"", "57", {}, "00000000000000"},
      {"11.222.333/0001-81", "07", {}, "11222333000181"},
      {"11222333000182", "55",
       {"(D-010) ESTABELECIMENTO: O CNPJ \"11222333000182\" digitado é inválido!",
        "(D-100) O Modelo do Documento \"55\" é inválido!"},
       "11222333000182"},
      {"11222333000181", "", {"(D-100) O Modelo do Documento \"\" é inválido!"}, "11222333000181"},
      // membership of the whole code, not a substring of the list text
      {"11222333000181", "7", {"(D-100) O Modelo do Documento \"7\" é inválido!"}, "11222333000181"},
  };
  // Messages pile up on the component from one save to the next, so each case starts by clearing
  // them. The CNPJ ending in 82 fails by its last digit alone: 112223330001 has the check digits
  // 81.
  for (const Caso& k : casos) {
    c.LimparMensagens();
    empresa();
    estabelecimento(k.cnpj);
    D().RegistroD100New().COD_MOD = k.modelo;
    const Arquivo a = salvar();
    EXPECT_EQ(c.Mensagens(), k.mensagens) << k.cnpj << " " << k.modelo;
    EXPECT_EQ(a.quantas("D010"), 1);
    EXPECT_EQ(a.primeira("D010").at(1), k.escrito) << k.cnpj;
    // The model goes out unchanged, so "7" is reported but not completed to "07".
    EXPECT_EQ(a.primeira("D100").at(4), k.modelo);
  }
}

TEST_F(BlocoD, CancelledTransportDocumentWritesItsAmountsEmpty) {
  empresa();
  estabelecimento();
  D().RegistroD100New().COD_SIT = sdfCancelado;
  D().RegistroD100New().COD_SIT = sdfRegular;
  const auto linhas = salvar().de("D100");
  ASSERT_EQ(linhas.size(), 2u);
  // The positions of the amounts. 16 is left out because it holds the freight code, which has
  // rules of its own.
  for (int i : {14, 15, 17, 18, 19, 20}) {
    EXPECT_EQ(linhas[0][i], "") << i;
    EXPECT_EQ(linhas[1][i], "0,00") << i;
  }
  EXPECT_EQ(linhas[0][5], "02");
}

// The code table changes in July 2012, so the same digit means different things: 0 is third
// parties in June and the issuer in July. Values without a code in the period's table, such as
// tfProprioPorContaEmitente in June, are written empty.
TEST_F(BlocoD, FreightCodeFollowsThePeriod) {
  struct Caso {
    int mes;
    TZAZiIndFrt frete;
    const char* codigo;
  } casos[] = {
      {6, tfPorContaEmitente, "1"}, {6, tfPorContaDestinatario, "2"}, {6, tfPorContaTerceiros, "0"},
      {6, tfSemCobrancaFrete, "9"}, {6, tfProprioPorContaEmitente, ""}, {7, tfPorContaEmitente, "0"},
      {7, tfPorContaDestinatario, "1"}, {7, tfProprioPorContaDestinatario, "4"}, {7, tfNenhum, ""},
  };
  for (const Caso& k : casos) {
    // The period is set again for every case, since it selects the table.
    periodo(2012, k.mes);
    empresa();
    estabelecimento();
    D().RegistroD100New().IND_FRT = k.frete;
    EXPECT_EQ(salvar().primeira("D100").at(16), k.codigo) << k.mes << " " << k.frete;
  }
}

// Every family once in the order of the file, with one or two telling values in each. A child
// follows the parent opened last, so the calls are in the same order as the expected lines.
TEST_F(BlocoD, FamiliesInFileOrderWithTheirWidthsAndCounts) {
  empresa();
  estabelecimento();
  D().RegistroD100New().COD_MOD = "57";
  D().RegistroD101New().NAT_BC_CRED = bccAqBensRevenda;
  D().RegistroD105New();
  D().RegistroD111New().IND_PROC = opJusticaFederal;
  TRegistroD200& d200 = D().RegistroD200New();
  d200.COD_MOD = "57";
  d200.NUM_DOC_INI = 123;
  d200.COD_SIT = sdfCancelado;  // no code of its own in D200
  D().RegistroD201New().ALIQ_PIS = core::Currency::fromDouble(1.65);
  D().RegistroD205New();
  D().RegistroD209New();
  TRegistroD300& d300 = D().RegistroD300New();
  d300.COD_MOD = "13";
  // The same number as in D200, where it is filled to nine digits; here the field has six, 000123.
  d300.NUM_DOC_INI = 123;
  D().RegistroD309New();
  TRegistroD350& d350r = D().RegistroD350New();
  d350r.COD_MOD = "2E";
  d350r.QUANT_BC_COFINS = 12.345;  // its three decimals, not the amount mask's two
  d350r.ALIQ_COFINS_QUANT = 0.1325;
  D().RegistroD359New();
  D().RegistroD500New().COD_MOD = "21";
  D().RegistroD501New().NAT_BC_CRED = bccAqBensRevenda;
  // Left untouched right after one with a nature, so a value carried over from the record before
  // would show up in its line.
  D().RegistroD501New();
  D().RegistroD505New();
  D().RegistroD509New();
  D().RegistroD600New().COD_MOD = "22";
  D().RegistroD601New();
  D().RegistroD605New();
  D().RegistroD609New();
  const Arquivo a = salvar();
  // front() is evaluated only when the expectation fails, and then there is at least one message.
  EXPECT_TRUE(c.Mensagens().empty()) << c.Mensagens().front();
  const std::vector<std::string> esperado = {"D001", "D010", "D100", "D101", "D105", "D111", "D200", "D201",
                                             "D205", "D209", "D300", "D309", "D350", "D359", "D500", "D501",
                                             "D501", "D505", "D509", "D600", "D601", "D605", "D609", "D990"};
  EXPECT_EQ(doBloco(a), esperado);
  // The list includes D001 and D990, as the count in D990 does: 24 lines.
  EXPECT_EQ(a.primeira("D990").at(1), std::to_string(esperado.size()));
  EXPECT_EQ(a.bloco9("D501"), 2);
  EXPECT_EQ(a.bloco9("D609"), 1);
  EXPECT_EQ(a.primeira("D101").at(4), "01");
  EXPECT_EQ(a.primeira("D111").at(2), "1");
  EXPECT_EQ(a.primeira("D200").at(2), "");
  EXPECT_EQ(a.primeira("D200").at(5), "000000123");
  EXPECT_EQ(a.primeira("D300").at(4), "000123");
  EXPECT_EQ(a.primeira("D201").at(4), "1,6500");
  const auto d501 = a.de("D501");
  EXPECT_EQ(d501[0][3], "01");
  EXPECT_EQ(d501[1][3], "");  // the empty nature after one with a code
  // Unassigned variants: empty in D350 and D605, a zero amount as D601's VL_PIS.
  const auto d350 = a.primeira("D350");
  EXPECT_EQ(d350.at(11), "");
  EXPECT_EQ(d350.at(12), "");
  EXPECT_EQ(d350.at(8), "0,00");
  EXPECT_EQ(d350.at(19) + "|" + d350.at(20), "12,345|0,1325");
  EXPECT_EQ(d350.at(13), "") << "QUANT_BC_PIS unassigned";
  EXPECT_EQ(a.primeira("D601").at(7), "0,00");
  EXPECT_EQ(a.primeira("D601").at(2), "");
  EXPECT_EQ(a.primeira("D605").at(7), "");
  EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
}

// Before April 2025 the field is absent, not empty: the line has 22 entries with the code in March
// and 23 in April, the key being the last. The key is filled in both months, so only the period
// can make the difference.
TEST_F(BlocoD, CommunicationDocumentKeyFromApril2025) {
  for (int mes : {3, 4}) {
    periodo(2025, mes);
    empresa();
    estabelecimento();
    TRegistroD500& r = D().RegistroD500New();
    r.COD_MOD = "21";
    r.CHV_DOC_E = "CHAVE";
    const auto d500 = salvar().primeira("D500");
    ASSERT_EQ(d500.size(), mes == 3 ? 22u : 23u);
    if (mes == 4) {
      EXPECT_EQ(d500.back(), "CHAVE");
    }
  }
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
