#include "receipts/entries/controller/lotes_compra.h"

#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::receipts {

using persistence::BatchOperation;
using persistence::TModelFiredacArrayDML;
using persistence::session;

LotesCompra::LotesCompra(platform::db::Transaction& tr, std::int64_t cdempresa)
    : tr_(tr), cdempresa_(cdempresa != 0 ? cdempresa : session().cdempresa()) {}

stock::TItLote* LotesCompra::guardar(stock::TitloteList& lidos) {
  if (lidos.empty()) return nullptr;
  fupdate.items.push_back(std::move(lidos.items.front()));
  return fupdate.items.back().get();
}

stock::TItLote* LotesCompra::porNumero(std::int32_t cdproduto, const std::string& nulote) {
  for (stock::TitloteList* l : {&finsert, &fupdate})
    for (const auto& x : *l)
      if (x->cdproduto == cdproduto && x->nulote == nulote) return x.get();
  stock::TitloteList lidos;
  lidos.LerSql(tr_, "select first 1 * from itlote where cdempresa=:e and cdproduto=:p and nulote=:n order by cditlote",
               {{"e", cdempresa_}, {"p", cdproduto}, {"n", nulote}});
  return guardar(lidos);
}

stock::TItLote* LotesCompra::porCodigo(std::int32_t cditlote) {
  for (stock::TitloteList* l : {&finsert, &fupdate})
    for (const auto& x : *l)
      if (x->cditlote == cditlote) return x.get();
  stock::TitloteList lidos;
  lidos.LerSql(tr_, "select * from itlote where cdempresa=:e and cditlote=:c", {{"e", cdempresa_}, {"c", cditlote}});
  return guardar(lidos);
}

void LotesCompra::alterado(stock::TItLote& l) {
  l.cdusuarioa = session().cdusuario();
  l.cdcomputadora = session().cdcomputador();
}

void LotesCompra::Baixar(std::int32_t cdproduto, const std::string& nulote, double qt) {
  stock::TItLote* l = porNumero(cdproduto, nulote);
  if (!l) return;  // the lot went away meanwhile: nothing to take from
  l->qtentrada -= qt;
  l->qtestoque -= qt;
  alterado(*l);
}

void LotesCompra::Somar(std::int32_t cditlote, double qt) {
  stock::TItLote* l = porCodigo(cditlote);
  if (!l) return;
  l->qtentrada += qt;
  l->qtestoque += qt;
  alterado(*l);
}

std::int32_t LotesCompra::Lancar(const Entrada& e) {
  stock::TItLote* l = porNumero(e.cdproduto, e.nulote);
  if (l) {
    l->dtfabricacao = e.dtfabricacao;
    l->dtvalidade = e.dtvalidade;
    l->qtestoque += e.qt;
    l->qtentrada += e.qt;
    l->vlcusto = e.vlcusto;
  } else {
    l = finsert.New();
    l->cdempresa = cdempresa_;
    l->cditlote = persistence::TGerar::GerarCodigo(tr_, "itlote");
    l->cdproduto = e.cdproduto;
    l->nulote = e.nulote;
    l->dtfabricacao = e.dtfabricacao;
    l->dtvalidade = e.dtvalidade;
    l->qtestoque = l->qtentrada = e.qt;
    l->qtsaida = 0;
    l->vlcusto = e.vlcusto;
    l->cdusuarioi = session().cdusuario();
    l->cdcomputadori = session().cdcomputador();
    l->tsinclusao = e.ts;
  }
  alterado(*l);
  l->tsalteracao = e.ts;
  return l->cditlote;
}

void LotesCompra::SepararExcluidos() {
  for (std::size_t i = 0; i < fupdate.items.size();) {
    const stock::TItLote& l = *fupdate.items[i];
    bool excluir = quantidadeZero(l.qtentrada);
    if (excluir) {
      platform::db::Statement st(tr_,
                                 "select (select count(*) from itmovto where cdempresa=:e and cditlote=:c) + "
                                 "(select count(*) from itlotepedido where cdempresa=:e and cditlote=:c) + "
                                 "(select count(*) from itlotesaida where cdempresa=:e and cditlote=:c) "
                                 "from rdb$database");
      st.setAll({{"e", l.cdempresa}, {"c", l.cditlote}});
      st.execute();
      st.fetch();
      excluir = st.asInt64(0) == 0;
    }
    if (!excluir) {
      ++i;
      continue;
    }
    fdelete.items.push_back(std::move(fupdate.items[i]));
    fupdate.items.erase(fupdate.items.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void LotesCompra::gravarAntes(bool porLinha) {
  if (porLinha) {
    for (const auto& l : finsert) tr_.execute(l->SQLInsert(), l->AllParams());
    for (const auto& l : fupdate) tr_.execute(l->SQLUpdate(), l->AllParams());
    return;
  }
  auto opcoes = [](BatchOperation op) { return persistence::batchOptionsFor(op, "itlote"); };
  TModelFiredacArrayDML::write(BatchOperation::Insert, TModelFiredacArrayDML::records(finsert),
                               opcoes(BatchOperation::Insert), &tr_);
  TModelFiredacArrayDML::write(BatchOperation::Update, TModelFiredacArrayDML::records(fupdate),
                               opcoes(BatchOperation::Update), &tr_);
}

void LotesCompra::gravarDepois(bool porLinha) {
  if (porLinha) {
    for (const auto& l : fdelete) tr_.execute(l->SQLDelete(), l->KeyParams());
    return;
  }
  TModelFiredacArrayDML::write(BatchOperation::Delete, TModelFiredacArrayDML::records(fdelete),
                               persistence::batchOptionsFor(BatchOperation::Delete, "itlote"), &tr_);
}

}  // namespace orvane::receipts
