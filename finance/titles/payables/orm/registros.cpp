#include "finance/titles/payables/orm/registros.h"

#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "finance/titles/receivables/orm/duplicata.h"

namespace orvane::finance {

void registerTitlesRecords() {
  persistence::registerRecord(TDuplicata::Meta());
  persistence::registerRecord(TAutPagto::Meta());
  persistence::registerRecord(THAprovacaoAutpagto::Meta());
  persistence::registerRecord(TBaixa::Meta());
  persistence::registerRecord(TTpCobranca::Meta());
}

}  // namespace orvane::finance
