/*
 * Registers the billing form under its action name and an opener that shows a run by its code.
 */
#include "services/billing/view/registro.h"

#include <QWidget>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "services/billing/view/faturamento.h"

namespace orvane::services::view {

void registerBillingForms() {
  app::view::registerModuleForm("actFaturamento", [](QWidget* owner) -> QWidget* { return new TfrmFaturamento(owner); });
  app::registerOpener("faturamento", [](std::int64_t codigo) {
    // ativo() may return null; the request is then dropped without opening a form.
    if (TfrmFaturamento* f = TfrmFaturamento::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::services::view
