#include "reports/hr/impressao/relatorios_pessoal.h"

#include "reports/hr/impressao/mapa_frete_mensal.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

void registrarRelatoriosPessoal() {
  TRelatoriosCodificados::registrar(7, [](TfrmPrint& f) {
    TMapaFreteMensal::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
}

}  // namespace orvane::reports
