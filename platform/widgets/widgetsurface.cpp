#include "platform/widgets/widgetsurface.h"
#include "platform/widgets/qtext.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <stdexcept>

#include "core/text.h"
#include "platform/widgets/containers.h"
#include "platform/widgets/datagrid.h"

namespace orvane::platform::widgets {
namespace {

using orvane::platform::widgets::qs;

// The tab widget a page belongs to, and its index there.
std::pair<QTabWidget*, int> tabOf(QWidget* page) {
  for (QWidget* p = page ? page->parentWidget() : nullptr; p; p = p->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
      int i = tabs->indexOf(page);
      if (i >= 0) return {tabs, i};
    }
  }
  return {nullptr, -1};
}

}  // namespace

WidgetSurface::WidgetSurface(QWidget* form) : form_(form) {}

namespace {

// The first widget or action of that name under `pai`, in the order findChildren lists
// them (each child, then what it holds), without listing the whole form first.
// The table inside a grid is part of the grid, not a control of the form:
// its name ("tbv") would otherwise hide a form's own grid of that name.
bool parteDeGrade(const QObject* o) {
  return qobject_cast<const GridView*>(o) && qobject_cast<const DataGrid*>(o->parent());
}

// A name that is not on the form walks the whole tree: the name is compared first (its
// length before its letters), and only an object of that name is asked its type.
QObject* procurarControle(const QObject* pai, const QString& n) {
  for (QObject* o : pai->children()) {
    const QString nome = o->objectName();
    if (nome.size() == n.size() && nome.compare(n, Qt::CaseInsensitive) == 0 &&
        (o->isWidgetType() || qobject_cast<QAction*>(o)) && !parteDeGrade(o))
      return o;
    if (!o->children().isEmpty())
      if (QObject* d = procurarControle(o, n)) return d;
  }
  return nullptr;
}

}  // namespace

QObject* WidgetSurface::find(std::string_view name) const {
  if (!form_ || name.empty()) return nullptr;
  const QString n = qs(name);
  if (form_->objectName().compare(n, Qt::CaseInsensitive) == 0) return form_;
  // A form's rules and fields look their controls up by name again and again: the last
  // answer stands while the object lives, keeps that name and is still on the form.
  const QString chave = n.toLower();
  auto it = achados_.find(chave);
  if (it != achados_.end()) {
    QObject* o = it.value();
    bool noFormulario = false;
    for (const QObject* p = o ? o->parent() : nullptr; p && !noFormulario; p = p->parent()) noFormulario = p == form_;
    if (noFormulario && o->objectName().compare(n, Qt::CaseInsensitive) == 0) return o;
    achados_.erase(it);
  }
  QObject* o = procurarControle(form_, n);
  if (o) achados_.insert(chave, o);
  return o;
}

QObject* WidgetSurface::require(std::string_view name) const {
  QObject* o = find(name);
  if (!o) throw std::invalid_argument("control " + std::string(name) + " is not on the form");
  return o;
}

std::vector<std::string> WidgetSurface::controls(std::optional<int> tag) const {
  std::vector<std::string> out;
  if (!form_) return out;
  for (QObject* o : form_->findChildren<QObject*>()) {
    if (o->objectName().isEmpty() || !(o->isWidgetType() || qobject_cast<QAction*>(o)) || parteDeGrade(o)) continue;
    if (tag && o->property("tag").toInt() != *tag) continue;
    out.push_back(o->objectName().toStdString());
  }
  return out;
}

ControlKind WidgetSurface::kind(std::string_view name) const {
  QObject* o = require(name);
  if (qobject_cast<QAction*>(o)) return ControlKind::Action;
  if (qobject_cast<QLabel*>(o)) return ControlKind::Label;
  if (qobject_cast<DataGrid*>(o)) return ControlKind::Grid;
  if (qobject_cast<QTabWidget*>(o)) return ControlKind::PageControl;
  if (tabOf(qobject_cast<QWidget*>(o)).first) return ControlKind::TabSheet;
  if (qobject_cast<QGroupBox*>(o)) return ControlKind::Panel;
  if (o->metaObject()->indexOfProperty("readOnly") >= 0 || qobject_cast<QAbstractButton*>(o)) return ControlKind::Editor;
  return ControlKind::Other;
}

