#include "reports/hr/impressao/relatorios_pessoal.h"

#include "session/rotina/strings.h"
#include "reports/hr/impressao/funcionario_cesta_basica.h"
#include "reports/hr/impressao/mapa_frete_mensal.h"
#include "reports/stock/impressao/estoque_comum.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

void registrarRelatoriosPessoal() {
  TRelatoriosCodificados::registrar(1, [](TfrmPrint& f) {
    TFuncionarioCestaBasica::Processar(
        f.fmtbl, f.fmtbl2, app::TXStr::StringParametro(estoque::comandos(1, 1)[0], f.fdados.sqlwhere, false),
        f.fdados.dti, f.fdados.dtf);
    f.dbd[0] = &f.fmtbl.m;
    f.dbd[1] = &f.fmtbl2.m;
  });
  // The RPAs' monthly PIS/COFINS shares its number with the customer query
  // screen's birthday list, whose condition on the customers (alias c) picks
  // the definition's second report.
  TRelatoriosCodificados::registrarSegundo(104, "c");
  TRelatoriosCodificados::registrar(7, [](TfrmPrint& f) {
    TMapaFreteMensal::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
}

}  // namespace orvane::reports
