#pragma once
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/interaction.h"

class QAction;
class QObject;
class QToolBar;
class QWidget;

namespace orvane::app {
class RegistroFormulario;
}

namespace orvane::app::view {

inline constexpr std::string_view kPerguntaSalvar = "Deseja salvar as alterações?";

// Leaving a form whose record is being edited: "Deseja salvar as alterações?"
// with Yes, No and Cancel. Yes saves with the form's own save (a refused save
// keeps the form, in front when it is a window), No cancels the edit (the
// form's own cancel; one the person takes back keeps the form), Cancel stays.
// True when the leave stops; false at once when nothing is edited.
bool PerguntarAntesDeSair(RegistroFormulario* registro, core::Interaction& person, QWidget* form);

// The form manager of the main window: module forms live in its host panel
// (the child named "pnl") without a border, one of them current, each with one
// button on the toolbar of open forms bound to the main-window action of its
// word ("ntb" + word, "act" + word). Leaving a form whose record is being
// edited asks "Deseja salvar as alterações?": Yes saves with the form's own
// save and goes on (a refused save keeps the form in front, still edited,
// and the leave stops), No discards, Cancel stays.
//
// The screen's form list is the forms of the host panel from the front one
// backwards, then the application's other windows named "frm..." (search
// dialogs), the main window left out.
class TMain {
 public:
  TMain(QWidget* frmmain, core::Interaction& person);

  // The current module form's name in lower case; empty when none.
  std::string formatual;

  // True when the opening of `fnmform` must stop (the person chose to stay).
  bool ProcessarAbertura(const std::string& fnmform);
  void ConfigForm(QWidget* aform, QToolBar* tlbnew, RegistroFormulario* registroform, const std::string& aformname);
  void DestruirFormAtual(std::string& aform, QToolBar* tlbnew);
  void DestruirBotaoFormAtual(const std::string& tbl, QToolBar* tlbnew);
  void SetNextFormAtual(std::string& aformatual, const std::string& aform, QToolBar* tlbnew);
  void FecharTodosForms();
  void DestruirTodosForms();
  // True while FecharTodosForms or DestruirTodosForms frees the forms.
  bool fechandoTodos() const { return fechandoTodos_; }
  // Brings forward the form whose caption equals tbl in lower case: false when
  // one was found.
  bool AbrirForm(const std::string& tbl, QToolBar* tlbnew);
  bool FormularioNaMemotira(const std::string& nmform) const;

  // Before a logoff or the exit: the save question for each form whose record
  // is being edited (brought forward first). False when the person chose Cancel.
  bool ConfirmarAlteracoes(QToolBar* tlbnew);
  // The save question for one form; true when the leave stops (the person
  // chose to stay, or the save was refused).
  bool PerguntarSeEditando(QWidget* form);
  // Puts a form in the host panel, in front and visible, without making it
  // current (table forms).
  void Embutir(QWidget* form);

  QWidget* pnl() const;
  std::vector<QWidget*> formularios() const;
  // The front form of the host panel (a module or table form), or null.
  QWidget* formularioNaFrente() const;
  QWidget* atual() const;
  // The record controller of a form: the one given to ConfigForm, else the
  // form's own (app::FormularioModulo), or null.
  RegistroFormulario* registroDe(QWidget* form) const;
  // The main-window action bound to a toolbar button ("act" + word); the
  // window's own actions by default.
  std::function<QAction*(std::string_view nome)> acaoPrincipal;

 private:
  QWidget* frmmain_;
  core::Interaction& person_;
  bool fechandoTodos_ = false;
};

}  // namespace orvane::app::view
