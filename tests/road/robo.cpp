/*
 * Plays a person at the program's own windows: a queue of named steps, each with a condition and
 * an action, is worked off by a repeating timer while Qt's event loop runs. Steps are queued first
 * and the timer started after; each tick may answer standing questions, then tests the front step
 * and, once its condition holds, runs its action from a separate event. The free functions find
 * windows, forms and grids among the live widgets and send them QTest mouse and key events.
 * Finders give null when nothing fits, while actions give false or throw, and a throw inside a
 * step ends the road. After the first failure the queue is emptied and the same timer closes the
 * program window by window.
 */
#include "tests/road/robo.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/widgets/campos.h"
#include "tests/support/titulos.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace orvane::roadtest {

namespace {
// Takes its own copy because remove() edits in place. Captions mark their shortcut letter with
// '&', so "&Salvar" is compared as "Salvar"; each '&' goes, a doubled one too.
QString semE(QString t) { return t.remove(QLatin1Char('&')); }
// Keys go to the active window only, as on a desktop.
void ativar(QWidget* w);
}  // namespace

// Only sets the timer up: nothing ticks until comecar(), so the steps can be queued at leisure.
Robo::Robo(std::filesystem::path pasta) : pasta_(std::move(pasta)) {
  timer_.setInterval(30);
  connect(&timer_, &QTimer::timeout, this, [this] { tique(); });
}

Robo::~Robo() = default;

// Steps run strictly in the order queued. The condition is asked again on each tick that reaches
// it, so it should look at the screen without changing it. A wait below the two-minute floor in
// tique() has no effect.
void Robo::depois(std::string nome, std::function<bool()> pronto, std::function<void()> fazer, int esperaMs) {
  passos_.push_back({std::move(nome), std::move(pronto), std::move(fazer), esperaMs});
}

// The condition holds at once, so the action starts at the first tick not held back by a standing
// answer, a pending action, a pause or a progress window.
void Robo::entao(std::string nome, std::function<void()> fazer) {
  depois(std::move(nome), [] { return true; }, std::move(fazer));
}

// A standing answer: whenever a message holding the fragment is on screen, the button with that
// caption is clicked. These are tried before the queue in the order given, so the first fragment
// that matches wins.
void Robo::sempre(QString trecho, QString botao) { sempre_.emplace_back(std::move(trecho), std::move(botao)); }

void Robo::retrato(std::string nome) {
  // The variable is read when the step is queued, not when it runs. Unset or empty, no step is
  // added and the road is otherwise the same.
  const char* pasta = std::getenv("ORVANE_ROAD_PICTURES");
  if (!pasta || !*pasta) return;
  const std::filesystem::path arquivo = std::filesystem::path(pasta) / (nome + ".png");
  entao("retrato " + nome, [this, arquivo] {
    // qWait runs the event loop, so the timer goes on ticking inside it. The flag keeps the next
    // step from changing the screen during those 400 ms; pendente_ cannot do this, being cleared
    // before the action starts. Standing answers are still given.
    pausado_ = true;
    QTest::qWait(400);
    retratarTela(arquivo);
    pausado_ = false;
  });
}

void Robo::comecar() {
  // The first step's wait counts from here, not from when it was queued.
  desde_ = std::chrono::steady_clock::now();
  timer_.start();
}

// Every window the person sees with a title bar names itself, and no form's
// title line shows the code -1 of a record not saved yet: either fails the
// road once, with the step it showed after.
void Robo::conferirTitulos(bool cabecalhos) {
  // The step recorded last, which is the one whose action was started most recently.
  const std::string depois = feitos_.empty() ? std::string() : feitos_.back();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || (w->windowFlags() & Qt::FramelessWindowHint)) continue;
    // Menus, tooltips and other popups are top-level widgets too, but of other window types, and
    // they carry no title to check.
    if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) continue;
    const std::string titulo = w->windowTitle().toStdString();
    const std::string porque = testkit::tituloSemNome(titulo);
    // The set keeps only titles already found at fault. Without it the same window would be
    // reported again on each tick, some thirty times a second.
    if (porque.empty() || !titulosVistos_.insert(titulo).second) continue;
    // Only records the failure. The road itself stops when the next action ends, since the step's
    // HasFailure() test sees this one as well.
    ADD_FAILURE() << "a janela " << w->objectName().toStdString() << " (" << w->metaObject()->className()
                  << ") tem o título \"" << titulo << "\": " << porque << "; depois do passo \"" << depois << "\"";
  }
  // Searching all labels of all windows is the costlier half, so tique() asks for it only when a
  // step is about to start.
  if (!cabecalhos) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    for (QLabel* l : w->findChildren<QLabel*>(QStringLiteral("pnl"))) {
      const std::string texto = l->text().toStdString();
      // Shares the set with the window titles, so a text shown by two forms is reported for the
      // first one alone.
      if (!l->isVisible() || !testkit::mostraCodigoNovo(texto) || !titulosVistos_.insert(texto).second) continue;
      // Climbs from the label to the nearest ancestor named "frm...", or stops at the window when
      // no ancestor has such a name.
      QWidget* form = l->parentWidget();
      while (!form->objectName().startsWith(QStringLiteral("frm")) && !form->isWindow()) form = form->parentWidget();
      ADD_FAILURE() << "o título do formulário " << form->objectName().toStdString() << " mostra \"" << texto
                    << "\": o código de um registro novo; depois do passo \"" << depois << "\"";
    }
  }
}

