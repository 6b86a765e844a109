// The .rep script of a definition: its lines as a reader sees them, the
// folder the person chooses, and the row it recreates on a second database,
// column for column; scripts of the older ANSI form are still read.
#include <QAction>
#include <QApplication>

#include <fstream>
#include <iterator>

#include "session/view/formularios.h"
#include "core/text.h"
#include "platform/db/query.h"
#include "reports/catalogue/view/consulta_consulta.h"
#include "reports/editors/controller/script_report.h"
#include "reports/editors/view/report.h"
#include "tests/reports/fixture.h"

using namespace orvane;
using namespace orvane::reports;
namespace fs = std::filesystem;
namespace db = orvane::platform::db;

namespace {

std::string conteudo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A template with what a naive script breaks on.
const char* const kModeloDificil =
    "# d'água; \"aspas\"\r\n"
    "band title T height=5\n"
    "  text A x=0 y=0 w=50 h=5 value=\"O'Brien; [vTitulo]\"\n";

class Script : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
    exec("insert into report (cdreport, cdstreport, cdtpreport, nmreport, nusequenciamenu, dsrelatorio, dsscript, "
         "dstitulo, boimprimirdireto, nucopia, cdusuarioi, cdusuarioa, tsinclusao, tsalteracao) values (12, 1, 1, "
         "'d''água', 4, :r, :s, 'Vendas de março', 'V', 2, 7, 8, '2024-03-05 14:30:15', '2024-03-06 08:00:00')",
         {{"r", std::string("select * from cliente where nmcliente <> 'x;y'\r\n+===+")}, {"s", std::string(kModeloDificil)}});
  }
};

TEST_F(Script, TheScriptDeletesAndInsertsTheRow) {
  const std::string t = TScriptReport::Texto("report", 12);
  const std::vector<std::string> linhas = core::split(t, '\n');
  ASSERT_GE(linhas.size(), 2u);
  EXPECT_EQ(linhas[0], "delete from REPORT where cdREPORT=12;");
  EXPECT_TRUE(core::startsWith(t.substr(linhas[0].size() + 1), "insert into REPORT(CDREPORT, CDSTREPORT, "))
      << t;
  EXPECT_NE(t.find("'d''água'"), std::string::npos) << "apostrophes doubled, not dropped";
  EXPECT_NE(t.find("O''Brien; [vTitulo]"), std::string::npos);
  EXPECT_NE(t.find("'03/05/2024 14:30:15'"), std::string::npos) << "timestamps as mm/dd/yyyy hh:mm:ss";
  EXPECT_NE(t.find(",null ,"), std::string::npos) << "the null dsopcoes (and cdform)";
  EXPECT_EQ(t.find(",7,"), std::string::npos) << "the audit columns are 1: " << t;
  EXPECT_NE(t.find("values(12,1,1,null ,1,1,null ,null ,"), std::string::npos) << t;
  EXPECT_TRUE(core::isValidUtf8(t));

  // A user report's script removes only its company's row.
  exec("insert into reportuser (cdempresa, cdreportuser, nmreportuser) values (1, 7, 'X')");
  EXPECT_TRUE(core::startsWith(TScriptReport::Texto("REPORTUSER", 7),
                               "delete from REPORTUSER where cdREPORTUSER=7 and cdempresa=1;\n"));
}

// "Script" of the editor: the file in the folder the person chooses, named by
// table and number; cancelling the folder writes nothing and says nothing.
TEST_F(Script, TheEditorExportsIntoTheChosenFolder) {
  app::view::clearFormRegistrations();
  view::registerForms();
  std::unique_ptr<QWidget> w(app::view::moduleForm("actreport")->criar(nullptr));
  auto& f = dynamic_cast<view::TfrmReportBase&>(*w);
  f.show();
  ASSERT_TRUE(f.Abrir(12));
  person.clear();
  f.acao("actscript")->trigger();
  EXPECT_TRUE(person.messages().empty());
  EXPECT_TRUE(fs::is_empty(pasta));

  person.answerPath(pasta);
  f.acao("actscript")->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Registro Exportado!");
  const fs::path arquivo = pasta / "REPORT 12.rep";
  ASSERT_TRUE(fs::exists(arquivo));
  EXPECT_EQ(conteudo(arquivo), TScriptReport::Texto("REPORT", 12));
}

// Run on a second database, the script recreates the row column for column,
// even with apostrophes, line breaks and semicolons in its texts.
TEST_F(Script, ASecondDatabaseGetsTheSameRow) {
  const fs::path arquivo = TScriptReport::Arquivo(pasta, "report", 12);
  {
    std::ofstream out(arquivo, std::ios::binary);
    out << TScriptReport::Texto("report", 12);
  }
  const fs::path outro = testkit::freshCopy("rep-destino");
  db::Connection destino;
  destino.open(testkit::settingsFor(outro));
  destino.execute("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  destino.execute("insert into report (cdreport, nmreport) values (12, 'ANTIGO')");
  TScriptReport::Executar(destino, TScriptReport::Ler(arquivo));

  db::Query a(conn), b(destino);
  a.open("select * from report where cdreport=12");
  b.open("select * from report where cdreport=12");
  ASSERT_EQ(b.recordCount(), 1);
  ASSERT_EQ(a.fieldCount(), b.fieldCount());
  for (int i = 0; i < a.fieldCount(); ++i) {
    const std::string nome = a.field(i).name();
    const bool auditoria = nome == "CDUSUARIOI" || nome == "CDUSUARIOA" || nome == "CDCOMPUTADORI" ||
                           nome == "CDCOMPUTADORA";
    if (auditoria && !a.field(i).isNull()) EXPECT_EQ(b.field(i).asString(), "1") << nome;
    else EXPECT_EQ(b.field(i).value(), a.field(i).value()) << nome;
  }
  b.close();
  destino.close();
  std::error_code ec;
  fs::remove(outro, ec);
}

// A script written before the files were UTF-8 (Windows-1252, apostrophes
// dropped from the texts) still reads right.
TEST_F(Script, AnOlderAnsiScriptStillReads) {
  const fs::path antigo = pasta / "REPORT 30.rep";
  {
    std::ofstream out(antigo, std::ios::binary);
    out << core::utf8ToCp1252("delete from REPORT where cdREPORT=30;\r\n"
                              "insert into REPORT(CDREPORT, NMREPORT, DSTITULO)values(30,'dágua','Relação; março');\r\n");
  }
  const std::string texto = TScriptReport::Ler(antigo);
  EXPECT_NE(texto.find("'dágua'"), std::string::npos);
  TScriptReport::Executar(conn, texto);
  EXPECT_EQ(getStr("select nmreport from report where cdreport=30"), "dágua");
  EXPECT_EQ(getStr("select dstitulo from report where cdreport=30"), "Relação; março");
}

}  // namespace
