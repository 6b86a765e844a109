#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/lista/comandosql.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

// A typed record list (one per table): owns its records and loads them by a
// WHERE text (or a whole SELECT), by a master key, from a dataset or from an
// open statement. Loading first empties the list.
template <class T>
class TRecordList {
 public:
  std::vector<std::unique_ptr<T>> items;

  int Count() const { return static_cast<int>(items.size()); }
  bool empty() const { return items.empty(); }
  T& operator[](std::size_t i) { return *items.at(i); }
  const T& operator[](std::size_t i) const { return *items.at(i); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  void Clear() { items.clear(); }

  // A new record with its defaults, added to the list.
  T* New() {
    items.push_back(std::make_unique<T>());
    return items.back().get();
  }

  // `sqlwhere` is a condition for the list's table, or with `boselect` a whole SELECT.
  bool Ler(const std::string& sqlwhere, bool boselect = false) {
    std::string sql = boselect ? sqlwhere : TGetSQL::selectWhere(T::Meta().table(), sqlwhere, "", true);
    return LerSql(sql);
  }
  // The rows whose master key column holds the code (items of one order).
  bool LerMestre(const std::string& nmcodigo, std::int64_t codigo) {
    return LerSql(TGetSQL::selectFrom(T::Meta().table(), codigo, nmcodigo, ""));
  }
  bool LerMestre(platform::db::Transaction& tr, const std::string& nmcodigo, std::int64_t codigo) {
    return LerSql(tr, TGetSQL::selectFrom(T::Meta().table(), codigo, nmcodigo, ""));
  }
  bool Ler(platform::db::Dataset& ds) {
    items.clear();
    if (!ds.active() || ds.isEmpty()) return false;
    DatasetRow row(ds);
    std::vector<int> map;
    for (ds.first(); !ds.eof(); ds.next()) {
      T* r = New();
      if (map.empty()) map = r->columnMap(row);
      r->fill(row, map);
    }
    return !items.empty();
  }
  // Runs a SELECT (with bound parameters) and reads every row.
  bool LerSql(const std::string& sql, const platform::db::Params& params = {}) {
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    const bool lidos = LerSql(tr, sql, params);
    tr.commit();
    return lidos;
  }
  // The same in the caller's transaction.
  bool LerSql(platform::db::Transaction& tr, const std::string& sql, const platform::db::Params& params = {}) {
    items.clear();
    platform::db::Statement st(tr, sql);
    st.setAll(params);
    st.execute();
    StatementRow row(st);
    std::vector<int> map;
    while (st.fetch()) {
      T* r = New();
      if (map.empty()) map = r->columnMap(row);
      r->fill(row, map);
    }
    return !items.empty();
  }

  // The Update text of every record added to a statement list.
  void sqlUpdate(TCmdSQLList& list) {
    for (auto& r : items) list.Adicionar(r->Update(true));
  }
  // The Insert texts of the records in insert state, one a line.
  std::string sql_insert() {
    std::string out;
    for (auto& r : items) {
      if (r->state != platform::db::Dataset::State::Insert) continue;
      if (!out.empty()) out += "\r";
      out += r->Insert(true);
    }
    return out;
  }
};

}  // namespace orvane::persistence
