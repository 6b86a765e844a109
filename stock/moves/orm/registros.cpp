/*
 * Passes the metadata of the move and lot records to the persistence registry one by one, in list
 * order.
 */
#include "stock/moves/orm/registros.h"

#include "stock/lots/orm/itlote.h"
#include "stock/moves/orm/movto.h"

namespace orvane::stock {

void registerMovementRecords() {
  for (const persistence::RecordMeta* m :
       {&TTpMovto::Meta(), &TMovto::Meta(), &TItmovto::Meta(), &TItLote::Meta(), &TItLoteEntrada::Meta(),
        &TItLoteSaida::Meta(), &TItLotepedido::Meta()})
    persistence::registerRecord(*m);
}

}  // namespace orvane::stock
