#include "transport/cte/view/registro.h"

#include <QWidget>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "transport/cte/view/cte.h"
#include "transport/cte/view/tpcte.h"
#include "transport/dispatch/view/transporte.h"

namespace orvane::transport::view {

void registerForms() {
  app::view::registerModuleForm("actcte", [](QWidget* owner) -> QWidget* { return new TfrmCTE(owner); });
  app::registerOpener("cte", [](std::int64_t codigo) {
    if (TfrmCTE* f = TfrmCTE::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("acttransporte", [](QWidget* owner) -> QWidget* { return new Tfrmtransporte(owner); });
  app::registerOpener("transporte", [](std::int64_t codigo) {
    if (Tfrmtransporte* f = Tfrmtransporte::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("acttpcte", [](QWidget* owner) -> QWidget* { return new Tfrmtpcte(owner); });
  app::registerOpener("tpcte", [](std::int64_t codigo) {
    if (Tfrmtpcte* f = Tfrmtpcte::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::transport::view
