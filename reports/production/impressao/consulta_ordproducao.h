#pragma once
#include <cstdint>
#include <string>

namespace orvane::reports {

class TfrmPrint;

// The lists of the production-order form's "Consulta" tab printed (reports
// 1000 to 1005 and 1014): the definition's query runs for the order whose
// code the request carries, with the company and the order as bound
// parameters, and feeds frxDBDataset1.
class TConsultaOrdProducao {
 public:
  TConsultaOrdProducao() = delete;
  static constexpr std::int32_t kRelatorios[] = {1000, 1001, 1002, 1003, 1004, 1005, 1014};
  static void Processar(TfrmPrint& form, const std::string& codigo);
};

}  // namespace orvane::reports
