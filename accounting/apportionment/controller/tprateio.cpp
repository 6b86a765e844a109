#include "accounting/apportionment/controller/tprateio.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "persistence/classe/query.h"
#include "persistence/rotina/validacao.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

namespace db = platform::db;

namespace {

int naturezaDoItem(const db::Dataset& itens) {
  if (!itens.hasField("cdnatureza")) return 0;
  const db::Field f = itens.field("cdnatureza");
  return f.isNull() ? 0 : f.asInteger();
}

// Every item whose account has a nature must have `cdnatureza`; the first
// that differs is handed to `recusar`. The cursor comes back to its row.
template <class F>
void conferirNaturezas(db::Dataset& itens, int cdnatureza, F&& recusar) {
  if (!itens.active() || itens.isEmpty()) return;
  db::DatasetPositionGuard guarda(itens);
  for (itens.first(); !itens.eof(); itens.next()) {
    const int n = naturezaDoItem(itens);
    if (n != 0 && n != cdnatureza) recusar(itens);
  }
}

}  // namespace

void TControllerTpRateio::ValidarPrrateio(db::Dataset& itens) {
  // Zero first, then the sign, then the maximum.
  persistence::ValidarDiferenteZero(itens, "prrateio");
  persistence::ValidarNaoNegativo(itens, "prrateio");
  persistence::ValidarMaximo100(itens, "prrateio");
}

void TControllerTpRateio::ValidarNatureza(db::Dataset& itens, int cdnatureza) {
  conferirNaturezas(itens, cdnatureza, [](db::Dataset&) {
    throw core::ValidationError(
        "Não é possível alterar a natureza porque existem plano de contas com natureza diferente.", "cdnatureza");
  });
}

void TControllerTpRateio::ConsistirSalvar(db::Dataset& itens, int cdnatureza) {
  conferirNaturezas(itens, cdnatureza, [](db::Dataset& ds) {
    throw core::ValidationError("O plano de contas " + ds.field("nuplconta").asString() +
                                "\rtem a natureza diferente do Rateio de Plano de contas.");
  });
  // The items must exist and their percentages add up to 100 (the shared checks of detail grids).
  persistence::ValidarSoma100(persistence::ValidarTabelaComRegistro(itens, "ittprateio"), itens.field("prrateio"));
}

}  // namespace orvane::accounting
