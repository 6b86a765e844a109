/*
 * Fills the object behind ui::servicosContabeis() and the customers' copy hook with accounting
 * functions; until instalarServicos() has run, those entries lack the functions assigned here.
 */
#include "accounting/accounts/model/servicos.h"

#include "accounting/accounts/model/plconta.h"
#include "accounting/costcentres/controller/cntcusto.h"
#include "accounting/costcentres/model/cntcusto.h"
#include "accounting/manager/controller/plconta_arquivo.h"
#include "masterdata/customers/model/codigo_cliente.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::accounting {

void instalarServicos() {
  ui::ServicosContabeis& s = ui::servicosContabeis();
  s.ValidarNuplconta = &TModelPlconta::ValidarNuplconta;
  s.ValidarNucntcusto = &TControllerCntcusto::ValidarNucntcusto;
  s.NomedoNivelPlconta = &TModelPlconta::NomedoNivel;
  s.NomedoNivelCntcusto = &TModelCntCusto::NomedoNivel;
  // The two sides order the last arguments differently: this entry receives the suffix before the
  // nature, ConfigurarDataset takes the nature first. The lambda swaps them, which a plain
  // function pointer as used for the cost centres could not do.
  s.ConfigurarDatasetPlconta = [](const std::string& nuplconta, platform::db::Dataset& dataset,
                                  const std::string& aAdicional, int acdnatureza) {
    TModelPlconta::ConfigurarDataset(nuplconta, dataset, acdnatureza, aAdicional);
  };
  s.ConfigurarDatasetCntcusto = &TModelCntCusto::ConfigurarDataset;
  // The customers copied from another company bring its chart of accounts.
  masterdata::instalarCopiaPlanoContas(&TPlanoContasArquivo::ImportarOutroCNPJ);
}

}  // namespace orvane::accounting
