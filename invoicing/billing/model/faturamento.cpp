/*
 * Looks for customers whose orders in a billing run sum to zero or less and shows them to the
 * person as one fixed-width list. The database groups and filters, the loop builds one line per
 * customer, and the result tells the caller whether to stop.
 */
#include "invoicing/billing/model/faturamento.h"

#include <string>

#include "session/rotina/strings.h"
#include "core/currency.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::services {

namespace db = platform::db;
using app::TXStr;
using persistence::session;

bool TModelFaturamento::ExisteSaldoNegativoPedido(std::int32_t cdfaturamento) {
  db::Transaction tr(session().confire());
  db::Statement st(tr,
                   "select c.cdcliente,c.nmcliente,sum(p.vltotal) vltotal from pedido p inner join cliente c on "
                   "c.cdcliente=p.cdcliente and p.cdempresa=c.cdempresa where p.cdempresa=:e and cdfaturamento=:f "
                   "group by c.cdcliente,c.nmcliente having sum(p.vltotal)<=0");
  st.setAll({{"e", session().cdempresa()}, {"f", cdfaturamento}});
  st.execute();
  std::string texto;
  bool algum = false;
  while (st.fetch()) {
    algum = true;
    const core::Currency vl = core::Currency::fromDouble(st.asDouble(2));
    texto += TXStr::FormatarTextoDireita(st.asString(0), 8, " ") + " - " +
             TXStr::FormatarTextoDireita(st.asString(1), 40, " ") + " - " +
             TXStr::FormatarMoeda(vl, 20, "E") + "\r";
  }
  // The transaction ends before the message, so it is not held open while the person reads.
  st.closeCursor();
  tr.commit();
  if (!algum) return false;
  // The widths match the lines built above: 8 for the code, 40 for the name and 20 for the amount.
  session().interaction().inform("Os seguintes clientes estão com saldo negativo de pedido\rCliente       Nome" +
                                 std::string(57, ' ') + "Saldo\r" + texto + "Favor corrigir antes de prosseguir.");
  return true;
}

}  // namespace orvane::services
