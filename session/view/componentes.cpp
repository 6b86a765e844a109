/*
 * Reads and changes the parts of a live form by name: each call resolves the name with find and
 * then acts on the action, submenu, tab page, grid column or plain widget behind it. Outside a
 * batch every lookup walks the object tree; between abrirLote and fecharLote lookups use an index
 * built by the first of them. The index holds plain pointers and is not refreshed, so the form's
 * objects and grid columns must stay as they are while a batch is open.
 */
#include "session/view/componentes.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <functional>

#include "core/text.h"
#include "platform/widgets/containers.h"
#include "platform/widgets/datagrid.h"

namespace orvane::app::view {

namespace {

using platform::widgets::DataGrid;

using orvane::platform::widgets::qs;

// Qt names internal children of its own widgets with the prefix "qt_"; those and unnamed objects
// are not components.
bool ownName(const QObject* o) {
  const QString n = o->objectName();
  return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

bool embeddedForm(const QObject* o) {
  return o->isWidgetType() && o->objectName().startsWith(QLatin1String("frm"), Qt::CaseInsensitive);
}

// Depth-first over the form's own objects (not into embedded forms).
void walk(const QObject* parent, const std::function<void(QObject*)>& f) {
  for (QObject* c : parent->children()) {
    if (embeddedForm(c)) continue;
    f(c);
    walk(c, f);
  }
}

// A page's direct parent is the tab widget's inner stack, so the search climbs the ancestors. A
// control lying deeper in a page is not itself a page: indexOf gives -1 for it and the result is a
// null tab widget.
std::pair<QTabWidget*, int> tabOf(QWidget* page) {
  for (QWidget* p = page ? page->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
      int i = tabs->indexOf(page);
      if (i >= 0) return {tabs, i};
    }
  return {nullptr, -1};
}

// Qt disables an action while it is hidden and gives it back the enabled state
// it was set to once it is shown again. The rights and the switches treat the
// two states apart, so a hidden action is shown for a moment, with its signals
// blocked, to read the state it keeps.
bool enabledState(QAction* a) {
  if (a->isVisible()) return a->isEnabled();
  const QSignalBlocker bloqueio(a);
  a->setVisible(true);
  const bool enabled = a->isEnabled();
  a->setVisible(false);
  return enabled;
}

}  // namespace

QtFormComponents::QtFormComponents(QWidget* form) : form_(form) {}

std::string QtFormComponents::formName() const { return form_ ? form_->objectName().toStdString() : std::string(); }

std::vector<std::string> QtFormComponents::components() const {
  std::vector<std::string> out;
  if (!form_) return out;
  walk(form_, [&](QObject* o) {
    if (!(o->isWidgetType() || qobject_cast<QAction*>(o))) return;
    if (ownName(o)) out.push_back(o->objectName().toStdString());
    // Columns are no objects of their own, so their keys are listed right after the grid that
    // holds them.
    if (auto* g = qobject_cast<DataGrid*>(o))
      for (const auto& c : g->columns()) out.push_back(c.key());
  });
  return out;
}

void QtFormComponents::abrirLote() { ++lotes_; }

void QtFormComponents::fecharLote() {
  // Batches may nest; only the end of the outermost one drops the index.
  if (--lotes_ > 0) return;
  indice_.clear();
  indexado_ = false;
}

void QtFormComponents::indexar() const {
  indice_.clear();
  indexado_ = true;
  if (!form_) return;
  walk(form_, [&](QObject* o) {
    if (!(o->isWidgetType() || qobject_cast<QAction*>(o))) return;
    // try_emplace keeps the first entry of a repeated name, as the direct walk in find does. The
    // grid's own name goes in before its column keys and so wins over an equal key.
    if (ownName(o)) indice_.try_emplace(core::lowerAscii(o->objectName().toStdString()), Found{o, nullptr, {}});
    if (auto* g = qobject_cast<DataGrid*>(o))
      for (const auto& c : g->columns()) indice_.try_emplace(core::lowerAscii(c.key()), Found{o, o, c.key()});
  });
}

QtFormComponents::Found QtFormComponents::find(std::string_view name) const {
  Found r;
  if (!form_ || name.empty()) return r;
  if (lotes_ > 0) {
    if (!indexado_) indexar();
    auto it = indice_.find(core::lowerAscii(name));
    return it == indice_.end() ? r : it->second;
  }
  const QString n = qs(name);
  const std::string lower = core::lowerAscii(name);
  walk(form_, [&](QObject* o) {
    // The walk can't be stopped, so once there is a match the remaining objects are passed over
    // here.
    if (r.object) return;
    if (!(o->isWidgetType() || qobject_cast<QAction*>(o))) return;
    if (ownName(o) && o->objectName().compare(n, Qt::CaseInsensitive) == 0) {
      r.object = o;
      return;
    }
    if (auto* g = qobject_cast<DataGrid*>(o))
      for (const auto& c : g->columns())
        if (core::lowerAscii(c.key()) == lower) {
          r.object = o;
          r.grid = o;
          r.column = c.key();
          return;
        }
  });
  return r;
}

// The order of the tests decides: a label, group box, tree or grid that is itself a tab page is
// reported by its own type and not as TabSheet, although the enabled and visible calls still act
// on its tab.
FormComponents::Kind QtFormComponents::kind(std::string_view name) const {
  Found f = find(name);
  if (!f.object) return Kind::Other;
  if (f.grid) return Kind::GridColumn;
  QObject* o = f.object;
  if (qobject_cast<QAction*>(o)) return Kind::Action;
  if (qobject_cast<QMenu*>(o)) return Kind::MenuItem;
  if (qobject_cast<QLabel*>(o)) return Kind::Label;
  if (qobject_cast<QGroupBox*>(o)) return Kind::GroupBox;
  if (qobject_cast<QTreeWidget*>(o)) return Kind::TreeView;
  if (qobject_cast<DataGrid*>(o)) return Kind::Other;
  if (tabOf(qobject_cast<QWidget*>(o)).first) return Kind::TabSheet;
  return Kind::Control;
}

bool QtFormComponents::isEnabled(std::string_view name) const {
  Found f = find(name);
  // An unknown name counts as disabled and a grid column as enabled; setEnabled leaves columns
  // alone.
  if (!f.object || f.grid) return f.object != nullptr;
  if (auto* a = qobject_cast<QAction*>(f.object)) return enabledState(a);
  if (auto* m = qobject_cast<QMenu*>(f.object)) return enabledState(m->menuAction());
  auto* w = static_cast<QWidget*>(f.object);
  if (auto [tabs, i] = tabOf(w); tabs) return tabs->isTabEnabled(i);
  return !w->testAttribute(Qt::WA_Disabled);
}

bool QtFormComponents::isVisible(std::string_view name) const {
  Found f = find(name);
  if (!f.object) return false;
  if (f.grid) {
    for (const auto& c : static_cast<DataGrid*>(f.grid)->columns())
      if (c.key() == f.column) return c.visible;
    return false;
  }
  if (auto* a = qobject_cast<QAction*>(f.object)) return a->isVisible();
  if (auto* m = qobject_cast<QMenu*>(f.object)) return m->menuAction()->isVisible();
  auto* w = static_cast<QWidget*>(f.object);
  // The tab is asked and not the page, because a tab widget hides the pages that are not in front.
  if (auto [tabs, i] = tabOf(w); tabs) return tabs->isTabVisible(i);
  // isHidden tells the control's own state, so a control on a form not yet shown still counts as
  // visible, which isVisible would deny.
  return !w->isHidden();
}

void QtFormComponents::setEnabled(std::string_view name, bool enabled) {
  Found f = find(name);
  if (!f.object || f.grid) return;
  if (auto* a = qobject_cast<QAction*>(f.object)) return a->setEnabled(enabled);
  if (auto* m = qobject_cast<QMenu*>(f.object)) return m->menuAction()->setEnabled(enabled);
  auto* w = static_cast<QWidget*>(f.object);
  if (auto [tabs, i] = tabOf(w); tabs) return tabs->setTabEnabled(i, enabled);
  w->setEnabled(enabled);
}

void QtFormComponents::setVisible(std::string_view name, bool visible) {
  Found f = find(name);
  if (!f.object) return;
  if (f.grid) return static_cast<DataGrid*>(f.grid)->setColumnVisible(f.column, visible);
  if (auto* a = qobject_cast<QAction*>(f.object)) return a->setVisible(visible);
  if (auto* m = qobject_cast<QMenu*>(f.object)) return m->menuAction()->setVisible(visible);
  auto* w = static_cast<QWidget*>(f.object);
  if (auto [tabs, i] = tabOf(w); tabs) return platform::widgets::setPageVisible(tabs, i, visible);
  w->setVisible(visible);
}

std::string QtFormComponents::caption(std::string_view name) const {
  Found f = find(name);
  // The text comes as stored, with any "&" that marks the shortcut letter. An unknown name leaves
  // a null object, for which both casts fail.
  if (auto* a = qobject_cast<QAction*>(f.object)) return a->text().toStdString();
  if (auto* m = qobject_cast<QMenu*>(f.object)) return m->title().toStdString();
  return {};
}

bool QtFormComponents::isChecked(std::string_view name) const {
  auto* a = qobject_cast<QAction*>(find(name).object);
  return a && a->isChecked();
}

void QtFormComponents::setChecked(std::string_view name, bool checked) {
  if (auto* a = qobject_cast<QAction*>(find(name).object)) a->setChecked(checked);
}

bool QtFormComponents::isEditable(std::string_view name) const {
  Found f = find(name);
  if (!f.grid) return false;
  for (const auto& c : static_cast<DataGrid*>(f.grid)->columns())
    if (c.key() == f.column) return !c.readOnly;
  return false;
}

void QtFormComponents::setEditable(std::string_view name, bool editable) {
  Found f = find(name);
  if (!f.grid) return;
  auto* g = static_cast<DataGrid*>(f.grid);
  // Works on a copy of all the columns and hands the whole list back to the grid, with only the
  // matching column changed.
  std::vector<platform::widgets::Column> cols = g->columns();
  for (auto& c : cols)
    if (c.key() == f.column) c.readOnly = !editable;
  g->setColumns(std::move(cols));
}

std::vector<std::string> QtFormComponents::nodeTexts(std::string_view name) const {
  std::vector<std::string> out;
  auto* t = qobject_cast<QTreeWidget*>(find(name).object);
  if (!t) return out;
  // Parents come before their children, and the position in this list is the index that deleteNode
  // takes.
  for (QTreeWidgetItemIterator it(t); *it; ++it) out.push_back((*it)->text(0).toStdString());
  return out;
}

// Deleting a node also deletes its children and moves later nodes up. With A, its child B, and C,
// index 2 is C; once B is deleted C has index 1, so several deletions must run from the highest
// index down.
void QtFormComponents::deleteNode(std::string_view name, int index) {
  auto* t = qobject_cast<QTreeWidget*>(find(name).object);
  if (!t) return;
  int i = 0;
  for (QTreeWidgetItemIterator it(t); *it; ++it, ++i)
    if (i == index) {
      delete *it;
      return;
    }
}

}  // namespace orvane::app::view
