// Storing and deleting a goods receipt with what follows it: items, lot rows,
// product balances, purchase-order balances and lots, in one transaction.
#include <map>
#include <set>

#include "core/errors.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "production/orders/model/ordproducao.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/model/ordcompra.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/controller/entrada_lote.h"
#include "receipts/entries/controller/entrada_lote_medicamento.h"
#include "receipts/entries/orm/listas_compra.h"
#include "stock/moves/classe/baixa_subproduto.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::receipts {

using persistence::session;
using persistence::TGerar;
namespace db = platform::db;

namespace {

// An item moves stock when its CFOP says so.
bool moveEstoque(const TITentrada& it) {
  return it.cdproduto != 0 && listasCompra().Cfop().boestoque(it.cdcfop);
}

// What an entry adds to the balances it moves; the stored copy counts with
// the sign -1, the screen copy with +1. The products go through the stock
// rules (value by `vlcustoreal`, on the entry date); the purchase orders'
// items take the received quantity and the orders the status it gives them.
struct Saldos {
  stock::SaldoDocumentoEstoque produto;
  std::map<std::int32_t, double> itordcompra;
  void somar(const TEntrada& e, int sinal) {
    for (const auto& it : e.itentrada) {
      if (moveEstoque(*it))
        produto.somar(it->cdproduto, e.dtsaida, sinal * it->qtitem,
                      sinal > 0 ? it->vlcustoreal : core::Currency() - it->vlcustoreal);
      if (it->cditordcompra != 0) itordcompra[it->cditordcompra] += sinal * it->qtitem;
    }
  }
  void gravar(db::Transaction& tr, std::int64_t cdempresa, const std::string& operacao) const {
    produto.gravar(tr, cdempresa, operacao);
    std::set<std::int32_t> ordens;
    for (const auto& [cd, q] : itordcompra) {
      if (q == 0) continue;
      tr.execute("update itordcompra set qtatendida = coalesce(qtatendida, 0) + :q where cdempresa = :e and "
                 "cditordcompra = :c",
                 {{"q", q}, {"e", cdempresa}, {"c", cd}});
      const core::Value o = tr.scalar("select cdordcompra from itordcompra where cdempresa = :e and cditordcompra = :c",
                                      {{"e", cdempresa}, {"c", cd}});
      if (const auto* n = std::get_if<std::int32_t>(&o)) ordens.insert(*n);
      if (const auto* n = std::get_if<std::int64_t>(&o)) ordens.insert(static_cast<std::int32_t>(*n));
    }
    for (std::int32_t o : ordens) purchasing::TModelOrdCompra::AtualizarStatusRecebimento(tr, o);
  }
};

std::string operacaoEstoque(const char* operacao, const TEntrada& e) {
  return std::string("Operação de ") + operacao + " da compra " + e.nuentrada + "\r";
}

// The by-product issues of the items that changed (another product,
// quantity, stock CFOP or entry date), left or came in.
void Subprodutos(db::Transaction& tr, const TEntrada& atela, const TEntrada& adado) {
  using Item = stock::TGerarBaixaEstoqueSubProduto::ItemEntrada;
  auto igual = [&](const TITentrada& a, const TITentrada& b) {
    return a.cdproduto == b.cdproduto && a.qtitem == b.qtitem && moveEstoque(a) == moveEstoque(b) &&
           atela.dtsaida == adado.dtsaida;
  };
  std::vector<std::int32_t> refeitos;
  std::vector<Item> itens;
  for (const auto& d : adado.itentrada) {
    const TITentrada* t = atela.itentrada.item(d->cditentrada);
    if (!t || !igual(*t, *d)) refeitos.push_back(d->cditentrada);
  }
  for (const auto& t : atela.itentrada) {
    const TITentrada* d = adado.itentrada.item(t->cditentrada);
    if (moveEstoque(*t) && (!d || !igual(*t, *d)))
      itens.push_back({t->cditentrada, t->cdproduto, t->qtitem, atela.dtsaida});
  }
  stock::TGerarBaixaEstoqueSubProduto::Entrada(tr, refeitos, itens);
}

// The outgoing-invoice items the entry's items came back from: each one's
// returned quantity moves by the difference between the screen and the stored
// copy, and every invoice touched takes the return state of its items.
void Devolucoes(db::Transaction& tr, std::int64_t cdempresa, const TEntrada& atela, const TEntrada& adado) {
  std::map<std::int32_t, double> delta;
  for (const auto& it : atela.itentrada)
    if (it->cditsaida != 0) delta[it->cditsaida] += it->qtitem;
  for (const auto& it : adado.itentrada)
    if (it->cditsaida != 0) delta[it->cditsaida] -= it->qtitem;
  std::set<std::int32_t> saidas;
  for (const auto& [cd, q] : delta) {
    if (q == 0) continue;
    tr.execute("update itsaida set qtentrada = coalesce(qtentrada, 0) + :q where cdempresa = :e and cditsaida = :i",
               {{"q", q}, {"e", cdempresa}, {"i", cd}});
    const core::Value s =
        tr.scalar("select cdsaida from itsaida where cdempresa = :e and cditsaida = :i", {{"e", cdempresa}, {"i", cd}});
    if (const auto* n = std::get_if<std::int32_t>(&s)) saidas.insert(*n);
    if (const auto* n = std::get_if<std::int64_t>(&s)) saidas.insert(static_cast<std::int32_t>(*n));
  }
  for (std::int32_t s : saidas) {
    invoicing::TItsaidaList itens;
    itens.LerSql(tr, "select * from itsaida where cdempresa = :e and cdsaida = :s order by cditsaida",
                 {{"e", cdempresa}, {"s", s}});
    tr.execute("update saida set boretorno = :b where cdempresa = :e and cdsaida = :s",
               {{"b", itens.boretorno()}, {"e", cdempresa}, {"s", s}});
  }
}

// A production order an item names for the first time is received (status
// 5), with the entry.
void OrdensRecebidas(db::Transaction& tr, const TEntrada& atela, const TEntrada& adado) {
  std::set<std::int32_t> antes;
  for (const auto& it : adado.itentrada)
    if (it->cdordproducao != 0) antes.insert(it->cdordproducao);
  std::set<std::int32_t> feitas;
  for (const auto& it : atela.itentrada)
    if (it->cdordproducao != 0 && !antes.count(it->cdordproducao) && feitas.insert(it->cdordproducao).second)
      production::TModelOrdProducao::MudarParaStatusCompra(tr, it->cdordproducao);
}

void excluirLinhasLote(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdentrada) {
  tr.execute(
      "delete from itloteentrada where cdempresa = :e and cditentrada in (select cditentrada from itentrada where "
      "cdempresa = :e and cdentrada = :c)",
      {{"e", cdempresa}, {"c", cdentrada}});
}

}  // namespace

