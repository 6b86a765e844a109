/*
 * Builds the SELECT texts that the fiscal code lists read with.
 */
#include "fiscal/taxrules/orm/codigos.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::fiscal::codigos {

std::string sqlCampo(const std::string& tabela, const std::string& campo) {
  // Names cannot be bound as parameters and are joined into the text, so both are checked first.
  core::checkSqlIdentifier(tabela);
  core::checkSqlIdentifier(campo);
  return core::upperAscii("SELECT * FROM " + tabela + " WHERE " + campo + "=:CODIGO");
}

std::string sqlWhere(const std::string& tabela, const std::string& sqlwhere, const std::string& sqlorderby,
                     bool boselect) {
  // A whole SELECT passes through unchanged, without the order by.
  return boselect ? sqlwhere : persistence::TGetSQL::selectWhere(tabela, sqlwhere, sqlorderby, true);
}

}  // namespace orvane::fiscal::codigos
