/*
 * Turns a dataset into a file the person names, either semicolon-separated text or an .xlsx
 * workbook. Both exports walk the dataset from its first row to its end and leave the cursor
 * there. The text is gathered in memory and written in one go, whereas the workbook is filled cell
 * by cell and then opened.
 */
#include "session/exportacao/excel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/office/workbook.h"
#include "platform/os/system.h"

namespace orvane::import {
namespace {

// Keeps a value inside one column and one row: "a;b", a line break and "c" come out as "a,bc".
std::string limpar(std::string v) {
  v = core::replaceAll(std::move(v), "\r\n", "");
  v = core::removeAll(v, '\r');
  v = core::removeAll(v, '\n');
  return core::replaceAll(std::move(v), ";", ",");
}

}  // namespace

void TExportacaoExcel::ExportarTocsv(platform::db::Dataset& ds, std::int32_t cdreport) {
  if (!ds.active() || ds.isEmpty()) throw core::ValidationError("Não existem registros para serem exportados.");
  core::Interaction& person = persistence::session().interaction();
  const auto escolhido = person.chooseSaveFile("Exportar", "Arquivo CSV (*.csv)",
                                               cdreport > 0 ? std::to_string(cdreport) : std::string());
  if (!escolhido || escolhido->empty()) throw core::ValidationError("Não foi informado o nome do arquivo.");
  std::string nome = escolhido->string();
  // The test ignores case, so "x.CSV" stays as it is, while "x.txt" becomes "x.txt.csv" because
  // the ending is appended, not exchanged.
  if (core::lowerAscii(escolhido->extension().string()) != ".csv") nome += ".csv";
  const std::filesystem::path arquivo = nome;
  std::string out = "\xEF\xBB\xBF";
  // The header names the columns as the query does: the readers of these files
  // look the columns up by name, whatever caption a screen gives them.
  std::vector<std::string> campos;
  for (int i = 0; i < ds.fieldCount(); ++i) campos.push_back(limpar(ds.field(i).name()));
  out += core::join(campos, ";") + "\r\n";
  auto progresso = person.startProgress("Exportação para Excel", 1);
  progresso->setMax(0, ds.recordCount());
  for (ds.first(); !ds.eof(); ds.next()) {
    progresso->step(0, "Exportação para Excel");
    std::vector<std::string> valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
      platform::db::Field f = ds.field(i);
      const auto tipo = f.type();
      // A timestamp is read through asDate, so its time of day does not reach the file. Null is
      // tested first and leaves the column blank.
      if (tipo == platform::db::FieldType::Date || tipo == platform::db::FieldType::Timestamp)
        valores.push_back(f.isNull() ? std::string() : core::displayDate(f.asDate()));
      else
        valores.push_back(limpar(f.asString()));
    }
    out += core::join(valores, ";") + "\r\n";
  }
  // Binary mode keeps "\r\n" from becoming "\r\r\n" on Windows.
  std::ofstream file(arquivo, std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  // Tested after close, which flushes the buffer: a full disk may show only then. A failed open is
  // caught here too.
  if (!file) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string());
  person.inform("Exportação concluída.");
}

void TExportacaoExcel::GerarExcel(platform::db::Dataset& ds) {
  core::Interaction& person = persistence::session().interaction();
  const auto escolhido = person.chooseSaveFile("Exportar", "Pasta de trabalho do Excel (*.xlsx)", "");
  // Giving up the dialog ends quietly here, whereas ExportarTocsv raises an error.
  if (!escolhido || escolhido->empty()) return;
  std::filesystem::path arquivo = *escolhido;
  if (core::lowerAscii(arquivo.extension().string()) != ".xlsx") arquivo += ".xlsx";
  try {
    platform::office::Workbook wb(arquivo);
    wb.addSheet("Planilha1");
    // One running maximum per column, which anotar raises for the header and for each value.
    std::vector<std::size_t> largura(static_cast<std::size_t>(ds.fieldCount()), 0);
    auto anotar = [&](int coluna, const std::string& texto) {
      std::size_t& l = largura[static_cast<std::size_t>(coluna)];
      l = std::max(l, core::utf8Length(texto));
    };
    for (int i = 0; i < ds.fieldCount(); ++i) {
      const std::string rotulo = ds.field(i).name();
      wb.write(0, i, rotulo);
      anotar(i, rotulo);
    }
    int linha = 1;
    if (ds.active())
      for (ds.first(); !ds.eof(); ds.next(), ++linha)
        for (int i = 0; i < ds.fieldCount(); ++i) {
          platform::db::Field f = ds.field(i);
          const std::string texto = f.isNull() ? std::string() : core::displayText(f.value());
          wb.write(linha, i, texto);
          anotar(i, texto);
        }
    // Capped at 100 characters, plus 2 of margin: a longest text of 12 gives 14, one of 250 gives
    // 102.
    for (std::size_t i = 0; i < largura.size(); ++i)
      wb.setColumnWidth(static_cast<int>(i), static_cast<double>(std::min<std::size_t>(largura[i], 100)) + 2);
    wb.close();
  } catch (const platform::office::OfficeError& e) {
    throw core::ValidationError(e.what());
  }
  platform::os::openFile(std::filesystem::absolute(arquivo));
}

}  // namespace orvane::import
