#include "sales/orders/view/registro.h"

#include <QApplication>

#include "app/classe/catalogo.h"
#include "app/view/dialogos.h"
#include "persistence/sessioncontext.h"
#include "sales/apporders/importacao/pedido_app.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/pricelists/view/listapreco.h"
#include "sales/quotations/view/registro.h"
#include "app/view/formularios.h"
#include "sales/orders/view/pedido.h"
#include "sales/orders/view/tppedido.h"

namespace orvane::sales::view {

void registerForms() {
  registerPriceListForms();
  registerQuotationForms();
  app::view::registerModuleForm("actPedido", [](QWidget* owner) -> QWidget* { return new TfrmPedido(owner); });
  app::registerOpener("pedido", [](std::int64_t codigo) {
    if (TfrmPedido* f = TfrmPedido::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actTpPedido", [](QWidget* owner) -> QWidget* { return new Tfrmtppedido(owner); });
  app::registerOpener("tppedido", [](std::int64_t codigo) {
    if (Tfrmtppedido* f = Tfrmtppedido::ativo()) f->Abrir(codigo);
  });
  app::registerAction("actProcessarPedidoApp", [] { TImportacaoPedidoApp::Executar(); });
  setAssinatura([](app::TRAssinaturaDigital& pedido) {
    return app::view::TfrmAssinaturaDigital::SolicitarAssinaturaDigital(
        pedido, persistence::session().interaction(), QApplication::activeWindow());
  });
  instalarAprovacoes();
}

}  // namespace orvane::sales::view
