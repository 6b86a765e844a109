/*
 * Maps three posting tables to record classes and loads lists of those records. Each Meta() builds
 * one column list tying table columns to fields, and the cash and accrual tables take everything
 * but their keys from colunasRegime. The Ler overloads pass a statement or a dataset to one
 * private loop, ler, which finds the columns by name on the first row and then fills one record
 * per row. A load replaces what the list held, and its result tells whether any row came.
 */
#include "accounting/spreads/orm/baixabaixa.h"

#include "core/text.h"
#include "platform/db/errors.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

using namespace persistence;

// The lambda runs on the first call only; later calls return the same static object, so the
// reference can be kept.
const RecordMeta& TBaixabaixa::Meta() {
  using R = TBaixabaixa;
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::cdbaixabaixa, "cdbaixabaixa", Pk));
    // The cash and accrual tables have no cdbaixa, so their rows cannot load into this record: ler
    // throws FieldNotFound.
    c.push_back(col(&R::cdbaixa, "cdbaixa", FK));
    c.push_back(col(&R::cdplconta, "cdplconta", FK | AObrigatorio));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::cdduplicata, "cdduplicata", FK));
    c.push_back(col(&R::cdautpagto, "cdautpagto", FK));
    c.push_back(col(&R::cdmovbancario, "cdmovbancario", FK));
    c.push_back(col(&R::cdempresaproduto, "cdempresaproduto", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdempresasaida, "cdempresasaida", FK));
    c.push_back(col(&R::cdsaida, "cdsaida", FK));
    c.push_back(col(&R::cdempresaitsaida, "cdempresaitsaida", FK));
    c.push_back(col(&R::cditsaida, "cditsaida", FK));
    c.push_back(col(&R::cdempresaentrada, "cdempresaentrada", FK));
    c.push_back(col(&R::cdentrada, "cdentrada", FK));
    c.push_back(col(&R::cdempresaitentrada, "cdempresaitentrada", FK));
    c.push_back(col(&R::cditentrada, "cditentrada", FK));
    c.push_back(col(&R::cdempresacliente, "cdempresacliente", FK));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdempresafornecedor, "cdempresafornecedor", FK));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cdempresafuncionario, "cdempresafuncionario", FK));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::dtbaixa, "dtbaixa", AObrigatorio));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::nubaixa, "nubaixa"));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::dshistorico, "dshistorico"));
    c.push_back(col(&R::vlbaixa, "vlbaixa"));
    c.push_back(col(&R::vlliquido, "vlliquido"));
    return RecordMeta("baixabaixa", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

namespace {

// The columns the cash and accrual tables share after their key.
void colunasRegime(std::vector<std::unique_ptr<Column>>& c) {
  using R = TBaixaCaixa;
  // The member pointers are those of TBaixaCaixa. TBaixaCompetencia inherits the fields, so one
  // list serves both tables, and a column added here must exist in both.
  c.push_back(col(&R::cdplconta, "cdplconta", FK | AObrigatorio));
  c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
  c.push_back(col(&R::cdduplicata, "cdduplicata", FK));
  c.push_back(col(&R::cdautpagto, "cdautpagto", FK));
  c.push_back(col(&R::cdmovbancario, "cdmovbancario", FK));
  c.push_back(col(&R::cdproduto, "cdproduto", FK));
  c.push_back(col(&R::cdsaida, "cdsaida", FK));
  c.push_back(col(&R::cditsaida, "cditsaida", FK));
  c.push_back(col(&R::cdentrada, "cdentrada", FK));
  c.push_back(col(&R::cditentrada, "cditentrada", FK));
  c.push_back(col(&R::cdcliente, "cdcliente", FK));
  c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
  c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
  c.push_back(col(&R::dtbaixa, "dtbaixa", AObrigatorio));
  c.push_back(col(&R::nuplconta, "nuplconta"));
  c.push_back(col(&R::nubaixa, "nubaixa"));
  c.push_back(col(&R::nucntcusto, "nucntcusto"));
  c.push_back(col(&R::dshistorico, "dshistorico"));
  c.push_back(col(&R::vlbaixa, "vlbaixa"));
}

}  // namespace

const RecordMeta& TBaixaCaixa::Meta() {
  using R = TBaixaCaixa;
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::cdbaixacaixa, "cdbaixacaixa", Pk));
    colunasRegime(c);
    return RecordMeta("baixacaixa", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<R>(); });
  }();
  return meta;
}

