#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "reports/print/classe/print.h"
#include "stock/products/classe/etiqueta.h"
#include "stock/products/view/consulta_produto.h"
#include "stock/products/view/etiqueta.h"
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
  app::view::registerModuleForm("actconsultaproduto",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaProduto(owner); });
  // The labels ask their quantities in their dialog and print through the print form.
  Tfrmdlgetiqueta::Instalar();
  TEtiqueta::impressao() = [](std::int32_t cdreport, persistence::TDataClient& mtb) {
    reports::TParamReport p;
    p.inicializar();
    p.cdreport = cdreport;
    p.mtb = &mtb;
    reports::TfrmPrint::print(p);
  };
  app::view::registerModuleForm("actgrade", [](QWidget* owner) -> QWidget* { return new Tfrmgrade(owner); });
  app::registerOpener("grade", [](std::int64_t codigo) {
    if (Tfrmgrade* f = Tfrmgrade::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::stock::view
