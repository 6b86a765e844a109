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

  // The dataset copied into a new .xlsx workbook under the name the person
  // chooses (".xlsx" added when it lacks it): the fields' captions on row 1,
  // every row from the first below them, each value as its text, the columns
  // as wide as their longest text; the workbook is then opened with the
  // desktop's program. Nothing written when no name is chosen; an error while
  // writing stops the copy with its own message (no half-written workbook).
  static void GerarExcel(platform::db::Dataset& ds);
};

}  // namespace orvane::import
