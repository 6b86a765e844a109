#pragma once

class QToolBar;

namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::transport::view {

class TfrmCTE;

// The receivables bar of "&Serviços": "Adicionar Contas a Receber" (the titles
// into the observation), the slips, carnê and title report printed or mailed,
// and the settlement of the focused title or of all of them; a double click on
// a title opens it in its own form.
void ligarAcoesReceber(TfrmCTE& form, QToolBar* barra, platform::widgets::DataGrid* grade);

}  // namespace orvane::transport::view
