#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace orvane::purchasing {

class TPlanilhaCotacao {
 public:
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
  // The same sheet into `arquivo`; false when the order or the supplier does not exist.
  static bool GravarCotacao(std::int32_t cdpedidomaterial, std::int64_t cdfornecedor,
                            const std::filesystem::path& arquivo);
};

}  // namespace orvane::purchasing
