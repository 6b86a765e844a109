#include "transport/cte/view/registro.h"

#include <QWidget>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "transport/cte/view/tpcte.h"

namespace orvane::transport::view {

void registerForms() {
  app::view::registerModuleForm("acttpcte", [](QWidget* owner) -> QWidget* { return new Tfrmtpcte(owner); });
  app::registerOpener("tpcte", [](std::int64_t codigo) {
    if (Tfrmtpcte* f = Tfrmtpcte::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::transport::view
