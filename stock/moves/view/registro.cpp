#include "stock/moves/view/registro.h"

#include "app/classe/catalogo.h"
#include "stock/moves/view/baixa_estoque.h"

namespace orvane::stock::view {

void registerStockForms() {
  app::registerAction("actbaixaestoque", [] { TfrmBaixaEstoque::Baixar(); });
  app::registerAction("actentradaestoque", [] { TfrmBaixaEstoque::Entrar(); });
  registerRequisitionForms();
}

}  // namespace orvane::stock::view
