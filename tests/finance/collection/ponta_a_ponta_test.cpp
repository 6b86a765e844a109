// One bank of each group of layouts from the receivable to its settlement:
// the slip a reader scans, the CNAB 400 and 240 remittances of its
// collection read back field by field as the bank reads them, and the
// bank's return written from the bank's record table, which settles the
// receivable with one move and the stored file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

namespace orvane::finance::cobrancateste {
namespace {

namespace fs = std::filesystem;
namespace bt = bankslips::testing;
namespace bs = bankslips;

// Where the bank's manual puts the nosso numero (with its check digit, where
// the bank sends one) in the CNAB 400 detail and in segment P, and what it
// holds for nosso numero 1 (digits worked out by hand from the bank's rule).
struct NossoNumeroNoRegistro {
  int de, ate;
  const char* esperado;
};

struct BancoPontaAPonta {
  const char* nome;
  std::int32_t numero;
  bs::TZAZiTipoCobranca tipo;
  const char *agencia, *conta, *carteira, *cedente, *convenio, *modalidade;
  NossoNumeroNoRegistro nn400, nn240;
  int liquidacao400 = 6;  // the occurrence of a paid title in the bank's CNAB 400 return
};

// The beneficiaries of the bank-layout fixtures: the large banks, a
// cooperative and one of the remaining banks.
const BancoPontaAPonta kBancos[] = {
    // Portfolio 09 and 00000000001, weights 2 to 7: sum 65, remainder 10, digit 1.
    {"Bradesco", 237, bs::cobBradesco, "0372-1", "70431-6", "09", "4827316", "4827316", "",
     {71, 82, "000000000011"}, {46, 57, "000000000011"}},
    // 4321 0000098765 0000001 weighted 3197...: sum 196, remainder 9, digit 2.
    {"Sicoob", 756, bs::cobBancoob, "4321-7", "12345-6", "1", "98765", "98765", "01",
     {63, 74, "000000000012"}, {38, 47, "0000000012"}},
    // Agreement 4827 and 0000001, weights 9 down to 2: sum 133, remainder 1, digit 1.
    {"BancoDoBrasil", 1, bs::cobBancoDoBrasil, "0372-8", "70431-2", "17", "4827", "4827", "019",
     {63, 74, "482700000011"}, {38, 57, "482700000011        "}},
    // 1234 56789 109 00000001, modulus 10 with weights 2 and 1: sum 40, DAC 0;
    // the CNAB 400 detail sends no DAC.
    {"Itau", 341, bs::cobItau, "1234", "56789-0", "109", "", "", "", {63, 70, "00000001"}, {38, 49, "109000000010"}},
    // 00000001 with weights 2 to 13 gives 9; 000000019 gives 1.
    {"Banestes", 21, bs::cobBanestes, "123", "12345-6", "11", "", "", "", {63, 72, "0000000191"},
     {38, 57, "0000000191          "}},
    // Issued in 2026, generation 2, sequence 00001: 0730 05 40219 26 2 00001 with
    // weights 2 to 9 gives remainder 10, digit 1.
    {"Sicredi", 748, bs::cobSicred, "0730-05", "40219-3", "1", "40219", "", "1", {48, 56, "262000011"},
     {38, 57, "26200001100000000000"}},
    // Unregistered portfolio distributed by the beneficiary: modality 24; the
    // records send no digit.
    {"Caixa", 104, bs::cobCaixaEconomica, "871", "3000012-5", "SR", "654321", "", "", {57, 73, "24000000000000001"},
     {41, 57, "24000000000000001"}, 21},
    // Safra sends the nosso numero without its digit.
    {"Safra", 422, bs::cobBancoSafra, "02950-1", "781293-4", "1", "02950007812934", "", "",
     {63, 71, "000000001"}, {38, 57, "000000001           "}},
};

std::string digitos(std::size_t n, int largura) { return bs::zeroFillCut(std::to_string(n), largura); }
std::string tres(std::int32_t n) { return digitos(static_cast<std::size_t>(n), 3); }

// Banestes' CNAB 400 remittance, every field of its header, detail and trailer
// as the bank's layout places them, for the fixture's company, payer and
// account and the title below: kind "N" is digits only, "B" blanks only, "D" a
// date ddmmyy, anything else the exact text. "" when it holds.
std::string conferirBanestes400(const std::vector<std::string>& r) {
  struct Campo {
    int de, ate;
    const char* tipo;
    const char* nome;
  };
  std::string erros;
  auto conferir = [&](std::size_t linha, const Campo& c) {
    const std::string lido = bt::col(r.at(linha), c.de, c.ate);
    const std::string t = c.tipo;
    bool ok = false;
    if (t == "<N>") {
      ok = lido.find_first_not_of("0123456789") == std::string::npos;
    } else if (t == "<B>") {
      ok = lido.find_first_not_of(' ') == std::string::npos;
    } else if (t == "<D>") {
      ok = lido.size() == 6 && lido.find_first_not_of("0123456789") == std::string::npos &&
           std::stoi(lido.substr(0, 2)) >= 1 && std::stoi(lido.substr(0, 2)) <= 31 &&
           std::stoi(lido.substr(2, 2)) >= 1 && std::stoi(lido.substr(2, 2)) <= 12;
    } else {
      ok = lido == t;
    }
    if (!ok)
      erros += "linha " + std::to_string(linha + 1) + " " + c.nome + " (" + std::to_string(c.de) + "-" +
               std::to_string(c.ate) + "): \"" + lido + "\" em vez de " + (t.front() == '<' ? "tipo " : "") + "\"" + t +
               "\"\n";
  };
  const std::string cobranca = bt::espacos("COBRANCA", 15), empresa = bt::espacos("METALURGICA EXEMPLO LTDA", 30);
  // The account block: the account as the component holds it (zero-filled to the bank's
  // width, "012345") from its second digit, then its check digit 6.
  const Campo header[] = {
      {1, 11, "01REMESSA01", "identificação"},
      {12, 26, cobranca.c_str(), "serviço"},
      {27, 37, "00000123456", "conta"},
      {38, 46, "<B>", "brancos"},
      {47, 76, empresa.c_str(), "empresa"},
      {77, 79, "021", "banco"},
      {80, 87, "BANESTES", "nome do banco"},
      {88, 94, "<B>", "brancos"},
      {95, 100, "<D>", "gravação"},
      {101, 394, "<B>", "brancos"},
      {395, 400, "000001", "sequencial"},
  };
  for (const Campo& c : header) conferir(0, c);
  const std::string pagador = bt::espacos("COMERCIO ACAO LTDA", 40), rua = bt::espacos("RUA DAS FLORES200", 40),
                    bairro = bt::espacos("JARDIM", 12), doc = bt::espacos("D1", 10), seu = bt::espacos("D1", 25),
                    cidade = bt::espacos("SAO PAULO", 15);
  const Campo detalhe[] = {
      {1, 1, "1", "tipo"},
      {2, 3, "02", "tipo de inscrição da empresa"},
      {4, 17, "11222333000181", "inscrição da empresa"},
      {18, 28, "00000123456", "conta"},
      {29, 37, "<B>", "brancos"},
      {38, 62, seu.c_str(), "uso da empresa"},
      {63, 72, "0000000191", "nosso número"},
      {73, 73, "<N>", "código da multa"},
      {74, 82, "<N>", "multa"},
      {83, 88, "<B>", "brancos"},
      {89, 92, "0000", "zeros"},
      {93, 107, "000000000000000", "avalista"},
      {108, 108, "1", "carteira"},
      {109, 110, "01", "ocorrência"},
      {111, 120, doc.c_str(), "número do documento"},
      {121, 126, "100426", "vencimento"},
      {127, 139, "0000000123456", "valor"},
      {140, 142, "021", "banco"},
      {143, 149, "0050101", "agência cobradora e espécie"},
      {150, 150, "N", "aceite"},
      {151, 156, "010326", "emissão"},
      {157, 160, "0902", "instruções"},
      // Interest by the day: 3 % a month of 1,234.56 over 30 days, 1.23.
      {161, 173, "1000000000123", "tipo de juros e juros"},
      {174, 179, "000000", "data do desconto"},
      {180, 218, "000000000000000000000000000000000000000", "desconto, IOF e abatimento"},
      {219, 234, "0211444777000161", "inscrição do pagador"},
      {235, 274, pagador.c_str(), "pagador"},
      {275, 314, rua.c_str(), "endereço"},
      {315, 326, bairro.c_str(), "bairro"},
      {327, 334, "04567000", "CEP"},
      {335, 349, cidade.c_str(), "cidade"},
      {350, 351, "SP", "UF"},
      {352, 391, "<B>", "mensagem"},
      {392, 394, "000", "prazo e moeda"},
  };
  for (const Campo& c : detalhe) conferir(1, c);
  // A fine code goes with a fine.
  if ((bt::col(r[1], 73, 73) == "1") != (bt::col(r[1], 74, 82) != "000000000"))
    erros += "código da multa sem a multa (73, 74-82)\n";
  conferir(r.size() - 1, {2, 394, "<B>", "brancos do trailer"});
  return erros;
}

// The remittance as the bank reads it, field by field from the public layouts
// (the FEBRABAN CNAB 240 and the banks' CNAB 400 manuals), for one title:
// document D1, due 10/04/2026, 1,234.56, nosso numero 1. "" when it holds.
std::string conferirCnab400(const std::vector<std::string>& r, const BancoPontaAPonta& b) {
  std::string erros;
  auto exigir = [&](std::size_t linha, int de, int ate, const std::string& esperado, const char* campo) {
    const std::string lido = bt::col(r.at(linha), de, ate);
    if (lido != esperado)
      erros += "linha " + std::to_string(linha + 1) + " " + campo + " (" + std::to_string(de) + "-" +
               std::to_string(ate) + "): \"" + lido + "\" em vez de \"" + esperado + "\"\n";
  };
  // Header, the detail and the bank's companion records of the title, trailer.
  if (r.size() < 3) return "ao menos 3 registros esperados, " + std::to_string(r.size()) + " lidos";
  exigir(0, 1, 9, "01REMESSA", "identificação do header");
  exigir(0, 77, 79, tres(b.numero), "banco");
  exigir(1, 1, 1, "1", "tipo do detalhe");
  exigir(1, b.nn400.de, b.nn400.ate, b.nn400.esperado, "nosso número");
  exigir(1, 111, 120, bt::espacos("D1", 10), "número do documento");
  exigir(1, 121, 126, "100426", "vencimento");
  exigir(1, 127, 139, "0000000123456", "valor do título");
  exigir(r.size() - 1, 1, 1, "9", "tipo do trailer");
  for (std::size_t i = 0; i < r.size(); ++i) exigir(i, 395, 400, digitos(i + 1, 6), "sequencial");
  if (b.numero == 21) erros += conferirBanestes400(r);
  return erros;
}

// The FEBRABAN frame of a slip's bar code, checked digit by digit: bank,
// currency, check digit (modulus 11, weights 2 to 9, 0, 10 and 11 give 1), due
// factor of 10/04/2026 and 1,234.56. "" when it holds.
std::string conferirCodigoBarras(const std::string& cb, std::int32_t banco) {
  if (cb.size() != 44 || cb.find_first_not_of("0123456789") != std::string::npos) return "44 dígitos: " + cb;
  int soma = 0, peso = 2;
  for (std::size_t i = cb.size(); i-- > 0;) {
    if (i == 4) continue;
    soma += (cb[i] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int dv = 11 - soma % 11;
  std::string erros;
  if (cb.substr(0, 3) != tres(banco)) erros += "banco " + cb.substr(0, 3) + "; ";
  if (cb[3] != '9') erros += "moeda; ";
  if (cb[4] - '0' != (dv == 10 || dv == 11 ? 1 : dv)) erros += "dígito verificador; ";
  if (cb.substr(5, 4) != "1412") erros += "fator de vencimento " + cb.substr(5, 4) + "; ";
  if (cb.substr(9, 10) != "0000123456") erros += "valor " + cb.substr(9, 10) + "; ";
  return erros;
}

// The digitable line a payer types for that bar code: three fields of the free
// field with their modulus-10 digits (weights 2 and 1 from the right), the
// check digit, and due factor with value.
std::string linhaDigitavel(const std::string& cb) {
  auto comDigito = [](const std::string& campo) {
    int soma = 0, peso = 2;
    for (std::size_t i = campo.size(); i-- > 0;) {
      const int p = (campo[i] - '0') * peso;
      soma += p / 10 + p % 10;
      peso = 3 - peso;
    }
    return campo + static_cast<char>('0' + (10 - soma % 10) % 10);
  };
  const std::string c1 = comDigito(cb.substr(0, 4) + cb.substr(19, 5));
  const std::string c2 = comDigito(cb.substr(24, 10));
  const std::string c3 = comDigito(cb.substr(34, 10));
  return c1.substr(0, 5) + "." + c1.substr(5) + " " + c2.substr(0, 5) + "." + c2.substr(5) + " " + c3.substr(0, 5) +
         "." + c3.substr(5) + " " + cb.substr(4, 1) + " " + cb.substr(5, 14);
}

std::string conferirCnab240(const std::vector<std::string>& r, const BancoPontaAPonta& b) {
  std::string erros;
  auto exigir = [&](std::size_t linha, int de, int ate, const std::string& esperado, const char* campo) {
    const std::string lido = bt::col(r.at(linha), de, ate);
    if (lido != esperado)
      erros += "linha " + std::to_string(linha + 1) + " " + campo + " (" + std::to_string(de) + "-" +
               std::to_string(ate) + "): \"" + lido + "\" em vez de \"" + esperado + "\"\n";
  };
  // File header, batch header, segments P and Q (R and the rest optional), two trailers.
  if (r.size() < 6) return "ao menos 6 registros esperados, " + std::to_string(r.size()) + " lidos";
  for (std::size_t i = 0; i < r.size(); ++i) exigir(i, 1, 3, tres(b.numero), "banco");
  exigir(0, 4, 8, "00000", "lote e tipo do header de arquivo");
  exigir(0, 143, 143, "1", "código remessa");
  exigir(1, 4, 9, "00011R", "lote, tipo e operação do header de lote");
  const std::size_t ultimo = r.size() - 1;
  for (std::size_t i = 2; i + 2 <= ultimo; ++i) {
    exigir(i, 4, 8, "00013", "lote e tipo do detalhe");
    exigir(i, 9, 13, digitos(i - 1, 5), "sequencial no lote");
  }
  exigir(2, 14, 14, "P", "segmento");
  exigir(2, b.nn240.de, b.nn240.ate, b.nn240.esperado, "nosso número");
  exigir(2, 63, 77, bt::espacos("D1", 15), "número do documento");
  exigir(2, 78, 85, "10042026", "vencimento");
  exigir(2, 86, 100, "000000000123456", "valor do título");
  exigir(3, 14, 14, "Q", "segmento");
  exigir(ultimo - 1, 4, 8, "00015", "lote e tipo do trailer de lote");
  exigir(ultimo - 1, 18, 23, digitos(r.size() - 2, 6), "registros no lote");
  exigir(ultimo, 4, 8, "99999", "lote e tipo do trailer de arquivo");
  exigir(ultimo, 18, 23, "000001", "lotes no arquivo");
  exigir(ultimo, 24, 29, digitos(r.size(), 6), "registros no arquivo");
  return erros;
}

class PontaAPonta : public CobrancaFixture, public ::testing::WithParamInterface<BancoPontaAPonta> {
 protected:
  void SetUp() override {
    CobrancaFixture::SetUp();
    const BancoPontaAPonta& b = GetParam();
    banco(b.numero, b.agencia, b.conta, b.carteira, b.cedente, "400", b.convenio, b.modalidade);
    pasta = testkit::testDir() / ("ponta-" + std::string(b.nome));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    exec("update setboleto set dspathremessa=:p where cdsetboleto=1", {{"p", pasta.string()}});
    entradasCobranca().ConfirmarRetorno = [](DialogoRetorno&) { return true; };
  }
  void TearDown() override {
    entradasCobranca().ConfirmarRetorno = {};
    fs::remove_all(pasta);
    CobrancaFixture::TearDown();
  }
  fs::path pasta;
};

TEST_P(PontaAPonta, FromTheSlipToTheSettlement) {
  duplicata(1, 1234.56, "D1");
  TDuplicata d;
  carregarRegistro(d, "select * from duplicata where cdduplicata=1", {});

  // The slip: its bar code read back from the page and its digitable line.
  TBoletoZazi g;
  const std::string pdf = g.GerarPDFBoleto(1, d, "dsboleto");
  const bs::TZAZiTitulo& t = g.ZAZiBoleto().ListadeBoletos()[0];
  const std::string codigo = g.ZAZiBoleto().Banco().MontarCodigoBarras(t);
  ASSERT_EQ(codigo.size(), 44u);
  EXPECT_EQ(conferirCodigoBarras(codigo, GetParam().numero), "") << codigo;
  EXPECT_NE(codigosDoPdf(pdf).find("I2/5:" + codigo + "\n"), std::string::npos);
  EXPECT_EQ(g.ZAZiBoleto().Banco().MontarLinhaDigitavel(codigo, t), linhaDigitavel(codigo));
  EXPECT_NE(textoDoPdf(pdf).find(linhaDigitavel(codigo)), std::string::npos);
  EXPECT_EQ(texto("select nunossonumero from duplicata where cdduplicata=1"), "1");

  // The collection's remittances in both layouts.
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa, dtemissao) values (1, 1, 1, 1, "
       "'2026-03-20')");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, 1, 1, 1, 'D1')");
  for (const char* layout : {"400", "240"}) {
    SCOPED_TRACE(layout);
    exec("update setboleto set tparquivocobranca=:l where cdsetboleto=1", {{"l", std::string(layout)}});
    TCobranca c;
    c.Ler(1);
    const std::string arquivo = TBoletoZazi().GerarArquivoRemessa(c);
    ASSERT_TRUE(fs::exists(arquivo));
    std::ifstream in(arquivo, std::ios::binary);
    const auto registros = bt::registrosDoArquivo(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_GE(registros.size(), 3u);
    for (const std::string& r : registros) EXPECT_EQ(r.size(), std::string(layout) == "400" ? 400u : 240u);
    EXPECT_EQ(std::string(layout) == "400" ? conferirCnab400(registros, GetParam())
                                           : conferirCnab240(registros, GetParam()),
              "");
  }
  EXPECT_EQ(num("select count(*) from cobrancaarquivo where cdcobranca=1"), 2);

  // The bank's return of the payment.
  exec("update setboleto set tparquivocobranca='400' where cdsetboleto=1");
  bt::DadosRetorno r;
  r.ocorrencia = GetParam().liquidacao400;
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

INSTANTIATE_TEST_SUITE_P(Bancos, PontaAPonta, ::testing::ValuesIn(kBancos),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace orvane::finance::cobrancateste
