#include "stock/moves/controller/movto.h"

#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/producao.h"

namespace orvane::stock {

using persistence::session;

void TControllermovtoLote::Salvar(persistence::TCmdSQLList& sql, const TMovto& atela, const TMovto& adado) {
  const std::int64_t empresa = session().cdempresa();
  if (adado.cdmovto != 0) {
    const std::string direcao = TTpMovto::tpmovtoNormal(adado.cdtpmovto);
    for (const auto& i : adado.ItMovto)
      if (i->cditlote != 0 && !direcao.empty())
        adicionarLote(sql, empresa, i->cditlote, i->qtitem, direcao == "S" ? "E" : "S", adado.dtemissao);
  }
  const std::string direcao = TTpMovto::tpmovtoNormal(atela.cdtpmovto);
  for (const auto& i : atela.ItMovto)
    if (i->cditlote != 0 && !direcao.empty()) adicionarLote(sql, empresa, i->cditlote, i->qtitem, direcao, atela.dtemissao);
}

void TControllerMovto::Salvar(persistence::TCmdSQLList& sql) {
  TControllermovtoLote::Salvar(sql, tela, dado);
  if (tela.cdordproducao == 0 || tela.cdordproducao != dado.cdordproducao || tela.cdtpmovto != dado.cdtpmovto) return;
  if (TTpMovto::tpmovtoNormal(tela.cdtpmovto) != "E" || tela.ItMovto.ExisteItordproducaoMaterial()) return;
  const double t = tela.ItMovto.Sum("qtitem");
  const double d = dado.ItMovto.Sum("qtitem");
  if (t != d)
    if (ProducaoEstoque* p = producaoEstoque()) p->reduzirProducao(sql, tela.cdordproducao, d - t);
}

void TControllerMovto::Excluir() {
  persistence::TCmdSQLList sql;
  tela.excluir(sql);
  sql.ExecutaScript();
}

}  // namespace orvane::stock
