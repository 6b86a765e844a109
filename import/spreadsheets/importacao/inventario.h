#pragma once
#include "core/datetime.h"

// The opening stock of a company brought in once from a spreadsheet: the
// company's whole average-cost history replaced by one row per product at the
// company's stock date (the listed products with their quantity and average
// cost, the others with zeros), and new sale and cost prices where the sheet
// gives them. Column A the product code, B the quantity, C the average cost,
// D the sale price and E the cost price (both optional); row 1 holds the
// headings; the first empty A ends the sheet. Every row is checked before
// anything is written, and everything is written in one transaction. The
// product query screen's "Importar Inventário de Estoque" runs it with its
// start date.
namespace orvane::import {

class TImportarInventario {
 public:
  // Refuses a company without stock date or a date other than it, then
  // imports; true when the history was written. Unknown or repeated codes are
  // listed and nothing is written.
  static bool Processar(core::Date data);
};

}  // namespace orvane::import
