/*
 * Works out what saving or deleting a purchase order does to the production orders, material
 * requisitions and purchase requests behind its items, and writes it in the caller's transaction.
 * A save compares the edited list `tela` with the stored list `dado`, so `dado` must hold the
 * items as they were before the save. TControllerStOrdproducao only collects codes into its two
 * lists; `mover` then turns them into calls on the production services. The requisition and
 * request parts make their own comparison and write the rows directly. Nothing is committed here.
 */
#include "purchasing/orders/controller/ordcompra_status.h"

#include <algorithm>
#include <map>
#include <memory>

#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "purchasing/requests/orm/solicitacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

// ------------------------------------------------------------ production orders

void TControllerStOrdproducao::adicionar(std::vector<std::string>& conjunto, std::int32_t cdordproducao) {
  const std::string codigo = std::to_string(cdordproducao);
  if (std::find(conjunto.begin(), conjunto.end(), codigo) == conjunto.end()) conjunto.push_back(codigo);
}

// Run last, once both lists are complete. With 5 and 8 to advance and 8 and 9 to return, only 9 is
// left to return. Erasing one match is enough because `adicionar` stores no code twice.
void TControllerStOrdproducao::descontar() {
  for (const std::string& c : fincluir) {
    auto i = std::find(fexcluir.begin(), fexcluir.end(), c);
    if (i != fexcluir.end()) fexcluir.erase(i);
  }
}

// Stored item 1 on order 50 and item 2 on order 60, edited so that item 2 serves 70: the pairs of
// different codes put 50 and 70 into `fincluir` and 50 and 60 into `fexcluir`; the pass over
// served orders then takes 50 out again, which leaves 50 and 70 to advance and 60 to return.
void TControllerStOrdproducao::Salvar(const std::vector<Item>& tela, const std::vector<Item>& dado) {
  for (const Item& e : tela)
    for (const Item& d : dado)
      if (e.codigo != d.codigo && e.cdordproducao != 0) adicionar(fincluir, e.cdordproducao);
  // The same item now on another order: the new order advances and the old one returns; 0 on
  // either side means there is no order to move.
  for (const Item& e : tela)
    for (const Item& d : dado)
      if (e.codigo == d.codigo && e.cdordproducao != d.cdordproducao) {
        if (e.cdordproducao != 0) adicionar(fincluir, e.cdordproducao);
        if (d.cdordproducao != 0) adicionar(fexcluir, d.cdordproducao);
      }
  for (const Item& d : dado)
    for (const Item& e : tela)
      if (d.codigo != e.codigo && d.cdordproducao != 0) adicionar(fexcluir, d.cdordproducao);
  // An edited item the stored list does not hold is new and moves its order on,
  // also on a first save (nothing stored); a stored item the edit no longer
  // holds gives its order back, also when every item was removed.
  auto tem = [](const std::vector<Item>& l, std::int32_t codigo) {
    return std::any_of(l.begin(), l.end(), [codigo](const Item& i) { return i.codigo == codigo; });
  };
  for (const Item& e : tela)
    if (e.cdordproducao != 0 && !tem(dado, e.codigo)) adicionar(fincluir, e.cdordproducao);
  for (const Item& d : dado)
    if (d.cdordproducao != 0 && !tem(tela, d.codigo)) adicionar(fexcluir, d.cdordproducao);
  // An order some edited item still serves is not given back.
  for (const Item& e : tela)
    fexcluir.erase(std::remove(fexcluir.begin(), fexcluir.end(), std::to_string(e.cdordproducao)), fexcluir.end());
  descontar();
}

void TControllerStOrdproducao::Excluir(const std::vector<Item>& itens) {
  for (const Item& i : itens)
    if (i.cdordproducao != 0) adicionar(fexcluir, i.cdordproducao);
  descontar();
}

void TControllerStOrdproducao::Gerar(const std::vector<Item>& itens) {
  for (const Item& i : itens)
    if (i.cdordproducao != 0) adicionar(fincluir, i.cdordproducao);
  descontar();
}

