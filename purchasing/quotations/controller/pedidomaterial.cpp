/*
 * Applies the effects a material order has on other records: requests released, production orders
 * moved, suppliers added and winners chosen. Salvar and Delete compare or use two copies of the
 * record, tela as the form holds it and dado as it was before, so dado must still have the earlier
 * items when they run. Their steps share one transaction, which is passed down to the helpers. The
 * winner methods work on the quotes in the database instead, found by order code.
 */
#include "purchasing/quotations/controller/pedidomaterial.h"

#include <sstream>
#include <string>
#include <vector>

#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "purchasing/quotations/controller/stordproducao.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "purchasing/quotations/orm/gravacao.h"
#include "purchasing/requests/model/solicitacao.h"
#include "purchasing/requests/orm/solicitacao.h"
#include "stock/products/model/produto.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGerar;

namespace {


// The requests of `dado` that `tela` no longer holds (all of them without
// `tela`) go back to the status a released request takes.
void liberarSolicitacoes(db::Transaction& tr, const TitpedidomaterialList& dado, const TitpedidomaterialList* tela) {
  // Without tela this list stays empty, so no request is held back. With requests 10, 11 and 12 in
  // dado and only 11 on the form, 10 and 12 are released.
  const std::vector<std::int32_t> naTela = tela ? codigosDaLista(tela->ListaCdsolicitacao()) : std::vector<std::int32_t>();
  for (std::int32_t cd : codigosDaLista(dado.ListaCdsolicitacao())) {
    if (std::find(naTela.begin(), naTela.end(), cd) != naTela.end()) continue;
    TSolicitacao s;
    // A request that can no longer be read is skipped, and the rest are still released.
    if (!s.Select(tr, session().cdempresa(), cd)) continue;
    const std::int32_t st = TModelSolicitacao::ConfigurarStatus();
    // A status of -1 means there is none to give, so the request keeps the one it has.
    if (st == -1) continue;
    s.cdstsolicitacao = st;
    atualizarEm(tr, s);
  }
}

void moverCotacao(const OrdensProducaoDocumento& o, db::Transaction& tr, std::int64_t cdempresa) {
  ProducaoCompras& p = producaoCompras();
  // The object o already holds the difference between the lists: orders that came in advance their
  // status, and those that went out return to the earlier one.
  for (std::int32_t cd : o.paraIncluir()) p.AtualizarStatusPedidoMaterial(tr, cd);
  for (std::int32_t cd : o.paraExcluir()) p.VoltarStatusPedidoMaterial(tr, cd, cdempresa);
}

std::int64_t empresaDeCotacao(const TitpedidomaterialList& l) {
  // The first item speaks for the whole list. An empty list, as when every item was removed, falls
  // back to the session's company.
  return l.empty() ? session().cdempresa() : l[0].cdempresa;
}

std::int32_t codigoItemCotacao(const TItPedidoMaterial& i) { return i.cditpedidomaterial; }

}  // namespace

void TControllerpedidomaterialStOrdproducao::Salvar(db::Transaction& tr, const TitpedidomaterialList& atela,
                                                    const TitpedidomaterialList& adado) {
  // The form's items go first and the earlier ones second; swapping them would turn inclusions
  // into exclusions.
  moverCotacao(OrdensProducaoDocumento::Salvar(atela, adado, codigoItemCotacao), tr, empresaDeCotacao(atela));
}

void TControllerpedidomaterialStOrdproducao::Excluir(db::Transaction& tr, const TitpedidomaterialList& atela) {
  moverCotacao(OrdensProducaoDocumento::Excluir(atela), tr, empresaDeCotacao(atela));
}

void TControllerpedidomaterialStOrdproducao::Gerar(db::Transaction& tr, const TitpedidomaterialList& aitens) {
  moverCotacao(OrdensProducaoDocumento::Gerar(aitens), tr, empresaDeCotacao(aitens));
}

void TControllerPedidoMaterial::AddFornecedorEntrada() {
  masterdata::TfornecedorList fornecedores;
  // The list starts with the suppliers already on the form, and those of each item's product are
  // added to it. The loop below leaves the first group out again.
  for (const auto& f : tela.PedidoMaterialFornecedor) fornecedores.AdicionarSeNaoExistir(f->cdfornecedor);
  for (const auto& i : tela.ItPedidoMaterial) stock::TModelProduto::AddFornecedorEntrada(i->cdproduto, fornecedores);
  TPedidoMaterialFornecedorList linhas;
  TItPedidoMaterialFornecedorList cotacoes;
  for (const auto& f : fornecedores) {
    if (tela.PedidoMaterialFornecedor.IndiceFornecedor(f->cdfornecedor) >= 0) continue;
    TPedidoMaterialFornecedor* l = linhas.New();
    l->cdpedidomaterialfornecedor = TGerar::GerarCodigo("pedidomaterialfornecedor");
    l->cdpedidomaterial = tela.cdpedidomaterial;
    l->cdfornecedor = f->cdfornecedor;
    l->cdclfornecedor = f->cdclfornecedor;
    // Each new supplier gets one quote per item, for the quantity requested: two new suppliers and
    // three items make two rows and six quotes.
    for (const auto& i : tela.ItPedidoMaterial) {
      TItPedidoMaterialFornecedor* q = cotacoes.New();
      q->cditpedidomaterial = i->cditpedidomaterial;
      q->qtitem = i->qtsolicitada;
      q->cdfornecedor = f->cdfornecedor;
    }
  }
  if (linhas.empty()) return;
  // Supplier rows are inserted before their quotes, in one transaction. Only the database is
  // written; the lists in tela are not extended here.
  emTransacao([&](db::Transaction& tr) {
    for (auto& l : linhas) inserirEm(tr, *l);
    for (auto& q : cotacoes) inserirEm(tr, *q);
  });
}

