#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"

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
};

}  // namespace orvane::stock
