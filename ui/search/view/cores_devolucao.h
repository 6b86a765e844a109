#pragma once
#include "platform/widgets/column.h"

// The cell colours of the return-control grids of the invoice and
// goods-receipt searches (ui/search/controller/cores_devolucao.h), as grid
// rules. `devolvida` names the returned quantity's field (QTENTRADA of an
// invoice's items, QTSAIDA of a receipt's).
namespace orvane::ui::view {

// "Nº dias", the returned quantity and "Saldo" of the return-control view.
platform::widgets::CellStyleRule CoresControleDevolucao(const char* devolvida);
// The returned quantity shown beside an item (its own column).
platform::widgets::CellStyleRule CoresQtDevolvida(const char* devolvida);

}  // namespace orvane::ui::view
