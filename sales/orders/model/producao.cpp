// What a sales order makes of production: the production orders of an item
// and the requisition of the materials of the order's production orders.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/retry.h"
#include "production/orders/controller/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/orm/produto.h"
#include "stock/requisitions/orm/requisicao.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;

namespace {
constexpr double kMaximoOrdensPorItem = 10000;
}  // namespace

std::int32_t TITPedido::GerarOrdemProducao(std::int32_t cdtpordproducao) {
  if (production::TControllerOrdProducao::JaExisteOrdproducao("pedido", cditpedido)) return 0;
  const double passo = produtoCarregado().cdtpqtitemordproducao == 2 ? 1.0 : qtitem;
  // One order per unit is bounded: a quantity typed far too large would make
  // millions of orders and never end.
  if (passo == 1.0 && (!std::isfinite(qtitem) || qtitem - 1e-6 > kMaximoOrdensPorItem))
    throw core::ValidationError("O item " + cddigitado +
                                " geraria mais de 10.000 ordens de produção, uma por unidade: o limite é de 10.000 "
                                "ordens por item.");
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Gerando Ordem de Produção", 1);
  progresso->setMax(0, qtitem);
  // At least one order; each takes a step, the last what remains of the
  // item's quantity (a remainder below a millionth counts as none). All of
  // them with their lines are written together.
  std::vector<double> quantidades;
  double feito = 0;
  do {
    const double quantidade = std::min(passo, qtitem - feito);
    quantidades.push_back(quantidade);
    feito += quantidade;
  } while (passo > 0 && qtitem - feito > 1e-6);
  const std::vector<std::int32_t> ordens =
      production::TControllerOrdProducao::GerarOrdensProducaoPedido(cdproduto, cditpedido, cdtpordproducao, quantidades);
  progresso->setPosition(0, qtitem);
  return ordens.back();
}

namespace {

// The requisition of the materials of the order's production orders: with
// `pular` the production orders a requisition already names are left out,
// otherwise an item already in a requisition refuses. The code, -1 when
// every production order with materials was left out, -2 without materials.
std::int32_t requisicaoDoPedido(std::int32_t cdpedido, bool pular) {
  const std::int64_t empresa = session().cdempresa();
  std::int32_t codigo = 0;
  db::retryOnConflict([&] {
    codigo = 0;
    db::Transaction tr(session().confire());
    TITPedidoList itens;
    lerLista(tr, itens, "select * from itpedido where cdempresa=:e and cdpedido=:p order by cditpedido",
             {{"e", empresa}, {"p", cdpedido}});
    if (!pular)
      for (const auto& i : itens.items) {
        const std::int64_t ja =
            inteiroDe(tr.scalar("select first 1 cdrequisicao from itrequisicao where cdempresa=:e and cditpedido=:i",
                                {{"e", empresa}, {"i", i->cditpedido}}));
        if (ja != 0)
          throw core::ValidationError("Já foi gerado a requisição " + std::to_string(ja) + " para este pedido.");
      }
    stock::TRequisicao requisicao;
    bool deixadas = false;
    for (const auto& i : itens.items) {
      // Every production order of the item (one per unit for some products).
      production::TordproducaoList ordens;
      lerLista(tr, ordens, "select * from ordproducao where cdempresa=:e and cditpedido=:i order by cdordproducao",
               {{"e", empresa}, {"i", i->cditpedido}});
      for (const auto& ordem : ordens.items) {
        production::TitordproducaomaterialList materiais;
        lerLista(tr, materiais,
                 "select * from itordproducaomaterial where cdempresa=:e and cdordproducao=:o "
                 "order by cditordproducaomaterial",
                 {{"e", empresa}, {"o", ordem->cdordproducao}});
        if (pular && !materiais.items.empty() &&
            inteiroDe(tr.scalar("select first 1 cdrequisicao from itrequisicao where cdempresa=:e and "
                                "cdordproducao=:o",
                                {{"e", empresa}, {"o", ordem->cdordproducao}})) != 0) {
          deixadas = true;
          continue;
        }
        for (const auto& m : materiais.items) {
          if (requisicao.cdrequisicao == 0) {
            requisicao.cdempresa = empresa;
            requisicao.cdrequisicao = persistence::TGerar::GerarCodigo("requisicao");
            requisicao.cdtprequisicao = 1;
            requisicao.cdstrequisicao = 1;
            requisicao.dtemissao = core::Date(agoraEm(tr));
            // Asked for by the employee of the user who generates it.
            requisicao.cdfuncionario = static_cast<std::int32_t>(
                inteiroDe(tr.scalar("select first 1 cdfuncionario from funcionario where cdempresa=:e and cdusuario=:u",
                                    {{"e", empresa}, {"u", session().cdusuario()}})));
          }
          stock::TItRequisicao* r = requisicao.itrequisicao.New();
          r->cdempresa = empresa;
          r->cdrequisicao = requisicao.cdrequisicao;
          r->cditrequisicao = persistence::TGerar::GerarCodigo("itrequisicao");
          r->cdproduto = m->cdproduto;
          r->cdordproducao = m->cdordproducao;
          r->cditordproducaomaterial = m->cditordproducaomaterial;
          r->qtitem = m->qtitem;
          r->cddigitado = m->cddigitado;
          // The requisition of materials asks for quantities only: the
          // material's pieces, unit weight and formula stay on the material.
          if (!pular) {
            r->qtitem2 = m->qtitem2;
            r->qtpeca = m->qtpeca;
            r->qtpesounitario = m->qtpesounitario;
            r->dsformula = m->dsformula;
            r->dsobservacao = m->dsobservacao;
          }
          r->cditpedido = ordem->cditpedido;
          r->cdplconta = i->cdplconta;
          r->nuplconta = i->nuplconta;
          r->dtprevista = m->dtpreventrega;
        }
      }
    }
    // Without a material line there is no requisition to write.
    if (requisicao.cdrequisicao == 0) {
      tr.rollback();
      codigo = deixadas ? -1 : (pular ? -2 : 0);
      return 0;
    }
    const core::DateTime agora = agoraEm(tr);
    inserirEm(tr, requisicao, agora);
    for (auto& r : requisicao.itrequisicao.items) inserirEm(tr, *r, agora);
    tr.commit();
    codigo = requisicao.cdrequisicao;
    return 0;
  });
  return codigo;
}

}  // namespace

std::int32_t TModelPedido::GerarRequisicao(std::int32_t cdpedido) { return requisicaoDoPedido(cdpedido, false); }

std::int32_t TModelPedido::GerarRequisicaoMaterial(std::int32_t cdpedido) { return requisicaoDoPedido(cdpedido, true); }

}  // namespace orvane::sales
