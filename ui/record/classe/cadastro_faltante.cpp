/*
 * Settles which of two exceptions a refused field raises by counting the rows the person could
 * have chosen. The display name is looked up only once the count has come back zero.
 */
#include "ui/record/classe/cadastro_faltante.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::ui {

bool semCadastro(const std::string& tabela, const std::string& condicao) {
  const std::string t = core::checkSqlIdentifier(core::lowerAscii(tabela));
  persistence::SessionContext& s = persistence::session();
  // The constant condition lets every later filter start with " and ", whichever of them apply.
  std::string sql = "select count(*) from " + t + " where 1=1";
  platform::db::Params p;
  if (s.tabelas().boempresa(t)) {
    sql += " and cdempresa=:cdempresa";
    p.add("cdempresa", s.cdempresa());
  }
  // The parentheses keep an "or" inside the condition from overriding the company filter before
  // it.
  if (!condicao.empty()) sql += " and (" + condicao + ")";
  return persistence::TGetSQL::getInt(sql, p) == 0;
}

void recusarCadastro(const std::string& texto, const std::string& campo, const std::string& tabela,
                     const std::string& condicao) {
  if (!semCadastro(tabela, condicao)) throw core::ValidationError(texto, campo);
  std::string exibe = persistence::session().tabelas().nmexibe(core::lowerAscii(tabela));
  if (exibe.empty()) exibe = tabela;
  throw core::MissingSetting(texto + "\rAinda não há cadastro de " + exibe + ".", core::lowerAscii(tabela), campo);
}

}  // namespace orvane::ui
