#pragma once
#include <cstdint>
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 281, the stock inventory with a second unit of measure: per product
// its stock in the stock unit and in the second one (divided or multiplied by
// the product's factor as `bodividir` says) and its value at the average
// cost, over the same criteria as report 232, ordered by group and then by
// code ("Código") or name ("Nome").
class TInventarioEstoqueUnidade2 {
 public:
  static void Processar(std::int32_t cdreport, persistence::TDataClient& mtb, const std::string& sqlwhere,
                        const std::string& sqlwhere2);
  // The stock in the second unit: 0 without one.
  static double Estoque2(double qtestoque, double prunidade, const std::string& bodividir,
                         const std::string& nmunidade2);
};

}  // namespace orvane::reports
