#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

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

  // The quotation request sheet of one supplier of a material order, an .xlsx
  // workbook: the order's code (B1), reply date (B2), the supplier's code and
  // name (B3, C3), the lines the supplier fills in (B4 to B8), the note (B9),
  // the heads of row 10 and one row per item from row 11 (line number,
  // product, formula, pieces, quantity, unit, unit weight, note; price, rates
  // and total left for the supplier). Written into the company's export folder
  // under a temporary name; the path, empty when the material order or the
  // supplier does not exist (nothing written). Without an export folder the
  // person was told so and nothing is written (core::Abort). The reply is
  // read back by the material-order controller's importarPlanilha.
  static std::string CotacaoExcel(std::int32_t cdpedidomaterial, std::int64_t cdfornecedor);
  // The dataset copied into a new .xlsx workbook under the name the person
  // chooses (".xlsx" added when it lacks it): the fields' captions on row 1,
  // every row from the first below them, each value as its text, the columns
  // as wide as their longest text; the workbook is then opened with the
  // desktop's program. Nothing written when no name is chosen; an error while
  // writing stops the copy with its own message (no half-written workbook).
  static void GerarExcel(platform::db::Dataset& ds);

  // The same sheet into `arquivo`; false when the order or the supplier does not exist.
  static bool GravarCotacao(std::int32_t cdpedidomaterial, std::int64_t cdfornecedor,
                            const std::filesystem::path& arquivo);
};

}  // namespace orvane::import
