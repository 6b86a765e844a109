#pragma once
#include <cstdint>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// The notice of an open material order (status 1, its type found) to the
// approvers of process 3, from template 2: "<cdpedidomaterial>" and
// "<dtemissao>" in the title, "<cdpedidomaterial>" in the body. Once per
// order while a message about it exists; written in the caller's
// transaction. True when a notice was written.
class TControllerpedidomaterialAvisoMensagem {
 public:
  TControllerpedidomaterialAvisoMensagem() = delete;
  static bool Executar(std::int32_t cdpedidomaterial);
  static bool Executar(platform::db::Transaction& tr, std::int32_t cdpedidomaterial);
};

}  // namespace orvane::purchasing
