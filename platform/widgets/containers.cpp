/*
 * Adds to Qt's tabs, actions, toolbar and status bar the behaviour a form needs. The tab helper
 * keeps its state in dynamic properties of the page itself, so it needs no table of pages and hide
 * and show calls can repeat. The bar links a form to its button through the pointer stored as the
 * action's data: addForm writes it, actionOf searches the group for it, and the event filter uses
 * that search to follow the form until it closes.
 */
#include "platform/widgets/containers.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QSizePolicy>
#include <QTabWidget>
#include <QVariant>

namespace orvane::platform::widgets {

void setPageVisible(QTabWidget* tabs, int index, bool visible) {
  if (!tabs || index < 0 || index >= tabs->count()) return;
  QWidget* page = tabs->widget(index);
  // A vetoed page turns the request to show it into one to hide it, so it also goes through the
  // size policy steps below.
  if (visible && page->property(kPaginaVedada).toBool()) visible = false;
  tabs->setTabVisible(index, visible);
  static constexpr const char* kPolitica = "orvanePoliticaPagina";
  const QVariant guardada = page->property(kPolitica);
  if (!visible) {
    // Saved on the first hide only; a second one would otherwise store Ignored as the policy to
    // give back.
    if (!guardada.isValid()) page->setProperty(kPolitica, QVariant::fromValue(page->sizePolicy()));
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  } else if (guardada.isValid()) {
    page->setSizePolicy(guardada.value<QSizePolicy>());
    // An invalid value removes the property, so the next hide saves the policy afresh.
    page->setProperty(kPolitica, QVariant());
  }
}

QAction* addAction(QObject* owner, const std::string& name, const QString& caption, int tag,
                   const QKeySequence& shortcut) {
  auto* a = new QAction(caption, owner);
  a->setObjectName(QString::fromStdString(name));
  a->setProperty("tag", tag);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  // Qt fires an action's shortcut only when the action has been added to a widget.
  if (auto* w = qobject_cast<QWidget*>(owner)) w->addAction(a);
  return a;
}

OpenFormsBar::OpenFormsBar(QWidget* parent) : QToolBar(parent), group_(new QActionGroup(this)) {
  setObjectName(QStringLiteral("tlbformularios"));
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  group_->setExclusive(true);
}

void OpenFormsBar::addForm(QWidget* form) {
  if (!form || actionOf(form)) return;
  auto* a = new QAction(form->windowTitle(), this);
  a->setCheckable(true);
  a->setData(QVariant::fromValue(static_cast<QObject*>(form)));
  group_->addAction(a);
  addAction(a);
  a->setChecked(true);
  QPointer<QWidget> guard(form);
  connect(a, &QAction::triggered, this, [this, guard] {
    if (!guard) return;
    guard->show();
    guard->raise();
    guard->activateWindow();
    emit formActivated(guard);
  });
  connect(form, &QObject::destroyed, a, &QObject::deleteLater);
  form->installEventFilter(this);
}

QAction* OpenFormsBar::actionOf(QWidget* form) const {
  for (QAction* a : group_->actions())
    if (a->data().value<QObject*>() == form) return a;
  return nullptr;
}

int OpenFormsBar::formCount() const { return static_cast<int>(group_->actions().size()); }

bool OpenFormsBar::eventFilter(QObject* watched, QEvent* event) {
  auto* form = qobject_cast<QWidget*>(watched);
  if (QAction* a = form ? actionOf(form) : nullptr) {
    if (event->type() == QEvent::WindowTitleChange) a->setText(form->windowTitle());
    else if (event->type() == QEvent::WindowActivate) a->setChecked(true);
    else if (event->type() == QEvent::Close) {
      // Gone from the bar as the form closes (it may stay alive hidden).
      group_->removeAction(a);
      // The action left the group at once, so formCount and actionOf no longer count it, while the
      // button waits for the event loop; addForm can take the form again.
      a->deleteLater();
    }
  }
  return QToolBar::eventFilter(watched, event);
}

StatusPanels::StatusPanels(const std::vector<int>& widths, QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("stb"));
  for (std::size_t i = 0; i < widths.size(); ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("stbpainel%1").arg(i));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(widths[i]);
    // The last panel alone stretches.
    addPermanentWidget(l, i + 1 == widths.size() ? 1 : 0);
    panels_.push_back(l);
  }
}

void StatusPanels::setPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < panelCount()) panels_[static_cast<std::size_t>(panel)]->setText(text);
}

QString StatusPanels::panelText(int panel) const {
  return panel >= 0 && panel < panelCount() ? panels_[static_cast<std::size_t>(panel)]->text() : QString();
}

}  // namespace orvane::platform::widgets
