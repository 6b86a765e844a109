#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::import {

// The migration from the legacy system Oskel ("Utilitários > Importação >
// Oskel"): the commercial database (accounts, suppliers, customers, products,
// services, titles and purchases), the workshop database (mechanics, vehicles,
// service orders) and the move of the parked stock into the products, each
// step after its question and each step one transaction of its own.
class TImportacaoOskel {
 public:
  TImportacaoOskel() = delete;
  // The menu entry: the three sequences in turn, each asking first.
  static void Importar();
  static void SequenciaImportacaoComercial();
  static void SequenciaImportacaoOficina();
  static void SequenciaImportacaoEstoque();
};

namespace oskel {

// The product group of an item type ("01" to "10", "99", "00"; any other
// gives group 1).
std::int32_t GrupoDoTipoItem(std::string_view cdtpitem);
// The CFOP of a purchase text ("1.228" gives 1228).
std::int32_t CfopDoTexto(const std::string& operacao);
// The item CFOP of a purchase CFOP (1228 becomes 1128, others are kept).
std::int32_t CfopDoItem(std::int32_t cdcfop);

}  // namespace oskel

}  // namespace orvane::import
