// The slip-printing base: link, logo, output names and the PDF generation around
// the rendering subclass's Imprimir.
#include <gtest/gtest.h>

#include <fstream>

#include "finance/bankslips/print/boletofc.h"
#include "platform/os/system.h"
#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

namespace fs = std::filesystem;

// A renderer that remembers what it was asked, and can fail.
class Renderizador : public TZAZiBoletoFCClass {
 public:
  bool falhar = false;
  // This and previewVisto start at the opposite of what a PDF run should show, so a matching
  // expectation proves that Imprimir ran.
  TZAZiBoletoFCFiltro filtroVisto = fiNenhum;
  bool previewVisto = true;
  std::string nomeVisto;
  // Settings are recorded while the call is in progress, because the caller puts them back
  // afterwards and a test could not see them later. The failure comes last, so the values are
  // stored even when it throws.
  void Imprimir() override {
    TZAZiBoletoFCClass::Imprimir();
    filtroVisto = Filtro;
    previewVisto = MostrarPreview;
    nomeVisto = NomeArquivo();
    if (falhar) throw EZAZiBoleto("falha do renderizador");
  }
};

TEST(BoletoFC, LinkIsKeptOnBothSides) {
  TZAZiBoleto a, b;
  {
    // The inner scope destroys the print component before a and b, which lets the test check that
    // the slip component drops its pointer.
    Renderizador fc;
    fc.setZAZiBoleto(&a);
    EXPECT_EQ(a.ZAZiBoletoFC(), &fc);
    fc.setZAZiBoleto(&b);
    EXPECT_EQ(a.ZAZiBoletoFC(), nullptr) << "the first component loses its print component";
    EXPECT_EQ(b.ZAZiBoletoFC(), &fc);
    // Same relink made from the other side: it must also detach b.
    a.setZAZiBoletoFC(&fc);
    EXPECT_EQ(fc.ZAZiBoleto(), &a);
    EXPECT_EQ(b.ZAZiBoletoFC(), nullptr);
  }
  EXPECT_EQ(a.ZAZiBoletoFC(), nullptr) << "a destroyed print component is forgotten";
  Renderizador fc;
  {
    // The reverse lifetime: here the slip component dies first and the print component must end
    // with a null link.
    TZAZiBoleto c;
    fc.setZAZiBoleto(&c);
  }
  EXPECT_EQ(fc.ZAZiBoleto(), nullptr);
}

TEST(BoletoFC, OutputNamesAndPdfGeneration) {
  Boleto999 b;
  Renderizador fc;
  // The default name has no extension; generating the PDF adds it, as the later expectation of
  // "boleto.pdf" shows.
  EXPECT_EQ(fc.NomeArquivo(), (platform::os::executableDir() / "boleto").string());
  EXPECT_EQ(mensagemDe([&] { fc.GerarPDF(); }), "Componente não está associado a ZAZiBoleto");
  b.boleto.setZAZiBoletoFC(&fc);
  // Linked now, but with no titles yet, so the second error appears in place of the first.
  EXPECT_EQ(mensagemDe([&] { fc.GerarPDF(); }), "Lista de Boletos está vazia");

  b.titulo("NF-00123");
  b.titulo("NF-00124");
  EXPECT_EQ(b.boleto.GerarPDF(), (platform::os::executableDir() / "boleto.pdf").string());
  EXPECT_EQ(fc.filtroVisto, fiPDF);
  EXPECT_FALSE(fc.previewVisto);
  EXPECT_EQ(fc.Filtro, fiNenhum) << "settings come back after the call";
  EXPECT_TRUE(fc.MostrarPreview);

  // The surrounding spaces must be trimmed and the existing extension not doubled.
  fc.setNomeArquivo(" /tmp/saida/carne.pdf ");
  EXPECT_EQ(fc.GerarPDF(), "/tmp/saida/carne.pdf");

  // One title printed on its own gets its own file, and the name comes back afterwards.
  fc.IndiceImprimirIndividual = 1;
  // The index counts from zero, so 1 is the second title, NF-00124, and its 00124 ends up in the
  // file name.
  EXPECT_EQ(fc.GerarPDF(), "/tmp/saida/carne_00124.pdf");
  EXPECT_EQ(fc.NomeArquivo(), "/tmp/saida/carne.pdf");
  fc.IndiceImprimirIndividual = -1;

  fc.falhar = true;
  // Non-default values, so that the checks after the exception can tell restored settings from
  // reset ones.
  fc.MostrarSetup = true;
  fc.PrinterName = "Laser";
  EXPECT_EQ(mensagemDe([&] { fc.GerarPDF(); }), "falha do renderizador");
  EXPECT_EQ(fc.Filtro, fiNenhum);
  EXPECT_TRUE(fc.MostrarSetup);
  EXPECT_EQ(fc.PrinterName, "Laser");
}

TEST(BoletoFC, LogoOfTheBank) {
  PastaTemporaria pasta("logos");
  Boleto999 b;
  Renderizador fc;
  b.boleto.setZAZiBoletoFC(&fc);
  fc.setDirLogo(pasta.caminho.string());
  // With neither file present the answer is still a path, ending in .bmp.
  EXPECT_EQ(fc.ArquivoLogo(), pasta / "999.bmp");
  TPicture logo;
  fc.CarregaLogo(logo, 999);
  EXPECT_TRUE(logo.Vazio()) << "no logo file is not an error";

  { std::ofstream(pasta / "999.bmp", std::ios::binary) << "BM-bitmap"; }
  { std::ofstream(pasta / "999.png", std::ios::binary) << "\x89PNG-data"; }
  // Both files exist now, and the PNG is preferred.
  EXPECT_EQ(fc.ArquivoLogo(), pasta / "999.png");
  fc.CarregaLogo(logo, 999);
  EXPECT_EQ(std::string(logo.Dados.begin(), logo.Dados.end()), "\x89PNG-data");

  // The handler wins over the files on disk: three bytes of 231 (999 % 256) arrive, not the nine
  // bytes of the PNG.
  fc.OnObterLogo = [](TPicture& p, int banco) { p.Dados.assign(3, static_cast<unsigned char>(banco % 256)); };
  TPicture outro;
  fc.CarregaLogo(outro, 999);
  EXPECT_EQ(outro.Dados.size(), 3u);
  // The list is still empty here, so the condition avoids index 0 and a title is created, with its
  // acceptance left untouched.
  EXPECT_EQ(fc.TextoAceiteTitulo(b.boleto.ListadeBoletos().Count() ? b.boleto.ListadeBoletos()[0] : b.titulo()), "N");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing
