/*
 * Prints the forecast cash flow by passing the single-track result of Previsto to Preencher under
 * the column names of this report.
 */
#include "reports/finance/impressao/fluxo_caixa_previsto.h"

#include "reports/finance/impressao/fluxo_caixa.h"

namespace orvane::reports {

void TReportFluxoCaixaPrevisto::Imprimir(TfrmPrint& form) {
  using namespace fluxocaixa;
  // Open balances are used, seeded before the period's first day; the last `true` merges realised
  // sources into the P fields.
  Preencher(form, Previsto(PedidoDe(form, true, false), true),
            {{"vlentrada", &Dia::vlentradaP},
             {"vlsaida", &Dia::vlsaidaP},
             {"vlsaldoP", &Dia::vlsaldoP},
             {"vlsaldoI", &Dia::vlsaldoI},
             {"vlsaldocontaP", &Dia::vlsaldocontaP},
             {"vlextratoP", &Dia::vlextratoP},
             {"vlextratoI", &Dia::vlextratoI},
             {"vlextratocontaP", &Dia::vlextratocontaP},
             {"vlextratocontaR", &Dia::vlextratocontaR}},
            "dti", "dtf");
}

}  // namespace orvane::reports
