#pragma once
#include <cstdint>
#include <string>

namespace orvane::invoicing {

class TTpSaida;

// The class operations on the company's invoice types.
class TModelTpSaida {
 public:
  // Inserts a copy of the type under a new code, its short name followed by
  // that code; -1 when the type does not exist.
  static std::int32_t Copiar(std::int32_t cdtpsaida);
  // False when the type does not exist, else whether it is linked to purchases.
  static bool DevolucaoAtivadoCompra(std::int32_t cdtpsaida);
  // Whether the invoice screen shows a normal-regime field: `acampo` is
  // `avalue` and the company is in the normal regime, or in the Simples
  // Nacional with the type set to the normal regime.
  static bool ExibirRegimeNormalCampo(const std::string& acampo, const std::string& avalue, const TTpSaida& tpsaida);
  // Whether the company has a type whose series is a service series.
  static bool ExisteTpSaidadeServico();
};

}  // namespace orvane::invoicing
