#pragma once
#include <filesystem>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::import {

class TExportacaoDatasetCSV {
 public:
  // One line per row, every field's text followed by ";", no header; true when
  // a file was written (an empty dataset writes none). A value's line breaks
  // are dropped and its ";" written ",", so each row stays one line of its
  // columns.
  static bool Exportar(platform::db::Dataset& ds, const std::filesystem::path& arquivo);
};

}  // namespace orvane::import
