#pragma once
#include <cstdint>
#include <string>

namespace orvane::production {

// What the production-order types form asks of its table.
class TControllerTpOrdproducao {
 public:
  TControllerTpOrdproducao() = delete;
  // A copy of the type with every setting and the same name under the next
  // code of the table's generator, written at once; 0 when the type does
  // not exist.
  static std::int32_t Copiar(std::int32_t cdtpordproducao);
  // What the type's form says after a save when the orders of the type cannot
  // show their product and quantity (they stand on the tab "Cadastro", which
  // `bocadastro` switches on); empty when they show.
  static std::string AvisoProdutoDaOrdem(const std::string& bocadastro);
};

}  // namespace orvane::production
