#pragma once

// Products of the session's company created from a spreadsheet: column A the
// code, B the name, C the unit of measure (created when missing, matched
// whatever the case), D the fiscal classification, F the ICMS situation
// (E is not read); row 1 holds the headings, the first empty A ends the
// sheet. The import menu's "Excel > Produto" runs it.
namespace orvane::import {

class TImportacaoExcelProduto {
 public:
  // Asks for the file, reads every row, then writes every product as one
  // script; "Importação concluída!" when it was written.
  static void Importar();
};

class TImportacaoExcel {
 public:
  static void Produto() { TImportacaoExcelProduto::Importar(); }
};

}  // namespace orvane::import
