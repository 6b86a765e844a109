#pragma once
#include <cstdint>

namespace orvane::masterdata {

// Operations on representatives kept for the outside sales application.
class TModelRepresentante {
 public:
  TModelRepresentante() = delete;
  // Writes the representative's price-list codes into dslistapreco (without
  // stamping the change columns); nothing when it has no rows.
  static void AtualizarListaPreco(std::int32_t acdrepresentante);
  // The same for the product groups into dsgrupo.
  static void AtualizarGrupo(std::int32_t acdrepresentante);
  // The commission type of a product commission type for the representative; 0 when none.
  static std::int32_t ObterTpComissao(std::int32_t cdtpcomissaoproduto, std::int32_t cdrepresentante);
};

}  // namespace orvane::masterdata
