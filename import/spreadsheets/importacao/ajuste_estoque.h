#pragma once

// The stock of the products a spreadsheet lists brought to their counted
// quantities: one stock move per product for the difference. Column A the
// product code (B, the alternative code, when A is empty), C the count; row 1
// holds the headings; the first row whose A and B are both empty ends the
// sheet. The product query screen's "Ajuste de Estoque dos Produtos da
// Planilha" runs it.
namespace orvane::import {

class TImportarAjusteEstoque {
 public:
  // Asks for the file and records the moves, each at once; true when the
  // sheet was read with no code rejected. Codes of no product of the company
  // are listed at the end (the moves of the other rows stay).
  static bool Processar();
};

}  // namespace orvane::import
