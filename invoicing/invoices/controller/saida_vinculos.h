#pragma once
#include <cstdint>
#include <string>

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::sales {
class TITPedido;
class TPedido;
}

namespace orvane::invoicing {

// The links of a saved invoice item to the documents it comes from: a
// goods-receipt item it returns, a sales-order item it invoices, a
// production order; and the filling of a new item row from an order item.
// Each link and unlink writes its records in one transaction (relative
// updates of the counters), so a failure leaves every record as it was.
// The invoice form reopens the invoice afterwards.
class TControllerSaidaVinculos {
 public:
  // "Vincular Compra": the invoice item returns the purchase item; refused
  // when the purchase item's open return quantity is below the item's
  // quantity. A link the item had to another purchase item is undone first.
  static void VincularEntrada(std::int32_t cditsaida, std::int32_t cditentrada);
  // "Desvincular Compra": the link cleared and the item's current quantity
  // taken off the purchase item; false when the item had no link.
  static bool DesvincularEntrada(std::int32_t cditsaida);
  // "Vincular Pedido": the first item of the order with the invoice item's
  // product; refused for an order of another customer; false when the order
  // has no such product.
  static bool VincularPedido(std::int32_t cditsaida, std::int32_t cdpedido, std::int64_t cdcliente);
  // "Desvincular Pedido": the order quantities back (when an order item is
  // named) and the order columns cleared, also for an order number typed
  // without its item; false when the item names no order.
  static bool DesvincularPedido(std::int32_t cditsaida);
  // "Vincular Ordem Produção": refused when the order does not exist or its
  // sales order belongs to another customer.
  static void VincularOrdProducao(std::int32_t cditsaida, std::int32_t cdordproducao, std::int64_t cdcliente);

  // A new item row of the form's item dataset filled from an order item (the
  // open quantity, its share of the discount, account, cost centre,
  // commission, rates, commercial unit and production order).
  static void PreencherItemPedido(platform::db::Dataset& item, const sales::TITPedido& origem,
                                  const sales::TPedido& pedido, platform::db::Dataset& cabecalho);
};

}  // namespace orvane::invoicing
