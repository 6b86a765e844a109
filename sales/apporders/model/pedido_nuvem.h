#pragma once
#include <string>
#include <vector>

#include "core/currency.h"

namespace orvane::sales {

class TPedido;

// An item of an order of the online sales application: the product is named
// by its title.
struct TFirebaseItorder {
  double quantity = 0;
  core::Currency price;
  std::string title;
};

// An order of the online sales application.
struct TFirebaseOrder {
  std::string status;  // the application's own status (not used)
  core::Currency totalPrice;
  std::string clienteid;  // the representative's code in the application
  std::vector<TFirebaseItorder> itorder;
  std::string documentname;  // the application's number of the order
};

// The orders of the online sales application as sales orders.
class TModelPedidoNuvem {
 public:
  TModelPedidoNuvem() = delete;

  // Fills the empty order from the application's order: the company's order
  // type named INTERNET, the representative whose application code is
  // `clienteid` in upper case, the defaults of an order from outside the form
  // (status 1), the application's number and total; one open item per
  // application item, its product the one whose name is the title in upper
  // case, with the product's ICMS. The order, its items and the quantities
  // they hold are written in one transaction. Refuses before writing anything
  // when the type, the representative or the product of an item is missing.
  static void OrderToPedido(TPedido& pedido, const TFirebaseOrder& order);

  // Not built: splitting one sale into many NFC-e with random quantities would
  // issue fiscal documents that misstate the real sale. Always refuses, and
  // creates nothing.
  [[noreturn]] static void DistribuirSaida(const TPedido& pedido);
};

}  // namespace orvane::sales
