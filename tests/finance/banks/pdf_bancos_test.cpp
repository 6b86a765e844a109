// Each bank through the component only: its slip as a reader gets it (the PDF page
// turned into a picture, its bar code read back by a scanner program, and the
// digitable line on the page), its remittance file, and a return file of another
// bank that switches the component to that bank.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <typeinfo>

#include "finance/bankslips/print/pdfslips.h"
#include "finance/bankslips/template/bancoclass.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

namespace fs = std::filesystem;

std::string saida(const std::string& comando) {
  std::string out;
  FILE* f = ::popen(comando.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  ::pclose(f);
  return out;
}

struct PdfDoBanco : ::testing::TestWithParam<BancoDosTestes> {};

TEST_P(PdfDoBanco, TheBarCodeReadsBackAsItsFortyFourDigits) {
  PastaTemporaria pasta{"pdfbanco"};
  TZAZiBoleto boleto;
  configurarBanco(boleto, GetParam().tipo, c400);
  PdfSlipPrinter fc;
  boleto.setZAZiBoletoFC(&fc);
  fc.setNomeArquivo(pasta / "boleto");
  TZAZiTitulo& t = tituloDoBanco(boleto, GetParam().tipo, 0);
  const std::string codigo = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(codigo.size(), 44u);
  // The bank's own layout builds it, under the bank's number: not the template's.
  ASSERT_NE(typeid(boleto.Banco().BancoClass()), typeid(TZAZiBancoClass));
  EXPECT_EQ(codigo, boleto.Banco().BancoClass().MontarCodigoBarras(t));
  EXPECT_EQ(codigo.substr(0, 4), zeroFillCut(std::to_string(boleto.Banco().Numero()), 3) + "9");
  const std::string linha = boleto.Banco().MontarLinhaDigitavel(codigo, t);

  const std::string pdf = boleto.GerarPDF();
  ASSERT_TRUE(fs::exists(pdf));
  const std::string png = pasta / "pagina";
  saida("pdftoppm -r 150 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'");
  ASSERT_TRUE(fs::exists(png + ".png")) << "pdftoppm (poppler-utils) wrote no page";
  const std::string lido = saida("zbarimg -q '" + png + ".png'");
  EXPECT_NE(lido.find("I2/5:" + codigo + "\n"), std::string::npos) << lido;
  EXPECT_NE(saida("pdftotext -layout '" + pdf + "' -").find(linha), std::string::npos) << linha;
}

struct BancoPeloComponente : ::testing::TestWithParam<BancoDosTestes> {};

TEST_P(BancoPeloComponente, WritesItsRemittanceAndFollowsAnotherBanksReturn) {
  PastaTemporaria pasta{"remessabanco"};
  TZAZiBoleto boleto;
  configurarBanco(boleto, GetParam().tipo, c400);
  tituloDoBanco(boleto, GetParam().tipo, 0);
  tituloDoBanco(boleto, GetParam().tipo, 1);
  boleto.DirArqRemessa = pasta.caminho.string();
  const std::string remessa = boleto.GerarRemessa(1);
  ASSERT_TRUE(fs::exists(remessa));
  EXPECT_EQ(fs::path(remessa).parent_path(), pasta.caminho);
  std::ifstream in(remessa, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GE(registrosDoArquivo(bytes).size(), 3u) << "a header and the two titles at least";

  // The next bank of the list, read with the beneficiary taken from the file.
  const auto& bancos = bancosDosTestes();
  const auto aqui = std::find_if(bancos.begin(), bancos.end(),
                                 [&](const BancoDosTestes& b) { return b.tipo == GetParam().tipo; });
  const BancoDosTestes& outro = std::next(aqui) == bancos.end() ? bancos.front() : *std::next(aqui);
  TZAZiBoleto avulso;
  configurarBanco(avulso, outro.tipo, c400);
  const int numeroDoOutro = avulso.Banco().Numero();
  std::ofstream(pasta / "retorno.ret", std::ios::binary) << arquivoRetorno(retornoDoBanco(outro.tipo, c400, 2));
  boleto.NomeArqRetorno = pasta / "retorno.ret";
  boleto.LeCedenteRetorno = true;
  boleto.LerRetorno();
  EXPECT_EQ(boleto.Banco().TipoCobranca(), outro.tipo);
  EXPECT_EQ(boleto.Banco().Numero(), numeroDoOutro);
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Bancos, PdfDoBanco, ::testing::ValuesIn(bancosDosTestes()),
                         [](const auto& info) { return std::string(info.param.nome); });
INSTANTIATE_TEST_SUITE_P(Bancos, BancoPeloComponente, ::testing::ValuesIn(bancosDosTestes()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace orvane::finance::bankslips::testing
