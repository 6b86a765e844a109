#pragma once
// The prints and e-mails of the sales-order form build their request and hand
// it to the report runner registered here (reports register it when they are
// linked in); without one the person is told that printing is not available.
#include <functional>

#include "reports/print/classe/print.h"

namespace orvane::sales {

using ExecutorRelatorio = std::function<bool(const reports::TParamReport&)>;

// Null takes the runner away.
void registrarExecutorRelatorio(ExecutorRelatorio executor);
const ExecutorRelatorio& executorRelatorio();

}  // namespace orvane::sales
