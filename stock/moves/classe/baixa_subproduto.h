#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::stock {

// "Gerar baixa estoque de subproduto": for every stock-moving invoice item of
// the period whose product type asks for it, one move per by-product of the
// product, of the invoice item's quantity times the by-product's quantity per
// unit: an issue ("BAIXA DE SUBPRODUTO") for an exit invoice, an entry
// ("ENTRADA DE SUBPRODUTO") for an entry invoice. The moves an invoice item
// had are replaced: its old moves are deleted (their effects undone) and the
// new ones written in one transaction, after the new ones passed the period
// rules; a second run leaves one set.
class TGerarBaixaEstoqueSubProduto {
 public:
  // Refuses a start on or before the company's by-product date (or without
  // one) and a company without either type, before reading anything. Empty
  // lists take every product and group; a group brings its sub-groups.
  static bool Gerar(const std::vector<std::string>& cdproduto, const std::vector<std::string>& cdgrupo,
                    core::Date dti, core::Date dtf);

  // A goods-receipt item that moves stock, as the receipt now holds it.
  struct ItemEntrada {
    std::int32_t cditentrada = 0;
    std::int32_t cdproduto = 0;
    double qtitem = 0;
    core::Date data;  // the receipt's entry date
  };
  // The by-product issue of a goods receipt, in the caller's transaction:
  // the issues ("BAIXA DE SUBPRODUTO") of the items in `refeitos` go (their
  // effects undone), and each item of `itens` whose product's type issues its
  // by-products at production gets one issue per by-product, of the item's
  // quantity times the by-product's quantity per unit, on the receipt's date.
  // Period rules and a missing type are refused before anything is written.
  static void Entrada(platform::db::Transaction& tr, const std::vector<std::int32_t>& refeitos,
                      const std::vector<ItemEntrada>& itens);
};

}  // namespace orvane::stock
