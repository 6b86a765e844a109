// A query copied into a workbook the person names: captions over the rows,
// each value as its text, ".xlsx" added, the workbook handed to the desktop's
// program; no name writes nothing and a path that cannot be written stops
// with its own message.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "core/errors.h"
#include "session/exportacao/excel.h"
#include "platform/db/query.h"
#include "platform/office/leitor.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace {

namespace fs = std::filesystem;
using orvane::import::TExportacaoExcel;

class GerarExcel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop's handler, recording what it was given.
    bin = orvane::testkit::testDir() / "bin-gerar-excel";
    fs::create_directories(bin);
    abertos = bin / "abertos.txt";
    {
      std::ofstream o(bin / "xdg-open");
      o << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << abertos.string() << "'\n";
    }
    ::chmod((bin / "xdg-open").c_str(), 0755);
    const char* p = std::getenv("PATH");
    path = p ? p : "/usr/bin:/bin";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", path.c_str(), 1);
    fs::remove_all(bin);
  }
  orvane::testkit::TestSession s{"gerar_excel"};
  fs::path bin, abertos;
  std::string path;
};

TEST_F(GerarExcel, TheQueryGoesToTheChosenWorkbook) {
  s.confire().execute("insert into tpimportacao (cdtpimportacao, nmtpimportacao) values (2, 'IMPORTAÇÃO; \"X\"')");
  orvane::platform::db::Query q(s.confire());
  q.setSql("select cdtpimportacao, nmtpimportacao from tpimportacao order by cdtpimportacao");
  q.open();
  const fs::path nome = orvane::testkit::testDir() / "consulta";
  s.person.answerPath(nome);
  TExportacaoExcel::GerarExcel(q);
  const fs::path arquivo = nome.string() + ".xlsx";
  orvane::platform::office::WorkbookReader r(arquivo);
  // The header names the query's columns, not the captions a screen gives them
  // ("Tipo de Importação"): whoever reads the sheet looks the columns up by name.
  EXPECT_EQ(r.cell("A1"), "CDTPIMPORTACAO");
  EXPECT_EQ(r.cell("B1"), "NMTPIMPORTACAO");
  EXPECT_EQ(r.cell("A2"), "1");
  EXPECT_EQ(r.cell("B2"), "PLANILHA");
  EXPECT_EQ(r.cell("B3"), "IMPORTAÇÃO; \"X\"");
  EXPECT_EQ(r.cell("A4"), "");
  // The handler starts on its own: wait for what it recorded.
  std::string aberto;
  for (const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
       aberto.empty() && std::chrono::steady_clock::now() < limite;) {
    std::ifstream in(abertos);
    std::getline(in, aberto);
    if (aberto.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(aberto, fs::absolute(arquivo).string());
  fs::remove(arquivo);

  // No name: nothing. An unwritable place: its own message.
  s.person.forgetAnswers();
  TExportacaoExcel::GerarExcel(q);
  s.person.answerPath(orvane::testkit::testDir() / "nao-ha" / "consulta.xlsx");
  EXPECT_THROW(TExportacaoExcel::GerarExcel(q), orvane::core::ValidationError);
  EXPECT_FALSE(fs::exists(orvane::testkit::testDir() / "nao-ha"));
}

}  // namespace