void TControllerPedidoMaterial::DefinirVencedorMenorPreco(std::int32_t cdpedidomaterial) {
  TPedidoMaterial pedido;
  if (!pedido.Select(cdpedidomaterial)) return;
  pedido.ItPedidoMaterial.LerMestre("cdpedidomaterial", cdpedidomaterial);
  // Starting price for the search. The comparison is strict, so a quote at or above this value
  // cannot win.
  const Currency teto = Currency::parse("999999999.99");
  std::vector<TItPedidoMaterialFornecedorList*> vencidos;
  for (auto& i : pedido.ItPedidoMaterial) {
    TItPedidoMaterialFornecedorList& linhas = i->itpedidomaterialfornecedor;
    linhas.LerMestre("cditpedidomaterial", i->cditpedidomaterial);
    TItPedidoMaterialFornecedor* melhor = nullptr;
    Currency menor = teto;
    for (auto& q : linhas) {
      // Every flag is cleared first, so that an earlier winner loses its mark when another quote
      // is cheaper.
      q->bovencedor = "N";
      // A final value of zero or less is not taken as a price. On a tie the first row read stays:
      // 0, 120, 95 and 95 make the third row the winner.
      if (q->vlfinal > Currency() && q->vlfinal < menor) {
        menor = q->vlfinal;
        melhor = q.get();
      }
    }
    // An item with no usable price is not queued for writing, so its stored flags remain as they
    // were.
    if (!melhor) continue;
    melhor->bovencedor = "S";
    // These pointers lead into the lists owned by pedido, which must stay unchanged until they are
    // written below.
    vencidos.push_back(&linhas);
  }
  if (vencidos.empty()) return;
  emTransacao([&](db::Transaction& tr) {
    // Losing rows are written along with the winner, since their cleared flags have to reach the
    // database too.
    for (TItPedidoMaterialFornecedorList* l : vencidos)
      for (auto& q : *l) atualizarEm(tr, *q);
  });
}

void TControllerPedidoMaterial::DefinirVencedorFornecedor(std::int32_t cdpedidomaterial, std::int64_t cdfornecedor) {
  const std::int64_t e = session().cdempresa();
  // Limits both updates to the items of this order; the same condition serves the two statements,
  // which bind the same parameters.
  const std::string itens =
      "cditpedidomaterial in (select cditpedidomaterial from itpedidomaterial where cdempresa=:e and "
      "cdpedidomaterial=:p)";
  emTransacao([&](db::Transaction& tr) {
    // Prices play no part here. The two updates share a transaction because the first alone could
    // leave an item with two winners. An item this supplier has no quote for ends without one.
    tr.execute("update itpedidomaterialfornecedor set bovencedor='S' where cdempresa=:e and cdfornecedor=:f and " +
                   itens,
               {{"e", e}, {"f", cdfornecedor}, {"p", cdpedidomaterial}});
    tr.execute("update itpedidomaterialfornecedor set bovencedor='N' where cdempresa=:e and cdfornecedor<>:f and " +
                   itens,
               {{"e", e}, {"f", cdfornecedor}, {"p", cdpedidomaterial}});
  });
}

void TControllerPedidoMaterial::Salvar() {
  emTransacao([&](db::Transaction& tr) {
    // Only requests whose items left the form are released; those still on it are untouched.
    liberarSolicitacoes(tr, dado.ItPedidoMaterial, &tela.ItPedidoMaterial);
    for (const auto& i : tela.ItPedidoMaterial)
      TModelItpedidoMaterialUltimaCompra::Inserir(tr, i->cditpedidomaterial, i->cdproduto,
                                                  i->cdempresa != 0 ? i->cdempresa : session().cdempresa());
    TControllerpedidomaterialStOrdproducao::Salvar(tr, tela.ItPedidoMaterial, dado.ItPedidoMaterial);
  });
}

void TControllerPedidoMaterial::Delete() {
  emTransacao([&](db::Transaction& tr) {
    // With no form list to compare, every request of the deleted order is released.
    liberarSolicitacoes(tr, dado.ItPedidoMaterial, nullptr);
    // The items of the quotation deleted: after the delete the form holds
    // whatever record it shows next, most often none.
    TControllerpedidomaterialStOrdproducao::Excluir(tr, dado.ItPedidoMaterial);
  });
}

}  // namespace orvane::purchasing
