#pragma once
#include <filesystem>

#include "import/spreadsheets/orm/importacao.h"

// One run of an import definition over a spreadsheet: from row 1 (no heading
// row) to the first row whose A is empty, each row a new row of the target
// table built from the definition's items and the table's completion rules
// (customers, suppliers, payables, chart of accounts, cost centres), stamped
// and written with bound values. Before any row, the definition is checked
// against the table catalogue: the target table must be catalogued and
// marked importable, every item's column must be one of its columns, an
// auxiliary table catalogued with both its columns. The whole sheet goes in
// one transaction: a row that fails names its row number and nothing stays
// written.
namespace orvane::import {

class TImportarExcel {
 public:
  // Asks for the file and imports it; false when the name was empty.
  static bool Importar(const TImportacao& value);
  // The same over a given file.
  static void Importar(const TImportacao& value, const std::filesystem::path& arquivo);
};

}  // namespace orvane::import
