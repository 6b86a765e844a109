/*
 * Connects the production screens to the rest of the application. Module actions get a factory
 * that builds their form, and table names get an opener that loads a code into the form that is
 * currently active. The same function installs the purchase order's rateio callback, registers
 * searches and fills the print menus of two of them. The fixed reports of the order search read
 * the marked rows only when clicked, then pass a SQL filter to the report printer.
 */
#include "production/orders/view/registro.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "production/orders/view/ordproducao.h"
#include "production/orders/view/rateio_ordproducao.h"
#include "production/orders/view/tpordproducao.h"
#include "production/quality/view/corridaquimica.h"
#include "production/quality/view/metrologia.h"
#include "production/requests/view/requisicaoproducao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_corridaquimica.h"
#include "ui/search/view/localizar_metrologia.h"
#include "ui/search/view/localizar_requisicaoproducao.h"

namespace orvane::production::view {

namespace {

// "22 - Pesagem", "503 - Ordem Produção" and "279 - Ordem Produção" of the
// marked orders (nothing without a marked row), in the session company.
void AdicionarImpressoesOrdProducao(ui::view::TfrmLocalizarBase& f, QAction* imprimir) {
  QMenu* menu = imprimir->menu();
  // An action without a drop-down gets no entries.
  if (!menu) return;
  struct Fixo {
    std::int32_t cdreport;
    const char *nome, *texto;
  };
  // Each entry ties a report code to the object name and caption of its action; the menu follows
  // this order.
  static constexpr Fixo kFixos[] = {{22, "actimprimir22", "22 - Pesagem"},
                                    {503, "actimprimir503", "503 - Ordem Produção"},
                                    {279, "actimprimir279", "279 - Ordem Produção"}};
  for (const Fixo& r : kFixos) {
    QAction* a = menu->addAction(QString::fromUtf8(r.texto));
    a->setObjectName(r.nome);
    // The code is copied out so that each handler keeps its own value after the loop has moved on.
    const std::int32_t cdreport = r.cdreport;
    // The search form is the connection's context object, so Qt drops the connection when the form
    // is destroyed and the captured reference is not used after that.
    QObject::connect(a, &QAction::triggered, &f, [&f, cdreport] {
      ui::view::acao(&f, [&f, cdreport] {
        platform::db::Query& q = f.modelo().query();
        if (!q.active() || q.isEmpty()) return;
        std::string codigos;
        {
          // gotoBookmark moves the cursor of the query the grid is showing. The guard covers that
          // walk, and the inner block ends it before the report is printed.
          platform::db::DatasetPositionGuard guarda(q);
          // Joins the marked codes with commas: rows 12 and 15 give "12,15". A bookmark that can
          // no longer be reached is skipped.
          for (const platform::db::Bookmark& b : f.grd()->selectedBookmarks())
            if (q.gotoBookmark(b)) codigos += (codigos.empty() ? "" : ",") + std::to_string(q.field("cdordproducao").asInt64());
        }
        // With no code collected the filter would end in "in ()", which is not valid SQL.
        if (codigos.empty()) return;
        // For company 1 and the codes above, the filter reads "where ordproducao.cdempresa=1 and
        // ordproducao.cdordproducao in (12,15)". The report's query must therefore expose
        // ordproducao under that name.
        reports::TfrmPrint::print(cdreport, "where ordproducao.cdempresa=" +
                                                std::to_string(persistence::session().cdempresa()) +
                                                " and ordproducao.cdordproducao in (" + codigos + ")");
      });
    });
  }
}

}  // namespace

void registerOrderForms() {
  app::view::registerModuleForm("actordproducao",
                                [](QWidget* owner) -> QWidget* { return new TfrmOrdProducao(owner); });
  app::registerOpener("ordproducao", [](std::int64_t codigo) {
    // The opener creates no form: without an active one the request does nothing. The other
    // openers here follow the same rule.
    if (TfrmOrdProducao* f = TfrmOrdProducao::ativo()) f->Abrir(codigo);
  });
  // From here on the purchase order can call the rateio dialog.
  TfrmRateioOrdproducao::Instalar();
  app::view::registerModuleForm("actrequisicaoproducao",
                                [](QWidget* owner) -> QWidget* { return new Tfrmrequisicaoproducao(owner); });
  app::registerOpener("requisicaoproducao", [](std::int64_t codigo) {
    if (Tfrmrequisicaoproducao* f = Tfrmrequisicaoproducao::ativo()) f->Abrir(codigo);
  });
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
  // The orders' search prints its three fixed reports of the marked orders before the user reports.
  ui::view::TfrmLocalizarBase::InstalarImpressao("frmLocalizarOrdProducao",
                                                 [](ui::view::TfrmLocalizarBase& f, QAction* imprimir) {
                                                   // Both calls append to the same drop-down, so their
                                                   // order here is the order on the menu.
                                                   AdicionarImpressoesOrdProducao(f, imprimir);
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
