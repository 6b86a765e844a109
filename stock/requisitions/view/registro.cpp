/*
 * Makes the requisition and requisition-type windows reachable by name: a factory builds each
 * window for its module, an opener shows a record by code in the active window, and a
 * report-catalogue task runs the partial-status adjustment.
 */
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "reports/catalogue/controller/funcoes.h"
#include "stock/requisitions/model/requisicao.h"
#include "stock/moves/view/registro.h"
#include "stock/requisitions/view/requisicao.h"
#include "stock/requisitions/view/tprequisicao.h"

namespace orvane::stock::view {

void registerRequisitionForms() {
  app::view::registerModuleForm("actrequisicao", [](QWidget* owner) -> QWidget* { return new Tfrmrequisicao(owner); });
  app::registerOpener("requisicao", [](std::int64_t codigo) {
    // With no active window the opener does nothing: it neither creates one nor reports it.
    if (Tfrmrequisicao* f = Tfrmrequisicao::ativo()) f->Abrir(static_cast<std::int32_t>(codigo));
  });
  app::view::registerModuleForm("acttprequisicao",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtprequisicao(owner); });
  app::registerOpener("tprequisicao", [](std::int64_t codigo) {
    if (Tfrmtprequisicao* f = Tfrmtprequisicao::ativo()) f->Abrir(static_cast<std::int32_t>(codigo));
  });
  // The report catalogue's maintenance task: the partly attended requisitions
  // whose items are all attended now.
  reports::funcoes::registrar(
      "Requisição", "Ajustar status parcial",
      [](reports::TConsulta&) {
        // The task works by its effect on the data, so it hands back an empty text.
        TModelRequisicao::AjustarStatusParcial();
        return std::string();
      },
      {"requisicao", "itrequisicao"});
}

}  // namespace orvane::stock::view
