// Slips written as PDF files by the plain renderer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "finance/bankslips/print/pdfslips.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, which the size and page checks then catch.
std::string bytes(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t paginas(const std::string& pdf) {
  // The last class keeps out the page tree: "/Type /Pages" has an s after Page and is not counted,
  // "/Type /Page" followed by a line break is. The count needs page objects that are not
  // compressed in the file.
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<std::size_t>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// A 2x1 PNG picture.
const char kPng[] =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x02\x00\x00"
    "\x00\x7B\x40\xE8\xDD\x00\x00\x00\x0D\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\x00\x04\xFF\x01\x07\x00\x01\xFF\xE2\x23"
    "\x9E\x59\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82";

struct Pdf : ::testing::Test {
  PastaTemporaria pasta{"pdf"};
  Boleto999 b;
  PdfSlipPrinter fc;
  Pdf() {
    b.boleto.setZAZiBoletoFC(&fc);
    fc.SoftwareHouse = "Orvane Sistemas";
    fc.setDirLogo(pasta / "logos");
    // std::ofstream does not create folders, so this must come before the logo is written.
    fs::create_directories(pasta / "logos");
    // The picture holds zero bytes, so its length comes from sizeof, less the null that ends the
    // literal. The file is named after the bank code 999.
    std::ofstream(pasta / "logos/999.png", std::ios::binary).write(kPng, sizeof kPng - 1);
    fc.setNomeArquivo(pasta / "boletos");
    b.titulo("NF-1001").Mensagem.push_back("Referente à NF 1001");
    TZAZiTitulo& t = b.titulo("NF-1002");
    t.PercentualMulta = 2;
    // Only the second title has a fine and a PIX code, so one file covers slips with and without
    // them.
    t.QrCode.PIXQRCodeRuzavezo("https://qr.banco999.example/cobv/1", "TX1", t);
  }
};

TEST_F(Pdf, WritesOnePagePerTitle) {
  const std::string arquivo = b.boleto.GerarPDF();
  EXPECT_EQ(arquivo, pasta / "boletos.pdf");
  const std::string pdf = bytes(arquivo);
  ASSERT_GT(pdf.size(), 2000u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(paginas(pdf), 2u);
  EXPECT_NE(pdf.find("Orvane Sistemas"), std::string::npos) << "author, creator and producer";
  EXPECT_NE(pdf.find(">Boleto<"), std::string::npos) << "the document title";
}

TEST_F(Pdf, OneTitleOnItsOwn) {
  // The index counts from zero: 1 picks NF-1002, and the file name gets its number as a suffix.
  fc.IndiceImprimirIndividual = 1;
  const std::string arquivo = b.boleto.GerarPDF();
  EXPECT_EQ(arquivo, pasta / "boletos_1002.pdf");
  EXPECT_EQ(paginas(bytes(arquivo)), 1u);
}

TEST_F(Pdf, RefusesWhatItCannotDoAndWritesNothing) {
  EXPECT_EQ(mensagemDe([&] { b.boleto.Imprimir(); }),
            "Impressão direta e pré-visualização de boletos não estão disponíveis nesta versão; gere o PDF");
  fc.PdfSenha = "segredo";
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarPDF(); }),
            "Proteção do PDF do boleto por senha não está disponível nesta versão; o arquivo não foi gerado");
  EXPECT_FALSE(fs::exists(pasta / "boletos.pdf"));
  // Cleared so that the next refusal can only come from the bar code.
  fc.PdfSenha.clear();

  // A title whose bar code cannot be built stops the file.
  b.boleto.ListadeBoletos()[0].setValorDocumento(reais("100000000"));
  // In cents this value is 10000000000, eleven digits, while the bar code of a bank slip has ten
  // for the value.
  EXPECT_NE(mensagemDe([&] { b.boleto.GerarPDF(); }).find("fora da faixa"), std::string::npos);
  EXPECT_FALSE(fs::exists(pasta / "boletos.pdf"));
}

// The component's checks run before the print component opens its file: after each
// refusal there is no file under the name the PDF would have had.
TEST(PdfRecusado, ChecksComeBeforeAnyFile) {
  PastaTemporaria pasta{"pdfrecusado"};
  const std::string arquivo = pasta / "boletos.pdf";
  PdfSlipPrinter fc;
  fc.setNomeArquivo(pasta / "boletos");

  TZAZiBoleto semBanco;
  // With a title in the list, an empty list cannot be the cause of the refusals below.
  semBanco.CriarTituloNaLista();
  EXPECT_EQ(mensagemDe([&] { semBanco.GerarPDF(); }), "Nenhum componente \"ZAZiBoletoFC\" associado");
  semBanco.setZAZiBoletoFC(&fc);
  EXPECT_EQ(mensagemDe([&] { semBanco.Imprimir(); }), "Banco não definido, impossivel listar boleto");
  EXPECT_EQ(mensagemDe([&] { semBanco.GerarPDF(); }), "Nome do cedente não informado")
      << "no bank check before the data checks of a PDF";
  EXPECT_FALSE(fs::exists(arquivo));

  Boleto999 b;
  b.titulo("NF-1");
  b.boleto.setZAZiBoletoFC(&fc);
  b.boleto.Cedente().Nome.clear();
  // Two gaps at once show the order: the name is reported first, and the account only once the
  // name is filled in.
  b.boleto.Cedente().setConta("");
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarPDF(); }), "Nome do cedente não informado");
  b.boleto.Cedente().Nome = "Empresa";
  EXPECT_EQ(mensagemDe([&] { b.boleto.GerarPDF(); }), "Conta não informada");
  EXPECT_FALSE(fs::exists(arquivo));
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing
