#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::sales {

// The picking check of a sales order: each product reading confirms one unit
// of an order item (itpedido.qtconferencia) with a check line; "Remover" takes
// one reading back. Each reading writes its line and the item's quantity in
// one transaction; the person reads through the session's Interaction (the
// bar-code reading dialog).
class TControllerConferenciaPedido {
 public:
  // The logged-in user's employee; 0 when the user is none.
  static std::int32_t FuncionarioUsuario();
  // Refuses a user who is not an employee; asks the order number ("Informe o
  // número do Pedido"); 0 when nothing was typed. Raises for an unknown number.
  static std::int32_t PerguntarPedido(std::string& nupedido);
  // One reading of `cddigitado` on check `cdconferencia` of order `cdpedido`
  // (number `nupedido`); raises the refusals with their texts.
  static void Conferir(std::int32_t cdconferencia, std::int32_t cdpedido, const std::string& nupedido,
                       const std::string& cddigitado);
  static void Remover(std::int32_t cdconferencia, const std::string& cddigitado);
  // The reading loops: until the reading dialog is cancelled or a refusal
  // ends them (the refusal then raises); the number of readings taken.
  // `aposLeitura` runs after each reading taken, before the next is asked
  // (the form opens the check again there, so its lines show the reading).
  static int LoopInserir(std::int32_t cdconferencia, const std::function<void()>& aposLeitura = {});
  static int LoopRemover(std::int32_t cdconferencia, const std::function<void()>& aposLeitura = {});
  // "Excluir" is allowed only for a check without lines.
  static void ConsistirExclusao(std::int32_t cdconferencia);
};

}  // namespace orvane::sales
