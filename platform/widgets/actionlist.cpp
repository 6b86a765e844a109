/*
 * Clicks and shortcuts arrive through each action's triggered signal, which add() connects to
 * execute(), so they meet the same checks as a direct call. The handler is kept apart from the
 * action and looked up when it is about to run. execute() never triggers the action itself, so the
 * two cannot loop.
 */
#include "platform/widgets/actionlist.h"

#include <QAction>
#include <QWidget>

#include "core/text.h"

namespace orvane::platform::widgets {

ActionList::ActionList(QWidget* owner, const QString& name) : QObject(owner), owner_(owner) { setObjectName(name); }

QAction* ActionList::add(const std::string& name, const QString& caption, const QKeySequence& shortcut,
                         const QIcon& icon) {
  auto* a = new QAction(icon, caption, owner_);
  a->setObjectName(QString::fromStdString(name));
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  a->setShortcutContext(Qt::WindowShortcut);
  if (owner_) owner_->addAction(a);
  actions_.push_back(a);
  // A repeated name keeps its first entry: find() returns the earlier action, though both are in
  // actions_.
  byName_.emplace(core::lowerAscii(name), a);
  connect(a, &QAction::triggered, this, [this, a] { execute(a); });
  return a;
}

QAction* ActionList::find(std::string_view name) const {
  auto it = byName_.find(core::lowerAscii(name));
  return it == byName_.end() ? nullptr : it->second;
}

void ActionList::setHandler(QAction* action, std::function<void()> handler) { handlers_[action] = std::move(handler); }

bool ActionList::execute(QAction* action) {
  if (!action || !action->isEnabled() || !action->isVisible()) return false;
  std::function<void()> run = [this, action] {
    auto it = handlers_.find(action);
    if (it == handlers_.end() || !it->second) return;
    std::function<void()> handler = it->second;  // the handler may replace itself
    handler();
  };
  if (event_) event_(action, run);
  else run();
  // True also when the event withheld the call or the action has no handler.
  return true;
}

}  // namespace orvane::platform::widgets
