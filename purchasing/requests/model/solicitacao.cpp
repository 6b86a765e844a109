/*
 * Creates purchase requests from a filled form, from an existing request or from a requisition,
 * and turns a request into a material order. Each operation first builds the whole document in
 * memory, with the codes that tie items to their header, and then writes it in a single
 * transaction. Requests that can carry production-order materials pass through ReservarMateriais
 * before their rows are inserted, and their production orders are moved on after that. An
 * exception inside the transaction reaches the caller.
 */
#include "purchasing/requests/model/solicitacao.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/quotations/controller/pedidomaterial.h"
#include "purchasing/quotations/controller/pedidomaterial_aviso.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "purchasing/quotations/orm/gravacao.h"
#include "purchasing/requests/controller/solicitacao.h"
#include "stock/requisitions/orm/requisicao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;

// A production-order material is bought through one request only: its line is
// held until the request is stored, so two requests written at once cannot both
// take it, and one that another request already holds (a dialog left open while
// someone else asked for the same materials) refuses the whole request.
void TModelSolicitacao::ReservarMateriais(db::Transaction& tr, const TSolicitacao& solicitacao) {
  // Items without a production-order material have nothing to hold and are left out, so a request
  // made only of those passes straight through.
  std::vector<const TItSolicitacao*> itens;
  for (const auto& i : solicitacao.itsolicitacao)
    if (i->cditordproducaomaterial != 0) itens.push_back(i.get());
  // Always in the same order, so two requests never wait for each other.
  std::sort(itens.begin(), itens.end(), [](const TItSolicitacao* a, const TItSolicitacao* b) {
    return a->cditordproducaomaterial < b->cditordproducaomaterial;
  });
  const std::int64_t e = session().cdempresa();
  for (const TItSolicitacao* i : itens) {
    // The same key serves both queries: the first locks the material's row, the second looks for a
    // request item that holds it. Looking before locking would let two requests both find the
    // material free.
    const db::Params chave{{"e", e}, {"m", i->cditordproducaomaterial}};
    // The material's own number in its order names it.
    const core::Value sequencia =
        tr.scalar("select cast(nusequencia as varchar(12)) from itordproducaomaterial where cdempresa=:e and "
                  "cditordproducaomaterial=:m with lock",
                  chave);
    // Any stored item counts, whatever its status or that of its request. The request's own items
    // must not be inserted yet, or this query would find them and refuse the request.
    if (!core::isNull(tr.scalar("select first 1 cditsolicitacao from itsolicitacao where cdempresa=:e and "
                                "cditordproducaomaterial=:m",
                                chave)))
      throw core::ValidationError("O material do item " +
                                  (std::holds_alternative<std::string>(sequencia) ? std::get<std::string>(sequencia)
                                                                                  : std::to_string(i->nusequencia)) +
                                  " da ordem de produção " +
                                  std::to_string(i->cdordproducao) + " já está em outra solicitação de compra.");
  }
}

std::int32_t TModelSolicitacao::Novo(TSolicitacao& solicitacao) {
  // The code is needed before the items get theirs, because GerarCodigo writes it into each of
  // them.
  solicitacao.cdsolicitacao = TGerar::GerarCodigo("solicitacao");
  solicitacao.cdstsolicitacao = 1;
  solicitacao.dtemissao = dataServidor();
  solicitacao.itsolicitacao.GerarCodigo(solicitacao.cdsolicitacao);
  // A refusal by ReservarMateriais throws before the first insert, so no row is written, but
  // `solicitacao` keeps the codes, status and date set above.
  emTransacao([&](db::Transaction& tr) {
    ReservarMateriais(tr, solicitacao);
    inserirEm(tr, solicitacao);
    solicitacao.itsolicitacao.Insert(tr);
    TControllerSolicitacaoStOrdproducao::Gerar(tr, solicitacao.itsolicitacao);
  });
  return solicitacao.cdsolicitacao;
}