int WidgetSurface::tag(std::string_view name) const { return require(name)->property("tag").toInt(); }

bool WidgetSurface::isEnabled(std::string_view name) const {
  QObject* o = require(name);
  if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
  return static_cast<QWidget*>(o)->isEnabled();
}

bool WidgetSurface::isVisible(std::string_view name) const {
  QObject* o = require(name);
  if (auto* a = qobject_cast<QAction*>(o)) return a->isVisible();
  auto* w = static_cast<QWidget*>(o);
  auto [tabs, i] = tabOf(w);
  if (tabs) return tabs->isTabVisible(i);
  // Hidden by the form, not merely because the form is not shown yet.
  return !w->isHidden();
}

void WidgetSurface::setEnabled(std::string_view name, bool enabled) {
  QObject* o = require(name);
  if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(enabled);
  else static_cast<QWidget*>(o)->setEnabled(enabled);
}

void WidgetSurface::setVisible(std::string_view name, bool visible) {
  QObject* o = require(name);
  if (auto* a = qobject_cast<QAction*>(o)) {
    a->setVisible(visible);
    return;
  }
  auto* w = static_cast<QWidget*>(o);
  auto [tabs, i] = tabOf(w);
  if (tabs) setPageVisible(tabs, i, visible);
  else w->setVisible(visible);
}

void WidgetSurface::setReadOnly(std::string_view name, bool readOnly) {
  QObject* o = require(name);
  if (auto* g = qobject_cast<DataGrid*>(o)) {
    g->setReadOnly(readOnly);
    return;
  }
  if (o->metaObject()->indexOfProperty("readOnly") >= 0) o->setProperty("readOnly", readOnly);
  else if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(!readOnly);
}

void WidgetSurface::setAppendAllowed(std::string_view name, bool allowed) {
  if (auto* g = qobject_cast<DataGrid*>(require(name))) g->setAppendAllowed(allowed);
}

void WidgetSurface::setFocus(std::string_view name) {
  QObject* o = require(name);
  if (auto* w = qobject_cast<QWidget*>(o)) {
    auto [tabs, i] = tabOf(w);
    if (tabs) tabs->setCurrentIndex(i);
    w->setFocus(Qt::OtherFocusReason);
  }
}

void WidgetSurface::setColor(std::string_view name, Color color) {
  auto* w = qobject_cast<QWidget*>(require(name));
  if (!w) return;
  QPalette p = w->palette();
  QColor c(color.red, color.green, color.blue);
  if (qobject_cast<QLabel*>(w)) p.setColor(QPalette::WindowText, c);
  else p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

std::string WidgetSurface::text(std::string_view name) const {
  QObject* o = require(name);
  if (auto* a = qobject_cast<QAction*>(o)) return a->text().toStdString();
  auto* w = static_cast<QWidget*>(o);
  auto [tabs, i] = tabOf(w);
  if (tabs) return tabs->tabText(i).toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
  QVariant t = w->property("text");
  if (!t.isValid()) t = w->property("plainText");
  return t.toString().toStdString();
}

void WidgetSurface::setText(std::string_view name, std::string_view text) {
  QObject* o = require(name);
  QString t = qs(text);
  if (auto* a = qobject_cast<QAction*>(o)) {
    a->setText(t);
    return;
  }
  auto* w = static_cast<QWidget*>(o);
  auto [tabs, i] = tabOf(w);
  if (tabs) tabs->setTabText(i, t);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
  else if (w->metaObject()->indexOfProperty("text") >= 0) w->setProperty("text", t);
  else if (w->metaObject()->indexOfProperty("plainText") >= 0) w->setProperty("plainText", t);
}

}  // namespace orvane::platform::widgets
