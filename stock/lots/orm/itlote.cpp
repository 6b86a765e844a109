/*
 * Maps the lot record and its three link records (receipt, exit and order items) to their tables,
 * totals the quantities of link lists, and posts the lots of a goods receipt. Posting finds or
 * creates the lot for each row, moves its balances through MoverLote and only then stores the row,
 * which needs the lot's code.
 */
#include "stock/lots/orm/itlote.h"

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

// The column map is built once, on the first call, and shared by every later one. It extends the
// map of TRegistroOrvane, and the closing lambda lets generic code create an empty record of this
// type. A new persistent field needs its own line here, with the table's column name.
const RecordMeta& TItLote::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItLote::cditlote, "cditlote", Pk));
    c.push_back(col(&TItLote::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TItLote::dtfabricacao, "dtfabricacao"));
    c.push_back(col(&TItLote::dtvalidade, "dtvalidade"));
    c.push_back(col(&TItLote::qtestoque, "qtestoque"));
    c.push_back(col(&TItLote::qtentrada, "qtentrada"));
    c.push_back(col(&TItLote::qtsaida, "qtsaida"));
    c.push_back(col(&TItLote::vlvenda, "vlvenda"));
    c.push_back(col(&TItLote::vlcusto, "vlcusto"));
    c.push_back(col(&TItLote::cdalternativo, "cdalternativo"));
    c.push_back(col(&TItLote::nucertificado, "nucertificado"));
    c.push_back(col(&TItLote::nuimei, "nuimei"));
    c.push_back(col(&TItLote::nulote, "nulote"));
    c.push_back(col(&TItLote::vlprazo, "vlprazo"));
    c.push_back(col(&TItLote::prcomissao, "prcomissao"));
    c.push_back(col(&TItLote::prlucroprazo, "prlucroprazo"));
    c.push_back(col(&TItLote::prlucro, "prlucro"));
    return RecordMeta("itlote", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItLote>(); });
  }();
  return meta;
}

// Here cditentrada and cditlote are foreign keys without AObrigatorio, unlike the keys of the exit
// and order links below. The lot's code is filled in by TitloteentradaList::Insert once the lot is
// known.
const RecordMeta& TItLoteEntrada::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItLoteEntrada::cditloteentrada, "cditloteentrada", Pk));
    c.push_back(col(&TItLoteEntrada::cditentrada, "cditentrada", FK));
    c.push_back(col(&TItLoteEntrada::cditlote, "cditlote", FK));
    c.push_back(col(&TItLoteEntrada::nulote, "nulote", AObrigatorio));
    c.push_back(col(&TItLoteEntrada::dtvalidade, "dtvalidade", AObrigatorio));
    c.push_back(col(&TItLoteEntrada::dtfabricacao, "dtfabricacao", AObrigatorio));
    c.push_back(col(&TItLoteEntrada::qtitem, "qtitem", AObrigatorio));
    return RecordMeta("itloteentrada", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItLoteEntrada>(); });
  }();
  return meta;
}

// An exit link carries the lot number and quantity but no manufacture or expiry date; those stay
// on the lot that cditlote points to.
const RecordMeta& TItLoteSaida::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItLoteSaida::cditlotesaida, "cditlotesaida", Pk));
    c.push_back(col(&TItLoteSaida::cditsaida, "cditsaida", FK | AObrigatorio));
    c.push_back(col(&TItLoteSaida::cditlote, "cditlote", FK | AObrigatorio));
    c.push_back(col(&TItLoteSaida::nulote, "nulote", AObrigatorio));
    c.push_back(col(&TItLoteSaida::qtitem, "qtitem", AObrigatorio));
    return RecordMeta("itlotesaida", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItLoteSaida>(); });
  }();
  return meta;
}

// Same shape as the exit link, with the order item in place of the invoice item.
const RecordMeta& TItLotepedido::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItLotepedido::cditlotepedido, "cditlotepedido", Pk));
    c.push_back(col(&TItLotepedido::cditpedido, "cditpedido", FK | AObrigatorio));
    c.push_back(col(&TItLotepedido::cditlote, "cditlote", FK | AObrigatorio));
    c.push_back(col(&TItLotepedido::nulote, "nulote", AObrigatorio));
    c.push_back(col(&TItLotepedido::qtitem, "qtitem", AObrigatorio));
    return RecordMeta("itlotepedido", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItLotepedido>(); });
  }();
  return meta;
}

// Summed afresh on each call, so it follows edits to the rows; an empty list gives 0.
double TitloteentradaList::qtitem() const {
  double s = 0;
  for (const auto& r : items) s += r->qtitem;
  return s;
}

double TitlotesaidaList::qtitem() const {
  double s = 0;
  for (const auto& r : items) s += r->qtitem;
  return s;
}

// Works inside the caller's transaction and does not commit, so lots, balances and links stand or
// fall together with whatever else the caller writes there. The unit value and the dates of a row
// serve only to create a lot; an existing one keeps its own.
void TitloteentradaList::Insert(db::Transaction& tr, std::int32_t acdproduto, core::Currency avlunitario,
                                core::Date data) {
  const std::int64_t e = session().cdempresa();
  for (auto& row : items) {
    TItLote lote;
    bool existe = false;
    {
      // A lot is recognised by its number within the product. Two rows with the same new number,
      // of 5 and 3, give one lot: the first row creates it, the second finds it through the same
      // transaction, and MoverLote is called with 5 and then 3.
      db::Statement st(tr, "SELECT * FROM itlote WHERE cdempresa=:e AND cdproduto=:p AND nulote=:n");
      st.setAll({{"e", e}, {"p", acdproduto}, {"n", row->nulote}});
      st.execute();
      if (st.fetch()) {
        StatementRow linha(st);
        lote.fill(linha, lote.columnMap(linha));
        existe = true;
      }
      st.closeCursor();
    }
    if (existe) {
      lote.Update(true);
      // Only the audit columns are written. The balances loaded by the SELECT stay out of the
      // statement, leaving MoverLote as the one that changes them.
      tr.execute("UPDATE itlote SET cdusuarioa=:u, cdcomputadora=:c, tsalteracao=:ts WHERE cdempresa=:e AND cditlote=:l",
                 {{"u", lote.cdusuarioa}, {"c", lote.cdcomputadora}, {"ts", lote.tsalteracao}, {"e", lote.cdempresa},
                  {"l", lote.cditlote}});
    } else {
      lote.cdempresa = e;
      lote.cditlote = TGerar::GerarCodigo(tr, "itlote");
      lote.cdproduto = acdproduto;
      lote.dtfabricacao = row->dtfabricacao;
      lote.dtvalidade = row->dtvalidade;
      lote.vlcusto = avlunitario;
      lote.nulote = row->nulote;
      lote.Insert(true);
      tr.execute(lote.SQLInsert(), lote.AllParams());  // with no balances: they come from the writer
    }
    // The quantity is passed twice because a receipt raises both the stock and the entry total;
    // the 0 is the exit side. Found and newly created lots both pass through here.
    MoverLote(tr, lote.cdempresa, lote.cditlote, row->qtitem, row->qtitem, 0, data);
    // Has to come before the row's SQL is built, or the link would be stored without its lot.
    row->cditlote = lote.cditlote;
    // Company and code are filled in only when still zero, so values already set on the row are
    // kept.
    if (row->cdempresa == 0) row->cdempresa = e;
    if (row->cditloteentrada == 0) row->cditloteentrada = TGerar::GerarCodigo(tr, "itloteentrada");
    row->Insert(true);
    tr.execute(row->SQLInsert(), row->AllParams());
  }
}

}  // namespace orvane::stock
