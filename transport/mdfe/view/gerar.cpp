#include "transport/mdfe/view/gerar.h"

#include <QWidget>

#include "session/classe/abertura.h"
#include "persistence/sessioncontext.h"
#include "transport/mdfe/model/mdfe_gerar.h"
#include "transport/mdfe/view/mdfe.h"

namespace orvane::transport::view {

namespace {

// The new manifest on the MDF-e form: through the main window behind the form
// or dialog that asked, else on a form of its own.
void abrirMdfeGerado(QWidget* origem, std::int32_t cd) {
  app::JanelaPrincipal* janela = nullptr;
  for (QWidget* w = origem; w && !janela; w = w->parentWidget()) janela = dynamic_cast<app::JanelaPrincipal*>(w->window());
  if (janela && app::Abrirformulario(*janela, "mdfe", cd)) return;
  Tfrmmdfe* f = Tfrmmdfe::ativo();
  if (!f) {
    f = new Tfrmmdfe(nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  f->show();
  f->Abrir(cd);
}

}  // namespace

std::int32_t GerarMdfeDoCte(QWidget* origem, std::int32_t cdcte) {
  const std::int32_t cd = TModelMDFEGerar::Gera(cdcte);
  if (cd < 0) {
    persistence::session().interaction().inform("MDFE já foi gerada para este CTE.");
    return cd;
  }
  // No manifest made (0) opens nothing.
  if (cd > 0) abrirMdfeGerado(origem, cd);
  return cd;
}

std::int32_t GerarMdfeDaNota(QWidget* origem, std::int32_t cdsaida, const std::string& nuchavenfe) {
  const std::int32_t cd = TModelMDFEGerarNFE::Gera(cdsaida, nuchavenfe);
  if (cd > 0) abrirMdfeGerado(origem, cd);
  return cd;
}

}  // namespace orvane::transport::view
