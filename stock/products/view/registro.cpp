#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "stock/products/view/manager_produto.h"
#include "stock/products/view/produto.h"
#include "stock/products/view/tpproduto.h"

namespace orvane::stock::view {

void registerProductForms() {
  app::view::registerModuleForm("actProduto", [](QWidget* owner) -> QWidget* { return new TfrmProduto(owner); });
  app::registerOpener("produto", [](std::int64_t codigo) {
    if (TfrmProduto* f = TfrmProduto::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("acttpproduto", [](QWidget* owner) -> QWidget* { return new Tfrmtpproduto(owner); });
  app::registerOpener("tpproduto", [](std::int64_t codigo) {
    if (Tfrmtpproduto* f = Tfrmtpproduto::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actManagerproduto",
                                [](QWidget* owner) -> QWidget* { return new TfrmManagerproduto(owner); });
  app::view::registerModuleForm("actgrade", [](QWidget* owner) -> QWidget* { return new Tfrmgrade(owner); });
  app::registerOpener("grade", [](std::int64_t codigo) {
    if (Tfrmgrade* f = Tfrmgrade::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::stock::view
