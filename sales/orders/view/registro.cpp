#include "sales/orders/view/registro.h"

#include <QApplication>

#include "app/classe/catalogo.h"
#include "app/view/dialogos.h"
#include "persistence/sessioncontext.h"
#include "sales/apporders/importacao/pedido_app.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/pricelists/view/listapreco.h"
#include "sales/quotations/view/registro.h"

namespace orvane::sales::view {

void registerForms() {
  registerPriceListForms();
  registerQuotationForms();
  app::registerAction("actProcessarPedidoApp", [] { TImportacaoPedidoApp::Executar(); });
  setAssinatura([](app::TRAssinaturaDigital& pedido) {
    return app::view::TfrmAssinaturaDigital::SolicitarAssinaturaDigital(
        pedido, persistence::session().interaction(), QApplication::activeWindow());
  });
  instalarAprovacoes();
}

}  // namespace orvane::sales::view
