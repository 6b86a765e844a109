/*
 * Hands the record descriptions of the subsystem's settings, events, voiding and distribution to
 * the persistence registry.
 */
#include "einvoice/distribution/orm/chavedfe.h"
#include "einvoice/events/orm/cartacorrecao.h"
#include "einvoice/settings/orm/empresa_dfe.h"
#include "einvoice/voiding/orm/saidainutilizacao.h"

namespace orvane::einvoice {

void registerEinvoiceRecords() {
  // A record class added to the subsystem must join this list, or this call leaves it
  // unregistered.
  for (const persistence::RecordMeta* m :
       {&TEmpresaNFE::Meta(), &TEmpresaDanfe::Meta(), &TEmpresaCTE::Meta(), &TEmpresaMDFE::Meta(),
        &TEmpresaNFSE::Meta(), &TNFSeCidade::Meta(), &TEmpresaAverbacao::Meta(), &TCartaCorrecao::Meta(), &TSaidaInutilizacao::Meta(),
        &TChaveDFE::Meta(), &TDistribuicaoDFE::Meta(), &TEventoDistribuicaoDFE::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::einvoice