bool Robo::emAndamento() {
  // By its class name: the installed program's person links Qt only.
  auto progresso = [](const QWidget* w) { return w->inherits("orvane::platform::widgets::ProgressWindow"); };
  // A modal window that is not the progress window means a question is waiting, so the answer is
  // no even with a progress window still visible behind it.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && !progresso(modal)) return false;
  // A progress window that is not modal holds the steps back too.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && progresso(w)) return true;
  return false;
}

// The order matters: closing down comes before everything, then the titles, then standing answers,
// and the queue last. A tick clicks at most one standing answer or launches at most one step, so
// the next tick judges a screen that has had time to change.
void Robo::tique() {
  if (encerrando_) {
    encerrarPrograma();
    return;
  }
  conferirTitulos(false);
  for (const auto& [trecho, texto] : sempre_)
    if (QWidget* caixa = mensagem(trecho)) {
      // The text is printed before the click, which may close the box and destroy it.
      std::cout << "[ hand ] (" << textoDa(caixa).toStdString() << ": " << texto.toStdString() << ")" << std::endl;
      clicarBotao(caixa, texto);
      return;
    }
  // pendente_ covers the gap between taking a step off the queue and its action starting; without
  // it a tick in that gap could launch a second step out of turn.
  if (pendente_ || pausado_ || passos_.empty()) return;
  // While an operation shows its progress the person waits for it; a question
  // it asks on the way (a modal window of its own) is answered.
  if (emAndamento()) return;
  Passo& p = passos_.front();
  bool pronto = false;
  // A condition may use helpers that throw. The exception is turned into a failure here because it
  // must not leave a slot and pass through Qt's event loop.
  try {
    pronto = p.pronto();
  } catch (const std::exception& e) {
    falhar(p.nome + ": " + e.what());
    return;
  }
  if (!pronto) {
    // Measured since the last action started or ended, not since the step was queued, so long
    // steps earlier on do not use up this one's time.
    const auto espera = std::chrono::steady_clock::now() - desde_;
    // The wait only stops a road that hangs: a loaded machine may take far longer
    // than a step's own figure, so no step gives up before two minutes.
    constexpr int kMinimoMs = 120000;
    // The larger of the two counts: a step asking 5000 ms gets 120000, one asking 300000 keeps its
    // 300000.
    if (espera > std::chrono::milliseconds(std::max(p.esperaMs, kMinimoMs)))
      falhar(p.nome + ": a tela não chegou ao ponto esperado");
    return;
  }
  // The screen has just reached the state the step waited for, so labels are settled enough to
  // read. It runs before the step is recorded, so a fault found here is put down to the previous
  // step.
  conferirTitulos(true);
  // p refers into the queue and pop_front() destroys what it refers to, so the step is moved out
  // first.
  Passo passo = std::move(p);
  passos_.pop_front();
  std::cout << "[ hand ] " << passo.nome << std::endl;
  // Recorded before the action runs: a wrong title that appears while it is still inside a dialog
  // is then reported with this step's name.
  feitos_.push_back(passo.nome);
  // The action runs from an event of its own, not from this timer: a click
  // in it that runs a modal dialog keeps it waiting, and this timer (which Qt
  // does not fire again while its own slot runs) carries the following steps
  // inside that dialog's loop.
  pendente_ = true;
  QTimer::singleShot(0, this, [this, passo = std::move(passo)] {
    // Cleared before the action, not after: an action that opens a modal dialog does not return
    // until the dialog closes, and the steps that fill that dialog must be able to start
    // meanwhile.
    pendente_ = false;
    // Set here for steps that run inside a dialog this action opens, and again after the action
    // for the usual case, so a long action does not count as waiting for the step that follows.
    desde_ = std::chrono::steady_clock::now();
    try {
      passo.fazer();
    } catch (const std::exception& e) {
      falhar(passo.nome + ": " + e.what());
    }
    // A check of the step that did not hold stops the road there.
    if (::testing::Test::HasFailure()) falhar(passo.nome + ": uma verificação do passo falhou");
    desde_ = std::chrono::steady_clock::now();
  });
}

// The first failure is the one kept. Later calls, such as those from outer actions that end while
// the program is closing, return at once and leave the report and its pictures alone.
void Robo::falhar(const std::string& motivo) {
  if (!falha_.empty()) return;
  // The screen is described and pictured before anything is closed, so both show the moment of the
  // failure.
  falha_ = motivo + "\n" + descreverTela();
  std::cout << "[ hand ] FALHA " << falha_ << std::endl;
  std::error_code ec;
  std::filesystem::create_directories(pasta_, ec);
  // One picture per visible window, numbered from falha-0.png in the order Qt lists them.
  int i = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) retratar(w, pasta_ / ("falha-" + std::to_string(i++) + ".png"));
  // This destroys the step that tique() may still hold by reference, so tique() passes a text
  // built apart and returns right after the call.
  passos_.clear();
  encerrando_ = true;
}

