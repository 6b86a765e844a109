/*
 * Stock withdrawal for a material requisition: the items are filtered against the available stock,
 * and what remains goes to the movement dialog. The two list methods edit the list they receive,
 * dropping items and collecting the reasons in a message, with a running balance per product so
 * that repeated lines share the same stock. The two entry points therefore work on a copy of the
 * requisition, show the message and open the dialog only if items are left. The average cost
 * recalculation runs before stock is read and again after a confirmed withdrawal.
 */
#include "stock/requisitions/classe/requisicao_baixa.h"

#include <map>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/controller/gerar_movto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::stock {

using persistence::session;

namespace {

std::string qtBaixa(double v) { return core::formatDouble(v, ','); }

// Looks the product up through the caller's list and throws ValidationError when the code does not
// exist, so the returned reference always points to a product.
TProduto& produtoDeBaixa(TProdutoList& produtos, const TItRequisicao& item, bool& novo) {
  TProduto* p = produtos.AdicionarProduto(item.cdproduto, novo);
  if (!p)
    throw core::ValidationError("Código " + core::formatInt(item.cdproduto) + " inexistente na tabela Produto");
  return p->checkTpItem();
}

// Lines are joined by a carriage return, with none before the first.
void juntarBaixa(std::string& mensagem, const std::string& linha) {
  if (!mensagem.empty()) mensagem += "\r";
  mensagem += linha;
}

// A copy of the requisition with only the items `manter` keeps.
template <class F>
TRequisicao copiaComBaixa(const TRequisicao& r, F manter) {
  // The whole requisition is copied to keep its header, then the items are rebuilt one by one.
  // Each kept item is assigned into a new one, so shrinking a quantity in the copy leaves the
  // caller's item as it was.
  TRequisicao c = r;
  c.itrequisicao.Clear();
  for (const auto& i : r.itrequisicao.items)
    if (manter(*i)) *c.itrequisicao.New() = *i;
  return c;
}

bool abrirDialogoBaixa(TRequisicao& copia, core::Date dtestoque) {
  const bool confirmado = TControllerGerarMovto::GerarMovtoBaixa(copia, 1, dtestoque);
  // Only a confirmed dialog calls for a new recalculation; a cancelled one returns false straight
  // away.
  if (confirmado) TRecalculoCustoMedio::ExecutarDtEstoque();
  return confirmado;
}

}  // namespace

void TCclasseRequisicaoBaixa::ListaBaixaTela(TitrequisicaoList& lista, std::string& mensagem) {
  TRecalculoCustoMedio::ExecutarDtEstoque();
  TProdutoList produtos;
  std::map<std::int32_t, double> saldo;
  std::string linhas;
  // The index advances only when an item is kept, because removing one brings the next into the
  // same position.
  for (int k = 0; k < lista.Count();) {
    const TItRequisicao& item = lista[static_cast<std::size_t>(k)];
    bool novo = false;
    if (item.qtitem == 0) {
      // A zero-quantity line is reported even if its product is missing: the name is left blank
      // here, whereas produtoDeBaixa would throw.
      const TProduto* p = produtos.AdicionarProduto(item.cdproduto, novo);
      juntarBaixa(linhas, "O produto " + item.cddigitado + " - " + (p ? p->nmproduto : std::string()) + " " +
                         "está com a quantidade zerada.");
      lista.Remover(k);
      continue;
    }
    TProduto& p = produtoDeBaixa(produtos, item, novo);
    // The stock is read into the balance on the product's first line; later lines find what is
    // left. With 10 in stock and lines of 6, 5 and 4, the 6 leaves 4, the 5 is dropped without
    // touching the balance, and the 4 brings it to 0.
    auto [it, primeiro] = saldo.try_emplace(item.cdproduto, p.qtestoque);
    if (it->second - item.qtitem < 0) {
      juntarBaixa(linhas, item.cddigitado + " - " + p.nmproduto + " " + "=> Qtd em Estoque " + qtBaixa(it->second) + " " +
                         "=> Qtd para baixa: " + qtBaixa(item.qtitem));
      lista.Remover(k);
      continue;
    }
    it->second -= item.qtitem;
    ++k;
  }
  if (!linhas.empty()) mensagem = "Não há estoque para os produtos:\r" + linhas;
}

