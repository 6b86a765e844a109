#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 310, the quality certificate of a chemical run for a customer's
// order: one row with the issuing company's letterhead, the order and
// customer, up to 18 products of the order the run's production orders made
// ("product grade formula" in `nmmaterial01`...) and the run's measured
// elements in `sgelementoquimico01`/`qtitem01`... with their sum in
// `qtitemsum`. More products or elements than the 18 columns are refused
// naming the limit. `codigo` is the certificate's code.
class TCorridaCertificado {
 public:
  static void Processar(persistence::TDataClient& mtbl, const std::string& codigo);
};

}  // namespace orvane::reports