void TControllerEntrada::Salvar(TEntrada& atela, const TEntrada& adado) {
  db::Transaction tr(session().confire());
  Salvar(tr, atela, adado);
  tr.commit();
}

void TControllerEntrada::Salvar(db::Transaction& tr, TEntrada& atela, const TEntrada& adado) {
  const std::int64_t empresa = atela.cdempresa != 0 ? atela.cdempresa : session().cdempresa();
  const core::DateTime agora = session().serverTimestamp();
  const bool novo = adado.cdentrada == 0;
  atela.cdempresa = empresa;
  if (atela.cdentrada == 0) atela.cdentrada = TGerar::GerarCodigo(tr, "entrada");
  if (novo) {
    atela.AtribuirInsercao(agora);
    tr.execute(atela.SQLInsert(), atela.AllParams());
  } else {
    atela.Update(true, agora);
    tr.execute(atela.SQLUpdate(), atela.AllParams());
  }
  // The lot rows go out with the items that leave and are written again as
  // on the screen.
  excluirLinhasLote(tr, empresa, atela.cdentrada);
  for (const auto& d : adado.itentrada)
    if (!atela.itentrada.item(d->cditentrada)) tr.execute(d->SQLDelete(), d->KeyParams());
  for (auto& it : atela.itentrada) {
    it->cdempresa = empresa;
    it->cdentrada = atela.cdentrada;
    if (it->cditentrada == 0) it->cditentrada = TGerar::GerarCodigo(tr, "itentrada");
    if (adado.itentrada.item(it->cditentrada)) {
      it->Update(true, agora);
      tr.execute(it->SQLUpdate(), it->AllParams());
    } else {
      it->AtribuirInsercao(agora);
      tr.execute(it->SQLInsert(), it->AllParams());
    }
    for (auto& l : it->itloteentrada) {
      l->cdempresa = empresa;
      l->cditentrada = it->cditentrada;
      if (l->cditloteentrada == 0) l->cditloteentrada = TGerar::GerarCodigo(tr, "itloteentrada");
      l->AtribuirInsercao(agora);
      tr.execute(l->SQLInsert(), l->AllParams());
    }
  }
  Efeitos(tr, empresa, atela, adado);
}

