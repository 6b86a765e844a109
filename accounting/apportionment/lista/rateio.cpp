/*
 * Loads `rateio` rows into the list through LerSql, selected by one key column within a company or
 * by the caller's own SQL text.
 */
#include "accounting/apportionment/lista/rateio.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

using persistence::TGetSQL;

bool TRateioList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return Ler(nmcampo, codigo, persistence::session().cdempresa());
}

bool TRateioList::Ler(const std::string& nmcampo, std::int64_t codigo, std::int64_t acdempresa) {
  // A column name cannot be a bound parameter, so it goes through checkSqlIdentifier before
  // joining the SQL text.
  const std::string& c = core::checkSqlIdentifier(nmcampo);
  return LerSql("select * from rateio where cdempresa=:e and " + c + "=:c order by cdrateio",
                {{"e", acdempresa}, {"c", codigo}});
}

bool TRateioList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With `boselect`, `sqlwhere` runs as the whole statement and `sqlorderby` is ignored.
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("rateio", sqlwhere, sqlorderby, true));
}

}  // namespace orvane::accounting
