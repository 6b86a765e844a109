// The banded engine, checked by what a reader sees: the text pdftotext reads,
// the bars zbarimg decodes and where the ink falls on a page image.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"

namespace orvane::platform::report {
namespace {

namespace fs = std::filesystem;
using db::FieldDef;
using db::FieldType;

// Each call creates the folder if it is missing and returns it, so tests may call it freely.
// ORVANE_TEST_DIR unset or empty falls back to /tmp. The process id keeps two runs of the program
// apart, but tests in one process share the folder, so each test needs file names of its own.
fs::path pastaEngineTest() {
  const char* base = std::getenv("ORVANE_TEST_DIR");
  fs::path p = fs::path(base && *base ? base : "/tmp") / ("engine-" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

using testreport::count;
using testreport::pdfText;
using testreport::run;

// Customers and their titles: master "Clientes", detail "Titulos" linked by cdcliente.
struct Dados {
  // The tests bind these by reference and move or filter them while a report runs, so a Dados has
  // to outlive the reports and the hooks that use it.
  db::Dataset clientes, titulos;
  Dados(int nclientes, int ntitulos) {
    clientes.defineFields({FieldDef::of("CDCLIENTE", FieldType::Integer), FieldDef::text("NMCLIENTE", 60)});
    clientes.open();
    for (int i = 1; i <= nclientes; ++i)
      clientes.appendValues({std::int32_t{i}, std::string("CLIENTE ") + std::to_string(i)});
    titulos.defineFields({FieldDef::of("CDCLIENTE", FieldType::Integer), FieldDef::of("NUTITULO", FieldType::Integer),
                          FieldDef::of("VLTITULO", FieldType::Numeric)});
    titulos.open();
    // The titles go to the customers in contiguous blocks through integer division. With 2
    // customers and 500 titles, i=250 gives 1 + 498/500 = 1 and i=251 gives 1 + 500/500 = 2, so
    // each gets 250. With no titles the loop body never runs and nothing is divided by zero. The
    // value equals i, which makes the totals easy to work out.
    for (int i = 1; i <= ntitulos; ++i)
      titulos.appendValues({std::int32_t{1 + (i - 1) * nclientes / ntitulos}, std::int32_t{1000 + i},
                            core::Currency::fromUnits(i)});
  }
};

// A4 is 210 mm wide, so margins of 10 leave the 190 mm that the full-width objects take. The order
// of the bands matters: the second header stands between master and detail and so heads the
// titles, not the customers. The same COUNT gives one customer's titles in the footer and the
// whole report's in the summary.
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
  // The predicate looks up the customer's current row when it is evaluated, not when it is
  // installed, so its answer changes as the master moves. It holds a reference to d, which must
  // stay alive as long as the filter does.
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
    // Nome belongs to the master band, so the switch happens with the customer's row and ahead of
    // its titles. Without it the rows chosen for an earlier customer could stay in place, since
    // moving the master does not by itself touch this table.
    d.titulos.setFiltered(false);
    d.titulos.setFiltered(true);
  });
  Document doc = r.prepare();
  // The 500 title rows of 5 mm need 2500 mm. A page offers 297 - 20 - 12 - 6 = 259 mm between its
  // header and footer, so at least ten pages come out. The loose bound only makes sure that the
  // repetition checks below have several pages to work on.
  ASSERT_GT(doc.pageCount(), 5);
  const fs::path pdf = pastaEngineTest() / "titulos.pdf";
  doc.writePdf(pdf, {"Títulos por cliente", "Orvane", "Orvane", "Orvane"});
  const std::string text = pdfText(pdf);
  const int pages = doc.pageCount();
  EXPECT_EQ(count(text, "EMPRESA MODELO LTDA"), static_cast<std::size_t>(pages)) << "page header on every page";
  EXPECT_EQ(count(text, "Relação de títulos"), 1u) << "title once";
  // Page 1 already shows the total, which is known only once the last row has been laid out.
  // Checking the first and the last page shows that the counter and the total are both filled in.
  EXPECT_EQ(count(text, "Página 1 de " + std::to_string(pages)), 1u);
  EXPECT_EQ(count(text, "Página " + std::to_string(pages) + " de " + std::to_string(pages)), 1u);
  // The titles' column headings repeat on every page the titles run over.
  EXPECT_GE(count(text, "Número"), static_cast<std::size_t>(pages - 1));
  EXPECT_NE(text.find("Título 1001"), std::string::npos);
  EXPECT_NE(text.find("Título 1500"), std::string::npos);
  // The numbers run from 1001 to 1500, so each title line matches "Título 1" once. The footers
  // read "Títulos", with an s where the pattern wants a space, and are not counted. A title lost
  // at a page break or printed for both customers would change the 500.
  EXPECT_EQ(count(text, "Título 1"), 500u);
  EXPECT_NE(text.find("Títulos do cliente: 250"), std::string::npos);
  // The values are 1 to 500, so the sum is 500 * 501 / 2 = 125250. It spans both customers, which
  // shows that the footer's reset does not clear the summary's totals.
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
  // The template uses regular and bold text, hence at least two fonts. The bound also keeps the
  // comparison below from passing as 0 == 0 when no line matches.
  EXPECT_GE(fontes, 2) << fonts;
  EXPECT_EQ(embutidas, fontes) << fonts;
}

// The leftmost and topmost dark pixel of a page image.
QPoint tinta(const std::vector<unsigned char>& png) {
  QImage img;
  // ASSERT macros need a function returning void, so a failed load is recorded here and the code
  // goes on. The image is then null with width 0, the loops do not run and the result is (0, 0).
  EXPECT_TRUE(img.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  // Starting from the image's size means a blank page gives (width, height), a point outside the
  // image, rather than a false hit at the origin.
  int left = img.width(), top = img.height();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        // The two minima are taken independently, so the result is the corner of the area that
        // holds ink and need not itself be a dark pixel. A box gives its upper left corner.
        left = std::min(left, x);
        top = std::min(top, y);
      }
  return {left, top};
}

TEST(ReportEngine, MovingAnObjectOrABandInTheTemplateFileMovesItOnThePage) {
  Dados d(1, 1);
  const fs::path file = pastaEngineTest() / "mover.rpt";
  // x moves the box inside its band, while altura makes the title band taller and so pushes the
  // master band down. The temporary stream truncates the file and closes it at the end of the
  // statement, so the next load reads the complete new template.
  auto escrever = [&](int x, int altura) {
    std::ofstream(file) << "page margins=0,0,0,0\n"
                        << "band title Topo height=" << altura << "\n"
                        << "band master Linha data=Clientes height=10\n"
                        << "  box Caixa x=" << x << " y=0 w=20 h=8 linewidth=0.5\n";
  };
  // The page as a reader sees it: the PDF written, then rasterised by poppler.
  auto posicao = [&]() {
    // The template is loaded from disk on each call; a Template kept from an earlier call would
    // not see what escrever wrote.
    Report r(Template::load(file));
    r.bind("Clientes", d.clientes);
    const fs::path pdf = pastaEngineTest() / "mover.pdf";
    r.prepare().writePdf(pdf, {});
    // With -singlefile pdftoppm adds only .png to the given root, without a page number, which
    // gives the fixed name read below.
    run("pdftoppm -r 100 -png -singlefile '" + pdf.string() + "' '" + (pastaEngineTest() / "mover").string() + "'");
    std::ifstream in(pastaEngineTest() / "mover.png", std::ios::binary);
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
  // Only x changed between these two runs, so the height must match to the pixel. The other two
  // checks compare differences as well, which cancels the thickness of the box's line; their
  // tolerance of 3 absorbs rounding to whole pixels.
  EXPECT_EQ(depois.y(), antes.y());
  EXPECT_NEAR(abaixo.y() - depois.y(), 118, 3);
}

TEST(ReportEngine, GroupsChildBandsHooksAndAppendedDocumentsCountPagesOverAll) {
  db::Dataset vendas;
  vendas.defineFields({FieldDef::text("UF", 2), FieldDef::text("CIDADE", 30), FieldDef::of("VALOR", FieldType::Numeric)});
  vendas.open();
  // The rows come in order of state, because a group breaks when the value changes from one row to
  // the next. With SC between the two PR rows there would be three groups and no sum of 15.
  for (auto [uf, cidade, v] : std::vector<std::tuple<const char*, const char*, int>>{
           {"PR", "CURITIBA", 10}, {"PR", "LONDRINA", 5}, {"SC", "JOINVILLE", 7}})
    vendas.appendValues({std::string(uf), std::string(cidade), core::Currency::fromUnits(v)});
  const char* modelo = R"(
band groupheader Estado height=6 condition=Vendas.UF
  text NomeEstado x=0 y=0 w=100 h=6 value="Estado [Vendas.UF]"
band master Venda data=Vendas height=5
  text Cidade x=5 y=0 w=100 h=5 value="[Line]. [Vendas.CIDADE] [Vendas.VALOR]"
band child Observacao height=5
  text Obs x=5 y=0 w=100 h=5 value="obs [Vendas.CIDADE]"
band groupfooter FimEstado height=6
  text SomaEstado x=0 y=0 w=100 h=6 value="Soma [Vendas.UF]: [SUM(Vendas.VALOR)]"
band pagefooter Rodape height=6
  text Pag x=0 y=0 w=100 h=6 value="Folha [Page]/[TotalPages]"
)";
  Report r(Template::parse(modelo));
  r.bind("Vendas", vendas);
  // The hook receives the text with its fields already replaced, so it can compare the finished
  // string. It hides the text object alone; the child band it lies in is not named here.
  r.onBeforePrint("Obs", [](ObjectState& s) { s.visible = s.text != "obs LONDRINA"; });
  Document doc = r.prepare();
  // The same report is prepared a second time with its bindings and hooks unchanged, and must read
  // the dataset from the first row again. Each run gives one page, so the joined document has two.
  Document outro = r.prepare();
  doc.append(outro);
  ASSERT_EQ(doc.pageCount(), 2);
  const fs::path pdf = pastaEngineTest() / "grupos.pdf";
  doc.writePdf(pdf, {});
  const std::string text = pdfText(pdf);
  EXPECT_EQ(count(text, "Estado PR"), 2u);
  EXPECT_EQ(count(text, "Soma PR: 15"), 2u);
  EXPECT_EQ(count(text, "Soma SC: 7"), 2u);
  // [Line] runs on across the group break: JOINVILLE is the first row of SC and still prints as 3.
  // The count is 2 because the text appears once in each of the joined documents.
  EXPECT_EQ(count(text, "3. JOINVILLE 7"), 2u);
  EXPECT_EQ(count(text, "obs CURITIBA"), 2u);
  EXPECT_EQ(count(text, "obs LONDRINA"), 0u) << "hidden by the hook";
  // Each document had one page when it was prepared, yet the output reads 1/2 and 2/2. The page
  // counters therefore have to stay open until after append and cannot be fixed as text by
  // prepare.
  EXPECT_EQ(count(text, "Folha 1/2"), 1u);
  EXPECT_EQ(count(text, "Folha 2/2"), 1u);
  // The group order: header, rows, footer, next group.
  EXPECT_LT(text.find("Soma PR"), text.find("Estado SC"));
}

// The group breaks on the field a variable names, chosen as the report runs:
// the same template breaks by state or by seller; a name that is not a field
// stops the print with it.
TEST(ReportEngine, AGroupBreaksOnTheFieldAVariableNames) {
  db::Dataset vendas;
  vendas.defineFields({FieldDef::text("UF", 2), FieldDef::text("VENDEDOR", 20), FieldDef::of("VALOR", FieldType::Numeric)});
  vendas.open();
  for (auto [uf, vendedor, v] : std::vector<std::tuple<const char*, const char*, int>>{
           {"PR", "ANA", 10}, {"PR", "BIA", 5}, {"SC", "BIA", 7}})
    vendas.appendValues({std::string(uf), std::string(vendedor), core::Currency::fromUnits(v)});
  // The raw string needs a delimiter of its own here, because the condition ends in a parenthesis
  // followed by a quote, which would close a plain raw string in the middle of the template.
  const char* modelo = R"t(
band groupheader Quebra height=6 condition="FIELD(Vendas, vQuebra)"
  text NomeQuebra x=0 y=0 w=100 h=6 value="Grupo [FIELD(Vendas, vQuebra)]"
band master Venda data=Vendas height=5
  text Linha x=5 y=0 w=100 h=5 value="[Vendas.UF] [Vendas.VENDEDOR] [Vendas.VALOR]"
band groupfooter FimQuebra height=6
  text Soma x=0 y=0 w=100 h=6 value="Soma [FIELD(Vendas, vQuebra)]: [SUM(Vendas.VALOR)]"
)t";
  const Template t = Template::parse(modelo);
  // The rows suit both groupings: the two BIA rows are neighbours although their states differ, so
  // they make one group of 5 + 7 = 12. The lower-case "uf" also checks that the field is found
  // whatever the case of its name.
  const std::vector<std::pair<std::string, std::vector<std::string>>> casos = {
      {"uf", {"Grupo PR", "Soma PR: 15", "Grupo SC", "Soma SC: 7"}},
      {"VENDEDOR", {"Grupo ANA", "Soma ANA: 10", "Grupo BIA", "Soma BIA: 12"}},
  };
  for (const auto& [campo, esperados] : casos) {
    SCOPED_TRACE(campo);
    Report r(t);
    r.bind("Vendas", vendas);
    r.setVariable("vQuebra", campo);
    const fs::path pdf = pastaEngineTest() / ("quebra-" + campo + ".pdf");
    r.prepare().writePdf(pdf, {});
    const std::string text = pdfText(pdf);
    for (const std::string& e : esperados) EXPECT_EQ(count(text, e), 1u) << e << "\n" << text;
  }
  Report r(t);
  r.bind("Vendas", vendas);
  // CIDADE is a valid value for the variable but no field of this dataset. The template parses
  // without complaint, and the error can come only when the report runs and looks the name up.
  r.setVariable("vQuebra", std::string("CIDADE"));
  try {
    r.prepare();
    // Reached only when prepare raises nothing. An exception of another type is not caught below
    // and fails the test through the framework.
    ADD_FAILURE() << "printed with an unknown field";
  } catch (const ReportError& e) {
    EXPECT_NE(std::string(e.what()).find("campo desconhecido: Vendas.CIDADE"), std::string::npos) << e.what();
  }
}

