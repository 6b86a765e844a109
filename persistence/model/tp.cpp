/*
 * Runs one-value queries on a table named at run time; that name passes through
 * core::checkSqlIdentifier because it cannot be bound, while the session company is bound as :e.
 */
#include "persistence/model/tp.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::persistence {

std::int64_t TModelTP::Count(const std::string& tbl) {
  return TGetSQL::getInt("select count(*) from " + core::checkSqlIdentifier(tbl) + " where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

std::string TModelTP::PrimeiroCodigo(const std::string& tbl) {
  const std::string& t = core::checkSqlIdentifier(tbl);
  const std::string campo = core::checkSqlIdentifier("cd" + t);
  // No ORDER BY: which row comes first is up to the database.
  return TGetSQL::getStr("select first 1 " + campo + " from " + t + " where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

}  // namespace orvane::persistence
