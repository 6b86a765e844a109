// Storing and deleting a goods receipt with what follows it: items, lot rows,
// product balances, purchase-order balances and lots, in one transaction.
#include <map>
#include <set>

#include "core/errors.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "production/orders/model/ordproducao.h"
#include "masterdata/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/controller/entrada_lote.h"
#include "receipts/entries/controller/entrada_lote_medicamento.h"
#include "receipts/entries/orm/listas_compra.h"

namespace orvane::receipts {

using persistence::session;
using persistence::TGerar;
namespace db = platform::db;

namespace {

// What an entry adds to the balances it moves; the stored copy counts with
// the sign -1, the screen copy with +1.
struct Saldos {
  std::map<std::int32_t, std::pair<double, core::Currency>> produto;  // quantity, value
  std::map<std::int32_t, double> itordcompra;
  void somar(const TEntrada& e, int sinal) {
    const masterdata::TcfopList& cfop = listasCompra().Cfop();
    for (const auto& it : e.itentrada) {
      if (it->cdproduto != 0 && cfop.boestoque(it->cdcfop)) {
        auto& p = produto[it->cdproduto];
        p.first += sinal * it->qtitem;
        p.second += sinal > 0 ? it->vlcustoreal : core::Currency() - it->vlcustoreal;
      }
      if (it->cditordcompra != 0) itordcompra[it->cditordcompra] += sinal * it->qtitem;
    }
  }
  void gravar(db::Transaction& tr, std::int64_t cdempresa) const {
    for (const auto& [cd, v] : produto) {
      if (v.first == 0 && v.second == core::Currency()) continue;
      tr.execute(
          "update produto set qtestoque = coalesce(qtestoque, 0) + :q, qtdisponivel = coalesce(qtdisponivel, 0) + :q, "
          "vlsaldovalor = coalesce(vlsaldovalor, 0) + :v where cdempresa = :e and cdproduto = :c",
          {{"q", v.first}, {"v", v.second}, {"e", cdempresa}, {"c", cd}});
    }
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
    // An order received in full is "Atendido" (2), in part "Atendido Parcial"
    // (3); with nothing received any more it is open again (1).
    for (std::int32_t o : ordens)
      tr.execute(
          "update ordcompra set cdstordcompra = case "
          "when not exists (select 1 from itordcompra i where i.cdempresa = :e and i.cdordcompra = :o and "
          "coalesce(i.qtatendida, 0) > 0) then 1 "
          "when exists (select 1 from itordcompra i where i.cdempresa = :e and i.cdordcompra = :o and "
          "coalesce(i.qtatendida, 0) < coalesce(i.qtitem, 0)) then 3 else 2 end "
          "where cdempresa = :e and cdordcompra = :o",
          {{"e", cdempresa}, {"o", o}});
  }
};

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
  Devolucoes(tr, empresa, atela, adado);
  Saldos s;
  s.somar(atela, 1);
  s.somar(adado, -1);
  s.gravar(tr, empresa);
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
  s.gravar(tr, empresa);
}

void TControllerEntrada::Excluir(TEntrada& adado) {
  if (adado.cdentrada == 0) return;  // nothing stored to delete
  if (TEntrada::Existebaixaautpagto(adado.cdentrada))
    throw core::ValidationError("Nota Fiscal não pode ser excluída.\rUm contas a pagar da compra possui baixa.");
  const std::int64_t empresa = adado.cdempresa != 0 ? adado.cdempresa : session().cdempresa();
  db::Transaction tr(session().confire());
  Devolucoes(tr, empresa, TEntrada(), adado);
  TControllerEntradaLote::Excluir(tr, adado, adado);
  TControllerEntradaLoteMedicamento::Excluir(tr, adado, adado);
  Saldos s;
  s.somar(adado, -1);
  s.gravar(tr, empresa);
  tr.execute("delete from autpagto where cdempresa = :e and cdentrada = :c", {{"e", empresa}, {"c", adado.cdentrada}});
  excluirLinhasLote(tr, empresa, adado.cdentrada);
  tr.execute("delete from itentrada where cdempresa = :e and cdentrada = :c", {{"e", empresa}, {"c", adado.cdentrada}});
  tr.execute("delete from entrada where cdempresa = :e and cdentrada = :c", {{"e", empresa}, {"c", adado.cdentrada}});
  tr.commit();
}

}  // namespace orvane::receipts