// A hook on a band's name decides per row whether the band prints, with its children,
// and the space it would take stays free.
TEST(ReportEngine, AHookOnABandHidesItWithItsChildren) {
  db::Dataset linhas;
  linhas.defineFields({FieldDef::text("TIPO", 5), FieldDef::text("TEXTO", 30)});
  linhas.open();
  for (auto [tipo, texto] : std::vector<std::pair<const char*, const char*>>{{"A", "primeira"}, {"B", "segunda"}})
    linhas.appendValues({std::string(tipo), std::string(texto)});
  const char* modelo = R"(
band master Linha data=Linhas height=5
  text Texto x=0 y=0 w=100 h=5 value="linha [Linhas.TEXTO]"
band child SoDeA height=5 parent=Linha
  text Detalhe x=0 y=0 w=100 h=5 value="detalhe [Linhas.TEXTO]"
band child NetoDeA height=5 parent=SoDeA
  text Neto x=0 y=0 w=100 h=5 value="neto [Linhas.TEXTO]"
band child Sempre height=5 parent=Linha
  text Fim x=0 y=0 w=100 h=5 value="sempre [Linhas.TEXTO]"
)";
  Report r(Template::parse(modelo));
  r.bind("Linhas", linhas);
  db::Dataset* ds = &linhas;
  // The hook is registered under a band's name and decides from the dataset's current row. For row
  // B it hides SoDeA, and NetoDeA goes with it because its parent is SoDeA; Sempre hangs from
  // Linha and still prints.
  r.onBeforePrint("SoDeA", [ds](ObjectState& s) { s.visible = ds->field("TIPO").asString() == "A"; });
  Document doc = r.prepare();
  const fs::path pdf = pastaEngineTest() / "bandas.pdf";
  doc.writePdf(pdf, {});
  const std::string text = pdfText(pdf);
  for (const char* s : {"detalhe primeira", "neto primeira", "sempre primeira", "sempre segunda"})
    EXPECT_EQ(count(text, s), 1u) << s;
  EXPECT_EQ(count(text, "detalhe segunda"), 0u);
  EXPECT_EQ(count(text, "neto segunda"), 0u) << "the hidden band's child";
  // A hook naming no object nor band is still refused.
  Report errado(Template::parse(modelo));
  errado.bind("Linhas", linhas);
  // Registering the unknown name has to succeed, since this call stands outside the EXPECT_THROW;
  // the refusal is expected from prepare.
  errado.onBeforePrint("NaoExiste", [](ObjectState&) {});
  EXPECT_THROW(errado.prepare(), ReportError);
}

