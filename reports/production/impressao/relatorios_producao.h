#pragma once

namespace orvane::reports {

// The coded data steps of the shop-floor reports (156, 157, 101 and the
// occupancy 269)
// and the quality certificate of a chemical run (310).
void registrarRelatoriosProducao();

}  // namespace orvane::reports
