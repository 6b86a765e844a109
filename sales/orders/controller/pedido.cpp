/*
 * Checks an order's quantities against what its products have available and moves the products'
 * commitments when it is saved or deleted. Both jobs compare the shown copy with the stored one,
 * so fdado has to keep the earlier state until Salvar has run.
 */
#include "sales/orders/controller/pedido.h"

#include <map>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/model/compromisso.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;

namespace {

// What a copy of the order holds, with its status as stored now.
Commitments retido(db::Transaction& tr, const TPedido& p) {
  // A new order has code 0 in fdado and so holds nothing, which makes a first save move its full
  // commitments.
  if (p.cdpedido == 0) return {};
  return commitmentsOf(p.itpedido, statusReservesShipping(tr, p.cdstpedido));
}

}  // namespace

void TControllerPedido::CheckQtDisponivel() {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  CheckQtDisponivel(tr);
  tr.commit();
}

void TControllerPedido::CheckQtDisponivel(db::Transaction& tr) {
  if (!statusReservesShipping(tr, ftela.cdstpedido)) return;
  // Earlier quantities are credited only if the stored status already reserved shipping.
  const bool reservava = fdado.cdpedido != 0 && statusReservesShipping(tr, fdado.cdstpedido);
  std::string msg;
  db::Statement st(tr,
                   "select qttransportedisponivel, nmproduto, cdtpitem from produto where cdempresa=:e and "
                   "cdproduto=:c");
  // Items of one product share its availability, in list order.
  std::map<std::int32_t, double> tomado;
  for (const auto& i : ftela.itpedido.items) {
    double antes = 0;
    if (reservava)
      for (const auto& d : fdado.itpedido.items)
        if (d->cditpedido == i->cditpedido && d->cdproduto == i->cdproduto)
          antes = openQuantity(d->qtitem, d->qtatendida, d->cdstitpedido);
    // Only the increase is checked: open quantity 8 against 5 before asks for 3. An item switched
    // to another product gets no credit and asks for all 8.
    double quantidade = openQuantity(i->qtitem, i->qtatendida, i->cdstitpedido) - antes;
    if (quantidade <= 0) continue;
    st.set("e", session().cdempresa());
    st.set("c", i->cdproduto);
    st.execute();
    if (!st.fetch()) {
      st.closeCursor();
      continue;
    }
    double& jaTomado = tomado[i->cdproduto];
    const double disponivel = (st.isNull(0) ? 0 : st.asDouble(0)) - jaTomado;
    // With 10 available and two lines of 6, the first passes and the second finds 4 left and is
    // reported.
    jaTomado += quantidade;
    std::string nome = st.isNull(1) ? std::string() : st.asString(1);
    std::string tpitem = st.isNull(2) ? std::string() : st.asString(2);
    st.closeCursor();
    if (tpitem == "09" || quantidade <= disponivel) continue;
    if (!msg.empty()) msg += "\r";
    msg += "A quantidade disponível (" + core::formatDouble(disponivel) + ") é menor que \r" + "a quantidade alterada (" +
           core::formatDouble(quantidade) + ")\r" + "do produto " + i->cddigitado + " - " + nome;
  }
  if (!msg.empty()) throw core::ValidationError(msg);
}

void TControllerPedido::Salvar(db::Transaction& tr) { moveCommitments(tr, retido(tr, fdado), retido(tr, ftela)); }

void TControllerPedido::Excluir(db::Transaction& tr) {
  // Falls back to the shown order when no stored copy was loaded.
  moveCommitments(tr, fdado.cdpedido != 0 ? retido(tr, fdado) : retido(tr, ftela), {});
}

}  // namespace orvane::sales