void TControllerEntrada::Efeitos(db::Transaction& tr, std::int64_t empresa, TEntrada& atela, const TEntrada& adado) {
  // Every road that stores an entry (the form, a return, a copy, an import)
  // comes through here before stock moves: an item of a negative quantity would
  // take goods out of stock on an entry, and is refused with the whole save.
  // A negative unit price would put the goods into stock at a negative cost.
  for (const auto& it : atela.itentrada) {
    const std::string produto = "Produto " + (it->cddigitado.empty() ? std::to_string(it->cdproduto) : it->cddigitado);
    if (it->qtitem < 0)
      throw core::ValidationError(produto + "\rQuantidade não pode ser NEGATIVO.\rAltere o valor para continuar.");
    if (it->vlunitario < 0)
      throw core::ValidationError(produto + "\rValor unitário não pode ser NEGATIVO.\rAltere o valor para continuar.");
  }
  Devolucoes(tr, empresa, atela, adado);
  Saldos s;
  s.somar(atela, 1);
  s.somar(adado, -1);
  s.gravar(tr, empresa, operacaoEstoque("gravação", atela));
  Subprodutos(tr, atela, adado);
  OrdensRecebidas(tr, atela, adado);
  TControllerEntradaLote::Salvar(tr, atela, adado);
  TControllerEntradaLoteMedicamento::Salvar(tr, atela, adado);
}

void TControllerEntrada::salvar(db::Transaction& tr) {
  const std::int64_t empresa = Ftela.cdempresa != 0 ? Ftela.cdempresa : session().cdempresa();
  Efeitos(tr, empresa, Ftela, Fdados);
}

void TControllerEntrada::Excluir(db::Transaction& tr) {
  const std::int64_t empresa = Fdados.cdempresa != 0 ? Fdados.cdempresa : session().cdempresa();
  Devolucoes(tr, empresa, TEntrada(), Fdados);
  TControllerEntradaLote::Excluir(tr, Fdados, Fdados);
  TControllerEntradaLoteMedicamento::Excluir(tr, Fdados, Fdados);
  Saldos s;
  s.somar(Fdados, -1);
  s.gravar(tr, empresa, operacaoEstoque("exclusão", Fdados));
  Subprodutos(tr, TEntrada(), Fdados);
  ExcluirBaixasLivroProducao(tr, empresa, Fdados);
}

void TControllerEntrada::VerificarTitulosExclusao(std::int32_t acdentrada) {
  if (acdentrada == 0) return;
  finance::TautpagtoList titulos;
  titulos.Ler(acdentrada, "cdentrada");
  titulos.VerificarBaixa();
}

void TControllerEntrada::Excluir(TEntrada& adado) {
  if (adado.cdentrada == 0) return;  // nothing stored to delete
  if (TEntrada::Existebaixaautpagto(adado.cdentrada))
    throw core::ValidationError("Nota Fiscal não pode ser excluída.\rUm contas a pagar da compra possui baixa.");
  VerificarTitulosExclusao(adado.cdentrada);
  db::Transaction tr(session().confire());
  Excluir(tr, adado);
  tr.commit();
}

void TControllerEntrada::Excluir(db::Transaction& tr, TEntrada& adado) {
  if (adado.cdentrada == 0) return;
  const std::int64_t empresa = adado.cdempresa != 0 ? adado.cdempresa : session().cdempresa();
  Devolucoes(tr, empresa, TEntrada(), adado);
  TControllerEntradaLote::Excluir(tr, adado, adado);
  TControllerEntradaLoteMedicamento::Excluir(tr, adado, adado);
  Saldos s;
  s.somar(adado, -1);
  s.gravar(tr, empresa, operacaoEstoque("exclusão", adado));
  Subprodutos(tr, TEntrada(), adado);
  ExcluirBaixasLivroProducao(tr, empresa, adado);
  tr.execute("delete from autpagto where cdempresa = :e and cdentrada = :c", {{"e", empresa}, {"c", adado.cdentrada}});
  excluirLinhasLote(tr, empresa, adado.cdentrada);
  tr.execute("delete from itentrada where cdempresa = :e and cdentrada = :c", {{"e", empresa}, {"c", adado.cdentrada}});
  tr.execute("delete from entrada where cdempresa = :e and cdentrada = :c", {{"e", empresa}, {"c", adado.cdentrada}});
}

}  // namespace orvane::receipts
