// The other banks from the receivable to its settlement: the slip a reader
// scans, the CNAB 400 and 240 remittances of its collection read by the
// columns of the bank's layout (record type, nosso numero with its check
// digits, due date and value), and the bank's return written from the bank's
// record table, which settles the receivable with one move and the stored file.
// The banks of ponta_a_ponta_test.cpp are read there by a whole-record reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "finance/titles/collection/orm/cobranca.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"
#include "tests/finance/collection/fixture.h"
#include "tests/finance/collection/leitura.h"

namespace orvane::finance::cobrancateste::colunas {
namespace {

namespace fs = std::filesystem;
namespace bt = bankslips::testing;
namespace bs = bankslips;

// Columns `de` to `ate` (from 1) of a remittance record and what the bank's
// layout puts there.
struct Colunas {
  int de, ate;
  std::string valor;
};

struct BancoPorColunas {
  const char* nome;
  std::int32_t numero;
  bs::TZAZiTipoCobranca tipo;
  const char *agencia, *conta, *carteira, *cedente, *convenio, *modalidade;
  const char *instrucao2, *especie;  // the setting's second instruction and species
  bool cnab240;            // the bank takes CNAB 240 remittances too
  // The CNAB 400 header's width, and whether the detail has the due date and the
  // value in the usual columns 121-139.
  std::size_t cabecalho400;
  bool colunasComuns400;
  // The detail's record type and the nosso numero of receivable D1 (the first the slip gives it, 1) with its
  // check digits in the CNAB 400 detail and in the CNAB 240 segment P, worked
  // out from each bank's manual for this beneficiary.
  std::vector<Colunas> nossoNumero400, nossoNumero240;
};

// The beneficiaries of the bank-layout fixtures of the other banks.
const BancoPorColunas kBancosPorColunas[] = {
    // The two ASBACE digits of 00000001: 83; its CNAB 240 write-off code is one of 0, 1 and 2.
    {"Banrisul", 41, bs::cobBanrisul, "3071-6", "12345-6", "1", "448620397", "448620397", "", "", "DM", true, 400, true,
     {{1, 1, "1"}, {18, 30, "3071448620397"}, {63, 72, "00000001" "83"}}, {{38, 47, "00000001" "83"}}},
    // Account 2398761 and its digit 4, then the sequence of 9 digits.
    {"Ailos", 85, bs::cobBancoCECRED, "0101-5", "2398761-4", "01", "", "104782", "", "02", "DM", true, 400, true,
     {{1, 1, "7"}, {64, 80, "23987614" "000000001"}}, {{38, 57, "23987614" "000000001   "}}},
    // Modulus 11 of the last 7 digits in CNAB 400, of all 12 in CNAB 240: 9 both times.
    {"Santander", 33, bs::cobSantander, "0301-7", "13000123-4", "101", "4473021", "", "101", "", "DM", true, 400, true,
     {{1, 1, "1"}, {63, 70, "0000001" "9"}}, {{45, 57, "000000000001" "9"}}},
    // Registered collection (CSB): agreement 40716 and 00001 with their modulus-11 digit 1;
    // the account's two check digits follow it.
    {"HSBC", 399, bs::cobHSBC, "1234", "56789-01", "CSB", "7305916", "40716", "", "02", "DP", false, 400, true,
     {{1, 1, "1"}, {29, 35, "56789" "01"}, {63, 73, "4071600001" "1"}}, {}},
    // A 39-character header; modality 2, 000001 and 070 with the ASBACE digits 88.
    {"BRB", 70, bs::cobBRB, "058-0", "604312-7", "1", "", "4827", "2", "02", "DM", false, 39, false,
     {{1, 2, "01"}, {188, 195, "10042026"}, {196, 209, "00000000123456"}, {210, 221, "2" "000001" "070" "88"}}, {}},
    // Modulus 11 with weights 2 to 8 of 0000001: 9.
    {"Nordeste", 4, bs::cobBancoDoNordeste, "2958", "0073614-3", "01", "", "", "", "02", "DM", false, 400, true,
     {{1, 1, "1"}, {63, 70, "0000001" "9"}}, {}},
    // Agency, modality, portfolio, 000001 and the digit of 01232206000001: 0.
    {"Mercantil", 389, bs::cobBancoMercantil, "0123-4", "56789-0", "06", "1234567", "", "22", "02", "DM", false, 400, true,
     {{1, 1, "1"}, {63, 77, "0123" "22" "06" "000001" "0"}}, {}},
};

class PontaAPontaPorColunas : public CobrancaFixture, public ::testing::WithParamInterface<BancoPorColunas> {
 protected:
  void SetUp() override {
    CobrancaFixture::SetUp();
    const BancoPorColunas& b = GetParam();
    banco(b.numero, b.agencia, b.conta, b.carteira, b.cedente, "400", b.convenio, b.modalidade);
    pasta = testkit::testDir() / ("ponta-colunas-" + std::string(b.nome));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    exec("update setboleto set dspathremessa=:p, dsinstrucao2=:i, dsespecie=:e where cdsetboleto=1",
         {{"p", pasta.string()}, {"i", std::string(b.instrucao2)}, {"e", std::string(b.especie)}});
    entradasCobranca().ConfirmarRetorno = [](DialogoRetorno&) { return true; };
  }
  void TearDown() override {
    entradasCobranca().ConfirmarRetorno = {};
    fs::remove_all(pasta);
    CobrancaFixture::TearDown();
  }
  fs::path pasta;
};

TEST_P(PontaAPontaPorColunas, FromTheSlipToTheSettlement) {
  duplicata(1, 1234.56, "D1");
  TDuplicata d;
  carregarRegistro(d, "select * from duplicata where cdduplicata=1", {});

  // The slip: its bar code read back from the page and its digitable line.
  TBoletoZazi g;
  const std::string pdf = g.GerarPDFBoleto(1, d, "dsboleto");
  const bs::TZAZiTitulo& t = g.ZAZiBoleto().ListadeBoletos()[0];
  const std::string codigo = g.ZAZiBoleto().Banco().MontarCodigoBarras(t);
  ASSERT_EQ(codigo.size(), 44u);
  EXPECT_EQ(codigo.substr(0, 3), bs::zeroFillCut(std::to_string(GetParam().numero), 3));
  EXPECT_NE(codigosDoPdf(pdf).find("I2/5:" + codigo + "\n"), std::string::npos);
  EXPECT_NE(textoDoPdf(pdf).find(g.ZAZiBoleto().Banco().MontarLinhaDigitavel(codigo, t)), std::string::npos);
  EXPECT_EQ(texto("select nunossonumero from duplicata where cdduplicata=1"), "1");

  // The collection's remittances in both layouts.
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa, dtemissao) values (1, 1, 1, 1, "
       "'2026-03-20')");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 1, 1, 'D1')");
  for (const char* layout : {"400", "240"}) {
    SCOPED_TRACE(layout);
    if (std::string(layout) == "240" && !GetParam().cnab240) continue;
    exec("update setboleto set tparquivocobranca=:l where cdsetboleto=1", {{"l", std::string(layout)}});
    TCobranca c;
    c.Ler(1);
    const std::string arquivo = TBoletoZazi().GerarArquivoRemessa(c);
    ASSERT_TRUE(fs::exists(arquivo));
    std::ifstream in(arquivo, std::ios::binary);
    const auto registros = bt::registrosDoArquivo(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_GE(registros.size(), 3u);
    const bool de400 = std::string(layout) == "400";
    for (std::size_t i = 0; i < registros.size(); ++i)
      EXPECT_EQ(registros[i].size(), !de400 ? 240u : i == 0 ? GetParam().cabecalho400 : 400u) << "record " << i + 1;
    // The receivable's detail read by the columns of the bank's layout: the CNAB 400
    // detail follows the header; segment P follows the file and batch headers.
    ASSERT_GE(registros.size(), de400 ? 3u : 5u);
    const std::string& detalhe = registros[de400 ? 1 : 2];
    std::vector<Colunas> campos = de400 ? GetParam().nossoNumero400 : GetParam().nossoNumero240;
    if (de400 && GetParam().colunasComuns400) {
      campos.push_back({121, 126, "100426"});  // due 10/04/2026
      campos.push_back({127, 139, "0000000123456"});
    } else if (!de400) {
      campos.push_back({1, 8, bs::zeroFillCut(std::to_string(GetParam().numero), 3) + "00013"});
      campos.push_back({14, 14, "P"});
      campos.push_back({78, 85, "10042026"});
      campos.push_back({86, 100, "000000000123456"});
    }
    for (const Colunas& c : campos) EXPECT_EQ(bt::col(detalhe, c.de, c.ate), c.valor) << c.de << "-" << c.ate;
  }
  EXPECT_EQ(num("select count(*) from cobrancaarquivo where cdcobranca=1"), GetParam().cnab240 ? 2 : 1);

  // The bank's return of the payment.
  exec("update setboleto set tparquivocobranca='400' where cdsetboleto=1");
  bt::DadosRetorno r;
  r.nossoNumero = "1";
  r.documento = r.seuNumero = "D1";
  r.valor = r.pago = r.recebido = "1234.56";
  r.tarifa = "0";
  const std::string ret = (pasta / "retorno.ret").string();
  std::ofstream(ret, std::ios::binary) << bt::arquivoRetorno(bt::retornoDoBanco(GetParam().tipo, bs::c400, {r}));
  const std::int32_t mov = TRetornoCobranca::ReceberArquivoRetorno(1, ret);
  ASSERT_GT(mov, 0) << (s->person.shownTexts().empty() ? "" : s->person.shownTexts().back());
  EXPECT_EQ(num("select cdstduplicata from duplicata where cdduplicata=1"), 2);
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  EXPECT_EQ(num("select count(*) from movbancarioarquivoretorno where cdmovbancario=:m", {{"m", mov}}), 1);
  EXPECT_EQ(diferencas(), "");
}

INSTANTIATE_TEST_SUITE_P(OutrosBancos, PontaAPontaPorColunas, ::testing::ValuesIn(kBancosPorColunas),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace orvane::finance::cobrancateste::colunas
