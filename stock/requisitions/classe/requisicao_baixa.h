#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "stock/requisitions/orm/requisicao.h"

namespace orvane::stock {

// The lists of what can be settled now or at a stock date, with the messages
// that explain what cannot, and the settlement runs of the requisition form,
// which open the move generation dialog for the person to confirm.
class TCclasseRequisicaoBaixa {
 public:
  // Keeps the items the current stock covers; items of one product draw on
  // one running balance (an item left out takes nothing from it).
  static void ListaBaixaTela(TitrequisicaoList& lista, std::string& mensagem);
  // Keeps the items that can be settled at the stock date, each with what can
  // be settled of it; `dtestoque` follows the products' lowest stock.
  // `boestoque` refuses a date that does not hold the quantity.
  static void ListaBaixaTelaDtEstoque(TitrequisicaoList& lista, core::Date& dtestoque, bool boestoque,
                                      std::string& mensagem);
  // One run for the open items of one production order at its delivery date:
  // 1 when no such item is left, 0 when the person confirmed a run, -1 when
  // nothing was settled.
  static int BaixaOpDtEntrega(TRequisicao& requisicao);
  // One run for all open items at the earliest usable date.
  static bool pode_baixar(TRequisicao& requisicao);
};

}  // namespace orvane::stock
