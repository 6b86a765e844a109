/*
 * Hands the metadata of the rule, code and rate records to the persistence registry in one pass.
 */
#include "fiscal/taxrules/orm/registros.h"

#include "fiscal/taxrules/orm/aliquotas.h"
#include "fiscal/taxrules/orm/cstibscbs.h"
#include "fiscal/taxrules/orm/docfiscalicms.h"
#include "fiscal/taxrules/orm/regrast.h"
#include "fiscal/taxrules/orm/sticms.h"
#include "fiscal/taxrules/orm/tabelaibttax.h"

namespace orvane::fiscal {

void registerTaxRulesRecords() {
  // A record class left out of this list is not registered here, so a new one needs its own entry.
  for (const persistence::RecordMeta* m :
       {&TSTICMS::Meta(), &TCstIbsCbs::Meta(), &TDocfiscalicms::Meta(), &TSysAlpis::Meta(), &TSysAlCofins::Meta(),
        &TAlicms2019::Meta(), &TRegraST::Meta(), &TItRegraST::Meta(), &TItRegraStMVA::Meta(), &TTabelaIBTTax::Meta(),
        &TVersaoIbttax::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::fiscal
