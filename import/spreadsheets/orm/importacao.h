#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An import definition (`importacao`) and its items (`itimportacao`): the
// target table and, per column, the spreadsheet column that feeds it, the
// fixed value it gets and the auxiliary table that turns the cell text into a
// code. The record form "Importação" keeps them.
namespace orvane::import {

struct TItImportacao {
  std::int32_t cditimportacao = 0;
  std::int32_t cdimportacao = 0;
  std::string nmcampo;    // target column
  std::string nmcelula;   // spreadsheet column letters; empty: no cell is read
  std::string vlpadrao;   // fixed value; empty: none
  std::string nmtabela2;  // auxiliary table; empty: none
  std::string nmcampo2;   // its column compared with the cell text
};

class TItImportacaoList {
 public:
  // The items of a definition of the session's company, in code order.
  bool Ler(std::int32_t cdimportacao);
  std::vector<TItImportacao> lista;
};

class TImportacao {
 public:
  std::int32_t cdimportacao = 0;
  std::int32_t cdtpimportacao = 0;
  std::string nmimportacao;
  std::string nmtabela;
  TItImportacaoList itimportacao;

  // The definition and its items; false when there is none of that code.
  bool Select(std::int32_t codigo);
  // Replaces the items by one per column of the target table (as the
  // database catalogue orders them), with new codes; whether any was made.
  bool BuscarCampos();
  // Runs the import of a chosen spreadsheet; false when no file was named.
  bool importar();
};

}  // namespace orvane::import