const RecordMeta& TBaixaCompetencia::Meta() {
  using R = TBaixaCompetencia;
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TBaixaCaixa::cdempresa, "cdempresa", Pk));
    // The column name must stay "cd" + table name, since Ler builds that name when it gets no
    // cdfield. The parent passed below is TPersistentObject's Meta, not TBaixaCaixa's, which would
    // bring in cdbaixacaixa.
    c.push_back(col(&R::cdBaixaCompetencia, "cdbaixacompetencia", Pk));
    colunasRegime(c);
    return RecordMeta("baixacompetencia", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return meta;
}

template <class T>
bool TListaRegime<T>::Ler(std::int64_t codigo, const std::string& cdfield) {
  // An empty cdfield means the table's own key, such as cdbaixacaixa for baixacaixa. A given name
  // goes through checkSqlIdentifier because a column name has to be pasted into the SQL; only the
  // values can be bound.
  const std::string campo = cdfield.empty() ? "cd" + T::Meta().table() : core::checkSqlIdentifier(cdfield);
  return lerSelect("select * from " + T::Meta().table() + " where cdempresa=:e and " + campo + "=:c",
                   {{"e", session().cdempresa()}, {"c", codigo}});
}

template <class T>
void TListaRegime<T>::ler(const RowSource& row, const std::function<bool()>& proxima) {
  this->items.clear();
  // Position in the row of each record column, in Meta() order, worked out on the first row and
  // reused for the rest. A result without rows never reaches the missing-column check.
  std::vector<int> mapa;
  while (proxima()) {
    T* r = this->New();
    if (mapa.empty())
      for (const Column* c : r->meta().columns()) {
        const int i = c->has(Ignore) ? -1 : row.indexOf(c->name());
        // Only the key besides cdempresa may be absent: a baixacompetencia row read into
        // TBaixaCaixa has no cdbaixacaixa, gets -1 for it and still loads.
        const bool chaveDaLinha = c->has(Pk) && c->name() != "cdempresa";
        if (i < 0 && !c->has(Ignore) && !chaveDaLinha) throw platform::db::FieldNotFound(c->name(), T::Meta().table());
        mapa.push_back(i);
      }
    r->fill(row, mapa);
  }
}

template <class T>
bool TListaRegime<T>::lerSelect(const std::string& sql, const platform::db::Params& params) {
  // Declared before the statement so that it outlives it; the commit waits until ler has fetched
  // every row.
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  StatementRow row(st);
  ler(row, [&st] { return st.fetch(); });
  tr.commit();
  return !this->items.empty();
}

template <class T>
bool TListaRegime<T>::Ler(platform::db::Dataset& ds) {
  // Cleared here too, because the early return below would otherwise leave the rows of the
  // previous load in the list.
  this->items.clear();
  if (!ds.active() || ds.isEmpty()) return false;
  DatasetRow row(ds);
  bool primeira = true;
  ler(row, [&] {
    // The first call rewinds, so the load starts at the first row wherever the cursor stood, and
    // leaves the dataset at its end.
    if (primeira) ds.first();
    else ds.next();
    primeira = false;
    return !ds.eof();
  });
  return !this->items.empty();
}

// The template bodies live in this file and the header declares these three as extern, so a list
// of another record type needs its own line here to link.
template class TListaRegime<TBaixabaixa>;
template class TListaRegime<TBaixaCaixa>;
template class TListaRegime<TBaixaCompetencia>;

}  // namespace orvane::accounting
