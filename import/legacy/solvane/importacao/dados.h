#pragma once
#include <string>
#include <string_view>

namespace orvane::import {

// The phone texts of the Solvane imports in the form "(dd)nnnn-nnnn", as far as
// the length of the cleaned text allows (a table of cases by length); numbers
// without area code take the one given (the company's own).
class TFone {
 public:
  TFone() = delete;
  static std::string set_fone(std::string_view fone, std::string_view ddd);
};

// The customers, suppliers and products of a Solvane database file
// ("Utilitários > Importação > Solvane"), merged by code: known codes are
// updated, new ones inserted with their contact and opening stock. One
// transaction each. Importar answers whether a row was written.
class TImportacaoSolvaneCliente {
 public:
  bool Importar();
};
class TImportacaoSolvaneFornecedor {
 public:
  bool Importar();
};
class TImportacaoSolvaneProduto {
 public:
  bool Importar();
};

// The menu's routines: the import, then "Importação concluída!" when it wrote.
void ImportarSolvaneCliente();
void ImportarSolvaneFornecedor();
void ImportarSolvaneProduto();

}  // namespace orvane::import
