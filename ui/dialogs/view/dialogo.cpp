#include "ui/dialogs/view/dialogo.h"

#include <QDialog>
#include <QWidget>

#include "session/classe/erros.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/errortext.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/record_form_window.h"

namespace orvane::ui::view {

namespace {

class Modal : public ExecucaoDialogo {
 public:
  int executar(QDialog& dialogo) override { return dialogo.exec(); }
};

ExecucaoDialogo*& instalada() {
  static ExecucaoDialogo* e = nullptr;
  return e;
}

// What a grid or a field of a form caught itself (a row the database refused,
// a page that could not be read) reaches the person in the words the action
// wrapper uses.
const bool kTextoDosErros = (platform::widgets::setErrorText(
                                 [](const std::exception& e) { return persistence::MensagemErro(e); }),
                             true);

}  // namespace

ExecucaoDialogo& execucaoDialogo() {
  static Modal modal;
  return instalada() ? *instalada() : modal;
}

void setExecucaoDialogo(ExecucaoDialogo* execucao) { instalada() = execucao; }

int executarDialogo(QDialog& dialogo) {
  acao(&dialogo, [&] { registro::aplicarDireitos(&dialogo); });
  return execucaoDialogo().executar(dialogo);
}

void acao(QWidget* formulario, const std::function<void()>& fazer) {
  // The usage log of the action being run could not be written: it does not run.
  if (registro::usoRecusado(formulario)) return;
  // What the person was typing goes into its field or cell first, since a
  // click on a tool button or a shortcut leaves the focus where it was; a
  // value the field refuses (the person has read why) stops the action.
  if (formulario && !platform::widgets::commitPendingEdit(formulario)) return;
  // The program's one action wrapper (lost connection, error handler); what
  // the form adds is the focus on the field a refusal names, and for a
  // refusal of something not made yet the offer to make it now.
  auto focar = [&](const core::ValidationError& e) {
    if (!formulario || e.field().empty()) return;
    if (QWidget* w = formulario->findChild<QWidget*>(QString::fromStdString(e.field()))) {
      w->setFocus();
      return;
    }
    // A field of the row being typed in a grid: its cell.
    for (platform::widgets::DataGrid* g : formulario->findChildren<platform::widgets::DataGrid*>()) {
      platform::db::Dataset* ds = g->dataset();
      if (ds && ds->editing() && ds->hasField(e.field()) && g->focusField(e.field())) return;
    }
  };
  auto comFoco = [&] {
    try {
      fazer();
    } catch (const core::MissingSetting& e) {
      focar(e);
      registro::oferecerCadastro(formulario, e);
    } catch (const core::ValidationError& e) {
      focar(e);
      throw;
    }
  };
  if (persistence::hasSession()) {
    app::ExecutarAcao(persistence::session().interaction(), comFoco);
    return;
  }
  try {
    comFoco();
  } catch (...) {
  }
}

}  // namespace orvane::ui::view
