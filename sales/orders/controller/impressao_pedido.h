#pragma once
// The prints and e-mails of the sales-order form build their request and hand
// it to the report runner registered here (reports register it when they are
// linked in); without one the person is told that printing is not available.
#include <cstdint>
#include <functional>

#include "reports/print/classe/print.h"

namespace orvane::sales {

using ExecutorRelatorio = std::function<bool(const reports::TParamReport&)>;

// Null takes the runner away.
void registrarExecutorRelatorio(ExecutorRelatorio executor);
const ExecutorRelatorio& executorRelatorio();

// The print of one order from the order search: report 550 by its where text
// on the order, the others keyed by the order's code with the session's
// company as the second condition; the preview as asked.
reports::TParamReport RequisicaoImpressaoPedido(std::int32_t cdreport, std::int64_t cdpedido, bool preview);
// Hands it to the runner; without one the person is told printing is not
// available and the result is false. Report 503 prints the production order
// of each item of the order, made first for an item that has none.
bool ImprimirPedido(std::int32_t cdreport, std::int64_t cdpedido, bool preview);

}  // namespace orvane::sales