std::int32_t TModelSolicitacao::Copiar(std::int32_t cdsolicitacao) {
  TSolicitacao origem;
  if (!origem.Select(cdsolicitacao)) return -1;
  TSolicitacao copia;
  // The assignments that follow replace what must not carry over, so they have to come after
  // CopiarObjeto, here and for each item below.
  copia.CopiarObjeto(origem);
  copia.cdempresa = origem.cdempresa;
  copia.cdsolicitacao = TGerar::GerarCodigo("solicitacao");
  copia.cdstsolicitacao = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("solicitacao"));
  copia.dtemissao = dataServidor();
  copia.cdfuncionarioaprova = 0;
  copia.dtaprovacao = core::Date();
  copia.dtprevista = core::Date();
  origem.itsolicitacao.LerMestre("cdsolicitacao", cdsolicitacao);
  // Nothing serves the copy yet: its items start unserved, a served one as a new item.
  const std::int64_t itemNovo =
      persistence::TGetSQL::getInt("select first 1 cdstitsolicitacao from stitsolicitacao where bonovo='S' "
                                   "order by cdstitsolicitacao");
  for (const auto& i : origem.itsolicitacao) {
    TItSolicitacao* n = copia.itsolicitacao.New();
    n->CopiarObjeto(*i);
    n->cdempresa = i->cdempresa;
    n->cdsolicitacao = copia.cdsolicitacao;
    n->cditsolicitacao = TGerar::GerarCodigo("itsolicitacao");
    // Drops embedded null characters from the note: a five-character text with one in the middle
    // is stored with four.
    n->dsobservacao.erase(std::remove(n->dsobservacao.begin(), n->dsobservacao.end(), '\0'), n->dsobservacao.end());
    n->dsaprovacao.clear();
    n->dsjustificativa.clear();
    n->tsaprovacao = core::DateTime();
    n->dtnecessidade = core::Date();
    n->boaprovado = "N";
    // With these links at 0, liberarRequisicoes ignores the copy's items and they hold no
    // production-order material. That is why the transaction below neither reserves materials nor
    // moves production orders.
    n->cdfuncionarioaprovacao = n->cdrequisicao = n->cditrequisicao = n->cdordproducao = n->cditordproducaomaterial = 0;
    n->qtatendida = 0;
    // Only status 2 is replaced, and only when a status for new items was found; an item in
    // another status keeps it.
    if (n->cdstitsolicitacao == 2 && itemNovo != 0) n->cdstitsolicitacao = static_cast<std::int32_t>(itemNovo);
  }
  emTransacao([&](db::Transaction& tr) {
    inserirRegistraEm(tr, copia);
    for (auto& i : copia.itsolicitacao) inserirRegistraEm(tr, *i);
  });
  return copia.cdsolicitacao;
}

std::int32_t TModelSolicitacao::GerarCotacao(std::int32_t cdtppedidomaterial, TSolicitacao& solicitacao) {
  // Leaves before a code is generated, so an empty request uses up no material order code and
  // keeps its status.
  if (solicitacao.itsolicitacao.empty()) return 0;
  TPedidoMaterial pedido;
  pedido.cdpedidomaterial = TGerar::GerarCodigo("pedidomaterial");
  pedido.dtemissao = dataServidor();
  // addDays carries over month ends: an order issued on 31 January is needed on 1 February.
  pedido.dtemprego = core::Date(pedido.dtemissao.dateTime().addDays(1));
  pedido.cdstpedidomaterial = 1;
  pedido.cdtppedidomaterial = cdtppedidomaterial;
  pedido.vltotal = core::Currency();
  pedido.cdfuncionariosolicitante = solicitacao.cdfuncionario;
  pedido.cdtpaplicacao = solicitacao.cdtpaplicacao;
  const std::int64_t e = session().cdempresa();
  for (const auto& s : solicitacao.itsolicitacao) {
    TItPedidoMaterial* i = pedido.ItPedidoMaterial.New();
    i->cdpedidomaterial = pedido.cdpedidomaterial;
    i->cditpedidomaterial = TGerar::GerarCodigo("itpedidomaterial");
    i->cdproduto = s->cdproduto;
    // Links each order item back to the request item it quotes.
    i->cditsolicitacao = s->cditsolicitacao;
    i->cdordproducao = s->cdordproducao;
    i->cditordproducaomaterial = s->cditordproducaomaterial;
    i->cddigitado = s->cddigitado;
    i->qtpeca = s->qtpeca;
    i->qtpesounitario = s->qtpesounitario;
    i->dsformula = s->dsformula;
    i->cdsolicitacao = solicitacao.cdsolicitacao;
    i->qtsolicitada = s->qtitem;
    i->vlultimacotacao = TModelItPedidoMaterial::VlUltimaCotacao(s->cdproduto, e);
    // The account's code and number are copied together, so an item without an account gets
    // neither.
    if (s->cdplconta > 0) {
      i->cdplconta = s->cdplconta;
      i->nuplconta = s->nuplconta;
    }
  }
  // The status changes in memory before the transaction because atualizarEm writes the object as
  // it stands. The old value is kept for the catch block.
  const std::int32_t anterior = solicitacao.cdstsolicitacao;
  solicitacao.cdstsolicitacao = 2;
  try {
    emTransacao([&](db::Transaction& tr) {
      inserirEm(tr, pedido);
      for (auto& i : pedido.ItPedidoMaterial) {
        inserirEm(tr, *i);
        // Receives the new item's code, so it follows the insert of that item.
        TModelItpedidoMaterialUltimaCompra::Inserir(tr, i->cditpedidomaterial, i->cdproduto, e);
      }
      // Gets only the order's code, so the order and its items are written to `tr` first.
      TControllerpedidomaterialAvisoMensagem::Executar(tr, pedido.cdpedidomaterial);
      atualizarEm(tr, solicitacao);
      TControllerpedidomaterialStOrdproducao::Gerar(tr, pedido.ItPedidoMaterial);
    });
  } catch (...) {
    // Undoing the transaction does not touch the object in memory, so the caller's request gets
    // its status back by hand. The exception then goes on to the caller.
    solicitacao.cdstsolicitacao = anterior;
    throw;
  }
  return pedido.cdpedidomaterial;
}

