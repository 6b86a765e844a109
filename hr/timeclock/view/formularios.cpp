/*
 * Hooks the human resources and time-clock windows into the application. registerForms ties action
 * names to functions that create the windows and table names to functions that open a record in
 * them, then adds the searches and report functions. botaoImprimir builds the print button that
 * record forms put on their toolbars.
 */
#include "hr/timeclock/view/formularios.h"

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "hr/hourbank/recalculo/tphoraextra.h"
#include "hr/hourbank/view/rhhora.h"
#include "hr/occurrences/view/rhmaster.h"
#include "hr/occurrences/view/rhocorrencia.h"
#include "hr/occurrences/view/turno.h"
#include "hr/timeclock/view/pessoal_pontotrabalho.h"
#include "hr/training/view/profissional.h"
#include "hr/training/view/treinamento.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/search/view/localizar_rh.h"

namespace orvane::hr::view {

namespace {

// One call serves a form that shows a single record by code; F needs a constructor taking the
// owner, a static ativo() and Abrir(codigo).
template <class F>
void formulario(const char* acao, const char* tabela) {
  app::view::registerModuleForm(acao, [](QWidget* owner) -> QWidget* { return new F(owner); });
  app::registerOpener(tabela, [](std::int64_t codigo) {
    // The opener does not create the form: without an active one the request does nothing.
    if (F* f = F::ativo()) f->Abrir(codigo);
  });
}

}  // namespace

void registerForms() {
  // Registered without an opener, since this window shows a period of days and not one record.
  app::view::registerModuleForm("actpontotrabalho",
                                [](QWidget* owner) -> QWidget* { return new Tfrmpontotrabalho(owner); });
  formulario<TfrmTurno>("actTurno", "turno");
  formulario<TfrmRHOcorrencia>("actrhocorrencia", "rhocorrencia");
  formulario<Tfrmrhmaster>("actrhmaster", "rhmaster");
  formulario<Tfrmrhhora>("actrhhora", "rhhora");
  formulario<TfrmTreinamento>("acttreinamento", "treinamento");
  formulario<TfrmProfissional>("actprofissional", "profissional");
  ui::view::registrarPesquisasRh();
  registrarFuncoesHoraExtra();
}

QAction* botaoImprimir(QWidget* form, QToolBar* barra, const std::string& tabela, platform::db::Dataset& qry) {
  using reports::view::TDTModuleMenuRelat;
  QAction* imprimir = TDTModuleMenuRelat::Botao(form, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  barra->addAction(imprimir);
  // The toolbar creates the button in addAction, so it can be fetched only after that call.
  if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
  TDTModuleMenuRelat::NomearDados(form, "qry", qry);
  // The form is looked up by its object name, which must be set before this function is called.
  const std::int32_t cdform = reports::TMenuRelat::CodigoFormulario(form->objectName().toStdString());
  TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, cdform, tabela, &qry);
  return imprimir;
}

}  // namespace orvane::hr::view
