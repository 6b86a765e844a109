/*
 * Connects the sales screens to the application by handing factories, openers, actions and hooks
 * to its registries. Forms go in as factories under an action name, openers under a record kind,
 * and the order search receives callbacks for status change, printing and reports. The lambda
 * bodies run when a registry calls them. A factory creates a form for the owner it receives,
 * whereas an opener only looks for a form through the static ativo() of its class.
 */
#include "sales/orders/view/registro.h"

#include <QApplication>
#include <QMenu>

#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/view/dialogos.h"
#include "persistence/sessioncontext.h"
#include "sales/apporders/importacao/pavo.h"
#include "sales/apporders/importacao/pedido_app.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/pricelists/view/listapreco.h"
#include "sales/quotations/view/registro.h"
#include "session/view/formularios.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "sales/orders/controller/consultapedido.h"
#include "sales/orders/controller/impressao_pedido.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/view/conferenciapedido.h"
#include "sales/orders/view/consultapedido.h"
#include "sales/orders/view/managerpedido.h"
#include "sales/orders/view/pedido.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_pedido.h"
#include "sales/orders/view/tppedido.h"

namespace orvane::sales::view {

void registerForms() {
  registerPriceListForms();
  registerQuotationForms();
  app::view::registerModuleForm("actPedido", [](QWidget* owner) -> QWidget* { return new TfrmPedido(owner); });
  app::registerOpener("pedido", [](std::int64_t codigo) {
    // ativo() can be null, and then the code is dropped without a message: the opener neither
    // creates the form nor keeps the request for later. The form has to exist before its opener is
    // called.
    if (TfrmPedido* f = TfrmPedido::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actconferenciapedido",
                                [](QWidget* owner) -> QWidget* { return new TfrmConferenciaPedido(owner); });
  app::registerOpener("conferenciapedido", [](std::int64_t codigo) {
    if (TfrmConferenciaPedido* f = TfrmConferenciaPedido::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actConsultaPedido",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaPedido(owner); });
  app::RegistrarArvoreDireitos(TControllerConsultaPedido::kForm, &TControllerConsultaPedido::Nos);
  app::view::registerModuleForm("actmanagerpedido",
                                [](QWidget* owner) -> QWidget* { return new Tfrmmanagerpedido(owner); });
  app::view::registerModuleForm("actTpPedido", [](QWidget* owner) -> QWidget* { return new Tfrmtppedido(owner); });
  app::registerOpener("tppedido", [](std::int64_t codigo) {
    if (Tfrmtppedido* f = Tfrmtppedido::ativo()) f->Abrir(codigo);
  });
  app::registerAction("actProcessarPedidoApp", [] { TImportacaoPedidoApp::Executar(); });
  app::registerAction("actimportacaopavo", [] { TImportacaoPavo::Executar(); });
  setAssinatura([](app::TRAssinaturaDigital& pedido) {
    // activeWindow() is evaluated when a signature is asked for, not at registration, so the
    // dialog gets the window in use at that moment. Qt returns null when no window of the
    // application is active.
    return app::view::TfrmAssinaturaDigital::SolicitarAssinaturaDigital(
        pedido, persistence::session().interaction(), QApplication::activeWindow());
  });
  instalarAprovacoes();
  // The sales-order search: the lookups of table "pedido" and the status
  // change of the order rules.
  ui::registrarPesquisaTabela("pedido", [] { return std::int64_t{ui::view::LocalizarPedido("")}; });
  ui::view::registrarStatusPedido([](std::int64_t cdpedido, std::int64_t cdstpedido) {
    // The search hands over 64-bit codes and the order model takes 32-bit ones, so both codes must
    // fit: 2147483647 is the largest that passes unchanged.
    return TModelPedido::SetStatus(static_cast<std::int32_t>(cdpedido), static_cast<std::int32_t>(cdstpedido));
  });
  ui::view::registrarImpressaoPedido(&ImprimirPedido);
  ui::view::registrarRelatoriosPedido([](QMenu* menu, QWidget* dono) {
    // The cast is not checked at run time, so dono must really be a TfrmLocalizarPedido; with
    // another widget, modeloPedido() would be undefined behaviour.
    auto* busca = static_cast<ui::view::TfrmLocalizarPedido*>(dono);
    reports::view::TDTModuleMenuRelat::NomearDados(dono, "qry", busca->modeloPedido().query());
    reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioDataset(
        "", menu->menuAction(), reports::TMenuRelat::CodigoFormulario("frmpedido"), "pedido", dono);
  });
  // The order's prints and e-mails go to the report runner.
  registrarExecutorRelatorio([](const reports::TParamReport& p) { return reports::TfrmPrint::print(p); });
}

}  // namespace orvane::sales::view
