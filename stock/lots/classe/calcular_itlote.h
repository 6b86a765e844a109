#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "stock/lots/orm/itlote.h"

namespace orvane::stock {

// Rebuilds the lots of chosen products from their documents up to a date:
// every entry (goods-receipt items, then entry-move items, then entry-invoice
// items, each by date) becomes a lot with its quantity and unit cost, and the
// exits (exit-invoice items, then exit-move items, each by date) consume the
// lots first in, first out; what the lots cannot cover is dropped. A
// product's old lots are deleted and the new ones written in one transaction.
// ("Calcular Lote de Revenda" of the product query screen.)
class TCalcularItLote {
 public:
  // Every product of the company when `cdproduto` is empty; ends with "Cálculo
  // de Lote concluído.".
  static void Calcular(const std::vector<std::string>& cdproduto, core::Date adtfinal);

 private:
  void calcularProduto(std::int32_t cdproduto);

  TitloteList fitlote;
  core::Date fdtfinal;
};

}  // namespace orvane::stock
