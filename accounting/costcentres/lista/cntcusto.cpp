/*
 * Loads cost centres into a record list and searches it in memory by code or level, one item after
 * another. Only AdicionarSeNaoExistir goes back to the database, for a single missing record.
 */
#include "accounting/costcentres/lista/cntcusto.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting::lista {

using persistence::TGetSQL;

bool TcntcustoList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With `boselect` the text is run as it stands, so `sqlorderby` has no effect.
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("cntcusto", sqlwhere, sqlorderby, true));
}

bool TcntcustoList::Ler(std::int64_t codigo, const std::string& cdfield) {
  // A column name cannot be a bound parameter, so it is checked before being joined to the SQL.
  const std::string& c = core::checkSqlIdentifier(cdfield);
  return LerSql("select * from cntcusto where cdempresa=:e and " + c + "=:c",
                {{"e", persistence::session().cdempresa()}, {"c", codigo}});
}

int TcntcustoList::indice(std::int32_t acodigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdcntcusto == acodigo) return static_cast<int>(i);
  return -1;
}

int TcntcustoList::AdicionarSeNaoExistir(std::int32_t acodigo) {
  const int i = indice(acodigo);
  if (i >= 0) return i;
  auto c = std::make_unique<TCntcusto>();
  // Returns -1 and leaves the list unchanged when the record cannot be read.
  if (!c->Select(std::int64_t{acodigo})) return -1;
  items.push_back(std::move(c));
  return Count() - 1;
}

std::int32_t TcntcustoList::codigodonivel(const std::string& anivel) const {
  for (const auto& c : items)
    if (c->nunivel == anivel) return c->cdcntcusto;
  return 0;
}

bool TcntcustoList::Existe(const std::string& anucntcusto) const {
  for (const auto& c : items)
    if (c->nunivel == anucntcusto) return true;
  return false;
}

}  // namespace orvane::accounting::lista
