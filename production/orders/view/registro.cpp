#include "production/orders/view/registro.h"

#include <QAction>
#include <QWidget>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "production/orders/view/ordproducao.h"
#include "production/orders/view/rateio_ordproducao.h"
#include "production/orders/view/tpordproducao.h"
#include "production/quality/view/corridaquimica.h"
#include "production/quality/view/metrologia.h"
#include "production/requests/view/requisicaoproducao.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/search/view/localizar_corridaquimica.h"
#include "ui/search/view/localizar_metrologia.h"
#include "ui/search/view/localizar_requisicaoproducao.h"

namespace orvane::production::view {

void registerOrderForms() {
  app::view::registerModuleForm("actordproducao",
                                [](QWidget* owner) -> QWidget* { return new TfrmOrdProducao(owner); });
  app::registerOpener("ordproducao", [](std::int64_t codigo) {
    if (TfrmOrdProducao* f = TfrmOrdProducao::ativo()) f->Abrir(codigo);
  });
  TfrmRateioOrdproducao::Instalar();
  app::view::registerModuleForm("actrequisicaoproducao",
                                [](QWidget* owner) -> QWidget* { return new Tfrmrequisicaoproducao(owner); });
  app::registerOpener("requisicaoproducao", [](std::int64_t codigo) {
    if (Tfrmrequisicaoproducao* f = Tfrmrequisicaoproducao::ativo()) f->Abrir(codigo);
  });
  Tfrmrequisicaoproducao::Instalar();
  app::view::registerModuleForm("actcorridaquimica",
                                [](QWidget* owner) -> QWidget* { return new Tfrmcorridaquimica(owner); });
  app::registerOpener("corridaquimica", [](std::int64_t codigo) {
    if (Tfrmcorridaquimica* f = Tfrmcorridaquimica::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actmetrologia", [](QWidget* owner) -> QWidget* { return new TfrmMetrologia(owner); });
  app::registerOpener("metrologia", [](std::int64_t codigo) {
    if (TfrmMetrologia* f = TfrmMetrologia::ativo()) f->Abrir(codigo);
  });
  ui::view::registrarPesquisaRequisicaoProducao();
  // The searches' print drop-downs hold the user reports of the requests (form 59) and orders (form 47).
  ui::view::TfrmLocalizarBase::InstalarImpressao("frmLocalizarRequisicaoProducao",
                                                 [](ui::view::TfrmLocalizarBase& f, QAction* imprimir) {
                                                   reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioGrade(
                                                       "", imprimir, 59, "requisicaoproducao", f.grd());
                                                 });
  ui::view::TfrmLocalizarBase::InstalarImpressao("frmLocalizarOrdProducao",
                                                 [](ui::view::TfrmLocalizarBase& f, QAction* imprimir) {
                                                   reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioGrade(
                                                       "", imprimir, 47, "ordproducao", f.grd());
                                                 });
  ui::view::registrarPesquisaCorridaquimica();
  ui::view::registrarPesquisaMetrologia();
  app::view::registerModuleForm("acttpordproducao",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtpordproducao(owner); });
  app::registerOpener("tpordproducao", [](std::int64_t codigo) {
    if (Tfrmtpordproducao* f = Tfrmtpordproducao::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::production::view