// A band hidden with its place kept leaves its height empty, so what follows
// moves on as if it had printed, to the next page when it no longer fits.
TEST(ReportEngine, AHiddenBandMayKeepItsPlace) {
  db::Dataset linhas;
  linhas.defineFields({FieldDef::of("N", FieldType::Integer)});
  linhas.open();
  for (int i = 1; i <= 3; ++i) linhas.appendValues({std::int32_t{i}});
  const Template t = Template::parse(R"(
page size=A4 margins=10,10,10,10
band master Linha data=Linhas height=100
  box Moldura x=0 y=0 w=100 h=100
  text Texto x=0 y=0 w=100 h=5 value="linha [Linhas.N]"
)");
  db::Dataset* ds = &linhas;
  // An A4 page has 297 - 20 = 277 mm for bands of 100 mm, so two fit and a third does not. With
  // the place given up, rows 1 and 3 share page 1; with it kept, row 3 finds only 77 mm left.
  for (const bool manter : {false, true}) {
    Report r(t);
    r.bind("Linhas", linhas);
    r.onBeforePrint("Linha", [ds, manter](ObjectState& s) {
      // Only the second row is hidden. keepSpace is set for the other rows too, where it must make
      // no difference because they print and take their height anyway.
      s.visible = ds->field("N").asInteger() != 2;
      s.keepSpace = manter;
    });
    const Document doc = r.prepare();
    const fs::path pdf = pastaEngineTest() / (manter ? "lugar-mantido.pdf" : "lugar-livre.pdf");
    doc.writePdf(pdf, {});
    const std::string text = pdfText(pdf);
    EXPECT_EQ(count(text, "linha 2"), 0u);
    // Two 100 mm bands fit on a page: kept, the second's place pushes the
    // third to page 2.
    EXPECT_EQ(doc.pageCount(), manter ? 2 : 1) << text;
    // The options -f 1 -l 1 read page 1 alone, and the final dash sends the text to standard
    // output, where run picks it up. The page count by itself would not tell which row moved.
    EXPECT_EQ(count(run("pdftotext -f 1 -l 1 '" + pdf.string() + "' -"), "linha 3"), manter ? 0u : 1u);
  }
}

