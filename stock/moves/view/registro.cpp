#include "stock/moves/view/registro.h"

#include "app/classe/catalogo.h"
#include "stock/moves/view/baixa_estoque.h"
#include "stock/moves/view/dlg_gerar_movto.h"

namespace orvane::stock::view {

void registerStockForms() {
  static DialogoGerarMovtoQt dialogo;
  instalarDialogoGerarMovto(&dialogo);
  app::registerAction("actbaixaestoque", [] { TfrmBaixaEstoque::Baixar(); });
  app::registerAction("actentradaestoque", [] { TfrmBaixaEstoque::Entrar(); });
  registerRequisitionForms();
}

}  // namespace orvane::stock::view
