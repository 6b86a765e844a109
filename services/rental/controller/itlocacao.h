#pragma once
#include <cstdint>

#include "platform/db/connection.h"

namespace orvane::services {

// The rental-item queries the invoice steps share, read in the caller's
// transaction (session company).
class TControllerItLocacao {
 public:
  // Whether an invoice item other than `cditsaidaIgnorar` (0: none) refers to
  // the rental item.
  static bool ExisteFaturamento(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                std::int32_t cditsaidaIgnorar = 0);
  // The status of the item's `posicao`-th history row, newest first (by
  // insertion time, then by code), leaving out rows of status `ignorar` when
  // it is not 0; 0 when there are fewer rows.
  static std::int32_t getStatusAnteriorAtual(platform::db::Transaction& tr, std::int32_t cditlocacao,
                                             std::int32_t posicao, std::int32_t ignorar = 0);
};

}  // namespace orvane::services
