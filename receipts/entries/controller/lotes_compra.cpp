/*
 * Collects the lot changes of a goods receipt in memory and writes them together. Baixar, Somar
 * and Lancar find a lot in the held lists or load it, and add their quantity to a net figure per
 * lot in fentrada. SepararExcluidos must come after the last of them and before Gravar, since it
 * judges by those net figures and the lookups do not search the delete list. Gravar then writes
 * new lots, changed lots and balances, runs the caller's step, and deletes last.
 */
#include "receipts/entries/controller/lotes_compra.h"

#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::receipts {

using persistence::BatchOperation;
using persistence::TModelFiredacArrayDML;
using persistence::session;

// A company of 0 stands for the session's. The date given here is the one every balance move is
// written with.
LotesCompra::LotesCompra(platform::db::Transaction& tr, std::int64_t cdempresa, core::Date data)
    : tr_(tr), cdempresa_(cdempresa != 0 ? cdempresa : session().cdempresa()), data_(data) {}

// Takes over the first lot read and puts it in the update list, so a lot that was merely looked up
// is written too. The list holds pointers, so the address returned stays valid while the list
// grows. Null when nothing was read.
stock::TItLote* LotesCompra::guardar(stock::TitloteList& lidos) {
  if (lidos.empty()) return nullptr;
  fupdate.items.push_back(std::move(lidos.items.front()));
  return fupdate.items.back().get();
}

