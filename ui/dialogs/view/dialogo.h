#pragma once
#include <functional>
#include <string>

class QDialog;
class QWidget;

// How the dialogs of this library are run, and how their handlers talk to the
// person when something stops them.
namespace orvane::ui::view {

// Shows a dialog and waits for the person: the program runs it modally; tests
// install a runner that shows it without a modal loop and drives it.
class ExecucaoDialogo {
 public:
  virtual ~ExecucaoDialogo() = default;
  // The dialog's result (QDialog::Accepted or Rejected).
  virtual int executar(QDialog& dialogo) = 0;
};
ExecucaoDialogo& execucaoDialogo();
// Null puts the modal runner back.
void setExecucaoDialogo(ExecucaoDialogo* execucao);
// Every dialog runs through here: the logged-in user's rights are applied to
// it first (ui/record/view/record_form_window.h), then the runner shows it.
int executarDialogo(QDialog& dialogo);

// Runs an action of a form or dialog: what the person was typing in the
// window goes into its field or cell first (platform::widgets::commitPendingEdit),
// a value refused there stops the action; the silent abort ends it quietly, a
// refusal or any other error shows its text (and focuses the named control),
// and nothing crosses the Qt event handler. A refusal for something not made
// yet (core::MissingSetting) asks "Deseja cadastrar agora?" and on Yes opens
// the form that makes it over this one (ui/record/view/cadastro.h).
void acao(QWidget* formulario, const std::function<void()>& fazer);


}  // namespace orvane::ui::view
