/*
 * Forwards the account and cost-centre checks to functions kept in one shared table, so this
 * library can call accounting rules without depending on them. An empty slot raises
 * std::logic_error rather than letting the typed code pass unchecked.
 */
#include "ui/record/classe/servicos_contabeis.h"

#include <stdexcept>

namespace orvane::ui {

ServicosContabeis& servicosContabeis() {
  static ServicosContabeis s;
  return s;
}

void ValidarNuplconta(platform::db::Field& sender, platform::db::Dataset& dataset, int acdnatureza,
                      const std::string& aAdicional, bool bonome) {
  if (!servicosContabeis().ValidarNuplconta) throw std::logic_error("account checks not installed");
  servicosContabeis().ValidarNuplconta(sender, dataset, acdnatureza, aAdicional, bonome);
}

void ValidarNucntcusto(platform::db::Dataset& dataset, const std::string& nmfield, bool bloqueio, bool bonome) {
  if (!servicosContabeis().ValidarNucntcusto) throw std::logic_error("cost-centre checks not installed");
  servicosContabeis().ValidarNucntcusto(dataset, nmfield, bloqueio, bonome);
}

}  // namespace orvane::ui
