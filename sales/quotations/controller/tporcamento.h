#pragma once
#include <cstdint>

#include "platform/db/dataset.h"

namespace orvane::sales {

// The rules of the quotation-type form and the criteria form over their
// datasets.
class TControllerTpOrcamento {
 public:
  // The three save checks in order: the purchase-quotation type of the item
  // materials (cleared when its flag is off, required when on), that of the
  // process method (the same), and a regime of the type other than the
  // company's. Each refusal raises its message; a cleared type stays cleared.
  static void ConsistirSalvar(platform::db::Dataset& qry, std::int32_t cdtpregimeempresa);
  // A copy of the stored type with every setting, a new code and the name
  // followed by that code; its code, or 0 when the type does not exist.
  static std::int32_t Copiar(std::int32_t cdtporcamento);
  // The caption of a criteria type ("Tipo de Critério de Orçamento 5 - NOME",
  // without the code while it is -1).
  static std::string TituloCriterio(const std::string& codigo, const std::string& nome);
};

}  // namespace orvane::sales
