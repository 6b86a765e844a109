#pragma once

#include "platform/db/connection.h"
#include "sales/orders/orm/pedido.h"

namespace orvane::sales {

// The controller of the order on the sales-order form: the order as shown
// (`ftela`) and as stored before the current save (`fdado`, empty for a new
// order). From the difference between what the two copies hold it keeps the
// products' counters of orders in step: a save moves the difference, a
// deletion gives back what the stored order held. Both write in the caller's
// transaction, so the order and its counters are committed together.
class TControllerPedido {
 public:
  TPedido ftela;
  TPedido fdado;

  // Refuses, before anything is written, the quantities the shown order
  // would take for shipping beyond what its products have available: one
  // paragraph per short item (services never), all in one message.
  void CheckQtDisponivel();
  void CheckQtDisponivel(platform::db::Transaction& tr);
  // Right after the order has been applied in `tr`.
  void Salvar(platform::db::Transaction& tr);
  // After the order has been deleted in `tr`.
  void Excluir(platform::db::Transaction& tr);
};

}  // namespace orvane::sales
