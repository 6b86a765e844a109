/*
 * Maps orders staged by the Pavo system onto sales orders. One method fills the order header and a
 * second fills a single item, both in memory only. The overload that takes a list joins them to
 * the database: it reads the staged and the saved items, checks them, fills the missing ones and,
 * when asked, writes them. Reading and writing are separate transactions, so no write lock is held
 * while the items are being built.
 */
#include "sales/apporders/model/pavo.h"

#include <set>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/retry.h"
#include "sales/apporders/orm/pedidoapp.h"
#include "sales/orders/model/compromisso.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;

namespace {

// Creation and change stamps receive the same user, computer and instant, so a new record reads as
// never altered since its inclusion.
void carimbar(persistence::TRegistroOrvane& r, core::DateTime agora) {
  r.cdusuarioi = r.cdusuarioa = session().cdusuario();
  r.cdcomputadori = r.cdcomputadora = session().cdcomputador();
  r.tsinclusao = r.tsalteracao = agora;
}

}  // namespace

void TModelPedidoPavo::AtribuirPedidoPavo(TPedido& p, const TPAVO_Pedidos& pavo, core::DateTime agora) {
  p.cdempresa = session().cdempresa();
  p.cdpedido = persistence::TGerar::GerarCodigo("pedido");
  p.cdpedidomobile = pavo.codigo_pedido;
  // The Pavo code serves twice, as the mobile code and, in text, as the order number: Pavo order
  // 4512 gives nupedido "4512", while cdpedido is a fresh code of our own.
  p.nupedido = std::to_string(pavo.codigo_pedido);
  p.cdrepresentante = pavo.codigo_vendedor;
  p.cdcliente = pavo.codigo_cliente;
  p.cdcondpagto = pavo.codigo_prazo_pagamento;
  p.cdtpcobranca = pavo.codigo_forma_pagamento;
  p.cdtppedido = pavo.codigo_tipo_pedido;
  p.dtemissao = pavo.data_pedido;
  p.dsobservacao = pavo.observacao;
  p.cdstpedido = 6;
  carimbar(p, agora);
}

bool TModelPedidoPavo::ImportarItPedidoPavo(std::int32_t cdpedido, TITPedido& i, const TPAVO_Pedidos_Itens& pavo,
                                            core::DateTime agora) {
  i.cdstitpedido = 1;
  i.cdempresa = session().cdempresa();
  i.cditpedido = persistence::TGerar::GerarCodigo("itpedido");
  i.cdpedido = cdpedido;
  carimbar(i, agora);
  i.nuitem = std::to_string(pavo.item);
  i.cdproduto = pavo.codigo_produto;
  i.cddigitado = std::to_string(pavo.codigo_produto);
  i.qtitem = pavo.quantidade_vendida;
  i.vlunitario = pavo.preco_venda;
  // The product is taken in long double before it becomes money: 2.5 units at 3.10 give 7.75.
  i.vltotal = moeda(static_cast<long double>(i.qtitem) * ld(i.vlunitario));
  stock::TProduto produto;
  // A product that is not found, or has no account or cost centre, leaves those fields of the item
  // as they were; the method still returns true.
  if (produto.Select(session().cdempresa(), i.cdproduto)) {
    if (produto.cdplconta != 0) {
      i.cdplconta = produto.cdplconta;
      i.nuplconta = produto.nuplconta;
    }
    if (produto.cdcntcusto != 0) {
      i.cdcntcusto = produto.cdcntcusto;
      i.nucntcusto = produto.nucntcusto;
    }
  }
  return true;
}

// `cdpavo` selects the staged rows and pedido.cdpedido the saved ones, so the order needs its code
// before the call. Without `gravar` only `novos` and pedido.vltotal change.
bool TModelPedidoPavo::ImportarItPedidoPavo(std::int32_t cdpavo, TPedido& pedido, bool gravar, TITPedidoList& novos) {
  const core::DateTime agora = session().serverTimestamp();
  Tpavo_pedidos_itensList pavo;
  TITPedidoList salvos;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    lerLista(tr, pavo, "select * from pavo_pedidos_itens where codigo_pedido=:p order by item", {{"p", cdpavo}});
    lerLista(tr, salvos, "select * from itpedido where cdempresa=:e and cdpedido=:p",
             {{"e", session().cdempresa()}, {"p", pedido.cdpedido}});
    pavo.Conferir();
    // A line naming no product of the company is no order line: the run is
    // refused, naming it, before anything is added (the order form's import
    // reaches here without the batch's check of the whole order).
    for (const auto& pi : pavo.items)
      if (inteiroDe(tr.scalar("select count(*) from produto where cdempresa=:e and cdproduto=:p",
                              {{"e", session().cdempresa()}, {"p", std::int64_t{pi->codigo_produto}}})) == 0)
        throw core::ValidationError("Pedido Pavo " + std::to_string(cdpavo) + ", item " + std::to_string(pi->item) +
                                    ": o produto " + std::to_string(pi->codigo_produto) +
                                    " não existe; nada foi importado.");
    tr.commit();
  }
  std::set<std::int32_t> produtos;
  for (const auto& i : salvos.items) produtos.insert(i->cdproduto);
  // Items the caller already had in `novos` are neither counted nor written again. With 2 in the
  // list and 3 added, the write covers indexes 2 to 4.
  const std::size_t antes = novos.items.size();
  for (const auto& pi : pavo.items) {
    if (produtos.count(pi->codigo_produto)) continue;
    TITPedido* i = novos.New();
    ImportarItPedidoPavo(pedido.cdpedido, *i, *pi, agora);
    pedido.vltotal += i->vltotal;
  }
  if (novos.items.size() == antes) return false;
  if (gravar) {
    // A conflict runs the whole block again, so the list of copies and the sum are declared inside
    // it and start empty at each attempt.
    db::retryOnConflict([&] {
      db::Transaction tr(session().confire());
      TITPedidoList adicionados;
      for (std::size_t k = antes; k < novos.items.size(); ++k) {
        inserirEm(tr, *novos.items[k], agora);
        adicionados.items.push_back(std::make_unique<TITPedido>(*novos.items[k]));
      }
      // The order's total grows by the new items' within the transaction.
      core::Currency soma;
      for (const auto& i : adicionados.items) soma += i->vltotal;
      // The sum is added to the stored total instead of writing pedido.vltotal over it, which
      // keeps what others changed in the row meanwhile. A null total counts as zero.
      tr.execute("update pedido set vltotal=coalesce(vltotal,0)+:v, cdusuarioa=:u, tsalteracao=:t where cdempresa=:e "
                 "and cdpedido=:p",
                 {{"v", soma}, {"u", session().cdusuario()}, {"t", agora}, {"e", pedido.cdempresa}, {"p", pedido.cdpedido}});
      // The items are new and held nothing before, hence the empty first list.
      moveCommitments(tr, {}, commitmentsOf(adicionados, statusReservesShipping(tr, pedido.cdstpedido)));
      tr.commit();
      return 0;
    });
  }
  return true;
}

}  // namespace orvane::sales
