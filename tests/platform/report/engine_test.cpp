// The banded engine, checked by what a reader sees: the text pdftotext reads,
// the bars zbarimg decodes and where the ink falls on a page image.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"

namespace orvane::platform::report {
namespace {

namespace fs = std::filesystem;
using db::FieldDef;
using db::FieldType;

fs::path pasta() {
  const char* base = std::getenv("ORVANE_TEST_DIR");
  fs::path p = fs::path(base && *base ? base : "/tmp") / ("engine-" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

std::string run(const std::string& cmd) {
  std::string out;
  FILE* f = ::popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  ::pclose(f);
  return out;
}

std::string pdfText(const fs::path& pdf) { return run("pdftotext -layout '" + pdf.string() + "' -"); }

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Customers and their titles: master "Clientes", detail "Titulos" linked by cdcliente.
struct Dados {
  db::Dataset clientes, titulos;
  Dados(int nclientes, int ntitulos) {
    clientes.defineFields({FieldDef::of("CDCLIENTE", FieldType::Integer), FieldDef::text("NMCLIENTE", 60)});
    clientes.open();
    for (int i = 1; i <= nclientes; ++i)
      clientes.appendValues({std::int32_t{i}, std::string("CLIENTE ") + std::to_string(i)});
    titulos.defineFields({FieldDef::of("CDCLIENTE", FieldType::Integer), FieldDef::of("NUTITULO", FieldType::Integer),
                          FieldDef::of("VLTITULO", FieldType::Numeric)});
    titulos.open();
    for (int i = 1; i <= ntitulos; ++i)
      titulos.appendValues({std::int32_t{1 + (i - 1) * nclientes / ntitulos}, std::int32_t{1000 + i},
                            core::Currency::fromUnits(i)});
  }
};

const char* kModelo = R"(# Títulos por cliente
report name="Titulos"
page size=A4 margins=10,10,10,10
font family="DejaVu Sans" size=9
band pageheader Cabecalho height=12
  text Empresa x=0 y=0 w=190 h=6 bold size=12 align=center value="[vEmpresa]"
band title Titulo height=10
  text TextoTitulo x=0 y=0 w=190 h=8 size=14 value="Relação de títulos"
band header Colunas height=6
  text ColCliente x=0 y=0 w=100 h=6 bold value="Cliente"
  line Sublinhado x=0 y=6 w=190 h=0
band master Cliente data=Clientes height=7
  text Nome x=0 y=0 w=100 h=7 bold value="[Clientes.CDCLIENTE] - [Clientes.NMCLIENTE]"
band header ColunasTitulo height=5
  text ColNumero x=10 y=0 w=30 h=5 value="Número"
  text ColValor x=50 y=0 w=30 h=5 align=right value="Valor"
band detail LinhaTitulo data=Titulos height=5
  text Numero x=10 y=0 w=30 h=5 value="Título [Titulos.NUTITULO]"
  text Valor x=50 y=0 w=30 h=5 align=right value="[Titulos.VLTITULO]"
band footer TotalCliente height=6
  text Soma x=10 y=0 w=70 h=6 value="Títulos do cliente: [COUNT(Titulos.NUTITULO)]"
band summary Resumo height=8
  text Total x=0 y=0 w=190 h=8 value="Total geral: [SUM(Titulos.VLTITULO)] em [COUNT(Titulos.NUTITULO)] títulos"
band pagefooter Rodape height=6
  text Paginas x=0 y=0 w=190 h=6 align=right value="Página [Page] de [TotalPages]"
)";

// The detail shows only the titles of the current customer.
void ligar(Dados& d) {
  d.titulos.setFilterPredicate([&d](const db::Dataset& t) {
    return t.field("CDCLIENTE").asInteger() == d.clientes.field("CDCLIENTE").asInteger();
  });
  d.titulos.setFiltered(true);
}

TEST(ReportEngine, MasterDetailOverSeveralPagesWithRepeatedHeadingsAndPageCounters) {
  Dados d(2, 500);
  Report r(Template::parse(kModelo));
  r.bind("Clientes", d.clientes);
  r.bind("Titulos", d.titulos);
  r.setVariable("vEmpresa", std::string("EMPRESA MODELO LTDA"));
  ligar(d);
  // The memory table filters again as the master's row is printed (a linked
  // query re-opens by itself instead).
  r.onBeforePrint("Nome", [&d](ObjectState&) {
    d.titulos.setFiltered(false);
    d.titulos.setFiltered(true);
  });
  Document doc = r.prepare();
  ASSERT_GT(doc.pageCount(), 5);
  const fs::path pdf = pasta() / "titulos.pdf";
  doc.writePdf(pdf, {"Títulos por cliente", "Orvane", "Orvane", "Orvane"});
  const std::string text = pdfText(pdf);
  const int pages = doc.pageCount();
  EXPECT_EQ(count(text, "EMPRESA MODELO LTDA"), static_cast<std::size_t>(pages)) << "page header on every page";
  EXPECT_EQ(count(text, "Relação de títulos"), 1u) << "title once";
  EXPECT_EQ(count(text, "Página 1 de " + std::to_string(pages)), 1u);
  EXPECT_EQ(count(text, "Página " + std::to_string(pages) + " de " + std::to_string(pages)), 1u);
  // The titles' column headings repeat on every page the titles run over.
  EXPECT_GE(count(text, "Número"), static_cast<std::size_t>(pages - 1));
  EXPECT_NE(text.find("Título 1001"), std::string::npos);
  EXPECT_NE(text.find("Título 1500"), std::string::npos);
  EXPECT_EQ(count(text, "Título 1"), 500u);
  EXPECT_NE(text.find("Títulos do cliente: 250"), std::string::npos);
  EXPECT_NE(text.find("Total geral: 125250 em 500 títulos"), std::string::npos) << text.substr(text.size() - 400);
  // The document's information and its fonts go into the file.
  const std::string info = run("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Títulos por cliente"), std::string::npos) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(pages) + "\\n"))) << info;
  const std::string fonts = run("pdffonts '" + pdf.string() + "'");
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  // The "emb" column of every font line says yes.
  const std::regex linha(R"(\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\n)");
  int embutidas = 0, fontes = 0;
  for (auto m = std::sregex_iterator(fonts.begin(), fonts.end(), linha); m != std::sregex_iterator(); ++m, ++fontes)
    embutidas += (*m)[1] == "yes";
  EXPECT_GE(fontes, 2) << fonts;
  EXPECT_EQ(embutidas, fontes) << fonts;
}

