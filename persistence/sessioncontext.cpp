#include "persistence/sessioncontext.h"

#include <stdexcept>

namespace orvane::persistence {
namespace {
SessionContext* current = nullptr;
}

SessionContext& session() {
  if (!current) throw std::logic_error("Nenhuma sessão ativa.");
  return *current;
}

bool hasSession() { return current != nullptr; }
void setSession(SessionContext* context) { current = context; }

}  // namespace orvane::persistence
