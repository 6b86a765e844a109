#pragma once
#include <cstdint>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::import {

class TExportacaoExcel {
 public:
  // The dataset as a semicolon-separated file with a header of the fields'
  // captions, under the name the person chooses (the report number proposed
  // when above 0), ".csv" added when it lacks it. Dates are written dd/mm/yyyy; line breaks
  // are removed from the values and ";" becomes ",". UTF-8 with a byte-order
  // mark, so spreadsheet programs read the accents. Raises "Não existem
  // registros para serem exportados." and "Não foi informado o nome do arquivo.".
  static void ExportarTocsv(platform::db::Dataset& ds, std::int32_t cdreport);
};

}  // namespace orvane::import
