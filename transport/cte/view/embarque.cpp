/*
 * Starts new CT-es from shipments by way of the main window's CT-e form. Gerar_CTE and NovoCTE
 * first bring that form forward and then hand it the shipment or item code; GerarCteDoEmbarque
 * finds the main window itself, lets the person choose a shipment and ends in Gerar_CTE.
 */
#include "transport/cte/view/embarque.h"

#include <QApplication>
#include <QWidget>

#include "session/classe/abertura.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "transport/cte/view/cte.h"
#include "ui/search/view/localizar.h"

namespace orvane::transport::view {

namespace {

// The CT-e form brought forward by the main window's CT-e action.
TfrmCTE* formularioCte(app::JanelaPrincipal& janela) {
  // Null when the action did not run or no CT-e form is active afterwards; both callers turn that
  // into 0.
  if (!janela.executarAcao("actcte")) return nullptr;
  return TfrmCTE::ativo();
}

// The first top-level widget of the main window's type, or null if there is none.
app::JanelaPrincipal* janelaPrincipal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* j = dynamic_cast<app::JanelaPrincipal*>(w)) return j;
  return nullptr;
}

}  // namespace

int Gerar_CTE(app::JanelaPrincipal& janela, const std::string& cdembarque) {
  TfrmCTE* f = formularioCte(janela);
  return f ? f->Gerar_CTE(cdembarque) : 0;
}

int NovoCTE(app::JanelaPrincipal& janela, const std::string& cditembarque) {
  TfrmCTE* f = formularioCte(janela);
  return f ? f->Novo(cditembarque) : 0;
}

// Each choice reads like "05/03/" plus the year, " - ", the carrier and " (2 item(ns) em aberto)".
// A null date makes its whole part null, so coalesce drops it together with the dash.
void GerarCteDoEmbarque() {
  app::JanelaPrincipal* janela = janelaPrincipal();
  if (!janela) return;
  // Each shipment by its code, named by its date, carrier and open items.
  const std::string sql =
      "select e.cdembarque, coalesce(lpad(extract(day from e.dtemissao), 2, '0') || '/' || lpad(extract(month from "
      "e.dtemissao), 2, '0') || '/' || extract(year from e.dtemissao) || ' - ', '') || coalesce(t.nmtransportadora, "
      "'') || ' (' || (select count(*) from itembarque i where i.cdempresa=e.cdempresa and i.cdembarque=e.cdembarque "
      "and i.cdcte is null) || ' item(ns) em aberto)' nmembarque from embarque e left join transportadora t on "
      "t.cdempresa=e.cdempresa and t.cdtransportadora=e.cdtransportadora where e.cdempresa=" +
      core::formatInt(persistence::session().cdempresa()) +
      " and exists (select 1 from itembarque i where i.cdempresa=e.cdempresa and i.cdembarque=e.cdembarque and "
      "i.cdcte is null) order by e.cdembarque desc";
  const std::string cd = ui::view::TfrmLocalizar::Pesquisar("embarque", sql);
  // An empty code means no shipment was chosen, and the CT-e form is then not brought forward.
  if (!cd.empty()) Gerar_CTE(*janela, cd);
}

}  // namespace orvane::transport::view
