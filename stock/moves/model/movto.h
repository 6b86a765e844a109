#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/lista/comandosql.h"
#include "stock/moves/orm/movto.h"

namespace orvane::stock {

// The stock moves other modules create, check and delete without a screen.
// Every move created here passes the period rules first, and each operation
// writes in one transaction.
class TModelMovto {
 public:
  // A one-item entry (type 2) or exit (type 1) of the product on the server's date.
  static void AdicionarEstoque(std::int32_t acdproduto, double qtestoque);
  static void BaixarEstoque(std::int32_t acdproduto, double qtestoque);
  // The same move appended to `sql`, for a caller that writes many in one
  // transaction (the period rules refuse before anything is appended).
  static void AdicionarEstoque(persistence::TCmdSQLList& sql, std::int32_t acdproduto, double qtestoque);
  static void BaixarEstoque(persistence::TCmdSQLList& sql, std::int32_t acdproduto, double qtestoque);
  // The requisition item's chart-of-accounts entry copied into the items of
  // its moves.
  static void AjustarPlContaRim();
  // Deletes the move items; a move whose only item goes is deleted with it.
  // Each deleted item gives back its lot, and a requisition's served
  // quantity and status follow (an exit of a returned requisition is
  // refused). Refusals come before anything is written; false for an empty list.
  static bool ExcluirItem(const std::vector<std::int32_t>& alista);
  // Deletes every move of a production-order material line.
  static void ExcluirMovto(std::int32_t acditordproducaomaterial);
  // Adds an item to the day's manual move of the type (created when missing).
  static bool GerarBaixa(std::int32_t cdtpmovto1, std::int32_t cdcntcusto1, std::int32_t cdproduto1,
                         double qtestoque);
  // The goods-receipt item of the purchase-order item leaves stock again for
  // the production order: its earlier moves are deleted, then an exit (type
  // 1) of the order and the item is written, dated the later of `adtfaturado`
  // and the receipt's entry date, with the received product, typed code and
  // quantity. Nothing when the purchase-order item was not received.
  static void GerarBaixa(std::int32_t acdordproducao, std::int32_t acditordcompra, core::Date adtfaturado);
  // Appends a production order's exit move with its item to `sql`.
  static void GerarMovtoProdutoOP(persistence::TCmdSQLList& sql, std::int32_t cdordproducao,
                                  std::int32_t cdproduto, const std::string& cddigitado, double qtitem);
  // Raise when the move may not be edited (a requisition move, a closed
  // period) or deleted (the requisition check only when asked).
  static void PodeEditar(const TMovto& movto);
  static void PodeExcluir(const TMovto& movto, bool aboitrequisicao);
  // Zeroes the stock of every stock-keeping product of the group and its
  // sub-groups: an entry for negative stock, an exit for positive stock,
  // gathered in the day's manual move of each type.
  static bool zerarestoque(std::int32_t cdgrupo, bool bosubsubgrupo);
};

}  // namespace orvane::stock
