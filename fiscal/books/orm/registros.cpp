/*
 * Passes the metadata of the fiscal book records to persistence::registerRecord, one table at a
 * time.
 */
#include "fiscal/books/orm/registros.h"

#include "fiscal/books/orm/lp1a.h"

namespace orvane::fiscal {

// Listing a class calls its Meta(), which hands over its metadata; a new book record needs its own
// entry here.
void registerBookRecords() {
  for (const persistence::RecordMeta* m :
       {&TLp1a::Meta(), &TItLp1a::Meta(), &TItApuracao::Meta(), &TItApuf::Meta(), &TItUfp1a::Meta(),
        &TItRegApuracao::Meta(), &TE111Ajuste::Meta(), &TTpE111Ajuste::Meta(), &TLp1aCiapi::Meta(), &TTpCiapi::Meta(),
        &TAtivoPISCOFINS::Meta(), &TLp1aAtivoPisCofins::Meta(), &TK200::Meta(), &TK230::Meta(), &TK235::Meta(),
        &TSped1400::Meta(), &TR1601::Meta(), &TSpedC197Ajuste::Meta(), &TEntradaAjusteICMS::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::fiscal
