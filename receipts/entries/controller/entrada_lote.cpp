#include "receipts/entries/controller/entrada_lote.h"

#include <cmath>

#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::receipts {

using persistence::BatchOperation;
using persistence::FixedStatement;
using persistence::TModelFiredacArrayDML;
using persistence::session;

namespace {

const TITentrada* itemDe(const TEntrada& e, std::int32_t cditentrada) {
  for (const auto& it : e.itentrada)
    if (it->cditentrada == cditentrada) return it.get();
  return nullptr;
}

bool zero(double v) { return std::fabs(v) < 1e-9; }

}  // namespace

TControllerEntradaLote::TControllerEntradaLote(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado)
    : tr_(tr), ftela(atela), fdado(adado) {}

void TControllerEntradaLote::Salvar(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado) {
  TControllerEntradaLote c(tr, atela, adado);
  c.Sincronizar();
  c.GravarLotes();
}

void TControllerEntradaLote::Excluir(platform::db::Transaction& tr, TEntrada& atela, const TEntrada& adado) {
  TControllerEntradaLote c(tr, atela, adado);
  for (const auto& it : atela.itentrada)
    if (!it->nulote.empty()) c.BaixarLote(*it, 0);
  c.separarExcluidos();
  c.GravarLotes();
}

stock::TItLote* TControllerEntradaLote::guardar(stock::TitloteList& lidos) {
  if (lidos.empty()) return nullptr;
  fupdate.items.push_back(std::move(lidos.items.front()));
  return fupdate.items.back().get();
}

stock::TItLote* TControllerEntradaLote::lote(std::int32_t acdproduto, const std::string& anulote) {
  for (stock::TitloteList* l : {&finsert, &fupdate})
    for (const auto& x : *l)
      if (x->cdproduto == acdproduto && x->nulote == anulote) return x.get();
  stock::TitloteList lidos;
  lidos.LerSql(tr_, "select first 1 * from itlote where cdempresa=:e and cdproduto=:p and nulote=:n order by cditlote",
               {{"e", ftela.cdempresa}, {"p", acdproduto}, {"n", anulote}});
  return guardar(lidos);
}

stock::TItLote* TControllerEntradaLote::lotePorCodigo(std::int32_t acditlote) {
  for (stock::TitloteList* l : {&finsert, &fupdate})
    for (const auto& x : *l)
      if (x->cditlote == acditlote) return x.get();
  stock::TitloteList lidos;
  lidos.LerSql(tr_, "select * from itlote where cdempresa=:e and cditlote=:c",
               {{"e", ftela.cdempresa}, {"c", acditlote}});
  return guardar(lidos);
}

void TControllerEntradaLote::BaixarLote(const TITentrada& item, double aqt) {
  stock::TItLote* l = lote(item.cdproduto, item.nulote);
  if (!l) return;  // the lot went away meanwhile: nothing to take from
  const double q = zero(aqt) ? item.qtitem : aqt;
  l->qtentrada -= q;
  l->qtestoque -= q;
  l->cdusuarioa = session().cdusuario();
  l->cdcomputadora = session().cdcomputador();
}

void TControllerEntradaLote::SomarLote(const TITentrada& item, double aqt) {
  stock::TItLote* l = lotePorCodigo(item.cditlote);
  if (!l) return;
  const double q = zero(aqt) ? item.qtitem : aqt;
  l->qtentrada += q;
  l->qtestoque += q;
  l->cdusuarioa = session().cdusuario();
  l->cdcomputadora = session().cdcomputador();
}

