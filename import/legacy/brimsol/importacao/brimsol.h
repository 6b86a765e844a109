#pragma once
#include <string>
#include <string_view>

namespace orvane::import {

// The migration from the legacy system Brimsol ("Utilitários > Importação >
// Brimsol") out of one database file: the period and the source company asked,
// then "Configuração Importação" questions that replace the company's tables
// and bring master data and open titles in. Every deletion and every table is
// one transaction of its own.
class TImportacaoBrimsol {
 public:
  TImportacaoBrimsol() = delete;
  static void SequenciaImportacao();
};

namespace brimsol {

// The item type of a Brimsol product type ("2" and "4" give "01"; an unknown
// or empty type gives "07").
std::string TipoItemDoTipoProduto(std::string_view tipo_prod);

}  // namespace brimsol

}  // namespace orvane::import
