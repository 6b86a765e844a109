/*
 * Wraps database queries and an in-memory table, and runs sums, duplicate checks and searches over
 * the rows of an open dataset. The two query wrappers share one pattern: the constructor binds `q`
 * to a connection and picks a fetch mode, and callers then work through `q`. The in-memory table
 * is refilled from either kind of source through one private copy step, which also drops its
 * indexes. The row-scanning functions walk a cloned cursor, and the validating ones throw
 * `core::ValidationError` or hand back the same query so that calls can be chained.
 */
#include "persistence/classe/query.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

namespace db = platform::db;

// ---------------------------------------------------------------- TClasseQuery

TClasseQuery::TClasseQuery(db::Connection& conexao) : q(conexao) { q.setFetchMode(db::FetchMode::All); }

// Needs a session to exist: unlike TClasseFDQuery's default constructor, nothing here tests
// hasSession() first.
TClasseQuery::TClasseQuery() : TClasseQuery(session().confire()) {}

void TClasseQuery::open() { q.open(); }
void TClasseQuery::open(const std::string& asql) { q.open(asql); }
void TClasseQuery::close() { q.close(); }
void TClasseQuery::next() { q.next(); }
bool TClasseQuery::eof() const { return q.eof(); }
db::Field TClasseQuery::FieldByName(const std::string& FieldName) { return q.field(FieldName); }
int TClasseQuery::recordcount() const { return q.recordCount(); }

TClasseQuery& TClasseQuery::Refresh() {
  q.refresh();
  return *this;
}

void TClasseQuery::OnDemand() { q.setFetchMode(db::FetchMode::OnDemand, 10000); }

// ---------------------------------------------------------------- TClasseFDQuery

TClasseFDQuery::TClasseFDQuery()
    : semConexao_(hasSession() ? nullptr : std::make_unique<db::Connection>()),
      q(semConexao_ ? *semConexao_ : session().confire()) {
  // `semConexao_` is declared ahead of `q`, so it is already set when `q`'s initializer tests it,
  // and it is destroyed after `q`, which was built on that connection.
  setMode(TCQMode::moAll);
}

TClasseFDQuery::TClasseFDQuery(db::Connection& conexao) : q(conexao) { setMode(TCQMode::moAll); }

void TClasseFDQuery::setMode(TCQMode value) {
  Fmode = value;
  switch (value) {
    case TCQMode::moManual:
      q.setFetchMode(db::FetchMode::Manual);
      break;
    case TCQMode::moOnDemand:
      q.setFetchMode(db::FetchMode::OnDemand);
      break;
    case TCQMode::moAll:
      q.setFetchMode(db::FetchMode::All);
      break;
    case TCQMode::moExactRecsMax:
      q.setFetchMode(db::FetchMode::ExactRecsMax);
      break;
  }
}

// ---------------------------------------------------------------- TDataClient

TDataClient::TDataClient() = default;

// Indexes and sort keys name fields of the old contents, so they are dropped before the new fields
// arrive. Indexes have to be added again after each copy.
void TDataClient::copiar(db::Dataset& source) {
  m.close();
  indices_.clear();
  ativo_.clear();
  m.setSort({});
  m.copyFrom(source, true);
  m.first();
}

void TDataClient::CopyDataSet(TClasseQuery& source) { copiar(source.q); }
void TDataClient::CopyDataSet(TDataClient& source) { copiar(source.m); }

// With "cdgrupo; nmgrupo" the index gets two keys, blanks trimmed; empty parts are skipped, and a
// list with no names left throws. Both throws come before `indices_` changes, so a failed call
// leaves the existing indexes and order alone.
void TDataClient::adicionarIndice(const std::string& Nome, const std::string& nmfield, bool boativo,
                                  bool bodescendente) {
  Indice ix{Nome, {}};
  for (const std::string& part : core::split(nmfield, ';')) {
    std::string name = core::trimBlanks(part);
    if (name.empty()) continue;
    m.field(name);  // an unknown field raises here, before the index exists
    ix.campos.push_back({name, bodescendente, false});
  }
  if (ix.campos.empty()) throw std::invalid_argument("índice " + Nome + " sem campos.");
  // Names are unique: adding an index under an existing name replaces the earlier one.
  for (auto it = indices_.begin(); it != indices_.end();) it = it->nome == Nome ? indices_.erase(it) : it + 1;
  indices_.push_back(ix);
  if (boativo) {
    m.setSort(ix.campos);
    ativo_ = Nome;
  } else if (ativo_ == Nome) {
    // Redefining the active index as inactive removes the order, since its old keys no longer
    // belong to a listed index. Adding a different inactive index leaves the current order as it
    // is.
    m.setSort({});
    ativo_.clear();
  }
}

