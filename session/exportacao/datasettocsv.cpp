#include "session/exportacao/datasettocsv.h"

#include <fstream>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"

namespace orvane::import {

namespace {

// A value's own line breaks and semicolons would end its row or split its
// column: the breaks go and a ";" becomes ",", as in the report's CSV.
std::string campoCsv(std::string v) {
  v = core::removeAll(v, '\r');
  v = core::removeAll(v, '\n');
  return core::replaceAll(std::move(v), ";", ",");
}

}  // namespace

bool TExportacaoDatasetCSV::Exportar(platform::db::Dataset& ds, const std::filesystem::path& arquivo) {
  if (!ds.active() || ds.isEmpty()) return false;
  auto progresso = persistence::session().interaction().startProgress("Exportação", 1);
  progresso->setMax(0, ds.recordCount());
  std::string out;
  for (ds.first(); !ds.eof(); ds.next()) {
    progresso->step(0, "");
    for (int i = 0; i < ds.fieldCount(); ++i) out += campoCsv(ds.field(i).asString()) + ";";
    out += "\r\n";
  }
  std::ofstream file(arquivo, std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  if (!file) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string());
  return true;
}

}  // namespace orvane::import
