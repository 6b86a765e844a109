#include "transport/mdfe/view/gerar.h"

#include <QWidget>

#include "app/classe/abertura.h"
#include "persistence/sessioncontext.h"
#include "transport/mdfe/model/mdfe_gerar.h"
#include "transport/mdfe/view/mdfe.h"

namespace orvane::transport::view {

std::int32_t GerarMdfeDoCte(QWidget* origem, std::int32_t cdcte) {
  const std::int32_t cd = TModelMDFEGerar::Gera(cdcte);
  if (cd < 0) {
    persistence::session().interaction().inform("MDFE já foi gerada para este CTE.");
    return cd;
  }
  // The main window behind the form or dialog that asked.
  app::JanelaPrincipal* janela = nullptr;
  for (QWidget* w = origem; w && !janela; w = w->parentWidget()) janela = dynamic_cast<app::JanelaPrincipal*>(w->window());
  if (janela && app::Abrirformulario(*janela, "mdfe", cd)) return cd;
  // Outside the main window (or the form was not opened there): the form of its own.
  Tfrmmdfe* f = Tfrmmdfe::ativo();
  if (!f) {
    f = new Tfrmmdfe(nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  f->show();
  f->Abrir(cd);
  return cd;
}

}  // namespace orvane::transport::view