std::int32_t TModelSolicitacao::GerarSolicitacaoRequisicao(std::int32_t cdtpsolicitacao,
                                                           stock::TRequisicao& requisicao) {
  TSolicitacao s;
  s.cdsolicitacao = TGerar::GerarCodigo("solicitacao");
  s.dtemissao = dataServidor();
  s.dtprevista = requisicao.dtprevista;
  s.cdstsolicitacao = 1;
  s.cdtpsolicitacao = cdtpsolicitacao;
  s.cdfuncionario = requisicao.cdfuncionario;
  s.dsobservacao = requisicao.dsobservacao;
  for (const auto& r : requisicao.itrequisicao.items) {
    TItSolicitacao* i = s.itsolicitacao.New();
    i->cdstitsolicitacao = 1;
    i->cdsolicitacao = s.cdsolicitacao;
    i->cditsolicitacao = TGerar::GerarCodigo("itsolicitacao");
    i->cdproduto = r->cdproduto;
    i->cditrequisicao = r->cditrequisicao;
    // ListaCdRequisicao collects this link, which is how a later save or delete of the request
    // finds the requisition to reopen.
    i->cdrequisicao = r->cdrequisicao;
    i->cdordproducao = r->cdordproducao;
    i->cditordproducaomaterial = r->cditordproducaomaterial;
    i->cddigitado = r->cddigitado;
    i->qtpeca = r->qtpeca;
    i->qtitem = r->qtitem;
    i->qtpesounitario = r->qtpesounitario;
    i->dsformula = r->dsformula;
    i->dtprevista = r->dtprevista;
    i->dsobservacao = r->dsobservacao;
    // As with the cost centre below, code and number travel together or not at all.
    if (r->cdplconta > 0) {
      i->cdplconta = r->cdplconta;
      i->nuplconta = r->nuplconta;
    }
    if (r->cdcntcusto > 0) {
      i->cdcntcusto = r->cdcntcusto;
      i->nucntcusto = r->nucntcusto;
    }
  }
  emTransacao([&](db::Transaction& tr) {
    // Comes first so that a material held by another request stops everything, and the requisition
    // keeps its status.
    ReservarMateriais(tr, s);
    inserirEm(tr, s);
    s.itsolicitacao.Insert(tr);
    // The requisition's own company is used; when it is 0, the session's company takes its place.
    tr.execute("update requisicao set cdstrequisicao=8 where cdempresa=:e and cdrequisicao=:r",
               {{"e", requisicao.cdempresa != 0 ? requisicao.cdempresa : session().cdempresa()},
                {"r", requisicao.cdrequisicao}});
    TControllerSolicitacaoStOrdproducao::Gerar(tr, s.itsolicitacao);
  });
  // Set only after the transaction has succeeded, so a failure leaves the caller's object
  // unchanged and nothing has to be restored.
  requisicao.cdstrequisicao = 8;
  return s.cdsolicitacao;
}

}  // namespace orvane::purchasing
