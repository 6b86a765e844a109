#pragma once
#include <QIcon>
#include <QKeySequence>
#include <QObject>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QWidget;

namespace orvane::platform::widgets {

// An action list: named actions with caption, shortcut and image, each with its
// own handler, and the list's execute event, which receives every action about
// to run with the call that runs its handler (to log it, or to refuse it by not
// calling). An action runs only while it is enabled and visible, however it is
// reached: its menu and toolbar items, its shortcut, or execute().
class ActionList : public QObject {
  Q_OBJECT
 public:
  // The actions are added to `owner`, so their shortcuts work in its window.
  ActionList(QWidget* owner, const QString& name);

  QAction* add(const std::string& name, const QString& caption, const QKeySequence& shortcut = {},
               const QIcon& icon = {});
  // By object name, letter case ignored; null when absent.
  QAction* find(std::string_view name) const;
  const std::vector<QAction*>& actions() const { return actions_; }

  void setHandler(QAction* action, std::function<void()> handler);
  using ExecuteEvent = std::function<void(QAction* action, const std::function<void()>& run)>;
  void setExecuteEvent(ExecuteEvent event) { event_ = std::move(event); }

  // Runs the action as a click would: the execute event, then its handler.
  // False when the action is disabled or hidden (nothing runs).
  bool execute(QAction* action);

 private:
  QWidget* owner_;
  std::vector<QAction*> actions_;
  std::map<std::string, QAction*> byName_;
  std::map<QAction*, std::function<void()>> handlers_;
  ExecuteEvent event_;
};

}  // namespace orvane::platform::widgets
