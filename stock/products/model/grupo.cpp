/*
 * Numbers new products from a counter kept on their group. nucdproduto checks that the company
 * uses this scheme, climbs from the group to the nearest ancestor with a counter and has
 * ProximoCodigo raise it in a short transaction, repeated on a lock conflict. The counter is
 * committed before the caller has stored any product, so a product that is then not saved leaves a
 * gap in the codes. A result of 0 means that no group gave a code.
 */
#include "stock/products/model/grupo.h"

#include <chrono>
#include <set>
#include <string>

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/retry.h"
#include "platform/db/rowupdate.h"
#include "stock/products/orm/grupo.h"

namespace orvane::stock {

using persistence::TGetSQL;

std::int32_t TModelGrupo::nucdproduto(std::int32_t acdgrupo) {
  const std::int64_t e = persistence::session().cdempresa();
  if (TGetSQL::getStr("SELECT BONUCDPRODUTO FROM EMPRESA WHERE CDEMPRESA=:E", {{"E", e}}) != "S") return 0;
  std::set<std::int32_t> vistos;  // a group that names itself as an ancestor ends the walk
  while (acdgrupo != 0 && vistos.insert(acdgrupo).second) {
    TGrupo g;
    // A group that cannot be read ends the search with 0; its parent is unknown, so the walk
    // cannot go on.
    if (!g.Select(e, acdgrupo)) return 0;
    if (g.nucdproduto == 0) {
      acdgrupo = g.cdgrupopai;
      continue;
    }
    // Raised in a transaction of its own, so two workstations saving products
    // of one group at once never take the same code.
    platform::db::RetryPolicy politica;
    politica.attempts = 20;
    politica.delay = std::chrono::milliseconds(5);
    return platform::db::retryOnConflict(
        [&] {
          // The transaction is opened inside the repeated block, so each attempt starts afresh and
          // reads the counter as it then stands.
          platform::db::Transaction tr(persistence::session().confire());
          const std::int32_t c = ProximoCodigo(tr, e, g.cdgrupo);
          tr.commit();
          return c;
        },
        politica);
  }
  return 0;
}

std::int32_t TModelGrupo::ProximoCodigo(platform::db::Transaction& tr, std::int64_t aempresa, std::int32_t acdgrupo) {
  namespace db = platform::db;
  const db::Params chave{{"e", aempresa}, {"g", static_cast<std::int64_t>(acdgrupo)}};
  for (;;) {
    // The update comes before the read: it locks the group's row, so the value read back below is
    // this transaction's own.
    if (!db::updateOneRow(tr,
                          "update grupo set nucdproduto = coalesce(nucdproduto, 0) + 1 where cdempresa = :e and "
                          "cdgrupo = :g",
                          chave, "select first 1 1 from grupo where cdempresa = :e and cdgrupo = :g", chave,
                          "O código de produto do grupo " + std::to_string(acdgrupo) +
                              " está sendo gerado em outra estação."))
      return 0;
    db::Statement lido(tr, "select nucdproduto from grupo where cdempresa = :e and cdgrupo = :g");
    lido.setAll(chave);
    lido.execute();
    lido.fetch();
    const std::int64_t c = lido.asInt64(0);
    db::Statement usado(tr, "select count(*) from produto where cdempresa = :e and cdproduto = :c");
    usado.setAll({{"e", aempresa}, {"c", c}});
    usado.execute();
    // The test covers the products of the whole company, not just those of the group. With a
    // counter at 41 and products 42 and 43 in use, the loop passes both and gives 44.
    if (!usado.fetch() || usado.asInt64(0) == 0) return static_cast<std::int32_t>(c);
  }
}

}  // namespace orvane::stock
