/*
 * Applies a user's permissions to a form's components, then passes forms with checkable actions on
 * to TControllerUsuarioAction, which also saves a single action on request. Both directions
 * identify the form by object name and the user by cdusuario.
 */
#include "session/view/permissaoform.h"

#include <QAction>
#include <QWidget>

#include "session/classe/permissao.h"
#include "session/classe/usuarioaction.h"
#include "session/orm/usuario.h"
#include "session/view/componentes.h"

namespace orvane::app::view {

namespace {

bool temAcaoMarcavel(const QWidget* form) {
  for (const QAction* a : form->findChildren<QAction*>())
    if (a->isCheckable() && !a->objectName().isEmpty()) return true;
  return false;
}

}  // namespace

void AplicarPermissoesFormulario(QWidget* form, const TUsuario& usuario) {
  if (!form) return;
  QtFormComponents componentes(form);
  AplicarPermissaoUsuario(componentes, usuario);
  // Without a named checkable action the CodigoListado lookup is skipped.
  if (!temAcaoMarcavel(form)) return;
  const std::string nome = form->objectName().toStdString();
  // Code 0 ends the work here, with the permissions from AplicarPermissaoUsuario already applied.
  if (TControllerUsuarioAction::CodigoListado(nome) == 0) return;
  TControllerUsuarioAction::AplicarAction({nome, &componentes}, usuario.cdusuario);
}

void SalvarAcaoMarcada(QWidget* form, const QAction* acao, const TUsuario& usuario) {
  if (!form || !acao) return;
  QtFormComponents componentes(form);
  TControllerUsuarioAction::SalvarAction({form->objectName().toStdString(), &componentes, acao->objectName().toStdString()},
                                         usuario.cdusuario);
}

}  // namespace orvane::app::view
