#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::sales {

// The import of the sales application's pending orders ("Processar Pedido
// App"): each pending order of the logged-in company becomes a sales order in
// the status marked for app orders, with its items priced as the application
// sent them, the commission of the representative and the products, the tax
// rule of the customer's state and regime and the quantities the order holds.
// An order whose customer, representative, order type or product does not
// exist stays pending and is listed with the reason. Everything is written in
// one transaction: the staging flags, the products' counters, the orders and
// their items, the writes of many rows as batch writes.
class TImportacaoPedidoApp {
 public:
  struct Pendente {
    std::int32_t cdpedidoapp = 0;
    std::string motivo;
  };

  // The number of orders imported.
  int executar();
  const std::vector<Pendente>& pendentes() const { return pendentes_; }
  // Runs an import and tells the person "Foram importados N pedidos." with the
  // orders left pending after it.
  static int Executar();
  static std::string Resumo(int importados, const std::vector<Pendente>& pendentes);

 private:
  std::vector<Pendente> pendentes_;
};

}  // namespace orvane::sales