void TControllerEntradaLote::LancarLote(TITentrada& item) {
  stock::TItLote* l = lote(item.cdproduto, item.nulote);
  const core::Currency custo = core::Currency::fromDouble(item.vlunitario);
  if (l) {
    l->dtfabricacao = item.dtfabricacao;
    l->dtvalidade = item.dtvalidade;
    l->qtestoque += item.qtitem;
    l->qtentrada += item.qtitem;
    l->vlcusto = custo;
  } else {
    l = finsert.New();
    l->cdempresa = ftela.cdempresa;
    l->cditlote = persistence::TGerar::GerarCodigo(tr_, "itlote");
    l->cdproduto = item.cdproduto;
    l->nulote = item.nulote;
    l->dtfabricacao = item.dtfabricacao;
    l->dtvalidade = item.dtvalidade;
    l->qtestoque = l->qtentrada = item.qtitem;
    l->qtsaida = 0;
    l->vlcusto = custo;
    l->cdusuarioi = session().cdusuario();
    l->cdcomputadori = session().cdcomputador();
    l->tsinclusao = item.tsalteracao.isEmpty() ? item.tsinclusao : item.tsalteracao;
  }
  l->cdusuarioa = session().cdusuario();
  l->cdcomputadora = session().cdcomputador();
  l->tsalteracao = item.tsalteracao.isEmpty() ? item.tsinclusao : item.tsalteracao;
  RegistrarLoteItem(item, l->cditlote);
}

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
    const TITentrada* d = itemDe(fdado, s.cditentrada);
    if (!d) {
      if (!s.nulote.empty()) LancarLote(s);
      continue;
    }
    if (d->cditlote == 0) {
      // A lot added to an item that had none.
      if (s.nulote.empty()) continue;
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
    if (s.cditlote == d->cditlote && !zero(s.qtitem - d->qtitem)) {
      if (d->qtitem > s.qtitem)
        BaixarLote(*d, d->qtitem - s.qtitem);
      else
        SomarLote(s, s.qtitem - d->qtitem);
    }
  }
  // Items removed.
  for (const auto& d : fdado.itentrada)
    if (d->cditlote != 0 && !itemDe(ftela, d->cditentrada)) BaixarLote(*d, 0);
  separarExcluidos();
}

void TControllerEntradaLote::separarExcluidos() {
  for (std::size_t i = 0; i < fupdate.items.size();) {
    const stock::TItLote& l = *fupdate.items[i];
    bool vazio = zero(l.qtentrada);
    if (vazio) {
      platform::db::Statement st(tr_,
                                 "select (select count(*) from itmovto where cdempresa=:e and cditlote=:c) + "
                                 "(select count(*) from itlotepedido where cdempresa=:e and cditlote=:c) + "
                                 "(select count(*) from itlotesaida where cdempresa=:e and cditlote=:c) "
                                 "from rdb$database");
      st.setAll({{"e", l.cdempresa}, {"c", l.cditlote}});
      st.execute();
      st.fetch();
      vazio = st.asInt64(0) == 0;
    }
    if (!vazio) {
      ++i;
      continue;
    }
    fdelete.items.push_back(std::move(fupdate.items[i]));
    fupdate.items.erase(fupdate.items.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TControllerEntradaLote::GravarLotes() {
  auto opcoes = [](BatchOperation op) { return persistence::batchOptionsFor(op, "itlote"); };
  TModelFiredacArrayDML::write(BatchOperation::Insert, TModelFiredacArrayDML::records(finsert),
                               opcoes(BatchOperation::Insert), &tr_);
  TModelFiredacArrayDML::write(BatchOperation::Update, TModelFiredacArrayDML::records(fupdate),
                               opcoes(BatchOperation::Update), &tr_);
  TModelFiredacArrayDML::runFixed(FixedStatement::UpdateItEntradaLote, TModelFiredacArrayDML::records(fitentrada),
                                  &tr_);
  TModelFiredacArrayDML::write(BatchOperation::Delete, TModelFiredacArrayDML::records(fdelete),
                               opcoes(BatchOperation::Delete), &tr_);
}

void TControllerEntradaLote::GravarLotesPorLinha() {
  for (const auto& l : finsert) tr_.execute(l->SQLInsert(), l->AllParams());
  for (const auto& l : fupdate) tr_.execute(l->SQLUpdate(), l->AllParams());
  for (const auto& it : fitentrada)
    tr_.execute("update itentrada set cditlote=:c where cdempresa=:e and cditentrada=:i",
                {{"c", it->cditlote == 0 ? core::Value() : core::Value(it->cditlote)},
                 {"e", it->cdempresa},
                 {"i", it->cditentrada}});
  for (const auto& l : fdelete) tr_.execute(l->SQLDelete(), l->KeyParams());
}

}  // namespace orvane::receipts