// ---------------------------------------------------------------- operations on an open query

double SomarCampoFiltrado(db::Dataset& query, const std::string& filtro, const std::string& campo) {
  std::unique_ptr<db::Dataset> c = query.cloneCursor();
  c->first();
  c->setFiltered(false);
  c->setFilter(filtro);
  c->setFiltered(true);
  db::Field f = c->field(campo);
  double sum = 0;
  // `f` is bound to the clone, so it is fetched once and reads whichever row the cursor stands on.
  for (c->first(); !c->eof(); c->next()) sum += f.asDouble();
  return sum;
}

db::Dataset& ValidarCampoDuplicado(db::Dataset& query, const db::Field& campo, const std::string& campo2) {
  const std::string valor = campo.asString();
  const std::string valor2 = campo2.empty() ? std::string() : query.field(campo2).asString();
  // The stored version of the row being edited is that row itself, not another.
  const db::Bookmark proprio = query.state() == db::Dataset::State::Insert ? db::kNoBookmark : query.bookmark();
  std::unique_ptr<db::Dataset> c = query.cloneCursor();
  db::Field f = c->field(campo.name());
  for (c->first(); !c->eof(); c->next()) {
    // During an insert `proprio` is kNoBookmark, so no row is skipped.
    if (proprio != db::kNoBookmark && c->bookmark() == proprio) continue;
    if (f.asString() != valor) continue;
    // Both values must match on the same row: with A/1 being edited, another row A/2 passes and
    // another A/1 throws. The comparison is exact text, so case counts.
    if (campo2.empty() || c->field(campo2).asString() == valor2)
      throw core::ValidationError(TCampo::ObterDisplay(campo) + " duplicado.", campo.name());
  }
  return query;
}

db::Dataset& ValidarSoma100(db::Dataset& query, const db::Field& campo) {
  std::unique_ptr<db::Dataset> c = query.cloneCursor();
  db::Field f = c->field(campo.name());
  double sum = 0;
  for (c->first(); !c->eof(); c->next()) sum += f.asDouble();
  std::string text = core::formatDouble(sum, ',');
  // Comparing the rounded text absorbs binary floating-point residue that a direct comparison with
  // 100 would reject. Three rows of 33.33 give "99,99" and are refused, as is a query without
  // rows, whose sum is 0.
  if (text != "100")
    throw core::ValidationError("Para o campo " + TCampo::ObterDisplay(campo) + " não é permitido um somatório (" +
                                    text + ") DIFERENTE de 100.",
                                campo.name());
  return query;
}

bool ExisteValorNoCampo(db::Dataset& query, const std::string& campo, const std::string& valor) {
  std::unique_ptr<db::Dataset> c = query.cloneCursor();
  db::Field f = c->field(campo);
  for (c->first(); !c->eof(); c->next())
    if (f.asString() == valor) return true;
  return false;
}

db::Dataset& ValidarTabelaComRegistro(db::Dataset& query, const std::string& tabela) {
  // A closed query is refused just like an empty one; active() is tested first, so isEmpty() is
  // asked only of an open query.
  if (query.active() && !query.isEmpty()) return query;
  throw core::ValidationError("É obrigatório a inserção de registro na tabela \r" +
                              core::quoteSql(session().tabelas().nmexibe(tabela)) + ".");
}

void LiberarCamposSomenteLeitura(db::Dataset& query) {
  for (int i = 0, n = query.fieldCount(); i < n; ++i) query.setReadOnly(query.fieldDef(i).name, false);
}

}  // namespace orvane::persistence
