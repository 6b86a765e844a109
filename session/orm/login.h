#pragma once
#include <cstdint>

#include "core/datetime.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::app {

// One login of a user at a workstation.
class TLogin : public persistence::TPersistentObject {
  ORVANE_RECORD(TLogin)
 public:
  std::int32_t cdlogin = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tslogin;
};

// The one-row parameter record (key 1): idle timer and wrong-password blocking.
class TParametro : public persistence::TPersistentObject {
  ORVANE_RECORD(TParametro)
 public:
  std::int32_t cdparametro = 0;
  std::int32_t qttempominutos = 0;
  std::int32_t qterrosenhaerrada = 0;
  std::string bobloqueiousuariosenhaerrada;
  std::string bodesativaporfaltauso;
};

}  // namespace orvane::app
