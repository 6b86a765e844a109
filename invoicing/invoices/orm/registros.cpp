/*
 * Passes the metadata of each listed record type to persistence::registerRecord; a new invoicing
 * record needs its entry in this list. For TSaida, the Meta() call also builds the column table if
 * none exists yet.
 */
#include "invoicing/invoices/orm/registros.h"

#include "invoicing/invoices/orm/importacao.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/types/orm/tpsaida.h"

namespace orvane::invoicing {

void registerInvoicingRecords() {
  for (const persistence::RecordMeta* m : {&TSaida::Meta(), &TITSaida::Meta(), &TSaidaReferenciada::Meta(), &TSTDocumento::Meta(),
                                           &TTpcomissaofaixa::Meta(), &TTpSaida::Meta(), &TItSaidaImportacao::Meta(),
                                           &TAdicaoImportacao::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::invoicing
