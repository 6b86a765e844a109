#include "stock/products/model/grupo.h"

#include <set>

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/products/orm/grupo.h"

namespace orvane::stock {

using persistence::TGetSQL;

std::int32_t TModelGrupo::nucdproduto(std::int32_t acdgrupo) {
  const std::int64_t e = persistence::session().cdempresa();
  if (TGetSQL::getStr("SELECT BONUCDPRODUTO FROM EMPRESA WHERE CDEMPRESA=:E", {{"E", e}}) != "S") return 0;
  std::set<std::int32_t> vistos;  // a group that names itself as an ancestor ends the walk
  while (acdgrupo != 0 && vistos.insert(acdgrupo).second) {
    TGrupo g;
    if (!g.Select(e, acdgrupo)) return 0;
    if (g.nucdproduto == 0) {
      acdgrupo = g.cdgrupopai;
      continue;
    }
    do {
      ++g.nucdproduto;
    } while (TGetSQL::getInt("SELECT COUNT(*) FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:C",
                             {{"E", e}, {"C", g.nucdproduto}}) > 0);
    g.Update();
    return g.nucdproduto;
  }
  return 0;
}

}  // namespace orvane::stock
