/*
 * Each function runs one query on the session company's bank-slip settings and keeps nothing
 * between calls. One count and one lookup go by the setting's own flag, the other two by the state
 * of its account, so they can disagree. Both lookups take the lowest code.
 */
#include "finance/titles/collection/model/setboleto.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using persistence::session;
using persistence::TGetSQL;

std::int32_t TServiceSetBoleto::QtSetBoletoAtivo() {
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select count(*) from setboleto where boativado='S' and cdempresa=:e", {{"e", session().cdempresa()}}));
}

std::int32_t TServiceSetBoleto::cdSetBoletoAtivo() {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdsetboleto from setboleto where boativado='S' and cdempresa=:e order by cdsetboleto",
      {{"e", session().cdempresa()}}));
}

std::int32_t TControllerSetBoleto::qtsetboleto() {
  // The join matches company and account together, so a setting without such an account is not
  // counted.
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select count(*) from setboleto inner join conta on conta.cdempresa=setboleto.cdempresa and "
      "conta.cdconta=setboleto.cdconta where conta.cdstconta=1 and setboleto.cdempresa=:e",
      {{"e", session().cdempresa()}}));
}

std::int32_t TControllerSetBoleto::cdsetboletoContaAtiva() {
  // With settings 3 and 7 on active accounts this gives 3; qtsetboleto tells whether there was
  // only one.
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 setboleto.cdsetboleto from setboleto inner join conta on conta.cdempresa=setboleto.cdempresa "
      "and conta.cdconta=setboleto.cdconta where conta.cdstconta=1 and setboleto.cdempresa=:e "
      "order by setboleto.cdsetboleto",
      {{"e", session().cdempresa()}}));
}

}  // namespace orvane::finance
