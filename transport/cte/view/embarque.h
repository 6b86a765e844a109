#pragma once
#include <string>

namespace orvane::app {
class JanelaPrincipal;
}

namespace orvane::transport::view {

// The main window's new CT-e from a shipment: its CT-e action brings the CT-e
// form forward (with the current form's save question) and, when it came,
// the form makes the CT-e of every open item of shipment `cdembarque`. 1 when
// the form came forward, 0 when it did not (the action unavailable or the
// person stayed on the current form).
int Gerar_CTE(app::JanelaPrincipal& janela, const std::string& cdembarque);

// The same for one shipment item: the CT-e of item `cditembarque` when it is
// still open. 1 when the form came forward, 0 when it did not.
int NovoCTE(app::JanelaPrincipal& janela, const std::string& cditembarque);

// "Movimentação" > "Embarque": the shipments of the company that still have
// an open item, one chosen in the search, and its CT-e made through the main
// window (Gerar_CTE).
void GerarCteDoEmbarque();

}  // namespace orvane::transport::view
