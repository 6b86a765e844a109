#include "accounting/accounts/model/servicos.h"

#include "accounting/accounts/model/plconta.h"
#include "accounting/costcentres/controller/cntcusto.h"
#include "accounting/costcentres/model/cntcusto.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::accounting {

void instalarServicos() {
  ui::ServicosContabeis& s = ui::servicosContabeis();
  s.ValidarNuplconta = &TModelPlconta::ValidarNuplconta;
  s.ValidarNucntcusto = &TControllerCntcusto::ValidarNucntcusto;
  s.NomedoNivelPlconta = &TModelPlconta::NomedoNivel;
  s.NomedoNivelCntcusto = &TModelCntCusto::NomedoNivel;
}

}  // namespace orvane::accounting
