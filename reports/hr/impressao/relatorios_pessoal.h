#pragma once

namespace orvane::reports {

// The coded data steps of the report catalogue's food-basket list (1),
// carriers' monthly freight map (7) and task lists (216, 221) over the
// session company.
void registrarRelatoriosPessoal();

}  // namespace orvane::reports
