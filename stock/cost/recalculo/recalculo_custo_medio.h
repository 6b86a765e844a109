#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "stock/cost/recalculo/custo_medio.h"

namespace orvane::stock {

// The general average-cost run: every product that is not auxiliary (or the
// chosen products and groups, a group with its sub-groups) replayed from a
// start date up to the server's date, then the finished-product run over the
// same choice. Each run is one transaction: a refusal or an error leaves the
// history, the items and the products as they were.
class TRecalculoCustoMedio : public TCustoMedio {
 public:
  // Refuses a start on or before the end of the latest fiscal book (unless the
  // company allows it and the user holds the right borecalculoretroativo),
  // more than a day after it (unless `abodtestoque`: the pending date of a
  // product), and on or before the company's initial stock date; the texts
  // name the dates. True when both runs ended.
  static bool Executar(const std::vector<std::string>& acdproduto, const std::vector<std::string>& acdgrupo,
                       core::Date adti, bool abodtestoque);
  // Replays each product with a pending recalculation date from that date (or
  // from its first stock document or history row after it), in code order; a
  // refusal ends the loop there. A product another workstation keeps locked
  // past the replay's tries is left pending (false).
  static bool ExecutarDtEstoque();
  // The same for the pending products among `produtos` only: what a saved
  // document runs for the products it touched.
  static bool ExecutarProdutos(const std::vector<std::int32_t>& produtos);
};

// The finished-product run: the products of the types whose output is valued
// at the materials consumed (bocustomediomateriaprima), replayed with the
// output of a production order taken at the cost of the order's exit moves as
// the general run has just written them.
class TRecalculoCustoMedioProdutoAcabado : public TCustoMedio {
 public:
  static bool Executar(const std::vector<std::string>& acdproduto, const std::vector<std::string>& acdgrupo,
                       core::Date adti);
};

// The filter of a run's choice: the products of the groups (each with its
// sub-groups by level-number prefix) or the chosen products, as bound values.
FiltroProduto filtroRecalculo(const std::vector<std::string>& acdproduto, const std::vector<std::string>& acdgrupo);

}  // namespace orvane::stock
