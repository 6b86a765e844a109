#include "session/exportacao/datasettocsv.h"

#include <fstream>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"

namespace orvane::import {

bool TExportacaoDatasetCSV::Exportar(platform::db::Dataset& ds, const std::filesystem::path& arquivo) {
  if (!ds.active() || ds.isEmpty()) return false;
  auto progresso = persistence::session().interaction().startProgress("Exportação", 1);
  progresso->setMax(0, ds.recordCount());
  std::string out;
  for (ds.first(); !ds.eof(); ds.next()) {
    progresso->step(0, "");
    for (int i = 0; i < ds.fieldCount(); ++i) out += ds.field(i).asString() + ";";
    out += "\r\n";
  }
  std::ofstream file(arquivo, std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  if (!file) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string());
  return true;
}

}  // namespace orvane::import
