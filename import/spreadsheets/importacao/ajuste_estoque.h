#pragma once

// The stock of the products a spreadsheet lists brought to their counted
// quantities: one stock move per product for the difference, all or
// nothing. Column A the product code (B, the alternative code, when A is
// empty), C the count; row 1 holds the headings; the first row whose A and B
// are both empty ends the sheet. The product query screen's "Ajuste de Estoque dos Produtos da
// Planilha" runs it.
namespace orvane::import {

class TImportarAjusteEstoque {
 public:
  // Asks for the file, reads and checks every row, then records the moves
  // of all rows in one transaction; true when they were written. Codes of no
  // product of the company are listed and nothing is written; a bad cell or
  // a product the stock moves refuse stops the run with its message, nothing
  // written either.
  static bool Processar();
};

}  // namespace orvane::import
