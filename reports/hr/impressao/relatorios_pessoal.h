#pragma once

namespace orvane::reports {

// The coded data steps of the report catalogue's food-basket list (1) and
// carriers' monthly freight map (7).
void registrarRelatoriosPessoal();

}  // namespace orvane::reports
