/*
 * Maps the daily indicator rows to their table and computes the two liquidity ratios over a whole
 * list. The three amounts of each record must be filled in before the ratios are asked for.
 */
#include "accounting/indicators/orm/hindicadorfinanceiro.h"

namespace orvane::accounting {

using namespace persistence;

const RecordMeta &THIndicadorFinanceiro::Meta() {
  using R = THIndicadorFinanceiro;
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Company and day together form the key, so a day can be inserted again once its old row is
    // gone.
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::dtsaldo, "dtsaldo", Pk));
    c.push_back(col(&R::vlduplicata, "vlduplicata", AObrigatorio));
    c.push_back(col(&R::vlautpagto, "vlautpagto", AObrigatorio));
    c.push_back(col(&R::vlestoque, "vlestoque", AObrigatorio));
    c.push_back(col(&R::prliquidezseca, "prliquidezseca"));
    c.push_back(col(&R::prliquidezcorrente, "prliquidezcorrente"));
    return RecordMeta("hindicadorfinanceiro", std::move(c),
                      &TPersistentObject::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return meta;
}

namespace {
// `b` must not be zero; both callers test `comIndice` first. With receivables of 150, stock of 30
// and payables of 80, the ratios are 120 / 80 x 100 = 150 and 150 / 80 x 100 = 187.5.
double percentual(const core::Currency &a, const core::Currency &b) {
  return a.toDouble() / b.toDouble() * 100;
}
} // namespace

void ThindicadorfinanceiroList::CalcularLiquidezSeca() {
  for (auto &r : items)
    r->prliquidezseca =
        r->comIndice()
            ? percentual(r->vlduplicata - r->vlestoque, r->vlautpagto)
            : 0;
}

void ThindicadorfinanceiroList::CalcularLiquidezCorrente() {
  for (auto &r : items)
    r->prliquidezcorrente =
        r->comIndice() ? percentual(r->vlduplicata, r->vlautpagto) : 0;
}

} // namespace orvane::accounting
