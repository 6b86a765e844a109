/*
 * Hands the descriptions of the payable, receivable, settlement and collection records to the
 * persistence layer in one call.
 */
#include "finance/titles/payables/orm/registros.h"

#include "finance/titles/collection/orm/cobranca.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "finance/titles/receivables/orm/duplicata.h"

namespace orvane::finance {

// Nothing here runs by itself at load time, so the program has to call this function. The
// description of TBaixa is a function-local static: it is built here unless something asked for it
// earlier, and the reference passed on stays valid until the program ends. A new record class of
// this area needs its own line.
void registerTitlesRecords() {
  persistence::registerRecord(TDuplicata::Meta());
  persistence::registerRecord(TAutPagto::Meta());
  persistence::registerRecord(THAprovacaoAutpagto::Meta());
  persistence::registerRecord(TBaixa::Meta());
  persistence::registerRecord(TTpCobranca::Meta());
  persistence::registerRecord(TSetBoleto::Meta());
  persistence::registerRecord(TCobranca::Meta());
  persistence::registerRecord(TItCobranca::Meta());
  persistence::registerRecord(TItCobrancaExclusao::Meta());
  persistence::registerRecord(TItCobrancaIdentificacao::Meta());
  persistence::registerRecord(TItCobrancaAdesao::Meta());
  persistence::registerRecord(TTpItCobrancaExclusao::Meta());
  persistence::registerRecord(TTpItCobrancaIdentificacao::Meta());
  persistence::registerRecord(TClienteDebitoAutomatico::Meta());
  persistence::registerRecord(TCobrancaArquivo::Meta());
}

}  // namespace orvane::finance
