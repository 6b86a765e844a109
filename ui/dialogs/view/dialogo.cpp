#include "ui/dialogs/view/dialogo.h"

#include <QDialog>
#include <QWidget>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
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

void mostrar(const std::string& texto) {
  if (persistence::hasSession()) persistence::session().interaction().error(texto);
}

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
  try {
    fazer();
  } catch (const core::Abort&) {
  } catch (const core::ValidationError& e) {
    if (formulario && !e.field().empty()) {
      if (QWidget* w = formulario->findChild<QWidget*>(QString::fromStdString(e.field()))) w->setFocus();
    }
    mostrar(e.what());
  } catch (const std::exception& e) {
    mostrar(e.what());
  }
}

}  // namespace orvane::ui::view
