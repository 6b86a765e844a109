/*
 * Passes the descriptors of the quotation, its items, its type and their side tables to the
 * persistence registry in one loop.
 */
#include "sales/quotations/orm/registros.h"

#include "sales/quotations/orm/orcamento.h"

namespace orvane::sales {

void registerQuotationRecords() {
  // Holds addresses, so each Meta() must return a lasting object, not a temporary; a new quotation
  // record needs an entry here.
  for (const persistence::RecordMeta* m :
       {&TOrcamento::Meta(), &TITOrcamento::Meta(), &TItorcamentoRecurso::Meta(), &titorcamentomaterial::Meta(),
        &titorcamentocusto::Meta(), &TItOrcamentoDesenho::Meta(), &TItorcamentoArquivo::Meta(),
        &TItorcamentoFrete::Meta(), &TTPOrcamento::Meta(), &TStOrcamento::Meta(), &TOrcamentoTPag::Meta(),
        &TOrcamentoEntrega::Meta(), &THStOrcamento::Meta(), &TOrcamentorevisao::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::sales
