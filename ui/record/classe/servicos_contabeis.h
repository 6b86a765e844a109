#pragma once
#include <functional>
#include <string>

#include "platform/db/dataset.h"

namespace orvane::ui {

// The checks of account and cost-centre level codes typed into data-bound
// fields (`nuplconta`, `nucntcusto` with a suffix), which the generic table
// dialog and the document forms call. They belong to the accounting
// subsystem, above this library, which installs them at start-up.
struct ServicosContabeis {
  // The typed level code of `sender` (field `nuplconta` + `aAdicional`) of an
  // account of nature `acdnatureza` (1 revenue, 2 expense, 0 any): fills
  // `cdplconta` + suffix (and `nmplconta` + suffix with `bonome`) or raises.
  std::function<void(platform::db::Field& sender, platform::db::Dataset& dataset, int acdnatureza,
                     const std::string& aAdicional, bool bonome)>
      ValidarNuplconta;
  // The cost centre of `nucntcusto` + `nmfield`: fills `cdcntcusto` + suffix
  // (and the name) or refuses; `bloqueio` refuses synthetic ones too.
  std::function<void(platform::db::Dataset& dataset, const std::string& nmfield, bool bloqueio, bool bonome)>
      ValidarNucntcusto;
  // The names of the account and of the cost centre of a level code; empty when none.
  std::function<std::string(const std::string& nunivel)> NomedoNivelPlconta;
  std::function<std::string(const std::string& nunivel)> NomedoNivelCntcusto;
  // The account of level `nuplconta` into `cdplconta` + `aAdicional` and
  // `nuplconta` + `aAdicional` of the row, its nature checked; raises for a
  // level no account has.
  std::function<void(const std::string& nuplconta, platform::db::Dataset& dataset, const std::string& aAdicional,
                     int acdnatureza)>
      ConfigurarDatasetPlconta;
  // The cost centre of level `nucntcusto` into `cdcntcusto` and `nucntcusto`
  // of the row; raises for a level no cost centre has.
  std::function<bool(const std::string& nucntcusto, platform::db::Dataset& dataset)> ConfigurarDatasetCntcusto;
};
ServicosContabeis& servicosContabeis();

// The installed checks; each raises std::logic_error when nothing is installed.
void ValidarNuplconta(platform::db::Field& sender, platform::db::Dataset& dataset, int acdnatureza,
                      const std::string& aAdicional = {}, bool bonome = false);
void ValidarNucntcusto(platform::db::Dataset& dataset, const std::string& nmfield, bool bloqueio, bool bonome = false);

}  // namespace orvane::ui
