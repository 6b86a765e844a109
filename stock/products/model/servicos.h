#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::stock {

// Installs what record forms reach of the products: the product code a new
// product takes from its group's numbering and the product of a typed code
// (app::registerAllForms).
void instalarServicos();

// What the products reach of production, which sits above them: installed by
// production at start-up (app::registerAllForms). Unset, a product has no
// production orders.
struct ServicosProducao {
  // The product's open orders (status 1, type 1), in code order.
  std::function<std::vector<std::int32_t>(std::int32_t cdproduto)> ordensAbertas;
  // Rebuilds an order from its product's process method unless work was
  // already appointed on it; whether it was rebuilt.
  std::function<bool(std::int32_t cdordproducao)> recriarSemApontamento;
};
ServicosProducao& servicosProducao();

}  // namespace orvane::stock
