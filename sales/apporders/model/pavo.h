#pragma once
#include <cstdint>

#include "core/datetime.h"

namespace orvane::sales {

class TPedido;
class TITPedido;
class TITPedidoList;
class TPAVO_Pedidos;
class TPAVO_Pedidos_Itens;

// The orders of the external sales system (Pavo) mapped onto sales orders.
class TModelPedidoPavo {
 public:
  TModelPedidoPavo() = delete;

  // Fills a new order from a Pavo order: a new code, the order number and
  // mobile code from the Pavo order's, its representative, customer, payment
  // terms, billing type, type, date and notes, status 6, the stamps of the
  // session at `agora`. Nothing is saved.
  static void AtribuirPedidoPavo(TPedido& pedido, const TPAVO_Pedidos& pavo, core::DateTime agora);
  // Fills an item of order `cdpedido` from a Pavo item: open, a new code, the
  // item number, product, quantity and sale price, the total, the product's
  // account and cost centre when it has them. Always true.
  static bool ImportarItPedidoPavo(std::int32_t cdpedido, TITPedido& item, const TPAVO_Pedidos_Itens& pavo,
                                   core::DateTime agora);
  // Adds to `novos` the items of Pavo order `cdpavo` whose product the order's
  // saved items lack, adding their totals to the order's. With `gravar` the
  // items, the order's total and the quantities they hold are written in one
  // transaction. True when at least one item was added.
  static bool ImportarItPedidoPavo(std::int32_t cdpavo, TPedido& pedido, bool gravar, TITPedidoList& novos);
};

}  // namespace orvane::sales
