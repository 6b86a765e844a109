// A query copied into a workbook the person names: captions over the rows,
// each value as its text, ".xlsx" added, the workbook handed to the desktop's
// program; no name writes nothing and a path that cannot be written stops
// with its own message.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <thread>

#include <sys/stat.h>

#include "core/errors.h"
#include "session/exportacao/datasettocsv.h"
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

// The report files for a spreadsheet, read back by their layout: lines ended by
// CR LF, values split at ";", a header line only in the report export.
std::vector<std::vector<std::string>> lerCsv(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::string tudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (tudo.rfind("\xEF\xBB\xBF", 0) == 0) tudo.erase(0, 3);
  std::vector<std::vector<std::string>> linhas;
  std::size_t ini = 0;
  for (std::size_t fim; (fim = tudo.find("\r\n", ini)) != std::string::npos; ini = fim + 2) {
    std::vector<std::string> campos;
    const std::string l = tudo.substr(ini, fim - ini);
    std::size_t c = 0;
    for (std::size_t p; (p = l.find(';', c)) != std::string::npos; c = p + 1) campos.push_back(l.substr(c, p - c));
    campos.push_back(l.substr(c));
    linhas.push_back(campos);
  }
  EXPECT_EQ(ini, tudo.size()) << "the last line ends with CR LF";
  return linhas;
}

TEST_F(GerarExcel, AReportGoesToCsvOneLinePerRowWithDatesDayFirst) {
  orvane::platform::db::Query q(s.confire());
  q.setSql("select cast(123 as integer) as nu, cast('A;B' || ascii_char(13) || ascii_char(10) || 'C' as varchar(20)) "
           "as texto, cast('2024-03-05 10:20:30' as timestamp) as quando from rdb$database");
  q.open();
  const fs::path nome = orvane::testkit::testDir() / "relatorio";
  s.person.answerPath(nome);
  TExportacaoExcel::ExportarTocsv(q, 123);
  ASSERT_FALSE(s.person.suggestedNames().empty());
  EXPECT_EQ(s.person.suggestedNames().back(), "123");
  EXPECT_EQ(s.person.messages().back().text, "Exportação concluída.");
  const fs::path csv = nome.string() + ".csv";
  const auto l = lerCsv(csv);
  ASSERT_EQ(l.size(), 2u);
  ASSERT_EQ(l[1].size(), 3u) << "the value's semicolon does not split it";
  EXPECT_EQ(l[1][0], "123");
  EXPECT_EQ(l[1][1], "A,BC");
  EXPECT_EQ(l[1][2], "05/03/2024");
  fs::remove(csv);
  // The dataset export keeps that row on one line of its three columns too.
  const fs::path linha = orvane::testkit::testDir() / "linha.csv";
  EXPECT_TRUE(orvane::import::TExportacaoDatasetCSV::Exportar(q, linha));
  const auto r = lerCsv(linha);
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 4u);
  EXPECT_EQ(r[0][1], "A,BC");
  fs::remove(linha);

  // Every row's values closed by ";", no header; nothing to write, no file.
  const fs::path dados = orvane::testkit::testDir() / "dados.csv";
  orvane::platform::db::Query linhas(s.confire());
  linhas.setSql("select cdtpimportacao, nmtpimportacao from tpimportacao order by cdtpimportacao");
  linhas.open();
  EXPECT_TRUE(orvane::import::TExportacaoDatasetCSV::Exportar(linhas, dados));
  const auto d = lerCsv(dados);
  ASSERT_EQ(d.size(), static_cast<std::size_t>(linhas.recordCount()));
  ASSERT_EQ(d[0].size(), 3u);
  EXPECT_EQ(d[0][0], "1");
  EXPECT_EQ(d[0][1], "PLANILHA");
  EXPECT_EQ(d[0][2], "") << "the line ends with the separator";
  fs::remove(dados);
  orvane::platform::db::Query vazia(s.confire());
  vazia.setSql("select 1 as um from rdb$database where 1=0");
  vazia.open();
  EXPECT_FALSE(orvane::import::TExportacaoDatasetCSV::Exportar(vazia, dados));
  EXPECT_FALSE(fs::exists(dados));
  try {
    TExportacaoExcel::ExportarTocsv(vazia, 0);
    ADD_FAILURE() << "an empty report was exported";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não existem registros para serem exportados.");
  }
  s.person.forgetAnswers();
  try {
    TExportacaoExcel::ExportarTocsv(q, 0);
    ADD_FAILURE() << "exported without a name";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não foi informado o nome do arquivo.");
  }
}

}  // namespace
