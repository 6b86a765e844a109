// The designer's reading and writing of templates: what it did not touch comes
// back byte for byte, and what it writes itself prints the same pages as what
// it read (the program's own templates, the printed fiscal forms among them).
#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/designer/model.h"
#include "platform/report/engine.h"

namespace orvane::platform::report::designer {
namespace {

namespace fs = std::filesystem;

std::string lerModelo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The page images of a template printed with made-up data: every dataset,
// field, variable and function it names exists (found by asking the engine's
// check what is missing), each field holding digits so bar codes print too.
class Dados {
 public:
  std::vector<std::vector<unsigned char>> paginas(const std::string& texto, const std::string& origem) {
    for (int volta = 0; volta < 2000; ++volta) {
      std::vector<std::unique_ptr<db::Dataset>> ds;
      Report r = montar(Template::parse(texto, origem), ds);
      try {
        r.check();
      } catch (const ReportError& e) {
        if (aprender(e.what())) continue;
        throw;
      }
      Document d = r.prepare();
      std::vector<std::vector<unsigned char>> out;
      for (int i = 0; i < d.pageCount(); ++i) out.push_back(d.pagePng(i, 60));
      return out;
    }
    throw ReportError("muitos nomes");
  }

 private:
  Report montar(Template t, std::vector<std::unique_ptr<db::Dataset>>& ds) {
    Report r(std::move(t));
    for (const auto& [nome, campos] : datasets_) {
      auto d = std::make_unique<db::Dataset>();
      std::vector<db::FieldDef> defs;
      for (const std::string& c : campos) defs.push_back(db::FieldDef::text(c, 40));
      if (defs.empty()) defs.push_back(db::FieldDef::text("X", 40));
      d->defineFields(defs);
      d->open();
      for (int linha = 0; linha < 2; ++linha) d->appendValues(std::vector<core::Value>(defs.size(), std::string("12345678")));
      r.bind(nome, *d);
      ds.push_back(std::move(d));
    }
    for (const std::string& v : variaveis_) r.setVariable(v, std::string("12345678"));
    r.setFunctions(&funcoes_);
    return r;
  }
  bool aprender(const std::string& erro) {
    std::smatch m;
    if (std::regex_search(erro, m, std::regex("dataset desconhecido: (\\w+)"))) {
      datasets_[m[1]];
      return true;
    }
    if (std::regex_search(erro, m, std::regex("campo desconhecido: (\\w+)\\.(\\w+)"))) {
      datasets_[m[1]].insert(m[2]);
      return true;
    }
    if (std::regex_search(erro, m, std::regex("variável desconhecida: (\\w+)"))) {
      variaveis_.insert(m[1]);
      return true;
    }
    if (std::regex_search(erro, m, std::regex("função desconhecida: (\\w+)"))) {
      funcoes_.add(m[1], [](const std::vector<core::Value>&) -> core::Value { return std::string("12345678"); });
      return true;
    }
    return false;
  }
  std::map<std::string, std::set<std::string>> datasets_;
  std::set<std::string> variaveis_;
  FunctionSet funcoes_;
};

std::vector<fs::path> modelosDoPrograma() {
  const fs::path raiz = ORVANE_TEST_SOURCE_DIR;
  std::vector<fs::path> out;
  for (const char* pasta : {"platform/report/examples", "printforms/nfe/modelos"})
    for (const auto& e : fs::directory_iterator(raiz / pasta)) out.push_back(e.path());
  for (const auto& e : fs::recursive_directory_iterator(raiz / "masterdata"))
    if (e.path().extension() == ".rpt") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(DesignerModel, TemplatesComeBackUnchangedAndPrintTheSamePagesWhenWrittenAnew) {
  const std::vector<fs::path> modelos = modelosDoPrograma();
  ASSERT_GE(modelos.size(), 10u);
  for (const fs::path& p : modelos) {
    SCOPED_TRACE(p.string());
    const std::string texto = lerModelo(p);
    Model d = Model::parse(texto, p.string());
    EXPECT_EQ(d.text(), texto) << "read and saved without a change";
    EXPECT_FALSE(d.bands.empty());
    d.touchAll();
    const std::string novo = d.text();
    Dados dados;
    const auto antes = dados.paginas(texto, p.string());
    const auto depois = dados.paginas(novo, p.string());
    ASSERT_EQ(depois.size(), antes.size());
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_TRUE(depois[i] == antes[i]) << "page " << i + 1;
    // And what the designer writes it reads back as it wrote it.
    EXPECT_EQ(Model::parse(novo, p.string()).text(), novo);
  }
}

// A line keeps its meaning where the designer moves it: a child after another
// band names its parent, a text after another font statement names its font,
// a renamed band takes its children along.
TEST(DesignerModel, LinesKeepTheirMeaningWhereverTheyEndUp) {
  const std::string texto =
      "report name=\"Teste\"\n"
      "font family=\"DejaVu Sans\" size=9\n"
      "band title T height=5\n"
      "  text A x=0 y=0 w=10 h=5 value=\"a\"\n"
      "font size=12\n"
      "band master M data=D height=5\n"
      "  text B x=0 y=0 w=10 h=5 value=\"b\"\n"
      "band child C height=4\n";
  Model d = Model::parse(texto);
  ASSERT_EQ(d.bands.size(), 3u);
  EXPECT_EQ(d.bands[2].parent, "M");
  EXPECT_EQ(d.element("B")->size, 12) << "the font it inherits";
  // The child moves in front of the master: it still follows M.
  std::swap(d.bands[1], d.bands[2]);
  std::swap(d.bands[0], d.bands[1]);
  const std::string t1 = d.text();
  EXPECT_NE(t1.find("band child C height=4 parent=M"), std::string::npos) << t1;
  // B moves to the title band, before the font statement: it names its size.
  Model e = Model::parse(texto);
  Band* dono = nullptr;
  ASSERT_NE(e.element("B", &dono), nullptr);
  Entry b = dono->entries.front();
  dono->entries.erase(dono->entries.begin());
  e.bands[0].entries.insert(e.bands[0].entries.begin(), b);
  const std::string t2 = e.text();
  EXPECT_NE(t2.find("  text B x=0 y=0 w=10 h=5 size=12 value=\"b\""), std::string::npos) << t2;
  // A band renamed takes its child along; a taken or odd name is refused.
  Model f = Model::parse(texto);
  EXPECT_FALSE(f.rename("M", "T"));
  EXPECT_FALSE(f.rename("M", "Com espaço"));
  EXPECT_TRUE(f.rename("M", "Mestre"));
  EXPECT_EQ(f.bands[2].parent, "Mestre");
  EXPECT_NO_THROW(Template::parse(f.text()));
  // A page set in the designer is written where the engine reads it.
  Model g = Model::parse(texto);
  PageSetup pg = g.page();
  pg.landscape = true;
  pg.left = 15;
  g.setPage(pg);
  EXPECT_NE(g.text().find("report name=\"Teste\"\npage size=A4 orientation=landscape margins=15,10,10,10\n"),
            std::string::npos)
      << g.text();
  // Values with quotes, blanks and equals signs survive a full round.
  Model h = Model::parse(texto);
  h.element("A")->value = "Diga \"sim\" = [vX] ok";
  h.element("A")->color = "#336699";
  h.element("A")->changed = true;
  const Model h2 = Model::parse(h.text());
  EXPECT_EQ(const_cast<Model&>(h2).element("A")->value, "Diga \"sim\" = [vX] ok");
  EXPECT_EQ(const_cast<Model&>(h2).element("A")->color, "#336699");
}

}  // namespace
}  // namespace orvane::platform::report::designer
