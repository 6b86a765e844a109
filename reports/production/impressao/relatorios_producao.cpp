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
    TCorridaCertificado::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
  // The catalogue's production-order and appointment lists, whose conditions
  // name no company.
  for (const std::int32_t cd : {200, 226, 227, 228, 261, 276, 286, 396})
    TRelatoriosCodificados::registrar(cd, [](TfrmPrint& f) { ConsultaDaEmpresa(f, "ordproducao"); });
  for (const std::int32_t cd : {211, 215, 419, 420, 434, 435, 436, 437})
    TRelatoriosCodificados::registrar(cd, [](TfrmPrint& f) { ConsultaDaEmpresa(f, "apontamento"); });
  for (const std::int32_t cd : TConsultaOrdProducao::kRelatorios)
    TRelatoriosCodificados::registrar(cd, [](TfrmPrint& f) { TConsultaOrdProducao::Processar(f, f.fdados.sqlwhere); });
}

}  // namespace orvane::reports
