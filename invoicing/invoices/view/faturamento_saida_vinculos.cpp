// The invoice form's return actions and its opening for a sales order.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/errors.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/types/orm/tpsaida.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "sales/orders/orm/pedido.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::invoicing::view {

void Tfrmsaida::criarVinculos() {
  auto* devolucao = new QAction(QString::fromUtf8("Devolução"), this);
  devolucao->setObjectName("actdevolucaomenu");
  auto* menu = new QMenu(this);
  devolucao->setMenu(menu);
  addAction(devolucao);
  barraRegistro()->addAction(devolucao);
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(devolucao)))
    b->setPopupMode(QToolButton::InstantPopup);
  QAction* saida = menu->addAction("Nota Fiscal");
  saida->setObjectName("actGerarDevolucaoSaida");
  saida->setProperty("tag", 2);
  addAction(saida);
  connect(saida, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actGerarDevolucaoSaidaExecute(); }); });
}

void Tfrmsaida::actGerarDevolucaoSaidaExecute() {
  platform::db::Query& q = regras_->qry();
  if (q.editing() || !q.active() || q.isEmpty() || q.field("cdsaida").isNull()) return;
  TTpSaida tipo;
  if (tipo.Select(persistence::session().cdempresa(), q.field("cdtpsaida").asInt64()) && tipo.boiss == "S")
    throw core::ValidationError("Não pode fazer devolução de nota fiscal de serviço.");
  const std::int32_t cd =
      TfrmdlgGerarSaida::GerarSaidaDevolucao(static_cast<std::int32_t>(q.field("cdsaida").asInt64()));
  if (cd != 0) Abrir(cd);
}

void Tfrmsaida::NovoPedido(const sales::TPedido& pedido, std::int32_t cdtpsaida) {
  regras_->actNovoExecute();
  platform::db::Query& q = regras_->qry();
  if (q.state() != platform::db::Dataset::State::Insert) return;
  q.field("cdtpsaida").setInt64(cdtpsaida);
  if (pedido.cdcliente != 0) q.field("cdcliente").setInt64(pedido.cdcliente);
}

}  // namespace orvane::invoicing::view