// Called on each tick once a failure is set. It deals with one window and returns, because closing
// one may bring up another question, which the next tick then finds.
void Robo::encerrarPrograma() {
  // Every modal dialog rejected, the main window's close answered, until the
  // program's own loop ends.
  if (QWidget* m = QApplication::activeModalWidget()) {
    if (auto* caixa = qobject_cast<QMessageBox*>(m)) {
      // The program's own question on leaving is answered yes, or the close
      // would go round again; any other question is declined.
      if (caixa->text().contains(QStringLiteral("Deseja realmente sair?")) && clicarBotao(caixa, QStringLiteral("Sim")))
        return;
      // Tried in this order, so a box offering both "Não" and "Cancelar" gets "Não". A box with
      // none of the three falls through and is rejected as a plain dialog.
      for (const char* t : {"Não", "Cancelar", "OK"})
        if (clicarBotao(caixa, QString::fromUtf8(t))) return;
    }
    if (auto* d = qobject_cast<QDialog*>(m)) {
      d->reject();
      return;
    }
    m->close();
    return;
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<QMainWindow*>(w); j && j->isVisible()) {
      // Queued so that the close runs after this slot has returned. A question asked by the close
      // runs its own loop, and the timer must be free to fire in there and answer it. With j as
      // the context, the call is dropped if the window is destroyed first.
      QMetaObject::invokeMethod(j, [j] { j->close(); }, Qt::QueuedConnection);
      return;
    }
  // No modal dialog and no visible main window remain, so the loop is ended with a code other than
  // zero.
  QApplication::exit(1);
}

// One line for each visible window, with its title, class, object name and any message text, then
// the widget that has the focus.
std::string Robo::descreverTela() {
  std::ostringstream o;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    o << "  janela \"" << w->windowTitle().toStdString() << "\" (" << w->metaObject()->className() << " "
      << w->objectName().toStdString() << ")";
    if (auto* caixa = qobject_cast<QMessageBox*>(w)) o << ": " << caixa->text().toStdString();
    o << "\n";
  }
  if (QWidget* f = QApplication::focusWidget())
    o << "  foco: " << f->metaObject()->className() << " " << f->objectName().toStdString() << "\n";
  return o.str();
}

namespace {
// The control of a form that holds a field, as the screen tells it through Qt
// alone: by name (the field's, or a box's or an edit's named after it), else
// the editor whose field link names that field.
QWidget* controleDoCampo(QWidget* form, const QString& campo) {
  // The whole form is searched for one spelling before the next is tried. For "Cidade", a widget
  // named "cidade" anywhere wins over an earlier "cbxCidade", and that one over "edtCidade".
  const QList<QWidget*> todos = form->findChildren<QWidget*>();
  for (const QString& nome : {campo, "cbx" + campo, "edt" + campo})
    for (QWidget* w : todos)
      if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return w;
  for (QWidget* w : todos) {
    if (!w->inherits("orvane::platform::widgets::DbEdit") && !w->inherits("orvane::platform::widgets::DbComboBox") &&
        !w->inherits("orvane::platform::widgets::DbLookupCombo"))
      continue;
    // The link is a child object of the editor carrying the field's name as a property. A child
    // without the property yields an empty text, which does not match a field's name.
    for (QObject* o : w->children())
      if (o->property(platform::widgets::kCampoPropriedade).toString().compare(campo, Qt::CaseInsensitive) == 0)
        return w;
  }
  return nullptr;
}

// The table of a data grid (the grid itself when it is a table), or null.
QAbstractItemView* vistaDaGrade(QWidget* grade) {
  if (!grade || !grade->inherits("orvane::platform::widgets::DataGrid")) return nullptr;
  // A table directly under the grid is preferred to one nested deeper, which may belong to some
  // other part of it.
  auto* v = grade->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
  return v ? v : grade->findChild<QTableView*>();
}

// The section of the grid's header whose field (or column name) is `campo`,
// the column's own name first, as the grid looks its columns up; -1 when none.
int secao(QAbstractItemModel* m, Qt::Orientation o, const char* campo) {
  // Data grids keep fields as columns and the vertical grid keeps them as rows, so the orientation
  // decides what is counted.
  const int n = o == Qt::Horizontal ? m->columnCount() : m->rowCount();
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < n; ++i) {
      // Each header gives a list of names, and pass k compares the k-th of them. With lists {"A",
      // "NOME"} and {"NOME", "B"}, looking for "NOME" gives section 1: its first name matches in
      // pass 0, before section 0's second name is looked at.
      const QStringList nomes = m->headerData(i, o, platform::widgets::kCampoRole).toStringList();
      if (k < nomes.size() && nomes[k].compare(QString::fromUtf8(campo), Qt::CaseInsensitive) == 0) return i;
    }
  return -1;
}

