#include "fiscal/books/model/lp1a.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

core::Date TModelLp1a::dtfinal() {
  return core::Date(persistence::TGetSQL::getTimeStamp("select max(dtfinal) from lp1a where cdempresa=:e",
                                                       {{"e", persistence::session().cdempresa()}}));
}

}  // namespace orvane::fiscal
