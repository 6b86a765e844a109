/*
 * Keeps the purchase lots of medicine items in step with the lot rows of a goods receipt. The
 * entry functions pair saved and stored items by `cditentrada` and choose between entering an
 * item's rows, taking them back or comparing them row by row. The per-item class queues the
 * changes in LotesCompra and collects stubs of the rows entered. GravarLotes writes them and has
 * to come last, once per object.
 */
#include "receipts/entries/controller/entrada_lote_medicamento.h"

#include "persistence/model/firedacarraydml.h"
#include "platform/db/connection.h"

namespace orvane::receipts {

using persistence::FixedStatement;
using persistence::TModelFiredacArrayDML;

namespace {

// Null means the item has no such row; Salvar reads that as a row added on one side or removed on
// the other.
const stock::TItLoteEntrada* linhaDe(const TITentrada& it, std::int32_t cditloteentrada) {
  for (const auto& l : it.itloteentrada)
    if (l->cditloteentrada == cditloteentrada) return l.get();
  return nullptr;
}


}  // namespace

TControllerEntradaMedicamento::TControllerEntradaMedicamento(platform::db::Transaction& tr, const TITentrada& atela,
                                                             const TITentrada& adado, core::Date data)
    : cdprodutoTela_(atela.cdproduto),
      cdprodutoDado_(adado.cdproduto),
      vlcusto_(core::Currency::fromDouble(atela.vlunitario)),
      lotes_(tr, atela.cdempresa, data) {}

void TControllerEntradaMedicamento::LancarLote(stock::TItLoteEntrada& linha) {
  LotesCompra::Entrada e;
  e.cdproduto = cdprodutoTela_;
  e.nulote = linha.nulote;
  e.dtfabricacao = linha.dtfabricacao;
  e.dtvalidade = linha.dtvalidade;
  e.qt = linha.qtitem;
  e.vlcusto = vlcusto_;
  // A row that was changed takes the time of the change, one never changed that of its insertion.
  e.ts = linha.tsalteracao.isEmpty() ? linha.tsinclusao : linha.tsalteracao;
  linha.cditlote = lotes_.Lancar(e);
  // The lot code goes to the row in memory and to a stub, which is what the array update in
  // GravarLotes writes from.
  stock::TItLoteEntrada* s = fitloteentrada.New();
  s->cditloteentrada = linha.cditloteentrada;
  s->cditlote = linha.cditlote;
}

void TControllerEntradaMedicamento::BaixarLote(const stock::TItLoteEntrada& linha, double aqt) {
  // Zero takes back the whole row. The product is the stored item's, since the quantity went into
  // that product's lot.
  lotes_.Baixar(cdprodutoDado_, linha.nulote, quantidadeZero(aqt) ? linha.qtitem : aqt);
}

void TControllerEntradaMedicamento::GravarLotes() {
  lotes_.SepararExcluidos();
  platform::db::Transaction& tr = lotes_.transacao();
  lotes_.Gravar([&] {
    TModelFiredacArrayDML::runFixed(FixedStatement::UpdateItLoteEntrada,
                                    TModelFiredacArrayDML::records(fitloteentrada), &tr);
  });
}

void TControllerEntradaMedicamento::Salvar(platform::db::Transaction& tr, TITentrada& atela,
                                           const TITentrada& adado, core::Date data) {
  TControllerEntradaMedicamento c(tr, atela, adado, data);
  for (auto& p : atela.itloteentrada) {
    stock::TItLoteEntrada& s = *p;
    const stock::TItLoteEntrada* d = linhaDe(adado, s.cditloteentrada);
    // A stored row without a lot code has no lot to compare with, so it is entered with its full
    // quantity like a new one.
    if (!d || d->cditlote == 0) {
      c.LancarLote(s);
    } else if (s.nulote != d->nulote) {
      c.BaixarLote(*d, 0);
      c.LancarLote(s);
    } else if (!quantidadeZero(s.qtitem - d->qtitem)) {
      // Stored 10 and saved 7 takes 3 back; stored 10 and saved 12 adds 2 to the lot the stored
      // row points to.
      if (d->qtitem > s.qtitem)
        c.BaixarLote(*d, d->qtitem - s.qtitem);
      else
        c.lotes_.Somar(d->cditlote, s.qtitem - d->qtitem);
    }
  }
  for (const auto& d : adado.itloteentrada)
    if (d->cditlote != 0 && !linhaDe(atela, d->cditloteentrada)) c.BaixarLote(*d, 0);
  c.GravarLotes();
}

void TControllerEntradaMedicamento::Inserir(platform::db::Transaction& tr, TITentrada& atela, core::Date data) {
  TControllerEntradaMedicamento c(tr, atela, atela, data);
  for (auto& l : atela.itloteentrada) c.LancarLote(*l);
  c.GravarLotes();
}

void TControllerEntradaMedicamento::Excluir(platform::db::Transaction& tr, const TITentrada& atela, core::Date data) {
  TControllerEntradaMedicamento c(tr, atela, atela, data);
  for (const auto& l : atela.itloteentrada)
    if (l->cditlote != 0) c.BaixarLote(*l, 0);
  c.GravarLotes();
}

void TControllerEntradaLoteMedicamento::Salvar(platform::db::Transaction& tr, TEntrada& atela,
                                               const TEntrada& adado) {
  for (auto& p : atela.itentrada) {
    TITentrada& s = *p;
    const TITentrada* d = adado.itentrada.item(s.cditentrada);
    const bool temS = !s.itloteentrada.empty();
    const bool temD = d && !d->itloteentrada.empty();
    if (!temD) {
      if (temS) TControllerEntradaMedicamento::Inserir(tr, s, atela.dtsaida);
    } else if (!temS || s.cdproduto != d->cdproduto) {
      // The stored rows go back under the stored receipt date, the saved ones go in under the
      // saved date.
      TControllerEntradaMedicamento::Excluir(tr, *d, adado.dtsaida);
      if (temS) TControllerEntradaMedicamento::Inserir(tr, s, atela.dtsaida);
    } else {
      TControllerEntradaMedicamento::Salvar(tr, s, *d, atela.dtsaida);
    }
  }
  for (const auto& d : adado.itentrada)
    if (!d->itloteentrada.empty() && !atela.itentrada.item(d->cditentrada))
      TControllerEntradaMedicamento::Excluir(tr, *d, adado.dtsaida);
}

void TControllerEntradaLoteMedicamento::Excluir(platform::db::Transaction& tr, TEntrada& atela, const TEntrada&) {
  for (const auto& it : atela.itentrada) TControllerEntradaMedicamento::Excluir(tr, *it, atela.dtsaida);
}

}  // namespace orvane::receipts
