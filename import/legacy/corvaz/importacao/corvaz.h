#pragma once

namespace orvane::import {

// The people of a Corvaz database file (table `pessoas`) as customers of the
// company ("Utilitários > Importação > Morlen"). New codes become customers;
// a known code changes only the columns the import brings. One transaction:
// a failure (two people with one new code) writes nothing.
class TImportacaoCorvaz {
 public:
  TImportacaoCorvaz() = delete;
  static void Importar();
};

}  // namespace orvane::import
