/*
 * Links report codes to the functions that prepare their data. The handlers for 156, 157, 101, 269
 * and 310 pass the form's memory table and condition text to Processar and then point dbd[0] at
 * that same table, so the slot refers to the rows just filled.
 */
#include "reports/production/impressao/relatorios_producao.h"

#include "reports/print/classe/print.h"
#include "reports/production/impressao/apontamento156.h"
#include "reports/production/impressao/apontamento157.h"
#include "reports/production/impressao/consulta_ordproducao.h"
#include "reports/production/impressao/corrida_certificado.h"
#include "reports/production/impressao/impressao101horasorcadaversusrealizada.h"
#include "reports/production/impressao/taxaocupacao269.h"

namespace orvane::reports {

void registrarRelatoriosProducao() {
  TRelatoriosCodificados::registrar(156, [](TfrmPrint& f) {
    TImpressao156::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(157, [](TfrmPrint& f) {
    TImpressao157::Processar(f.fmtbl, f.fdados.sqlwhere, f.fdados.sqlwhere2);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(101, [](TfrmPrint& f) {
    TImpressao101::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(269, [](TfrmPrint& f) {
    TImpressao269::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(310, [](TfrmPrint& f) {
    // Here the condition text is the certificate's code, which Processar takes as `codigo`.
    TCorridaCertificado::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
  // One handler serves the whole list without capturing `cd`; it passes the entire form and sets
  // no dbd[0] here.
  for (const std::int32_t cd : TConsultaOrdProducao::kRelatorios)
    TRelatoriosCodificados::registrar(cd, [](TfrmPrint& f) { TConsultaOrdProducao::Processar(f, f.fdados.sqlwhere); });
}

}  // namespace orvane::reports