// The vertical grid (one record as rows), or null.
QTableView* gradeVertical(QWidget* grade) {
  return grade && grade->inherits("orvane::platform::widgets::VerticalGrid") ? qobject_cast<QTableView*>(grade)
                                                                               : nullptr;
}
}  // namespace

// An exact object name is tried first, then the field search. A hidden widget counts as absent, so
// the result can serve as a step's condition: it stays null until the control can be used.
QWidget* controle(QWidget* dono, const char* nome) {
  if (!dono) return nullptr;
  QWidget* w = dono->findChild<QWidget*>(QString::fromUtf8(nome));
  if (w && w->isVisible()) return w;
  w = controleDoCampo(dono, QString::fromUtf8(nome));
  return w && w->isVisible() ? w : nullptr;
}

// A null name accepts any descendant, giving the first grid found. Unlike controle(), this does
// not ask whether the grid is visible.
QWidget* grade(QWidget* dono, const char* nome) {
  if (!dono) return nullptr;
  for (QWidget* w : dono->findChildren<QWidget*>(nome ? QString::fromUtf8(nome) : QString()))
    if (w->inherits("orvane::platform::widgets::DataGrid") || w->inherits("orvane::platform::widgets::VerticalGrid"))
      return w;
  return nullptr;
}

// The beginning of the title is enough, so a window that appends a record's name to its title is
// still found.
QWidget* janela(const QString& titulo) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(titulo)) return w;
  return nullptr;
}

QWidget* modal() { return QApplication::activeModalWidget(); }

QWidget* janelaDaClasse(const char* classe) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(classe)) return w;
  return nullptr;
}

// Matches any part of the box's main text, whatever the case. With several boxes open, the first
// in Qt's list is returned, which need not be the topmost.
QWidget* mensagem(const QString& trecho) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible() && caixa->text().contains(trecho, Qt::CaseInsensitive))
      return caixa;
  return nullptr;
}

// Null, or a widget that is not a message box, gives an empty text, so the result of mensagem()
// can be passed without a test.
QString textoDa(QWidget* caixa) {
  auto* m = qobject_cast<QMessageBox*>(caixa);
  return m ? m->text() : QString();
}

// The caption must match in full, case included, once '&' and outer spaces are gone. A disabled
// button is returned too; clicarBotao() tests that itself.
QAbstractButton* botao(QWidget* dono, const QString& texto) {
  if (!dono) return nullptr;
  for (QAbstractButton* b : dono->findChildren<QAbstractButton*>())
    if (b->isVisible() && semE(b->text()).trimmed() == texto) return b;
  return nullptr;
}

// Throws instead of returning false, so a step that clicks a missing or disabled widget fails with
// the reason in its report.
void clicar(QWidget* w) {
  if (!w) throw std::runtime_error("nada a clicar");
  if (!w->isEnabled()) throw std::runtime_error("desabilitado: " + w->objectName().toStdString());
  ativar(w);
  // A check box takes the click on its box (or its caption), not on the
  // blank the layout stretched it into.
  const QPoint ponto = qobject_cast<QCheckBox*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, ponto);
}

// True means the click was sent, not that it had an effect. If the button opens a modal dialog,
// the call returns only after that dialog is closed.
bool clicarBotao(QWidget* dono, const QString& texto) {
  QAbstractButton* b = botao(dono, texto);
  if (!b || !b->isEnabled()) return false;
  clicar(b);
  return true;
}

namespace {
// Keys for every character of a text, accented ones included (QTest's own
// key clicks take ASCII only).
void teclas(QWidget* w, const QString& texto) {
  for (const QChar c : texto) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      // No key code fits such a character, so the event carries it as text. 'a' (97) takes the
      // branch above, 'ã' (227) this one.
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void ativar(QWidget* w) {
  QWidget* janela = w->window();
  if (QApplication::activeWindow() != janela) {
    // The window system may grant activation later, so Qt is also told directly; otherwise the
    // keys sent next could find no active window.
    janela->activateWindow();
    QApplication::setActiveWindow(janela);
  }
}
}  // namespace

// The box's text selected as a person does in a line box: Home, then Shift+End
// (Ctrl+A is the record forms' "Abrir" while the form is not being edited);
// other boxes take Ctrl+A.
static void selecionarTudo(QWidget* caixa) {
  if (qobject_cast<QLineEdit*>(caixa)) {
    QTest::keyClick(caixa, Qt::Key_Home);
    QTest::keyClick(caixa, Qt::Key_End, Qt::ShiftModifier);
  } else {
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  }
}

// Does as digitar() but stays in the box, for steps that look at the screen while the text is
// typed and not yet taken. An empty text just clears the box.
void digitarSemSair(QWidget* caixa, const QString& texto) {
  if (!caixa) throw std::runtime_error("caixa ausente para \"" + texto.toStdString() + "\"");
  ativar(caixa);
  QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, caixa->rect().center());
  // A click gives focus only where the widget's focus policy accepts it; the keys below need it in
  // any case.
  if (!caixa->hasFocus()) caixa->setFocus(Qt::MouseFocusReason);
  selecionarTudo(caixa);
  QTest::keyClick(caixa, Qt::Key_Delete);
  teclas(caixa, texto);
}

