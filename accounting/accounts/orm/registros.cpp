/*
 * Passes the descriptions of eleven record types to the persistence layer in one call, from
 * accounts and natures to the three `baixa` records.
 */
#include "accounting/accounts/orm/registros.h"

#include "accounting/accounts/orm/plconta.h"
#include "accounting/apportionment/orm/rateio.h"
#include "accounting/apportionment/orm/tprateio.h"
#include "accounting/costcentres/orm/cntcusto.h"
#include "accounting/settings/orm/empresacontabil.h"
#include "accounting/spreads/orm/baixabaixa.h"

namespace orvane::accounting {

void registerAccountingRecords() {
  // The list holds pointers because an initializer list cannot hold references; this also avoids
  // copying the descriptions.
  for (const persistence::RecordMeta* m :
       {&TPlConta::Meta(), &TNatureza::Meta(), &TCntcusto::Meta(), &TEmpresaContabil::Meta(), &TRateio::Meta(),
        &TTpRateio::Meta(), &TItTpRateio::Meta(), &TSttprateio::Meta(), &TBaixabaixa::Meta(), &TBaixaCaixa::Meta(),
        &TBaixaCompetencia::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::accounting
