/*
 * Builds the SELECT texts that TListaEstoque runs.
 */
#include "stock/products/orm/lista.h"

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::stock::lista {

std::string sqlWhere(const std::string& tabela, const std::string& sqlwhere, const std::string& sqlorderby,
                     bool boselect) {
  // With boselect the text is returned untouched, so sqlorderby is ignored.
  return boselect ? sqlwhere : persistence::TGetSQL::selectWhere(tabela, sqlwhere, sqlorderby, true);
}

std::string sqlCampo(const std::string& tabela, const std::string& campo, const std::string& ordem) {
  // Names cannot be bound as parameters, so they are checked before being joined into the text.
  core::checkSqlIdentifier(tabela);
  std::string c = campo.empty() ? "cd" + tabela : campo;
  core::checkSqlIdentifier(c);
  std::string sql = "SELECT * FROM " + tabela + " WHERE " + c + "=:CODIGO";
  if (persistence::session().tabelas().boempresa(tabela))
    sql += " AND CDEMPRESA=" + core::formatInt(persistence::session().cdempresa());
  if (!ordem.empty()) {
    core::checkSqlIdentifier(ordem);
    sql += " ORDER BY " + ordem;
  }
  // Upper-casing touches only names and keywords, because the code itself is bound as :CODIGO.
  return core::upperAscii(sql);
}

}  // namespace orvane::stock::lista