// A carriage return breaks a text's line whether a line feed follows it or
// not, as a line feed alone does; the band grows by the lines.
TEST(ReportEngine, EachKindOfLineBreakStartsANewLine) {
  db::Dataset linhas;
  linhas.defineFields({FieldDef::text("TEXTO", 60)});
  linhas.open();
  // One row for each kind of break: a lone carriage return, the pair, and a lone line feed. The
  // box is one line high and has stretch, so the second half of each row prints only if the box
  // grows.
  for (const char* t : {"um\rdois", "tres\r\nquatro", "cinco\nseis"}) linhas.appendValues({std::string(t)});
  Report r(Template::parse(R"(
page size=A4 margins=10,10,10,10
band master Linha data=Linhas height=5
  text Texto x=0 y=0 w=100 h=5 stretch value="[Linhas.TEXTO]"
)"));
  r.bind("Linhas", linhas);
  const fs::path pdf = pastaEngineTest() / "quebras.pdf";
  r.prepare().writePdf(pdf, {});
  std::vector<std::string> vistas = testreport::lines(pdfText(pdf));
  if (!vistas.empty() && vistas.back() == "\f") vistas.pop_back();  // the page's end
  // Comparing the whole list also shows that the pair counts as one break; taken as two it would
  // leave an empty line between "tres" and "quatro".
  EXPECT_EQ(vistas, (std::vector<std::string>{"um", "dois", "tres", "quatro", "cinco", "seis"}));
}

// A text its box cannot hold prints smaller with "shrink", on one line or, with
// "wrap", in the lines the box has; without it, it runs past the box's edge. A
// stretching text shrinks until each of its lines fits the width.
TEST(ReportEngine, AShrinkingTextStaysInsideItsBox) {
  const std::string nome = "TRANSPORTADORA E DISTRIBUIDORA DE MERCADORIAS RODOVIARIAS LTDA";
  // opcoes goes verbatim into the template's text line, altura is the height of the box in
  // millimetres, and dentro tells whether the words are expected to stay inside it.
  struct Caso {
    const char* opcoes;
    double altura;
    bool dentro;
  };
  for (const Caso& c : {Caso{"", 4, false}, Caso{"shrink", 4, true}, Caso{"wrap shrink", 4.5, true},
                        Caso{"bold size=9 shrink", 4, true}, Caso{"stretch", 4, false},
                        Caso{"stretch shrink", 4, true}}) {
    SCOPED_TRACE(c.opcoes);
    Report r(Template::parse("page size=A4 margins=10,10,10,10\nband title T height=10\n  text Nome x=0 y=0 w=70 h=" +
                             core::formatDouble(c.altura) + " " + c.opcoes + " value=\"" + nome + "\"\n"));
    const fs::path pdf = pastaEngineTest() / "reduzir.pdf";
    r.prepare().writePdf(pdf, {});
    const std::string caixas = run("pdftotext -bbox '" + pdf.string() + "' -");
    // Groups 1 to 4 are the edges of a word's box in points and group 5 is the word. The delimiter
    // re is needed because the pattern itself holds a parenthesis followed by a quote.
    const std::regex palavra(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    double direita = 0, base = 0;
    std::string lido;
    for (auto it = std::sregex_iterator(caixas.begin(), caixas.end(), palavra); it != std::sregex_iterator(); ++it) {
      direita = std::max(direita, std::stod((*it)[3]));
      base = std::max(base, std::stod((*it)[4]));
      // Each word is followed by a space, so the expected string below ends in one as well. A word
      // cut off or printed twice breaks the equality, which keeps a text from fitting by losing
      // words.
      lido += (*it)[5].str() + " ";
    }
    EXPECT_EQ(lido, nome + " ") << "every word printed";
    const double mm = 72 / 25.4;
    // The box starts at the 10 mm margins and is 70 mm wide, so its right edge is at 80 mm, about
    // 226.8 points, and its lower edge at 10 + altura. Half a point of slack covers rounding. Both
    // edges must hold for a text to count as inside, so an overrun to the right or downwards is
    // enough for the cases that expect false.
    EXPECT_EQ(direita <= 80 * mm + 0.5 && base <= (10 + c.altura) * mm + 0.5, c.dentro) << direita / mm << " " << base / mm;
  }
}

TEST(ReportEngine, BarCodesReadBackAsWritten) {
  db::Dataset ds;
  ds.defineFields({FieldDef::text("CHAVE", 60)});
  ds.open();
  ds.appendValues({std::string("Ação 123 ✓")});
  const char* modelo = R"(
band master Codigos data=Codigos height=120
  barcode Qr x=10 y=0 w=40 h=40 type=qr value="[Codigos.CHAVE]"
  barcode Boleto x=10 y=50 w=160 h=15 type=i2of5 value="34191790010104351004791020150008291070026000"
  barcode Etiqueta x=10 y=80 w=100 h=20 type=code128c value="12345678"
)";
  Report r(Template::parse(modelo));
  r.bind("Codigos", ds);
  // Pages are numbered from 0 here, and 300 is the resolution in dots per inch, fine enough for
  // the narrow bars to be decoded from the image.
  const std::vector<unsigned char> png = r.prepare().pagePng(0, 300);
  const fs::path file = pastaEngineTest() / "codigos.png";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  const std::string lido = run("zbarimg -q '" + file.string() + "'");
  EXPECT_NE(lido.find("QR-Code:Ação 123 ✓"), std::string::npos) << lido;
  EXPECT_NE(lido.find("I2/5:34191790010104351004791020150008291070026000"), std::string::npos) << lido;
  EXPECT_NE(lido.find("CODE-128:12345678"), std::string::npos) << lido;
  // A one-module quiet zone around the symbol.
  const BarcodeShape s = qrCodeShape("x");
  // The smallest QR symbol has 21 modules a side and is enough for one letter; the other 2 are the
  // quiet module on each side.
  EXPECT_EQ(s.width, 21 + 2);
  // 99 lies beyond any coordinate of a symbol 23 modules wide, so the first rectangle replaces it.
  // The corner of a QR symbol is dark, which is why the minima must be exactly 1, the width of the
  // quiet zone.
  double minx = 99, miny = 99;
  for (const auto& rc : s.rects) {
    minx = std::min(minx, rc.x);
    miny = std::min(miny, rc.y);
  }
  EXPECT_EQ(minx, 1);
  EXPECT_EQ(miny, 1);
  EXPECT_EQ(qrCodeShape("\xEF\xBB\xBFx").rects.size(), s.rects.size()) << "a byte-order mark is not encoded";
}

// The message of the error `f` raises.
template <class F>
std::string erro(F&& f) {
  try {
    f();
  } catch (const ReportError& e) {
    return e.what();
  }
  // Returned when f raises nothing. The text contains none of the expected messages, so a missing
  // error fails the search in the caller instead of passing unnoticed.
  return "(nenhum erro)";
}

TEST(ReportEngine, UnknownNamesAndMalformedTemplatesAreRefusedBeforeAnythingIsPrinted) {
  Dados d(1, 1);
  auto repetido = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  // Parsing, binding and preparing all happen inside erro, so a case may fail at any of these
  // stages and still be compared in the same way. The name given to parse is the one the messages
  // quote. An empty hook registers none.
  auto preparar = [&](const std::string& modelo, const std::string& hook = {}) {
    return erro([&] {
      Report r(Template::parse(modelo, "teste.rpt"));
      r.bind("Clientes", d.clientes);
      r.setVariable("vTitulo", std::string("x"));
      if (!hook.empty()) r.onBeforePrint(hook, [](ObjectState&) {});
      r.prepare();
    });
  };
  const std::string banda = "band master M data=Clientes height=5\n";
  struct Caso {
    std::string modelo, hook, mensagem;
  };
  // Each case has one fault and a fragment its message must contain. "text M" clashes with the
  // band M, so bands and objects share one set of names. 99999999999999999999 exceeds a 64-bit
  // integer, and 400 nines exceed the largest double, about 1.8e308. The 100000 nested calls must
  // end in an error, not in an exhausted stack.
  for (const Caso& c : std::vector<Caso>{
           {"band master M data=Vendas height=5\n", "", "linha 1): dataset desconhecido: Vendas"},
           {banda + "text T x=0 y=0 w=10 h=5 value=\"[Clientes.NMFORNECEDOR]\"\n", "",
            "linha 2): campo desconhecido: Clientes.NMFORNECEDOR"},
           {banda + "text T value=\"[vSubtitulo]\"\n", "", "variável desconhecida: vSubtitulo"},
           {banda + "text T value=\"[frNada(1)]\"\n", "", "função desconhecida: frNada"},
           {banda + "text T value=\"x\"\n", "Inexistente", "Objeto desconhecido no modelo de relatório: Inexistente"},
           {banda + "text T x=abc\n", "", "teste.rpt, linha 2): valor numérico inválido em x=abc"},
           {banda + "text T value=\"[Clientes.NMCLIENTE\"\n", "", "linha 2): falta ']'"},
           {banda + "circle C\n", "", "linha 2): comando desconhecido: circle"},
           {"text T\n", "", "linha 1): objeto fora de uma banda"},
           {"band detail D data=Clientes\n", "", "banda detail sem banda master"},
           {banda + "text T value=\"x\n", "", "texto sem as aspas finais"},
           {banda + "text T cor=azul\n", "", "atributo desconhecido: cor"},
           {banda + "text M\n", "", "nome repetido: M"},
           {banda + "text T color=vermelho\n", "", "cor inválida (#rrggbb): vermelho"},
           {banda + "picture P file=a.png value=\"[Clientes.NMCLIENTE]\"\n", "", "picture leva só um de"},
           {banda + "picture P image=nao-e-figura\n", "", "figura inválida em image="},
           {banda + "picture P value=\"foto [Clientes.NMCLIENTE]\"\n", "", "uma expressão entre colchetes"},
           // Numbers no reading holds and calls nested past any template's need.
           {banda + "text T value=\"[99999999999999999999]\"\n", "", "linha 2): número inválido 99999999999999999999"},
           {banda + "text T value=\"[-.]\"\n", "", "linha 2): número inválido -."},
           {banda + "text T x=-\n", "", "linha 2): valor numérico inválido em x=-"},
           {banda + "text T w=.\n", "", "linha 2): valor numérico inválido em w=."},
           {banda + "text T h=" + std::string(400, '9') + "\n", "", "linha 2): valor numérico inválido em h=999"},
           {banda + "text T size=0\n", "", "linha 2): o tamanho da fonte deve ser maior que zero em size=0"},
           {"font size=-7\n" + banda, "", "linha 1): o tamanho da fonte deve ser maior que zero em size=-7"},
           {"band master M data=Clientes height=-5\n", "", "linha 1): a altura da banda não pode ser negativa"},
           {banda + "text T value=\"[" + repetido("f(", 100000) + "1" + repetido(")", 100000) + "]\"\n", "",
            "linha 2): expressão aninhada demais"},
       })
    EXPECT_NE(preparar(c.modelo, c.hook).find(c.mensagem), std::string::npos)
        << c.modelo << " -> " << preparar(c.modelo, c.hook);
  EXPECT_NE(erro([] { Template::load("/nao/existe.rpt"); }).find("/nao/existe.rpt"), std::string::npos);
  // A template file past the engine's limit is refused by name before it is read whole
  // (the file is sparse: nothing of it is written to the disk).
  const fs::path enorme = pastaEngineTest() / "enorme.rpt";
  { std::ofstream(enorme, std::ios::binary) << "band master M\n"; }
  // One byte over the limit is the smallest size that must be refused. The same file serves the
  // picture check below, because it is larger than that limit too.
  fs::resize_file(enorme, kMaxTemplateBytes + 1);
  EXPECT_NE(erro([&] { Template::load(enorme); }).find("Modelo de relatório \"" + enorme.string() + "\" maior que 32 MB."),
            std::string::npos);
  EXPECT_NE(erro([&] { readFileBounded(enorme, kMaxPictureBytes, "Arquivo de imagem"); }).find("maior que 16 MB."),
            std::string::npos);
  fs::remove(enorme);
  // A closed dataset is named too.
  db::Dataset fechado;
  // The fields are defined but open is never called, so the name F is bound and the refusal can
  // only be about the dataset's state.
  fechado.defineFields({FieldDef::text("A", 1)});
  Report r(Template::parse("band master M data=F\n"));
  r.bind("F", fechado);
  EXPECT_NE(erro([&] { r.prepare(); }).find("o dataset F não está aberto"), std::string::npos);
  // The check alone names the same, before any page is laid out.
  Report so(Template::parse(banda + "text T value=\"[Clientes.NMFORNECEDOR]\"\n"));
  so.bind("Clientes", d.clientes);
  EXPECT_NE(erro([&] { so.check(); }).find("campo desconhecido: Clientes.NMFORNECEDOR"), std::string::npos);
}

// Colours of texts, lines and boxes, a picture embedded in the template, a
// picture left without one, and the page number under its older name.
TEST(ReportEngine, ColoursEmbeddedPicturesAndPageHash) {
  QImage verde(8, 8, QImage::Format_RGB32);
  verde.fill(QColor(0, 200, 0));
  QByteArray png;
  {
    // The buffer writes straight into png; the inner block destroys it before the bytes are
    // encoded into the template.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    verde.save(&b, "PNG");
  }
  const std::string modelo = "page size=A5 margins=0,0,0,0\n"
                             "band title T height=60\n"
                             "  box Azul x=10 y=10 w=40 h=20 linewidth=1 color=#0000ff\n"
                             "  picture Embutida x=60 y=10 w=20 h=20 image=\"" + png.toBase64().toStdString() + "\"\n"
                             "  picture Vazia x=90 y=10 w=20 h=20\n"
                             "  text Vermelho x=10 y=40 w=60 h=10 bold size=20 color=#ff0000 value=\"[Page#] de [TotalPages]\"\n";
  // The Report is a temporary that is gone after this statement, so the document has to hold
  // everything that pagePng and writePdf need later.
  Document doc = Report(Template::parse(modelo)).prepare();
  const std::vector<unsigned char> bytes = doc.pagePng(0, 100);
  QImage img;
  ASSERT_TRUE(img.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG"));
  // Pixels per millimetre at 100 dpi, about 3.94. The point (30, 10.1) of the first check becomes
  // pixel (118, 39), on the upper edge of the box that starts at y = 10 mm.
  const double k = 100 / 25.4;
  auto cor = [&](double xmm, double ymm) { return img.pixelColor(static_cast<int>(xmm * k), static_cast<int>(ymm * k)); };
  EXPECT_EQ(cor(30, 10.1), QColor(0, 0, 255)) << "the box's frame";
  EXPECT_EQ(cor(70, 20), QColor(0, 200, 0)) << "the embedded picture";
  EXPECT_EQ(cor(100, 20), QColor(255, 255, 255)) << "a picture without one prints nothing";
  int vermelhos = 0;
  for (int y = static_cast<int>(40 * k); y < static_cast<int>(50 * k); ++y)
    for (int x = static_cast<int>(10 * k); x < static_cast<int>(70 * k); ++x) {
      const QColor c = img.pixelColor(x, y);
      // The edges of the letters blend into the white page, so clearly red pixels are counted over
      // the text's box instead of testing one point for an exact colour.
      vermelhos += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(vermelhos, 20) << "the text's letters are red";
  const fs::path pdf = pastaEngineTest() / "cores.pdf";
  doc.writePdf(pdf, {});
  EXPECT_NE(pdfText(pdf).find("1 de 1"), std::string::npos);
}

// Records what the engine hands to the installed previewer and shows nothing. paginas starts at 0,
// so a preview that never arrives fails the check for one page.
class Capturar : public Previewer {
 public:
  void preview(const Document& d, const PreviewOptions& o) override {
    paginas = d.pageCount();
    opcoes = o;
  }
  int paginas = 0;
  PreviewOptions opcoes;
};

TEST(ReportEngine, ThePreviewGoesThroughTheInstalledPreviewerAndThereIsNoPrinterHere) {
  Dados d(3, 3);
  Report r(Template::parse("band master M data=Clientes height=5\ntext T w=50 h=5 value=\"[Clientes.NMCLIENTE]\"\n"));
  r.bind("Clientes", d.clientes);
  Capturar c;
  // The engine keeps this pointer to a local object, so it must be cleared before c goes out of
  // scope; a later preview would otherwise call a destroyed object.
  setPreviewer(&c);
  preview(r.prepare(), {"Clientes", 3, true});
  setPreviewer(nullptr);
  EXPECT_EQ(c.paginas, 1);
  EXPECT_EQ(c.opcoes.copies, 3);
  EXPECT_EQ(c.opcoes.title, "Clientes");
  EXPECT_EQ(defaultPrinterName(), "");
  // With no printer, print must raise a ReportError that says so; returning quietly would give
  // erro's placeholder text and fail the search.
  EXPECT_NE(erro([&] { print(r.prepare(), {}); }).find("Nenhuma impressora"), std::string::npos);
}

}  // namespace
}  // namespace orvane::platform::report
