#pragma once

namespace orvane::reports {

// The coded data steps of the shop-floor reports (156, 157 and 101).
void registrarRelatoriosProducao();

}  // namespace orvane::reports
