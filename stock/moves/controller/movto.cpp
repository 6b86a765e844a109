/*
 * Completes a move's save by comparing its stored and edited copies, appending commands that the
 * caller runs, while deletion runs a script of its own.
 */
#include "stock/moves/controller/movto.h"

#include <set>

#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/producao.h"

namespace orvane::stock {

using persistence::session;

void TControllermovtoLote::Salvar(persistence::TCmdSQLList& sql, const TMovto& atela, const TMovto& adado) {
  // The lots follow the stored and the saved items in the database; here
  // their change columns are stamped.
  const std::int64_t empresa = session().cdempresa();
  // Holds the lots of both copies, so a lot the edit abandoned is stamped as well as a new one,
  // and a shared lot only once.
  std::set<std::int32_t> lotes;
  if (adado.cdmovto != 0)
    for (const auto& i : adado.ItMovto) lotes.insert(i->cditlote);
  for (const auto& i : atela.ItMovto) lotes.insert(i->cditlote);
  for (std::int32_t l : lotes) carimbarLote(sql, empresa, l);
}

void TControllerMovto::Salvar(persistence::TCmdSQLList& sql) {
  TControllermovtoLote::Salvar(sql, tela, dado);
  if (tela.cdordproducao == 0 || tela.cdordproducao != dado.cdordproducao || tela.cdtpmovto != dado.cdtpmovto) return;
  if (TTpMovto::tpmovtoNormal(tela.cdtpmovto) != "E" || tela.ItMovto.ExisteItordproducaoMaterial()) return;
  const double t = tela.ItMovto.Sum("qtitem");
  const double d = dado.ItMovto.Sum("qtitem");
  // Output lowered from 10 to 7 passes 3 as the reduction; raised from 7 to 10 it passes -3.
  if (t != d)
    if (ProducaoEstoque* p = producaoEstoque()) p->reduzirProducao(sql, tela.cdordproducao, d - t);
}

void TControllerMovto::Excluir() {
  persistence::TCmdSQLList sql;
  tela.excluir(sql);
  sql.ExecutaScript();
}

}  // namespace orvane::stock
