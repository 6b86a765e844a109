#pragma once
#include <string>

namespace orvane::import {

// The migration from the legacy system Tarnel ("Utilitários > Importação >
// Tarnel"), one table group per entry, out of a database file chosen on the
// company's server and the postal-code database "db_cep.fdb" beside it. Every
// group is one transaction.
class TImportacaoTarnel {
 public:
  TImportacaoTarnel() = delete;
  // The group's steps ("cliente", "fornecedor", "plconta", "cntcusto", "autpagto",
  // "duplicata"); an empty name runs the base
  // sequence (payment terms and their instalments, suppliers, customers).
  static void SequenciaImportacao(const std::string& tbl);
};

}  // namespace orvane::import
