// Rich text to HTML, and the general routines that use the session, the person
// and the operating system.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "session/classe/converterhtml.h"
#include "session/rotina/rotinas.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/script.h"
#include "platform/os/instance.h"
#include "platform/os/system.h"
#include "tests/support/testsession.h"

namespace {

namespace app = orvane::app;
namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace os = orvane::platform::os;
namespace fs = std::filesystem;
using app::TConverterHTML;

// The closing tag comes first because the converter ends the previous font whenever it starts one,
// even at the very beginning where none is open.
std::string font(const std::string& face, int size, const std::string& color) {
  return "</font><font face=\"" + face + "\" size=" + std::to_string(size) + " color=\"" + color + "\">";
}
// The state written before the first character of plain text, with closing tags for the styles
// that are off. Empty input yields just this.
const std::string kPlainOpen = "</b></u></i>" + font("Tahoma", 1, "#000000") + "</center></div>";

TEST(ConverterHTML, PlainAndRichText) {
  // Rich rows write the full state once and afterwards just what changes. \fs counts half points:
  // 18, 20, 24, 28, 36 and 44 give sizes 1 to 6, 62 is still 6 and so adds no tag, and 64 gives 7.
  // Without \fs the size is 3, as for 24, while plain text gets 1. In the colour table blue 128
  // becomes 80 in hexadecimal, hence #000080.
  struct Case {
    const char* what;
    std::string in;
    std::string want;
  } cases[] = {
      {"empty", "", kPlainOpen},
      {"plain text", "abc", kPlainOpen + "abc"},
      {"plain text is escaped", "a<b>&\"c\"", kPlainOpen + "a&lt;b&gt;&amp;&quot;c&quot;"},
      {"line breaks", "um\r\ndois\nfim", kPlainOpen + "um<br>\rdois<br>\rfim"},
      {"accents", "ação", kPlainOpen + "ação"},
      {"bold then plain closes the bold before the first plain character",
       R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}\fs20 {\b Neg}rito\par})",
       "<b></u></i>" + font("Arial", 2, "#000000") + "</center></div>Neg</b>rito<br>\r"},
      {"fonts, sizes, colours and alignment",
       R"({\rtf1{\fonttbl{\f0 Times New Roman;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue128;})"
       R"(\qc\f1\fs48\cf1 A\par\pard\qr\cf2\fs18 B})",
       "</b></u></i>" + font("Courier New", 6, "#FF0000") + "<center></div>A<br>\r" + font("Courier New", 1, "#000080") +
           "</center><div align=\"right\">B"},
      {"underline and italic", R"({\rtf1 {\ul U}{\i I}})",
       "</b><u></i>" + font("Tahoma", 3, "#000000") + "</center></div>U</u><i>I"},
      {"escapes, code page and Unicode", R"({\rtf1\ansi a\'e7\'e3o \u8364? \{<x>\}})",
       "</b></u></i>" + font("Tahoma", 3, "#000000") + "</center></div>ação € {&lt;x&gt;}"},
      {"other destinations are skipped", R"({\rtf1{\*\generator Riched20 10.0;}{\info{\title T}}{\stylesheet{\s0 Normal;}}Texto})",
       "</b></u></i>" + font("Tahoma", 3, "#000000") + "</center></div>Texto"},
      {"sizes from 9 to 32 points",
       R"({\rtf1\fs18 a\fs20 b\fs24 c\fs28 d\fs36 e\fs44 f\fs62 g\fs64 h})",
       "</b></u></i>" + font("Tahoma", 1, "#000000") + "</center></div>a" + font("Tahoma", 2, "#000000") + "b" +
           font("Tahoma", 3, "#000000") + "c" + font("Tahoma", 4, "#000000") + "d" + font("Tahoma", 5, "#000000") + "e" +
           font("Tahoma", 6, "#000000") + "f" + "g" +
           font("Tahoma", 7, "#000000") + "h"},
      {"a font name with a quotation mark", R"({\rtf1{\fonttbl{\f0 A"B;}}\f0\fs16 x})",
       "</b></u></i>" + font("A&quot;B", 1, "#000000") + "</center></div>x"},
      {"unbalanced groups do not stop the text", R"({\rtf1 a}}} b)", "</b></u></i>" + font("Tahoma", 3, "#000000") + "</center></div>a b"},
  };
  for (const Case& c : cases) EXPECT_EQ(TConverterHTML::Converter(c.in), c.want) << c.what;
}

// ---------------------------------------------------------------- routines of the system

class RotinasSistemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> n{0};
    dir = orvane::testkit::testDir() / ("rotinas-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::create_directories(dir);
    os::setConfigDir(dir);
  }
  void TearDown() override {
    os::setConfigDir({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The process id keeps two test runs at the same time from competing for one instance name.
  std::string tag(const std::string& name) const { return "helpers-" + name + "-" + std::to_string(::getpid()); }

  orvane::testkit::TestSession s{"helpers_rotinas"};
  fs::path dir;
};

TEST_F(RotinasSistemaTest, DelayWaitsAndLetsWindowWorkRun) {
  int pumped = 0;
  app::TXRotinas::setMessagePump([&] { ++pumped; });
  const std::uint64_t start = os::tickCountMs();
  app::TXRotinas::Delay(30);
  EXPECT_GE(os::tickCountMs() - start, 30u);
  // A wait of 30 ms has to run the pump repeatedly, and a wait of zero still runs it exactly once.
  EXPECT_GE(pumped, 2);
  pumped = 0;
  app::TXRotinas::Delay(0);
  EXPECT_EQ(pumped, 1);
  // The pump captures a local by reference, so it must be taken out before the test ends. The call
  // after it shows that Delay also works with none set.
  app::TXRotinas::setMessagePump({});
  app::TXRotinas::Delay(1);
}

TEST_F(RotinasSistemaTest, SingleInstanceQuestion) {
  const std::string text = "Já existe uma instância desta aplicação em execução.\rDeseja abrir outra instância?";
  // Plays the other running instance from within this process: while it holds the name,
  // VerificarInstanciaUnica cannot get it and has to ask.
  os::SingleInstanceGuard other;
  ASSERT_TRUE(other.acquire(tag("outra")));

  s.person.answer(core::ButtonNo);
  EXPECT_FALSE(app::VerificarInstanciaUnica(s.person, tag("outra")));
  s.person.answer(core::ButtonYes);
  EXPECT_TRUE(app::VerificarInstanciaUnica(s.person, tag("outra")));
  ASSERT_EQ(s.person.messages().size(), 2u);
  EXPECT_EQ(s.person.messages()[0].text, text);
  EXPECT_EQ(s.person.messages()[0].kind, core::MessageKind::Confirmation);
  EXPECT_EQ(s.person.messages()[0].buttons, core::ButtonYes | core::ButtonNo);
  other.release();

  // The first instance keeps its guard for the rest of the run and asks nothing.
  s.person.clear();
  EXPECT_TRUE(app::VerificarInstanciaUnica(s.person, tag("primeira")));
  EXPECT_TRUE(s.person.messages().empty());
  // The guard taken inside VerificarInstanciaUnica outlives the call, so a second attempt fails.
  // Nothing here gives the name back, so it has to be unique to this run.
  os::SingleInstanceGuard second;
  EXPECT_FALSE(second.acquire(tag("primeira")));
  EXPECT_TRUE(app::InstanciaEmExecucao(tag("primeira")));
}

TEST_F(RotinasSistemaTest, NamesAndFolders) {
  EXPECT_EQ(app::NomeComputador(), os::computerName());
  EXPECT_FALSE(app::NomeUsuarioWindows().empty());
  EXPECT_EQ(app::TXRotinas::GetDiretorioTemporario(), (os::executableDir() / "temp").string() + "/");

  // The column may be absent from the test database, and the UPDATE below would fail without it.
  if (!orvane::persistence::TInterbase::ExisteCampoNaTabela("empresa", "dspathexportarexcel"))
    db::runScript(s.confire(), "ALTER TABLE empresa ADD dspathexportarexcel VARCHAR(250)");
  db::runScript(s.confire(), "UPDATE empresa SET dspathexportarexcel='/srv/planilhas' WHERE cdempresa=1");
  EXPECT_EQ(app::PastaExportacaoExcel(), "/srv/planilhas");
  // Null in the column falls back to the desktop folder without a message: the count of one
  // further down leaves no room for another.
  db::runScript(s.confire(), "UPDATE empresa SET dspathexportarexcel=NULL");
  EXPECT_EQ(app::PastaExportacaoExcel(), os::desktopDir().string());
  EXPECT_EQ(app::PastaAreaDeTrabalho(), os::desktopDir().string());

  // Without a desktop (nor a home) folder the person is told so.
  const char* home = std::getenv("HOME");
  // Copied because the pointer from getenv may become invalid once setenv changes the variable.
  // Whether it was null is still used later, to tell an unset variable from an empty one.
  const std::string savedHome = home ? home : "";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string savedXdg = xdg ? xdg : "";
  ::setenv("HOME", (dir / "sem-home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir / "sem-config").c_str(), 1);
  const std::string desktop = app::PastaAreaDeTrabalho();
  // Restored before the checks, so that a failing ASSERT cannot leave the process with a false
  // home folder.
  if (home) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
  if (xdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(desktop, "");
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text, "Diretório não Encontrado");

  // The folder dialogs open where they are asked to: the folder given, else the
  // company's export folder, and the desktop when that folder is gone.
  s.person.clear();
  s.person.answerPath(dir);
  EXPECT_EQ(app::TXRotinas::SelecionarDiretorio(""), dir.string());
  // No path is queued for this call, and the empty result stands for a dialog left without a
  // choice.
  EXPECT_EQ(app::TXRotinas::SelecionarDiretorio("/tmp"), "");
  s.person.answerPath(dir);
  EXPECT_EQ(app::TXRotinas::SelecionarDiretorioAntigo("/nao/existe"), dir.string());
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text, "Diretório /nao/existe não encontrado.");
  db::runScript(s.confire(), "UPDATE empresa SET dspathexportarexcel='" + dir.string() + "' WHERE cdempresa=1");
  // The result is ignored; the call is made for its starting folder, which has to be the export
  // folder just stored.
  app::TXRotinas::SelecionarDiretorioAntigo("");
  db::runScript(s.confire(), "UPDATE empresa SET dspathexportarexcel=NULL");
  // One entry per dialog in the order of the calls: SelecionarDiretorio passes on what it was
  // given, even an empty path, while SelecionarDiretorioAntigo replaced the missing folder by the
  // desktop and the empty one by the company's.
  const std::vector<std::filesystem::path> starts{"", "/tmp", os::desktopDir(), dir};
  EXPECT_EQ(s.person.folderStarts(), starts);
}

}  // namespace
