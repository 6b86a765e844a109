#pragma once

namespace orvane::reports {

// The coded data steps of the report catalogue's carrier reports (7).
void registrarRelatoriosPessoal();

}  // namespace orvane::reports
