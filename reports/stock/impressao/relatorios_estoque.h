#pragma once

namespace orvane::reports {

// The coded data steps of the stock position reports (549, 232 and 281).
void registrarRelatoriosEstoque();

}  // namespace orvane::reports