stock::TItLote* LotesCompra::porNumero(std::int32_t cdproduto, const std::string& nulote) {
  // The held lists come first: a lot in finsert is not in the table yet, and a second copy of a
  // loaded one would lose the changes made to the first.
  for (stock::TitloteList* l : {&finsert, &fupdate})
    for (const auto& x : *l)
      if (x->cdproduto == cdproduto && x->nulote == nulote) return x.get();
  stock::TitloteList lidos;
  // Should the number occur twice for a product, the lowest code is taken, so repeated runs pick
  // the same lot.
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

// Sums up per lot, starting at 0: taking 5 and entering 8 leaves 3, written as one move. The
// balances in the lot object itself are not touched.
void LotesCompra::mover(const stock::TItLote& l, double qt) { fentrada[l.cditlote] += qt; }

void LotesCompra::Baixar(std::int32_t cdproduto, const std::string& nulote, double qt) {
  stock::TItLote* l = porNumero(cdproduto, nulote);
  if (!l) return;  // the lot went away meanwhile: nothing to take from
  mover(*l, -qt);
  alterado(*l);
}

// The sign of qt is kept, so a negative quantity takes from the lot.
void LotesCompra::Somar(std::int32_t cditlote, double qt) {
  stock::TItLote* l = porCodigo(cditlote);
  if (!l) return;
  mover(*l, qt);
  alterado(*l);
}

std::int32_t LotesCompra::Lancar(const Entrada& e) {
  stock::TItLote* l = porNumero(e.cdproduto, e.nulote);
  if (l) {
    // A lot entered again takes the dates and cost of the latest line; its earlier values are
    // overwritten, not averaged.
    l->dtfabricacao = e.dtfabricacao;
    l->dtvalidade = e.dtvalidade;
    l->vlcusto = e.vlcusto;
  } else {
    l = finsert.New();
    l->cdempresa = cdempresa_;
    // The code is needed at once and not at writing time: it is the key in fentrada and what the
    // caller puts on its line.
    l->cditlote = persistence::TGerar::GerarCodigo(tr_, "itlote");
    l->cdproduto = e.cdproduto;
    l->nulote = e.nulote;
    l->dtfabricacao = e.dtfabricacao;
    l->dtvalidade = e.dtvalidade;
    l->qtestoque = l->qtentrada = l->qtsaida = 0;  // its balances come from the writer below
    l->vlcusto = e.vlcusto;
    l->cdusuarioi = session().cdusuario();
    l->cdcomputadori = session().cdcomputador();
    l->tsinclusao = e.ts;
  }
  mover(*l, e.qt);
  alterado(*l);
  l->tsalteracao = e.ts;
  return l->cditlote;
}

void LotesCompra::SepararExcluidos() {
  // The index advances only when the lot stays; after an erase the next lot has moved into
  // position i.
  for (std::size_t i = 0; i < fupdate.items.size();) {
    const stock::TItLote& l = *fupdate.items[i];
    const auto m = fentrada.find(l.cditlote);
    // Stored entries plus the pending net: 10 entered before and 10 taken back give 0 and make the
    // lot a candidate, while 4 entered again keep it. Uses find, so no empty entry is added to
    // fentrada.
    bool excluir = quantidadeZero(l.qtentrada + (m == fentrada.end() ? 0 : m->second));
    if (excluir) {
      // Asked only for emptied lots. rdb$database has a single row, so the three counts come back
      // as one sum, and any reference at all keeps the lot.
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
    // Its figure stays in fentrada, so gravarAntes still moves the balances of a lot that is to be
    // deleted.
    fdelete.items.push_back(std::move(fupdate.items[i]));
    fupdate.items.erase(fupdate.items.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

namespace {
// A lot read by the step keeps its balances as another workstation leaves them:
// its row is written without them.
constexpr const char* kAlterarLote =
    "update itlote set dtfabricacao=:f, dtvalidade=:v, vlcusto=:c, cdusuarioa=:u, cdcomputadora=:k, "
    "tsalteracao=:ts where cdempresa=:e and cditlote=:l";

// The array writer takes values by position, so they are put in the order of its own parameter
// names, whatever order the row was built in.
std::vector<core::Value> valores(const platform::db::ArrayWriter& w, const platform::db::Params& p) {
  std::vector<core::Value> v;
  for (const std::string& nome : w.paramNames())
    for (const auto& [n, valor] : p.items())
      if (n == nome) {
        v.push_back(valor);
        break;
      }
  return v;
}

// Runs one statement for every row: an array write, or one statement a row.
void escrever(platform::db::Transaction& tr, const char* sql, const std::vector<platform::db::Params>& linhas,
              bool porLinha) {
  // With no rows nothing is prepared or sent.
  if (linhas.empty()) return;
  if (porLinha) {
    for (const auto& p : linhas) tr.execute(sql, p);
    return;
  }
  platform::db::ArrayWriter w(tr, sql);
  std::vector<std::vector<core::Value>> v;
  v.reserve(linhas.size());
  for (const auto& p : linhas) v.push_back(valores(w, p));
  w.execute(v);
}

// An empty date is written as null.
core::Value data(core::Date d) { return d.isEmpty() ? core::Value() : core::Value(d); }
}  // namespace

// New lots go in before the balance moves, which need their rows to exist.
void LotesCompra::gravarAntes(bool porLinha) {
  if (porLinha) {
    for (const auto& l : finsert) tr_.execute(l->SQLInsert(), l->AllParams());
  } else {
    TModelFiredacArrayDML::write(BatchOperation::Insert, TModelFiredacArrayDML::records(finsert),
                                 persistence::batchOptionsFor(BatchOperation::Insert, "itlote"), &tr_);
  }
  std::vector<platform::db::Params> alterados, movidos;
  for (const auto& l : fupdate)
    alterados.push_back({{"f", data(l->dtfabricacao)},
                         {"v", data(l->dtvalidade)},
                         {"c", l->vlcusto},
                         {"u", l->cdusuarioa},
                         {"k", l->cdcomputadora},
                         {"ts", l->tsalteracao.isEmpty() ? core::Value() : core::Value(l->tsalteracao)},
                         {"e", l->cdempresa},
                         {"l", l->cditlote}});
  escrever(tr_, kAlterarLote, alterados, porLinha);
  // A new lot went with no balances: what the step enters or takes back moves
  // them through the lots' one writer, the lots about to be deleted too.
  for (const auto& [cditlote, q] : fentrada)
    if (!quantidadeZero(q))
      movidos.push_back({{"e", cdempresa_}, {"l", std::int64_t{cditlote}}, {"q", q}, {"n", q}, {"s", 0.0},
                         {"d", data(data_)}});
  // Lots whose net is 0, such as 5 taken and 5 entered again, were left out above. The parameters
  // q and n carry the same net quantity and s is 0, so stock and received move together and the
  // issued side does not.
  escrever(tr_, stock::kMoverLote, movidos, porLinha);
}

// Runs after the caller's step, so the receipt's lines have their new lot codes before the old
// lots disappear.
void LotesCompra::gravarDepois(bool porLinha) {
  if (porLinha) {
    for (const auto& l : fdelete) tr_.execute(l->SQLDelete(), l->KeyParams());
    return;
  }
  TModelFiredacArrayDML::write(BatchOperation::Delete, TModelFiredacArrayDML::records(fdelete),
                               persistence::batchOptionsFor(BatchOperation::Delete, "itlote"), &tr_);
}

}  // namespace orvane::receipts
