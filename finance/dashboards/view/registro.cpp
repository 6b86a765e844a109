/*
 * Registers the two dashboard forms under their action names, each with a factory that builds the
 * form for the owner it is given. registrarPaineis must run before either name is requested.
 */
#include "finance/dashboards/view/registro.h"

#include "finance/dashboards/view/manager_autpagto.h"
#include "finance/dashboards/view/manager_duplicata.h"
#include "session/view/formularios.h"

namespace orvane::accounting::dashboards::view {

void registrarPaineis() {
  app::view::registerModuleForm("actManagerAutPagto",
                                [](QWidget* owner) -> QWidget* { return new TfrmManagerAutPagto(owner); });
  app::view::registerModuleForm("actManagerDuplicata",
                                [](QWidget* owner) -> QWidget* { return new TfrmManagerDuplicata(owner); });
}

}  // namespace orvane::accounting::dashboards::view
