#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/datetime.h"

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Why an employee is not entitled to the period's food basket (empty when
// entitled), from the employee's full record; installed by the personnel
// module, which owns the rule.
using RestricaoCestaBasica = std::function<std::string(std::int32_t cdfuncionario, core::Date dti, core::Date dtf)>;
RestricaoCestaBasica& restricaoCestaBasica();

// Report 1, the food-basket list: the employees of the stored command split
// into those entitled (`fmtbl`, with the address joined by ", ") and those
// excluded with the reason (`fmtbl2`), each by name.
class TFuncionarioCestaBasica {
 public:
  static void Processar(persistence::TDataClient& fmtbl, persistence::TDataClient& fmtbl2, const std::string& sql,
                        core::Date dti, core::Date dtf);
};

}  // namespace orvane::reports