void TCclasseRequisicaoBaixa::ListaBaixaTelaDtEstoque(TitrequisicaoList& lista, core::Date& dtestoque,
                                                      bool boestoque, std::string& mensagem) {
  if (lista.Count() == 0) throw core::ValidationError("Não há produto na requisição de material.");
  TRecalculoCustoMedio::ExecutarDtEstoque();
  TProdutoList produtos;
  std::map<std::int32_t, double> saldo;
  const std::int64_t empresa = session().cdempresa();
  for (int k = 0; k < lista.Count();) {
    TItRequisicao& item = lista[static_cast<std::size_t>(k)];
    // The text must be complete before this is called, since item refers to an element that
    // Remover takes out. Callers continue right after it, without advancing k. An empty text drops
    // the item silently.
    auto largar = [&](const std::string& linha) {
      if (!linha.empty()) juntarBaixa(mensagem, linha);
      lista.Remover(k);
    };
    if (item.qtitem == 0) {
      largar("Produto " + item.cddigitado + " está com a quantidade zerada.");
      continue;
    }
    // Items already fully served leave the list without a message, as there is nothing left to
    // withdraw.
    if (item.qtatendida >= item.qtitem) {
      largar({});
      continue;
    }
    bool novo = false;
    TProduto& p = produtoDeBaixa(produtos, item, novo);
    const bool primeiro = saldo.find(item.cdproduto) == saldo.end();
    if (primeiro) {
      const core::Date antes = dtestoque;
      // The call may move dtestoque, which is why the earlier date is kept for comparison. With
      // boestoque set, a moved date stops everything with an error; otherwise the new date stays
      // in force for the following items and goes back to the caller.
      const double menor = TModelProduto::MenorEstoqueAPartirdaData(empresa, item.cdproduto, item.qtitem, dtestoque);
      saldo[item.cdproduto] = menor;
      if (dtestoque != antes && boestoque)
        throw core::ValidationError("Produto " + core::formatInt(p.cdproduto) + " - " + p.nmproduto + "\r" +
                                    "A quantidade (" + qtBaixa(item.qtitem) + ") " + "não está disponível na data solicitada." +
                                    "\r" + "Somente no dia " + core::displayDate(dtestoque) + " " + "tem a quantidade " +
                                    qtBaixa(menor) + ".");
    }
    double& balanco = saldo[item.cdproduto];
    const core::Date entrega = TitrequisicaoList::VerificarOrdproducaoDtEntrega(item.cdordproducao);
    // An item tied to a production order is dropped when the order is due before the stock date.
    // An equal date passes, and so does an order without a delivery date.
    if (item.cdordproducao != 0 && !entrega.isEmpty() && entrega < dtestoque) {
      largar("Produto " + item.cddigitado + " " + "da Ord Produção " + core::formatInt(item.cdordproducao) + " " +
             "está com a data de entrega " + core::displayDate(entrega) + " " + "anterior a data de estoque " +
             core::displayDate(dtestoque) + " disponível.");
      continue;
    }
    const double aberto = item.qtitem - item.qtatendida;
    // The product's entry stays in saldo after this removal, so its later lines are no longer
    // treated as the first.
    if (primeiro && balanco <= 0) {
      std::string linha = "Estoque " + qtBaixa(balanco) + " " + "Baixa: " + qtBaixa(aberto);
      if (item.cdordproducao != 0) linha = "OP " + core::formatInt(item.cdordproducao) + " " + linha;
      largar("Produto " + item.cddigitado + " - " + linha);
      continue;
    }
    if (!primeiro && balanco == 0) {
      largar("Produto " + item.cddigitado + " - " + "Estoque " + qtBaixa(balanco) + " " + "Baixa: " + qtBaixa(aberto));
      continue;
    }
    if (!primeiro && balanco < 0) {
      largar("Produto " + item.cddigitado + " - " + "Estoque " + qtBaixa(balanco + aberto) + " " + "Bbaixa: " +
             qtBaixa(aberto));
      continue;
    }
    // A short balance gives a partial withdrawal. With 10 requested, 2 served and 5 in balance, 8
    // are open, so the item becomes 5 requested and 0 served, and the balance drops to 0. With 9
    // in balance the item stays as it is and 1 is left.
    if (balanco - aberto < 0) {
      item.qtitem = balanco;
      item.qtatendida = 0;
      balanco = 0;
    } else {
      balanco -= aberto;
    }
    ++k;
  }
}

// Returns 1 when no open item has a production order with a delivery date, 0 when the dialog is
// confirmed, and -1 when no item survives the filter or the dialog is not confirmed.
int TCclasseRequisicaoBaixa::BaixaOpDtEntrega(TRequisicao& requisicao) {
  std::int32_t ordem = 0;
  core::Date entrega;
  // The first open item whose order has a delivery date decides both the order and the starting
  // stock date. Open items of that same order are the only ones copied below.
  for (const auto& i : requisicao.itrequisicao.items) {
    if (i->qtatendida >= i->qtitem || i->cdordproducao == 0) continue;
    entrega = TitrequisicaoList::VerificarOrdproducaoDtEntrega(i->cdordproducao);
    if (entrega.isEmpty()) continue;
    ordem = i->cdordproducao;
    break;
  }
  if (ordem == 0) return 1;
  TRequisicao copia =
      copiaComBaixa(requisicao, [&](const TItRequisicao& i) { return i.qtatendida < i.qtitem && i.cdordproducao == ordem; });
  core::Date dtestoque = entrega;
  std::string mensagem;
  ListaBaixaTelaDtEstoque(copia.itrequisicao, dtestoque, false, mensagem);
  if (!mensagem.empty()) session().interaction().inform(mensagem);
  if (copia.itrequisicao.Count() == 0) return -1;
  return abrirDialogoBaixa(copia, dtestoque) ? 0 : -1;
}

bool TCclasseRequisicaoBaixa::pode_baixar(TRequisicao& requisicao) {
  core::Date dtestoque = requisicao.itrequisicao.MenorDtEntregaOrdproducao();
  // Every item is kept, yet the copy is still needed because the filter removes items and rewrites
  // quantities.
  TRequisicao copia = copiaComBaixa(requisicao, [](const TItRequisicao&) { return true; });
  std::string mensagem;
  ListaBaixaTelaDtEstoque(copia.itrequisicao, dtestoque, false, mensagem);
  if (!mensagem.empty()) session().interaction().inform(mensagem);
  if (copia.itrequisicao.Count() > 0) abrirDialogoBaixa(copia, dtestoque);
  // The result does not depend on the dialog or on how many items were left.
  return true;
}

}  // namespace orvane::stock