namespace {

std::vector<TControllerStOrdproducao::Item> itensOP(const TItOrdCompraList& l) {
  std::vector<TControllerStOrdproducao::Item> out;
  for (const auto& i : l) out.push_back({i->cditordcompra, i->cdordproducao, i->cdempresa});
  return out;
}

std::int32_t numero(const std::string& s) { return static_cast<std::int32_t>(std::stol(s)); }

// After `descontar` no code is in both lists, so no order is advanced and returned in one run.
// Only the return call takes a company.
void mover(db::Transaction& tr, const TControllerStOrdproducao& c, std::int64_t cdempresa) {
  ProducaoCompras& producao = producaoCompras();
  for (const std::string& op : c.fincluir) producao.AtualizarStatusOrdCompra(tr, numero(op));
  for (const std::string& op : c.fexcluir) producao.VoltarStatusOrdCompra(tr, numero(op), cdempresa);
}

// The empty test must come first, since `l[0]` needs an item: when every item was removed, or the
// first has no company, the session's company is used.
std::int64_t empresaDoPrimeiro(const TItOrdCompraList& l) {
  return l.empty() || l[0].cdempresa == 0 ? session().cdempresa() : l[0].cdempresa;
}

}  // namespace

TControllerStOrdproducao TControllerordcompraStOrdproducao::Salvar(db::Transaction& tr, const TItOrdCompraList& tela,
                                                                   const TItOrdCompraList& dado) {
  TControllerStOrdproducao c;
  c.Salvar(itensOP(tela), itensOP(dado));
  mover(tr, c, empresaDoPrimeiro(tela));
  return c;
}

TControllerStOrdproducao TControllerordcompraStOrdproducao::Excluir(db::Transaction& tr, const TItOrdCompraList& itens) {
  TControllerStOrdproducao c;
  c.Excluir(itensOP(itens));
  mover(tr, c, empresaDoPrimeiro(itens));
  return c;
}

// ------------------------------------------------------------ requisitions

namespace {

// Splits at line feeds and drops empty lines, and a last line without a line feed still counts:
// 12, a blank line and 15 give two entries.
std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> out;
  std::string linha;
  for (char ch : texto) {
    if (ch == '\n') {
      if (!linha.empty()) out.push_back(linha);
      linha.clear();
    } else {
      linha += ch;
    }
  }
  if (!linha.empty()) out.push_back(linha);
  return out;
}

std::vector<std::string> ausentes(const std::vector<std::string>& de, const std::vector<std::string>& em) {
  std::vector<std::string> out;
  for (const std::string& c : de)
    if (std::find(em.begin(), em.end(), c) == em.end()) out.push_back(c);
  return out;
}

}  // namespace

void TControllerOrdCompraStRequisicao::Executar(db::Transaction& tr, const TItOrdCompraList& tela,
                                                const TItOrdCompraList& dado) {
  const std::vector<std::string> fcdrequisicaotela = linhas(tela.ListaCdRequisicao());
  const std::vector<std::string> fcdrequisicaodado = linhas(dado.ListaCdRequisicao());
  // With 3 and 4 stored and 4 and 5 edited, 3 is dropped, 5 is new and 4 is in neither list, so
  // its status is left alone.
  const std::vector<std::string> fcdrequisicaoexcluir = ausentes(fcdrequisicaodado, fcdrequisicaotela);
  const std::vector<std::string> fcdrequisicaoincluir = ausentes(fcdrequisicaotela, fcdrequisicaodado);
  const std::int64_t empresa = session().cdempresa();
  const std::int32_t cdordcompra = dado.empty() ? 0 : dado[0].cdordcompra;
  for (const std::string& r : fcdrequisicaoexcluir) {
    // This order is left out of the count because its own rows may still hold the requisition, or
    // no longer hold it, while the save is under way.
    const core::Value outros = tr.scalar(
        "select count(*) from itordcompra where cdempresa=:e and cdrequisicao=:r and cdordcompra<>:o",
        {{"e", empresa}, {"r", numero(r)}, {"o", cdordcompra}});
    if (std::get<std::int64_t>(outros) == 0)
      tr.execute("update requisicao set cdstrequisicao=1 where cdempresa=:e and cdrequisicao=:r",
                 {{"e", empresa}, {"r", numero(r)}});
  }
  for (const std::string& r : fcdrequisicaoincluir)
    tr.execute("update requisicao set cdstrequisicao=7 where cdempresa=:e and cdrequisicao=:r",
               {{"e", empresa}, {"r", numero(r)}});
}

