/*
 * Ties each stock report code to the step that fills its data. A registered step runs a Processar
 * or Executar routine over the print form's table f.fmtbl, taking the filters or card settings
 * from f.fdados, and then sets f.dbd[0] to that table's m. The table stays the owner of the data;
 * dbd[0] merely points at it.
 */
#include "reports/stock/impressao/relatorios_estoque.h"

#include "reports/print/classe/print.h"
#include "reports/stock/impressao/ficha_movimentacao2.h"
#include "reports/stock/impressao/ficha_movimentacaoold.h"
#include "reports/stock/impressao/impressao549.h"
#include "reports/stock/impressao/inventario_estoque.h"
#include "reports/stock/impressao/inventario_estoque_unidade.h"
#include "reports/stock/impressao/inventario_estoque_unidade2.h"

namespace orvane::reports {

void registrarRelatoriosEstoque() {
  TRelatoriosCodificados::registrar(549, [](TfrmPrint& f) {
    TImpressao549::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(232, [](TfrmPrint& f) {
    TInventarioEstoqueUnidade::Processar(232, f.fmtbl, f.fdados.sqlwhere, f.fdados.sqlwhere2);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(281, [](TfrmPrint& f) {
    TInventarioEstoqueUnidade2::Processar(281, f.fmtbl, f.fdados.sqlwhere, f.fdados.sqlwhere2);
    f.dbd[0] = &f.fmtbl.m;
  });
  // These codes share one routine. The step captures cd by value because it runs after the loop
  // variable is gone, and Processar gets it to tell the reports apart: the entry for 575 passes
  // 575.
  for (std::int32_t cd : {141, 191, 231, 575, 576, 672})
    TRelatoriosCodificados::registrar(cd, [cd](TfrmPrint& f) {
      TInventarioEstoque::Processar(cd, f.fmtbl, f.fdados.sqlwhere, f.fdados.sqlwhere2);
      f.dbd[0] = &f.fmtbl.m;
    });
  TRelatoriosCodificados::registrar(246, [](TfrmPrint& f) {
    const persistence::TReportDados& d = f.fdados;
    TImpressaoFichaMovimentacao2::Executar(f.fmtbl, d.cdproduto, d.bonegativo, d.bogrupo, d.dtf, d.dti, d.cdgrupo);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(245, [](TfrmPrint& f) {
    const persistence::TReportDados& d = f.fdados;
    TImpressaoFichaMovimentacaoOld::Executar(f.fmtbl, d.cdproduto, d.bonegativo, d.bogrupo, d.dtf, d.dti, d.cdgrupo);
    f.dbd[0] = &f.fmtbl.m;
  });
}

}  // namespace orvane::reports
