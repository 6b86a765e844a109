/*
 * Stacks module forms in one panel of the main window and tracks the current one by its lower-case
 * name. ConfigForm is the common path to the front: it embeds the form, makes it current,
 * remembers its record controller and adds a toolbar button if none exists. After
 * DestruirFormAtual frees a form, the next eligible one takes that same path. The form list is
 * rebuilt from Qt's own widget lists on each call, so no separate list has to be kept in step.
 */
#include "session/view/formmanager.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include "session/classe/formulario.h"
#include "session/view/shown_report.h"
#include "core/text.h"

namespace orvane::app::view {

namespace {

using orvane::platform::widgets::qs;
std::string lower(const QString& s) { return core::lowerAscii(s.toStdString()); }

// The record controller handed to ConfigForm lives with its form.
constexpr const char* kPropriedadeRegistro = "orvaneRegistroFormulario";

bool ehForm(const QObject* o) { return o->isWidgetType() && lower(o->objectName()).rfind("frm", 0) == 0; }

// The toolbar's button of that name and the toolbar action that shows it.
QToolButton* botao(QToolBar* tlbnew, const std::string& nome) {
  if (!tlbnew) return nullptr;
  for (QToolButton* b : tlbnew->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (lower(b->objectName()) == nome) return b;
  return nullptr;
}

// The toolbar's action that shows a button owns it.
void removerBotao(QToolBar* tlbnew, QToolButton* b) {
  for (QAction* a : tlbnew->actions())
    if (tlbnew->widgetForAction(a) == b) {
      tlbnew->removeAction(a);
      delete a;
      return;
    }
  delete b;
}

}  // namespace

TMain::TMain(QWidget* frmmain, core::Interaction& person) : frmmain_(frmmain), person_(person) {
  acaoPrincipal = [this](std::string_view nome) -> QAction* {
    for (QAction* a : frmmain_->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
      if (lower(a->objectName()) == core::lowerAscii(nome)) return a;
    return nullptr;
  };
}

// Prefers a direct child named pnl, then one at any depth, and last the first direct child widget;
// null when the window has none of these.
QWidget* TMain::pnl() const {
  QWidget* primeiro = nullptr;
  for (QObject* c : frmmain_->children()) {
    if (!c->isWidgetType()) continue;
    auto* w = static_cast<QWidget*>(c);
    if (lower(w->objectName()) == "pnl") return w;
    if (!primeiro) primeiro = w;
  }
  // The central widget's children count as the window's own (QMainWindow).
  for (QWidget* w : frmmain_->findChildren<QWidget*>())
    if (lower(w->objectName()) == "pnl") return w;
  return primeiro;
}

std::vector<QWidget*> TMain::formularios() const {
  std::vector<QWidget*> out;
  if (QWidget* p = pnl()) {
    // Qt keeps sibling widgets in stacking order with the last child on top, and raise() moves a
    // widget to the end; reading backwards therefore gives the front form first.
    const QObjectList& filhos = p->children();
    for (auto it = filhos.rbegin(); it != filhos.rend(); ++it)
      if (ehForm(*it)) out.push_back(static_cast<QWidget*>(*it));
  }
  // A window whose parent is the panel is in both lists; std::find keeps it from appearing twice.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != frmmain_ && ehForm(w) && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  return out;
}

QWidget* TMain::formularioNaFrente() const {
  QWidget* p = pnl();
  if (!p) return nullptr;
  const QObjectList& filhos = p->children();
  for (auto it = filhos.rbegin(); it != filhos.rend(); ++it)
    if (ehForm(*it) && !static_cast<QWidget*>(*it)->isHidden()) return static_cast<QWidget*>(*it);
  return nullptr;
}

QWidget* TMain::atual() const {
  if (formatual.empty()) return nullptr;
  for (QWidget* f : formularios())
    if (lower(f->objectName()) == formatual) return f;
  return nullptr;
}

RegistroFormulario* TMain::registroDe(QWidget* form) const {
  if (!form) return nullptr;
  // The property holds the raw address as a number; unset, it reads as 0 and the form's own
  // controller is tried. Nothing here owns the controller, so it must live as long as the form.
  if (auto* r = reinterpret_cast<RegistroFormulario*>(form->property(kPropriedadeRegistro).value<quintptr>())) return r;
  if (auto* m = dynamic_cast<FormularioModulo*>(form)) return m->registro();
  return nullptr;
}

bool PerguntarAntesDeSair(RegistroFormulario* r, core::Interaction& person, QWidget* form) {
  if (!r || !r->editando()) return false;
  const core::Button b = person.ask(core::MessageKind::Confirmation, kPerguntaSalvar,
                                    core::ButtonYes | core::ButtonNo | core::ButtonCancel);
  if (b == core::ButtonYes) {
    // The form's own save; a refused one has shown why and the form stays.
    if (r->Salvar()) return false;
    if (form && form->isWindow()) form->raise();
    return true;
  }
  // Whatever is neither Yes nor No counts as staying.
  if (b != core::ButtonNo) return true;
  // A cancel the person takes back keeps the form.
  return !r->Cancelar(true);
}

bool TMain::PerguntarSeEditando(QWidget* form) { return PerguntarAntesDeSair(registroDe(form), person_, form); }

bool TMain::ProcessarAbertura(const std::string& fnmform) {
  if (formatual.empty() || formatual == core::lowerAscii(fnmform)) return false;
  return PerguntarSeEditando(atual());
}

void TMain::Embutir(QWidget* form) {
  QWidget* p = pnl();
  if (!form || !p) return;
  // setParent also hides the form, hence the show() below; Qt::Widget drops the window flags so
  // that it is drawn inside the panel.
  if (form->parentWidget() != p || form->isWindow()) form->setParent(p, Qt::Widget);
  if (auto* grade = qobject_cast<QGridLayout*>(p->layout())) {
    // Forms share cell 0,0 and so overlap; indexOf avoids adding one twice.
    if (grade->indexOf(form) < 0) grade->addWidget(form, 0, 0);
  } else {
    form->setGeometry(p->rect());
  }
  // The forms stay open one over the other; the front one covers the rest.
  form->setAutoFillBackground(true);
  form->show();
  form->raise();
  reportShown(form);
}

void TMain::ConfigForm(QWidget* aform, QToolBar* tlbnew, RegistroFormulario* registroform,
                       const std::string& aformname) {
  if (!aform) return;
  Embutir(aform);
  const std::string nome = aformname.empty() ? aform->objectName().toStdString() : aformname;
  formatual = core::lowerAscii(nome);
  // Passing null keeps the controller stored earlier, which the calls that only bring a form
  // forward rely on.
  if (registroform) aform->setProperty(kPropriedadeRegistro, QVariant::fromValue(reinterpret_cast<quintptr>(registroform)));
  // Drops the first three characters: frmCliente gives cliente, thus button ntbcliente and action
  // actcliente. A name of three characters or fewer gives an empty word.
  const std::string palavra = core::lowerAscii(nome.size() > 3 ? nome.substr(3) : std::string());
  if (!tlbnew || botao(tlbnew, "ntb" + palavra)) return;
  auto* b = new QToolButton(tlbnew);
  b->setObjectName(qs("ntb" + palavra));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* mostra = tlbnew->addWidget(b);
  if (QAction* acao = acaoPrincipal ? acaoPrincipal("act" + palavra) : nullptr) {
    b->setDefaultAction(acao);
    // The button follows its action: hidden while the action is hidden.
    mostra->setVisible(acao->isVisible());
    // With mostra as context the connection ends when the button's toolbar action is deleted, so
    // the lambda does not run on a freed pointer.
    QObject::connect(acao, &QAction::changed, mostra, [mostra, acao] { mostra->setVisible(acao->isVisible()); });
  } else {
    b->setText(aform->windowTitle().isEmpty() ? qs(nome) : aform->windowTitle());
  }
}

void TMain::DestruirBotaoFormAtual(const std::string& tbl, QToolBar* tlbnew) {
  if (QToolButton* b = botao(tlbnew, "ntb" + core::lowerAscii(tbl))) {
    removerBotao(tlbnew, b);
    formatual.clear();
  }
}

void TMain::DestruirFormAtual(std::string& aform, QToolBar* tlbnew) {
  if (aform.empty()) return;
  // The copy is taken first because aform may be formatual itself, and it is cleared below.
  const std::string nome = core::lowerAscii(aform);
  const std::string palavra = nome.size() > 3 ? nome.substr(3) : std::string();
  QWidget* alvo = nullptr;
  for (QWidget* f : formularios())
    if (lower(f->objectName()) == nome) {
      alvo = f;
      break;
    }
  if (!alvo) return;
  delete alvo;
  aform.clear();
  DestruirBotaoFormAtual(palavra, tlbnew);
  // Empty by now; SetNextFormAtual assigns it to formatual, and ConfigForm then overwrites that
  // with the name of the form brought forward.
  std::string vazio = aform;
  SetNextFormAtual(formatual, vazio, tlbnew);
}

void TMain::SetNextFormAtual(std::string& aformatual, const std::string& aform, QToolBar* tlbnew) {
  for (QWidget* f : formularios()) {
    const std::string n = lower(f->objectName());
    // Search dialogs and generic table forms never become the current form.
    if (n.empty() || n.rfind("frmlocalizar", 0) == 0 || n.rfind("frmtabela", 0) == 0) continue;
    if (f->isWindow()) continue;
    aformatual = aform;
    ConfigForm(f, tlbnew, nullptr, {});
    return;
  }
}

namespace {
// Sets the flag for a scope and clears it on leaving, early returns and exceptions included.
struct Marcar {
  bool& flag;
  explicit Marcar(bool& f) : flag(f) { flag = true; }
  ~Marcar() { flag = false; }
};
}  // namespace

void TMain::FecharTodosForms() {
  Marcar marcar(fechandoTodos_);
  for (;;) {
    // Deleting a form may destroy others with it, so the list is built anew after each deletion.
    QWidget* alvo = nullptr;
    for (QWidget* f : formularios()) {
      const std::string n = lower(f->objectName());
      if (n.empty() || n == "dtmmain") continue;
      alvo = f;
      break;
    }
    if (!alvo) return;
    delete alvo;
  }
}

void TMain::DestruirTodosForms() {
  Marcar marcar(fechandoTodos_);
  // This list is taken once; a QPointer turns null when its form dies along with another one,
  // which prevents a second delete.
  std::vector<QPointer<QWidget>> lista;
  for (QWidget* f : formularios()) lista.emplace_back(f);
  for (const QPointer<QWidget>& f : lista)
    if (f && lower(f->objectName()) != "frmmain") delete f.data();
}

bool TMain::AbrirForm(const std::string& tbl, QToolBar* tlbnew) {
  const QString alvo = qs(core::lowerAscii(tbl));
  for (QWidget* f : formularios())
    if (f->windowTitle() == alvo) {
      ConfigForm(f, tlbnew, nullptr, {});
      return false;
    }
  return true;
}

bool TMain::FormularioNaMemotira(const std::string& nmform) const {
  const std::string n = core::lowerAscii(nmform);
  for (QWidget* f : formularios())
    if (lower(f->objectName()) == n) return true;
  return false;
}

bool TMain::ConfirmarAlteracoes(QToolBar* tlbnew) {
  // Works on a copied list, so raising forms here does not upset the loop. The first form the
  // person stays on ends it; answers already given for earlier forms stand.
  for (QWidget* f : formularios()) {
    RegistroFormulario* r = registroDe(f);
    if (!r || !r->editando()) continue;
    // Table forms are only embedded, since ConfigForm would make them current.
    if (f->isWindow()) f->raise();
    else if (lower(f->objectName()).rfind("frmtabela", 0) == 0) Embutir(f);
    else ConfigForm(f, tlbnew, nullptr, {});
    if (PerguntarSeEditando(f)) return false;
  }
  return true;
}

}  // namespace orvane::app::view