void digitar(QWidget* caixa, const QString& texto) {
  if (!caixa) throw std::runtime_error("caixa ausente para \"" + texto.toStdString() + "\"");
  ativar(caixa);
  QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, caixa->rect().center());
  if (!caixa->hasFocus()) caixa->setFocus(Qt::MouseFocusReason);
  selecionarTudo(caixa);
  QTest::keyClick(caixa, Qt::Key_Delete);
  teclas(caixa, texto);
  // Tab leaves the box, which takes what was typed, as a person moves on.
  QTest::keyClick(caixa, Qt::Key_Tab);
}

// Sends the key straight to the widget, without activating its window or moving the focus as the
// typing helpers do.
void tecla(QWidget* w, int key, Qt::KeyboardModifiers mod) {
  if (!w) throw std::runtime_error("nada para a tecla");
  QTest::keyClick(w, static_cast<Qt::Key>(key), mod);
}

// Picks the first item that begins with the text, whatever the case: with "10 - A" before "1 - B",
// the text "1" takes the former. The choice is made through the open list, as a person would, not
// by setting the index.
bool escolher(QComboBox* caixa, const QString& texto) {
  if (!caixa) return false;
  int i = -1;
  for (int k = 0; k < caixa->count(); ++k)
    if (caixa->itemText(k).startsWith(texto, Qt::CaseInsensitive)) {
      i = k;
      break;
    }
  if (i < 0) return false;
  ativar(caixa);
  caixa->setFocus(Qt::MouseFocusReason);
  caixa->showPopup();
  QAbstractItemView* lista = caixa->view();
  const QModelIndex idx = lista->model()->index(i, caixa->modelColumn());
  // An item outside the visible part of the list cannot be hit by a click, so it is scrolled in
  // before its rectangle is read.
  lista->scrollTo(idx);
  const QRect r = lista->visualRect(idx);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  if (caixa->currentIndex() != i) {
    // Some styles take the choice on release only after a move.
    QTest::keyClick(lista, Qt::Key_Return);
  }
  // Reports what the box ended up with, so a choice that did not take gives false.
  return caixa->currentIndex() == i;
}

// Follows captions written without '&', the first on the menu bar and the rest one menu deeper
// each. It gives true once an entry without a submenu has been clicked. A path that ends on a
// submenu leaves it open and gives false.
bool menu(QWidget* principal, const std::vector<QString>& caminho) {
  auto* j = qobject_cast<QMainWindow*>(principal);
  if (!j || caminho.empty()) return false;
  QMenuBar* barra = j->menuBar();
  QMenu* atual = nullptr;
  for (QAction* a : barra->actions())
    if (semE(a->text()) == caminho.front() && a->menu()) {
      QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->actionGeometry(a).center());
      atual = a->menu();
      break;
    }
  if (!atual) return false;
  for (std::size_t k = 1; k < caminho.size(); ++k) {
    // The previous click should have opened this menu; if it did not, there is nothing to click in
    // it.
    if (!atual->isVisible()) return false;
    QAction* achada = nullptr;
    for (QAction* a : atual->actions())
      if (a->isVisible() && semE(a->text()) == caminho[k]) {
        achada = a;
        break;
      }
    if (!achada || !achada->isEnabled()) {
      // An open menu would catch the clicks of later steps, so it is closed and the bar's
      // highlight removed before giving up.
      atual->close();
      barra->setActiveAction(nullptr);
      return false;
    }
    const QPoint ponto = atual->actionGeometry(achada).center();
    if (achada->menu()) {
      // The pointer is moved onto the entry first, as a menu follows the pointer to choose its
      // current entry.
      QTest::mouseMove(atual, ponto);
      QTest::mouseClick(atual, Qt::LeftButton, Qt::NoModifier, ponto);
      atual = achada->menu();
    } else {
      QTest::mouseClick(atual, Qt::LeftButton, Qt::NoModifier, ponto);
      return true;
    }
  }
  return false;
}

// The name may belong to a window or to a form embedded in one, so both are tried in each visible
// window. Hidden forms of the same name are passed over.
QWidget* formulario(const char* nome) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (w->objectName() == QString::fromUtf8(nome)) return w;
    for (QWidget* f : w->findChildren<QWidget*>(QString::fromUtf8(nome)))
      if (f->isVisible()) return f;
  }
  return nullptr;
}

// As formulario(), but main windows are skipped with all they contain, so a form embedded in the
// main window does not count.
QWidget* formularioEmJanela(const char* nome) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || qobject_cast<QMainWindow*>(w)) continue;
    if (w->objectName() == QString::fromUtf8(nome)) return w;
    for (QWidget* f : w->findChildren<QWidget*>(QString::fromUtf8(nome)))
      if (f->isVisible()) return f;
  }
  return nullptr;
}

