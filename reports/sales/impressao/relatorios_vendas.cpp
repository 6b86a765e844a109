/*
 * Gives the registry of coded reports a callback for each sales report code. A callback runs the
 * report's own routine over the print form's memory table `fmtbl`, with the form's dates or where
 * text when the routine takes them, then points the form's first data slot at that same table, so
 * that the form reads the rows just produced.
 */
#include "reports/sales/impressao/relatorios_vendas.h"

#include "session/rotina/strings.h"
#include "reports/print/classe/print.h"
#include "reports/sales/impressao/acompanhamento_venda.h"
#include "reports/sales/impressao/pedido_atendimento.h"
#include "reports/sales/impressao/pedido_material.h"
#include "reports/sales/impressao/produto_alterado190.h"
#include "reports/stock/impressao/estoque_comum.h"
#include "reports/sales/impressao/curva_abc.h"
#include "reports/sales/impressao/report251.h"

namespace orvane::reports {

void registrarRelatoriosVendas() {
  TRelatoriosCodificados::registrarRetrabalho(251, [](TfrmPrint& f) {
    // The end date goes before the start date, as in the calls for 260 and 190; both are
    // `core::Date`, so a swap would compile and turn the goals' range around.
    TReport251::Impressao(f.fmtbl, f.fdados.dtf, f.fdados.dti);
    f.dbd[0] = &f.fmtbl.m;
  });
  // The callback captures no code, so 250 and 259 run the same grouping.
  for (int cd : {250, 259})
    TRelatoriosCodificados::registrarRetrabalho(cd, [](TfrmPrint& f) {
      TReport259::Impressao(f.fmtbl);
      f.dbd[0] = &f.fmtbl.m;
    });
  TRelatoriosCodificados::registrarRetrabalho(260, [](TfrmPrint& f) {
    TReport260::Impressao(f.fmtbl, f.fdados.dtf, f.fdados.dti);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(32, [](TfrmPrint& f) {
    TPedidoAtendimento::Processar(f.fmtbl,
                                  app::TXStr::StringParametro(estoque::comandos(32, 1)[0], f.fdados.sqlwhere, false));
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(447, [](TfrmPrint& f) {
    TPedidoMaterial::Processar(f.fmtbl, f.fdados.sqlwhere, f.dsrelatorio);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(190, [](TfrmPrint& f) {
    TImpressao190::Imprimir(f.fmtbl, f.fdados.dtf, f.fdados.dti);
    f.dbd[0] = &f.fmtbl.m;
  });
  TRelatoriosCodificados::registrar(308, [](TfrmPrint& f) {
    TAcompanhamentoVenda::Processar(f.fmtbl, f.fdados.sqlwhere);
    f.dbd[0] = &f.fmtbl.m;
  });
  // The ABC curves: 161 to 188 and the purchases' curve by NCM, 285.
  auto curva = [](TfrmPrint& f) {
    TCurvaABC::Processar(f.fmtbl.m);
    f.dbd[0] = &f.fmtbl.m;
  };
  // These 28 consecutive codes and 285 share one callback, which works on the rows already in the
  // table.
  for (int cd = 161; cd <= 188; ++cd) TRelatoriosCodificados::registrarRetrabalho(cd, curva);
  TRelatoriosCodificados::registrarRetrabalho(285, curva);
}

}  // namespace orvane::reports
