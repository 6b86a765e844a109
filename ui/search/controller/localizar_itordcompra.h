#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ui/search/controller/localizar_base.h"

// The purchase-order batch search's model: the purchase-order items that
// carry a lot number (the honey lots with their colour, moisture, weights,
// laboratory values and the production order they went into), by issue
// date, quantity, weights, moisture, tag, colour, order, product, item type,
// item status and production order. The dialog is
// ui/search/view/localizar_itordcompra.h.
namespace orvane::ui {

class TLocalizarItOrdCompra : public TLocalizarBase {
 public:
  explicit TLocalizarItOrdCompra(platform::db::Connection& connection);

  std::string SelectBase() const override;
  std::string CondicoesFixas() const override { return "AND ITORDCOMPRA.NULOTE IS NOT NULL "; }
  std::string OrderBy() const override { return "order by ITORDCOMPRA.CDITORDCOMPRA"; }
  void Criterios(std::string& where) const override;

  struct Textos {
    std::string dstag, cdordcompra, cdproduto, cdordproducao;
    // The colour range counts only when both ends are filled.
    std::optional<std::int64_t> nucori, nucorf;
  };
  Textos textos;

  // The item status drawn in blue bold: the second of the item statuses in
  // code order (0 when there is none).
  std::int64_t StatusDestacado() const;
};

}  // namespace orvane::ui