// The dialog is known by its visible edit box, not by title or class, and it is the dialog that is
// returned.
QWidget* perguntaDeTexto() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
      if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("edttexto")); e && e->isVisible()) return d;
  return nullptr;
}

// Found by the action's object name, not by its caption. The first visible button bound to the
// action decides: if the action is disabled the answer is false and no other button is tried.
bool clicarAcao(QWidget* form, const char* acao) {
  if (!form) return false;
  for (QToolButton* b : form->findChildren<QToolButton*>()) {
    QAction* a = b->defaultAction();
    if (a && a->objectName() == QString::fromUtf8(acao) && b->isVisible()) {
      if (!a->isEnabled()) return false;
      QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
      return true;
    }
  }
  return false;
}

// Looks through the visible tab widgets of the form, nested ones included. True means that the
// page really changed, as a page may refuse to be left.
bool clicarAba(QWidget* form, const QString& titulo) {
  if (!form) return false;
  for (QTabWidget* t : form->findChildren<QTabWidget*>()) {
    if (!t->isVisible()) continue;
    for (int i = 0; i < t->count(); ++i)
      if (semE(t->tabText(i)) == titulo && t->isTabVisible(i)) {
        QTabBar* barra = t->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
        return t->currentIndex() == i;
      }
  }
  return false;
}

bool clicarBotaoDeFerramenta(QWidget* form, const QString& texto) {
  if (!form) return false;
  for (QToolButton* b : form->findChildren<QToolButton*>())
    if (b->isVisible() && semE(b->text()).trimmed() == texto) {
      if (!b->isEnabled()) return false;
      clicar(b);
      return true;
    }
  return false;
}

// An open popup menu is a top-level window of its own, so context menus are found here without
// knowing who opened them.
QWidget* menuComEntrada(const QString& texto) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
      for (QAction* a : m->actions())
        if (a->isVisible() && semE(a->text()) == texto) return m;
  return nullptr;
}

bool clicarEntrada(const QString& texto) {
  auto* m = qobject_cast<QMenu*>(menuComEntrada(texto));
  if (!m) return false;
  for (QAction* a : m->actions())
    if (a->isVisible() && semE(a->text()) == texto) {
      // A disabled entry is not clicked, and the menu stays open.
      if (!a->isEnabled()) return false;
      QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(a).center());
      return true;
    }
  return false;
}

bool clicarItem(QWidget* arvore, const QString& texto) {
  auto* t = qobject_cast<QTreeWidget*>(arvore);
  if (!t) return false;
  // Searches all levels of the tree; when a text occurs more than once, the first found is taken.
  const QList<QTreeWidgetItem*> achados = t->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
  if (achados.isEmpty()) return false;
  const QRect r = t->visualItemRect(achados.front());
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  // A click that landed elsewhere shows up here, since the tree then has another current item.
  return t->currentItem() == achados.front();
}

// Types into the grid's current row, or row 0 when there is none. False means no grid, no such
// column or a hidden one; true means the keys were sent, not that the value was accepted.
bool digitarCelula(QWidget* grade, const char* campo, const QString& texto) {
  QAbstractItemView* v = vistaDaGrade(grade);
  if (!v) return false;
  const int coluna = secao(v->model(), Qt::Horizontal, campo);
  if (coluna < 0) return false;
  ativar(v);
  const int linha = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
  const QModelIndex alvo = v->model()->index(linha, coluna);
  v->scrollTo(alvo);
  if (!v->visualRect(alvo).isValid()) return false;  // a hidden column: nobody can click it
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(alvo).center());
  for (const QChar c : texto) {
    // The focus is asked for again before each character, because the first key may open the
    // cell's editor. In "12" the '1' can go to the table and the '2' to the editor it opened.
    QWidget* foco = QApplication::focusWidget();
    teclas(foco ? foco : v, QString(c));
  }
  // Return goes to the editor if one has the focus, which closes it and hands over the value.
  QWidget* foco = QApplication::focusWidget();
  QTest::keyClick(foco ? foco : v, Qt::Key_Return);
  return true;
}

// Reads the text as displayed, from the same row digitarCelula() would type in. A missing grid or
// column gives an empty text, the same as an empty cell.
QString textoDaCelula(QWidget* grade, const char* campo) {
  QAbstractItemView* v = vistaDaGrade(grade);
  const int coluna = v ? secao(v->model(), Qt::Horizontal, campo) : -1;
  if (coluna < 0) return {};
  const int linha = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
  return v->model()->index(linha, coluna).data(Qt::DisplayRole).toString();
}

