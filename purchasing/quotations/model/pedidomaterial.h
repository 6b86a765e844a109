#pragma once
#include <cstdint>
#include <string>

#include "purchasing/quotations/orm/pedidomaterial.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// Class-level operations on stored material orders.
class TModelPedidoMaterial {
 public:
  // Loads the material order with its type, status, items (each with its
  // quote rows) and supplier rows; false when there is no such order.
  static bool Ler(TPedidoMaterial& pedido, std::int32_t cdpedidomaterial);

  // A copy of the material order in status 1, issued and needed today, with
  // no approver: its items with quote rows cleared (the suppliers stay) and
  // its supplier rows without purchase order, payment terms or delivery
  // forecast; the items keep their request, production-order and quotation
  // links. One transaction. The new code; 0 when the source does not exist.
  static std::int32_t Copiar(std::int32_t cdpedidomaterial);

  // The status change of the material order as loaded: to 7 it needs a
  // supplier row ("Não pode aprovar Cotação porque não foi informado o
  // fornecedor.") and a signer who may approve quotations (internal process
  // 3), stored as the approver; the type may ask for a justification. The
  // order's status and its history row in one transaction; false, with
  // nothing written, when no one signed.
  static bool SetStatus(TPedidoMaterial& pedido, std::int32_t cdstpedidomaterial);

  // Some supplier row without purchase order has a winning quote row (read
  // again from the database).
  static bool ExisteVencedorEmAberto(TPedidoMaterial& pedido);

  // The quotation request of one supplier row in the e-mail composer: the
  // body and the workbook the type's e-mail event lays out for that row
  // (its parameter replaced by the row's condition), titled "Cotação <code>",
  // to the address given. True once the composer was opened.
  static bool Enviar_Email_Cotacao(TPedidoMaterial& pedido, std::int32_t cdpedidomaterialfornecedor,
                                   const std::string& email);
};

// The last purchase of an item's product: the newest goods receipt of the
// company with an item of that product (its number, the item's unit price,
// its date and the supplier's name, first phone and contact), stored for the
// material-order item unless its row already holds that product.
class TModelItpedidoMaterialUltimaCompra {
 public:
  static void Inserir(platform::db::Transaction& tr, std::int32_t cditpedidomaterial, std::int32_t cdproduto,
                      std::int64_t cdempresa);
};

// The supplier contact that receives quotations: the first contact of the
// supplier in the company marked for quotations ("S"); 0 when it has none.
class TModelItContFornecedor {
 public:
  static std::int32_t ObterContatoCotacao(std::int64_t cdfornecedor, std::int64_t cdempresa);
};

}  // namespace orvane::purchasing
