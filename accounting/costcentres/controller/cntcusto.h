#pragma once
#include <cstdint>
#include <string>

#include "platform/db/dataset.h"

namespace orvane::accounting {

// The cost-centre rules of the controller unit: creation, level codes, the
// synthetic flag and the field validation of the document screens.
class TControllerCntcusto {
 public:
  // A cost centre below `cdpai` (0: a root) named `nome`, with the parent's
  // receivable and payable flags; the parent becomes synthetic in the same
  // transaction. The new code.
  static std::int32_t Inserir(const std::string& nome, std::int32_t cdpai);
  static std::string ObterNuNivel(std::int32_t cdpai);
  static void DesativarBloqueio(std::int32_t codigo);
  // Fields `nucntcusto`, `cdcntcusto` (and `nmcntcusto`) + `nmfield`: an
  // unknown level code is shown in an error box and ends the action silently;
  // a deactivated one and, with `bloqueio`, a synthetic one are refused.
  static void ValidarNucntcusto(platform::db::Dataset& dataset, const std::string& nmfield, bool bloqueio,
                                bool bonome = false);
};

}  // namespace orvane::accounting