// Keeps to the current row and changes only the column, so a step can choose a row first and then
// click in it.
bool clicarCelula(QWidget* grade, const char* campo) {
  QAbstractItemView* v = vistaDaGrade(grade);
  const int coluna = v ? secao(v->model(), Qt::Horizontal, campo) : -1;
  if (coluna < 0) return false;
  ativar(v);
  const int linha = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
  const QModelIndex alvo = v->model()->index(linha, coluna);
  v->scrollTo(alvo);
  if (!v->visualRect(alvo).isValid()) return false;
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(alvo).center());
  return true;
}

bool marcarCelula(QWidget* grade, const char* campo) {
  QAbstractItemView* v = vistaDaGrade(grade);
  if (!v) return false;
  const int coluna = secao(v->model(), Qt::Horizontal, campo);
  if (coluna < 0) return false;
  ativar(v);
  const int linha = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
  const QModelIndex alvo = v->model()->index(linha, coluna);
  v->scrollTo(alvo);
  if (!v->visualRect(alvo).isValid()) return false;  // a hidden column: nobody can click it
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(alvo).center());
  // The space goes to whatever took the focus after the click, or to the table when nothing did.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : v, Qt::Key_Space);
  return true;
}

namespace {
// The grid's rows laid out now (their layout waits for the event loop
// otherwise), so its scroll range reaches every shown row.
void disporLinhas(QTableView* g) {
  g->doItemsLayout();
  // A protected slot of the view, so it is called by name through Qt's meta-object.
  QMetaObject::invokeMethod(g, "updateGeometries");
}

// The row brought into view as a person does: each closed row that holds it
// opened by a click on its caption, then the grid scrolled to it.
QModelIndex mostrarLinha(QTableView* g, int linha) {
  // Groups may be nested, so one click may not be enough. With rows 5 to 7 hidden under row 4, the
  // search for 7 goes back to 4 and clicks it; if 7 is still hidden but 6 now shows, the next
  // round clicks 6. The limit of eight ends the loop when a caption does not open.
  for (int tentativa = 0; tentativa < 8 && g->isRowHidden(linha); ++tentativa) {
    int dono = linha - 1;
    while (dono > 0 && g->isRowHidden(dono)) --dono;
    const QModelIndex legenda = g->model()->index(dono, 0);
    disporLinhas(g);
    g->scrollTo(legenda);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(legenda).center());
  }
  disporLinhas(g);
  // Column 0 holds the captions and column 1 the values; the value is what callers click.
  const QModelIndex alvo = g->model()->index(linha, 1);
  g->scrollTo(alvo);
  return alvo;
}
}  // namespace

namespace {
// A click on the row's value and the space bar.
bool marcarNaLinha(QTableView* g, int linha) {
  // Takes a null grid and row -1, so the lookups of the callers can be passed on unchecked.
  if (!g || linha < 0) return false;
  ativar(g);
  const QModelIndex alvo = mostrarLinha(g, linha);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(alvo).center());
  QTest::keyClick(g->viewport(), Qt::Key_Space);
  return true;
}
}  // namespace

bool marcarLinha(QWidget* grade, const char* campo) {
  QTableView* g = gradeVertical(grade);
  return g && marcarNaLinha(g, secao(g->model(), Qt::Vertical, campo));
}

// Finds a row by the captions above it, for rows known by their place rather than by field. Under
// the group "Vendas / Pedidos", a row "Alterar" followed by "    Preço" gives the latter the path
// {"Vendas", "Pedidos", "Alterar", "Preço"}. The match is exact, and -1 means none.
int linhaPorNome(QWidget* grade, const QStringList& caminho) {
  QTableView* g = gradeVertical(grade);
  if (!g) return -1;
  QAbstractItemModel* m = g->model();
  QStringList grupo, donos;
  for (int r = 0; r < m->rowCount(); ++r) {
    const QString legenda = m->index(r, 0).data(Qt::DisplayRole).toString();
    if (!m->headerData(r, Qt::Vertical, platform::widgets::kCampoRole).isValid()) {  // a group's caption
      grupo.clear();
      for (const QString& parte : legenda.split(QStringLiteral(" / "))) grupo << parte.trimmed();
      // A new group starts with no owners, or its first rows would inherit those of the group
      // before.
      donos.clear();
      continue;
    }
    int recuo = 0;
    while (recuo < legenda.size() && legenda[recuo] == QLatin1Char(' ')) ++recuo;
    // Four leading spaces make one level, rounded down. The owners are then cut to that many,
    // dropping earlier siblings and their children, and skipped levels are filled with blanks so
    // that each caption sits at the index of its level.
    const auto nivel = static_cast<qsizetype>(recuo / 4);
    while (donos.size() > nivel) donos.removeLast();
    while (donos.size() < nivel) donos << QString();
    donos << legenda.trimmed();
    if (grupo + donos == caminho) return r;
  }
  return -1;
}

bool marcarOpcao(QWidget* grade, const QStringList& caminho) {
  return marcarNaLinha(gradeVertical(grade), linhaPorNome(grade, caminho));
}

