/*
 * Keeps purchase lots in step with the items of a receipt by turning the differences between its
 * new copy (ftela) and its previous one (fdado) into lot movements. Salvar and Excluir each build
 * a controller, pass the movements to lotes_ and finish with GravarLotes. Meanwhile fitentrada
 * collects the item-to-lot links to be written. The work runs on the caller's transaction, which
 * is not committed here.
 */
#include "receipts/entries/controller/entrada_lote.h"

#include "persistence/model/firedacarraydml.h"
#include "platform/db/connection.h"

namespace orvane::receipts {

using persistence::FixedStatement;
using persistence::TModelFiredacArrayDML;

TControllerEntradaLote::TControllerEntradaLote(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado)
    : ftela(atela), fdado(adado), lotes_(tr, atela.cdempresa, atela.dtsaida) {}

void TControllerEntradaLote::Salvar(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado) {
  TControllerEntradaLote c(tr, atela, adado);
  c.Sincronizar();
  c.GravarLotes();
}

// Takes the full quantity of each item with a lot number out of its lot. No links are collected,
// since RegistrarLoteItem is not called on this path.
void TControllerEntradaLote::Excluir(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado) {
  TControllerEntradaLote c(tr, atela, adado);
  for (const auto& it : atela.itentrada)
    if (!it->nulote.empty()) c.BaixarLote(*it, 0);
  c.lotes_.SepararExcluidos();
  c.GravarLotes();
}

void TControllerEntradaLote::BaixarLote(const TITentrada& item, double aqt) {
  // A quantity of zero means the whole item, which is why callers pass 0 to move all of it. The
  // lot is found by product and number, whereas SomarLote goes by lot code.
  lotes_.Baixar(item.cdproduto, item.nulote, quantidadeZero(aqt) ? item.qtitem : aqt);
}

void TControllerEntradaLote::SomarLote(const TITentrada& item, double aqt) {
  lotes_.Somar(item.cditlote, quantidadeZero(aqt) ? item.qtitem : aqt);
}

void TControllerEntradaLote::LancarLote(TITentrada& item) {
  LotesCompra::Entrada e;
  e.cdproduto = item.cdproduto;
  e.nulote = item.nulote;
  e.dtfabricacao = item.dtfabricacao;
  e.dtvalidade = item.dtvalidade;
  e.qt = item.qtitem;
  e.vlcusto = core::Currency::fromDouble(item.vlunitario);
  // The time of the last change, or of insertion for an item never changed.
  e.ts = item.tsalteracao.isEmpty() ? item.tsinclusao : item.tsalteracao;
  RegistrarLoteItem(item, lotes_.Lancar(e));
}

// Sets the lot on the item and queues a record holding just the keys and the lot code. Code 0
// unlinks the item.
void TControllerEntradaLote::RegistrarLoteItem(TITentrada& item, std::int32_t acditlote) {
  item.cditlote = acditlote;
  TITentrada* s = fitentrada.New();
  s->cdempresa = ftela.cdempresa;
  s->cditentrada = item.cditentrada;
  s->cditlote = acditlote;
}

void TControllerEntradaLote::Sincronizar() {
  // New items, and the items of both copies compared.
  for (auto& p : ftela.itentrada) {
    TITentrada& s = *p;
    // Matched by item code; no match means the item is new.
    const TITentrada* d = fdado.itentrada.item(s.cditentrada);
    if (!d) {
      if (!s.nulote.empty()) LancarLote(s);
      continue;
    }
    if (d->cditlote == 0) {
      // A lot added to an item that had none.
      if (s.nulote.empty()) continue;
      // An item that already carries a lot code adds to that lot; one with only a lot number goes
      // through LancarLote.
      if (s.cditlote != 0)
        SomarLote(s, 0);
      else
        LancarLote(s);
      continue;
    }
    if (s.cditlote == 0 || s.nulote.empty()) {
      // The lot taken off the item (or retyped, its code cleared).
      BaixarLote(*d, 0);
      if (!s.nulote.empty())
        LancarLote(s);
      else if (s.cditlote != 0)
        RegistrarLoteItem(s, 0);
      continue;
    }
    if (s.cdproduto != d->cdproduto || s.nulote != d->nulote) {
      // Another product or another lot number: the stored quantity goes back
      // to the lot it was in and the item enters the lot of what it is now.
      BaixarLote(*d, 0);
      LancarLote(s);
      continue;
    }
    // Only the difference moves: 10 stored and 7 now takes 3 out, 7 stored and 10 now adds 3. The
    // zero test matters because a zero passed on would move the whole item.
    if (s.cditlote == d->cditlote && !quantidadeZero(s.qtitem - d->qtitem)) {
      if (d->qtitem > s.qtitem)
        BaixarLote(*d, d->qtitem - s.qtitem);
      else
        SomarLote(s, s.qtitem - d->qtitem);
    }
  }
  // Items removed.
  for (const auto& d : fdado.itentrada)
    if (d->cditlote != 0 && !ftela.itentrada.item(d->cditentrada)) BaixarLote(*d, 0);
  // Comes after the loops, once all movements are known.
  lotes_.SepararExcluidos();
}

// The lambda passed to Gravar writes the collected links, in one array statement or, with
// porLinha, one update per item, where lot code 0 is stored as null.
void TControllerEntradaLote::GravarLotes(bool porLinha) {
  platform::db::Transaction& tr = lotes_.transacao();
  lotes_.Gravar(
      [&] {
        if (!porLinha) {
          TModelFiredacArrayDML::runFixed(FixedStatement::UpdateItEntradaLote,
                                          TModelFiredacArrayDML::records(fitentrada), &tr);
          return;
        }
        for (const auto& it : fitentrada)
          tr.execute("update itentrada set cditlote=:c where cdempresa=:e and cditentrada=:i",
                     {{"c", it->cditlote == 0 ? core::Value() : core::Value(it->cditlote)},
                      {"e", it->cdempresa},
                      {"i", it->cditentrada}});
      },
      porLinha);
}

}  // namespace orvane::receipts
