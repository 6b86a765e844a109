#include "fiscal/books/model/lp1a.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

core::Date TModelLp1a::dtfinal() {
  return core::Date(persistence::TGetSQL::getTimeStamp("select max(dtfinal) from lp1a where cdempresa=:e",
                                                       {{"e", persistence::session().cdempresa()}}));
}

bool TControllerLp1a::PermiteAlterarNota(core::Date dtemissao) {
  return persistence::TGetSQL::getInt("select count(*) from lp1a where cdempresa=:e and :d between dtinicio and dtfinal",
                                      {{"e", persistence::session().cdempresa()}, {"d", dtemissao}}) == 0;
}

}  // namespace orvane::fiscal