// Fills a row of the vertical grid with whichever editor it offers: a list is chosen from, any
// other box is typed into. A text that no item of the list begins with gives false.
bool digitarLinha(QWidget* grade, const char* campo, const QString& texto) {
  QTableView* g = gradeVertical(grade);
  if (!g) return false;
  const int linha = secao(g->model(), Qt::Vertical, campo);
  if (linha < 0) return false;
  ativar(g);
  const QModelIndex alvo = mostrarLinha(g, linha);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(alvo).center());
  QWidget* editor = QApplication::focusWidget();
  // The click alone may already have opened the editor. When the focus is still on the grid, F2
  // asks for it.
  if (!editor || editor == g || editor == g->viewport()) {
    QTest::keyClick(g->viewport(), Qt::Key_F2);
    editor = QApplication::focusWidget();
  }
  if (auto* caixa = qobject_cast<QComboBox*>(editor)) {
    if (!escolher(caixa, texto)) return false;
    QTest::keyClick(caixa, Qt::Key_Tab);
    return true;
  }
  // Still no editor after F2: the row does not take typing, and keys sent now would reach the grid
  // itself.
  if (!editor || editor == g || editor == g->viewport()) return false;
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  teclas(editor, texto);
  QTest::keyClick(editor, Qt::Key_Return);
  return true;
}

// Builds the picture from each window's own rendering, placed at its position on a black
// screen-sized image, so it needs no capture of the real screen.
void retratarTela(const std::filesystem::path& arquivo) {
  QScreen* tela = QGuiApplication::primaryScreen();
  QPixmap imagem(tela->geometry().size());
  imagem.fill(Qt::black);
  QPainter pintor(&imagem);
  std::vector<QWidget*> janelas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->geometry().isEmpty()) janelas.push_back(w);
  // The main window below, the window on top (the modal one) last.
  QWidget* topo = QApplication::activeModalWidget();
  const auto ordem = [topo](QWidget* w) { return qobject_cast<QMainWindow*>(w) ? 0 : w == topo ? 2 : 1; };
  // Main windows rank 0, others 1, the active modal 2, and later ones are painted over earlier
  // ones. The stable sort keeps Qt's order among equals.
  std::stable_sort(janelas.begin(), janelas.end(), [&](QWidget* a, QWidget* b) { return ordem(a) < ordem(b); });
  for (QWidget* w : janelas) pintor.drawPixmap(w->geometry().topLeft(), w->grab());
  pintor.end();
  std::error_code ec;
  std::filesystem::create_directories(arquivo.parent_path(), ec);
  imagem.save(QString::fromStdString(arquivo.string()), "PNG");
  std::cout << "[ hand ] retrato " << arquivo.string() << std::endl;
}

void retratar(QWidget* w, const std::filesystem::path& arquivo) {
  if (!w) return;
  std::error_code ec;
  std::filesystem::create_directories(arquivo.parent_path(), ec);
  w->grab().save(QString::fromStdString(arquivo.string()), "PNG");
}

// The environment's folder wins when set and not empty; otherwise the caller's own is used.
std::filesystem::path pastaDosRetratos(const std::filesystem::path& senao) {
  const char* p = std::getenv("ORVANE_ROAD_PICTURES");
  return p && *p ? std::filesystem::path(p) : senao;
}

void arquivoDeConexao(const std::filesystem::path& banco) {
  // The file sits beside the running executable, found through Linux's /proc link, and replaces
  // one already there. Binary mode keeps the written line ends as they are; each key stands on one
  // line with its value on the next.
  std::ofstream f(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvane.ini",
                  std::ios::binary | std::ios::trunc);
  f << "Servidor\r\n127.0.0.1\r\nCaminho\r\n" << banco.string() << "\r\nProtocolo\r\nLocal\r\nUsuario\r\nSYSDBA\r\n"
    << "Senha\r\n\r\n";
}


// Null until the main window is shown, so a step can wait on it.
QWidget* principal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<QMainWindow*>(w); j && j->isVisible() && j->objectName() == "frmmain") return j;
  return nullptr;
}

// The form must not be null here. Unlike clicarAcao(), hidden buttons count, and an action without
// a button gives false.
bool botaoHabilitado(QWidget* form, const char* acao) {
  for (QToolButton* b : form->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == QString::fromUtf8(acao)) return b->isEnabled();
  return false;
}

// A record counts as saved when its form is visible, no modal window is open and the edit button
// is enabled.
bool salvo(const char* nome) {
  QWidget* f = formulario(nome);
  return f && !modal() && botaoHabilitado(f, "acteditar");
}

void aceitarOferta(Robo& robo, const std::string& passo, const QString& trecho) {
  // The fragment is captured by value, since both functions run long after this call has returned.
  // The box is looked up again in the action, which runs in a later event than the condition. A
  // failed ASSERT_TRUE does not throw; the HasFailure() test after the action is what stops the
  // road.
  robo.depois(passo, [trecho] {
    QWidget* m = mensagem(trecho);
    return m && textoDa(m).contains("Deseja cadastrar agora?");
  }, [trecho] { ASSERT_TRUE(clicarBotao(mensagem(trecho), "Sim")); });
}

}  // namespace orvane::roadtest