// ------------------------------------------------------------ purchase requests

void TControllerAquisicaoOrdcompraStatusSolicitacao::Executar(db::Transaction& tr, const TItOrdCompraList& tela,
                                                              const TItOrdCompraList& dado) {
  const std::int64_t empresa = session().cdempresa();
  // The request items touched, in the order first touched, each loaded once:
  // several events on one item add up.
  std::vector<std::unique_ptr<TItSolicitacao>> fitsolicitacao;
  // Gives null for code 0 or an item not found, and the callers skip it. Handing back the one
  // loaded object matters: if two new order items of 5 and 3 serve one request item, both add to
  // the same `qtatendida` and the single update writes 8 more. The unique_ptr keeps earlier
  // pointers valid while the vector grows.
  auto itemSolicitacao = [&](std::int32_t cditsolicitacao) -> TItSolicitacao* {
    if (cditsolicitacao == 0) return nullptr;
    for (auto& i : fitsolicitacao)
      if (i->cditsolicitacao == cditsolicitacao) return i.get();
    auto i = std::make_unique<TItSolicitacao>();
    if (!i->Select(tr, empresa, cditsolicitacao)) return nullptr;
    fitsolicitacao.push_back(std::move(i));
    return fitsolicitacao.back().get();
  };
  auto presente = [](const TItOrdCompraList& l, std::int32_t cditordcompra) { return l.indice(cditordcompra) >= 0; };
  for (const auto& d : dado)  // removed items
    if (!presente(tela, d->cditordcompra))
      if (TItSolicitacao* i = itemSolicitacao(d->cditsolicitacao)) i->qtatendida -= d->qtitem;
  for (const auto& e : tela)  // added items
    if (!presente(dado, e->cditordcompra))
      if (TItSolicitacao* i = itemSolicitacao(e->cditsolicitacao)) i->qtatendida += e->qtitem;
  // From 10 to 12 on the same request item adds 2; moved to another request item at the same time,
  // the old one loses 10 and the new one gains 12.
  for (const auto& e : tela) {  // kept items: a changed quantity, or a move to another request item
    for (const auto& d : dado) {
      if (d->cditordcompra != e->cditordcompra) continue;
      if (d->cditsolicitacao == e->cditsolicitacao) {
        if (d->qtitem != e->qtitem)
          if (TItSolicitacao* i = itemSolicitacao(e->cditsolicitacao)) i->qtatendida += e->qtitem - d->qtitem;
      } else {
        if (TItSolicitacao* i = itemSolicitacao(d->cditsolicitacao)) i->qtatendida -= d->qtitem;
        if (TItSolicitacao* i = itemSolicitacao(e->cditsolicitacao)) i->qtatendida += e->qtitem;
      }
      break;
    }
  }
  if (fitsolicitacao.empty()) return;
  const core::DateTime agora = session().serverTimestamp();
  std::vector<std::int32_t> solicitacoes;
  for (auto& i : fitsolicitacao) {
    i->Update(true, agora);
    tr.execute(i->SQLUpdate(), i->AllParams());
    if (std::find(solicitacoes.begin(), solicitacoes.end(), i->cdsolicitacao) == solicitacoes.end())
      solicitacoes.push_back(i->cdsolicitacao);
  }
  for (std::int32_t cdsolicitacao : solicitacoes) {
    // Read again in the same transaction, after the updates above, and with all the request's
    // items, because the status depends on the whole request and not just on the items this order
    // serves.
    TitsolicitacaoList itens;
    itens.LerSql(tr, "select * from itsolicitacao where cdempresa=:e and cdsolicitacao=:s",
                 {{"e", empresa}, {"s", cdsolicitacao}});
    tr.execute("update solicitacao set cdstsolicitacao=:st where cdempresa=:e and cdsolicitacao=:s",
               {{"st", itens.CodigoStatus()}, {"e", empresa}, {"s", cdsolicitacao}});
  }
}

}  // namespace orvane::purchasing
