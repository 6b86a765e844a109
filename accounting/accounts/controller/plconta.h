#pragma once
#include <cstdint>
#include <string>

#include "platform/db/dataset.h"

namespace orvane::accounting {

// The lighter account rules of the controller unit.
class TControllerplconta {
 public:
  // The next free level code below `cdpai` (0: a root).
  static std::string ObterNuNivel(std::int32_t cdpai);
  static void DesativarBloqueio(std::int32_t codigo);
  // Fields `nuplconta`, `cdplconta` and `nmplconta` + `nmfield`: fills the code
  // (and the name) or refuses an unknown account and, with `bloqueio`, a
  // synthetic one; neither the active flag nor the nature is looked at.
  static void ValidarNuplconta(platform::db::Dataset& dataset, const std::string& nmfield, bool bloqueio,
                               bool bonome = false);
  // Creation without nature, active flag or income-statement flag.
  static std::int32_t Inserir(const std::string& nome, std::int32_t cdpai);
};

}  // namespace orvane::accounting
