#pragma once

class QAction;
class QWidget;

namespace orvane::app {
class TUsuario;
}

namespace orvane::app::view {

// What a form calls when it is created or shown: the user's rights on the live
// form's components, then the checked states the user left on its option
// actions (checkable actions). A form without option actions, or one that is
// not in the registry of forms yet (no action of it was ever logged), has no
// saved states to restore.
void AplicarPermissoesFormulario(QWidget* form, const TUsuario& usuario);

// What an option action calls after it switched the form's columns: stores its
// checked state for the user on that form.
void SalvarAcaoMarcada(QWidget* form, const QAction* acao, const TUsuario& usuario);

}  // namespace orvane::app::view
