#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace orvane::services {

// A row of the credit bureau's usage sheet: the member (code, CNPJ, name),
// the bureau's product and the quantity used.
struct TSerasa {
  std::int32_t cdassociado = 0;
  std::string nucnpj;
  std::string nmassociado;
  std::int32_t cdproduto = 0;
  std::string nmproduto;
  double qtitem = 0;
  // The CNPJ's digits and letters punctuated ("00.000.000/0000-00"), with
  // the leading zeros a number cell lost put back (13 digits get "0", 12 get
  // "00"); the text as it was when it gives no 14 characters.
  std::string cnpjFormatado() const;
};

// "Importar Serasa": the first sheet of an .xlsx or .xls workbook (row 1 the
// header, rows from 2 until column A is empty) becomes one order per
// customer of the run, one item per row at the product's sale price, dated
// the run's billing date. Customers are matched by CNPJ and products by name;
// those not on file are listed together and nothing is written. A cell that
// does not fit (a code or quantity that is no whole number, a negative
// quantity, a CNPJ of the wrong size, a product name longer than a product's)
// refuses the whole sheet by its place before anything is written. The orders
// and items go in one transaction.
class TImportacaoSerasa {
 public:
  // True when the sheet was imported (also when it held no row); false when
  // the missing customers or products were shown.
  static bool Executar(std::int32_t cdfaturamento, const std::filesystem::path& arquivo);
};

}  // namespace orvane::services
