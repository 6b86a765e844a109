// The fiscal books' forms for the main window: "Livro Fiscal", the asset form,
// their record openers and the asset search.
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "fiscal/books/view/ativopiscofins.h"
#include "fiscal/books/view/livro.h"
#include "ui/search/view/localizar_ativopiscofins.h"

namespace orvane::fiscal::view {

void registerBookForms() {
  app::view::registerModuleForm("actlivro", [](QWidget* owner) -> QWidget* { return new Tfrmlivro(owner); });
  app::view::registerModuleForm("actativopiscofins",
                                [](QWidget* owner) -> QWidget* { return new Tfrmativopiscofins(owner); });
  app::registerOpener("lp1a", [](std::int64_t codigo) {
    if (Tfrmlivro* f = Tfrmlivro::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("ativopiscofins", [](std::int64_t codigo) {
    if (Tfrmativopiscofins* f = Tfrmativopiscofins::ativo()) f->Abrir(codigo);
  });
  ui::view::registrarPesquisaAtivoPISCOFINS();
}

}  // namespace orvane::fiscal::view
