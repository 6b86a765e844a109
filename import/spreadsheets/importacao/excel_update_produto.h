#pragma once

// Existing products of the session's company updated from a spreadsheet:
// column A the code, B the name, C the sale price, D the cost price, E the
// packing multiple, F the supplier, G the gross and H the net weight; an
// empty cell leaves its column as it is, a code of no product of the company
// is skipped. The import menu's "Excel > Produto - Atualizar dados" runs it.
namespace orvane::import {

class TImportacaoExcelUpdateProduto {
 public:
  // Asks for the file, reads every row, then updates the products and says
  // "Importação concluída!".
  static void Importar();
};

}  // namespace orvane::import
