/*
 * Reads the session company's stock settings with a single query in a read-only transaction, again
 * on each call.
 */
#include "stock/moves/orm/empresa_estoque.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::stock {

namespace db = platform::db;

EmpresaEstoque EmpresaEstoque::ler() {
  EmpresaEstoque e;
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select dtestoque, dtrecalculosubproduto, bolivrofiscal, borecalculocustomedioslp1a "
                   "from empresa where cdempresa=:e");
  st.set("e", persistence::session().cdempresa());
  st.execute();
  // Without a row the defaults stand: default dates and both flags false.
  if (st.fetch()) {
    auto data = [&](int i) {
      core::Value v = st.value(i);
      // A value that holds no date, such as a null, becomes a default Date.
      if (auto* d = std::get_if<core::Date>(&v)) return *d;
      return core::Date();
    };
    e.dtestoque = data(0);
    e.dtrecalculosubproduto = data(1);
    // Trailing blanks are dropped before comparing; anything but "S" reads as false.
    e.bolivrofiscal = core::trimRight(st.asString(2)) == "S";
    e.borecalculocustomedioslp1a = core::trimRight(st.asString(3)) == "S";
  }
  st.closeCursor();
  tr.commit();
  return e;
}

}  // namespace orvane::stock
