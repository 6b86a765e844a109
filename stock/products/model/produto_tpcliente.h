#pragma once

namespace orvane::stock {

// Gives every product of the session company one customer-type price row
// for every customer type of the company.
class TModelProdutoTpCliente {
 public:
  // All the missing rows in one transaction, then "Produto atualizados.";
  // a failing insert leaves none (and no success message). Always true.
  static bool InserirProdutoTpCliente();
};

}  // namespace orvane::stock
