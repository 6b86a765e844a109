/*
 * Prints the realised cash flow by handing the days from Realizado to Preencher.
 */
#include "reports/finance/impressao/fluxo_caixa_realizado.h"

#include "reports/finance/impressao/fluxo_caixa.h"

namespace orvane::reports {

void TReportFluxoCaixaRealizado::Imprimir(TfrmPrint& form) {
  using namespace fluxocaixa;
  // The split falls on the server's date. All columns come from P fields or the seed, the only
  // ones Realizado completes.
  Preencher(form, Realizado(form.fdados.dti, form.fdados.dtf, Hoje()),
            {{"vlentrada", &Dia::vlentradaP},
             {"vlsaida", &Dia::vlsaidaP},
             {"vlsaldo", &Dia::vlsaldoP},
             {"vlsaldoconta", &Dia::vlsaldocontaP},
             {"vlsaldoI", &Dia::vlsaldoI}},
            "dtI", "dtF");
}

}  // namespace orvane::reports
