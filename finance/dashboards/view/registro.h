#pragma once

namespace orvane::accounting::dashboards::view {

// The dashboards the main window opens: the financial dashboard ("Financeiro",
// actManagerAutPagto) and the collection dashboard ("Contas a Receber",
// actManagerDuplicata).
void registrarPaineis();

}  // namespace orvane::accounting::dashboards::view
