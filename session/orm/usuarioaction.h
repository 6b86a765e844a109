#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/persistentobject.h"

namespace orvane::app {

// The checked state of a user's option actions on one form (table
// `usuarioaction`, one row per user and form): the action names in upper case
// and "S" or "N", one a line, line i of `bocheck` belonging to line i of
// `nmcomponente`.
class TUsuarioAction : public persistence::TPersistentObject {
  ORVANE_RECORD(TUsuarioAction)
 public:
  std::int32_t cdusuarioaction = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdform = 0;
  std::string nmcomponente;
  std::string bocheck;
};

}  // namespace orvane::app
