// Each bank's slip as a reader gets it: the PDF page turned into a picture, its bar
// code read back by a scanner program, and the digitable line on the page.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "finance/bankslips/print/pdfslips.h"
#include "tests/finance/banks/bancos.h"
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

INSTANTIATE_TEST_SUITE_P(Bancos, PdfDoBanco, ::testing::ValuesIn(bancosDosTestes()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace orvane::finance::bankslips::testing
