#pragma once
#include <cstdint>
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::purchasing {

// The rules of the three purchasing type forms (purchasing/types/view/):
// copies, the defaults of a new purchase-order type and the checks of a save.
class TControllerTiposCompra {
 public:
  // A copy of the type with every setting, under the table's next code and
  // named the old name followed by that code; 0 when the type does not exist.
  static std::int32_t CopiarTpOrdCompra(std::int32_t codigo);
  static std::int32_t CopiarTpPedidoMaterial(std::int32_t codigo);
  static std::int32_t CopiarTpSolicitacao(std::int32_t codigo);

  // A new purchase-order type: both cost-centre flags "S" when the company
  // uses cost centres, both chart-account flags "S" when it uses the chart of
  // accounts, and carriers taken from the supplier table ("F").
  static void NovoTpOrdCompra(platform::db::Dataset& ds);
  // "Produto para pesagem": a typed code must be a product ("Código <code> do
  // Produto não existe.").
  static void ValidarProdutoPesagem(platform::db::Dataset& ds);
  // Before a purchase-request type is stored: the default cost centre and
  // chart account typed as level numbers become their codes, an empty one
  // clears its code; "Centro de Custo <text> inexistente." and "Plano de
  // Contas <text> inexistente." otherwise.
  static void ConsistirTpSolicitacao(platform::db::Dataset& ds);
};

}  // namespace orvane::purchasing
