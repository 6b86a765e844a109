/*
 * Ties the name "actManagerAutPagto" to a factory that builds a new `TfrmManagerAutPagto` with the
 * owner widget it is handed.
 */
#include "accounting/dashboards/view/registro.h"

#include "accounting/dashboards/view/manager_autpagto.h"
#include "app/view/formularios.h"

namespace orvane::accounting::dashboards::view {

void registrarPaineis() {
  app::view::registerModuleForm("actManagerAutPagto",
                                [](QWidget* owner) -> QWidget* { return new TfrmManagerAutPagto(owner); });
}

}  // namespace orvane::accounting::dashboards::view
