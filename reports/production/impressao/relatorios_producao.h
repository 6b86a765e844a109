#pragma once

namespace orvane::reports {

// The coded data steps of the shop-floor reports (156, 157, 101 and the
// occupancy 269)
// the quality certificate of a chemical run (310) and the lists of the
// production-order form's "Consulta" tab (1000 to 1005, 1014); the
// catalogue's production-order lists (226, 227, 228, 396) and appointment
// lists (211, 215, 419, 420, 434 to 437) over the session company.
void registrarRelatoriosProducao();

}  // namespace orvane::reports