// The leftmost and topmost dark pixel of a page image.
QPoint tinta(const std::vector<unsigned char>& png) {
  QImage img;
  EXPECT_TRUE(img.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  int left = img.width(), top = img.height();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
  return {left, top};
}

TEST(ReportEngine, MovingAnObjectOrABandInTheTemplateFileMovesItOnThePage) {
  Dados d(1, 1);
  const fs::path file = pasta() / "mover.rpt";
  auto escrever = [&](int x, int altura) {
    std::ofstream(file) << "page margins=0,0,0,0\n"
                        << "band title Topo height=" << altura << "\n"
                        << "band master Linha data=Clientes height=10\n"
                        << "  box Caixa x=" << x << " y=0 w=20 h=8 linewidth=0.5\n";
  };
  // The page as a reader sees it: the PDF written, then rasterised by poppler.
  auto posicao = [&]() {
    Report r(Template::load(file));
    r.bind("Clientes", d.clientes);
    const fs::path pdf = pasta() / "mover.pdf";
    r.prepare().writePdf(pdf, {});
    run("pdftoppm -r 100 -png -singlefile '" + pdf.string() + "' '" + (pasta() / "mover").string() + "'");
    std::ifstream in(pasta() / "mover.png", std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(png.empty());
    return tinta(png);
  };
  escrever(10, 20);
  const QPoint antes = posicao();
  escrever(60, 20);
  const QPoint depois = posicao();
  escrever(60, 50);
  const QPoint abaixo = posicao();
  // 50 mm at 100 dpi are about 197 pixels; 30 mm about 118.
  EXPECT_NEAR(depois.x() - antes.x(), 197, 3);
  EXPECT_EQ(depois.y(), antes.y());
  EXPECT_NEAR(abaixo.y() - depois.y(), 118, 3);
}

TEST(ReportEngine, GroupsChildBandsHooksAndAppendedDocumentsC