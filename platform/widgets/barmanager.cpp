/*
 * Bars are kept by caption, either as a widget whose live action list is the bar or as a stored
 * list of actions. Merging copies action pointers into the widgets of matching bars and records
 * each widget and action pair, so that unmerging removes just those pairs. Managers, widgets and
 * actions are held by QPointer, since their owners may destroy them first; entries of destroyed
 * managers are pruned before each merge or unmerge.
 */
#include "platform/widgets/barmanager.h"

#include <QAction>
#include <QWidget>

namespace orvane::platform::widgets {

BarManager::BarManager(QObject* parent) : QObject(parent) {}

void BarManager::addBar(const QString& caption, QWidget* shownBy) { bars_.push_back({caption, shownBy, {}}); }

void BarManager::addBar(const QString& caption, const QList<QAction*>& items) {
  Bar b{caption, nullptr, {}};
  for (QAction* a : items) b.items.push_back(a);
  bars_.push_back(std::move(b));
}

const BarManager::Bar* BarManager::find(const QString& caption) const {
  for (const Bar& b : bars_)
    if (b.caption == caption) return &b;
  return nullptr;
}

QList<QAction*> BarManager::items(const QString& caption) const {
  QList<QAction*> out;
  const Bar* b = find(caption);
  if (!b) return out;
  // Read from the widget at each call, so actions merged into it are included. Once the widget is
  // destroyed the stored list is used, which is empty for such a bar.
  if (b->shownBy) return b->shownBy->actions();
  for (const QPointer<QAction>& a : b->items)
    if (a) out.push_back(a);
  return out;
}

QWidget* BarManager::widget(const QString& caption) const {
  const Bar* b = find(caption);
  return b ? b->shownBy.data() : nullptr;
}

QStringList BarManager::captions() const {
  QStringList out;
  for (const Bar& b : bars_) out.push_back(b.caption);
  return out;
}

void BarManager::merge(BarManager* other) {
  prune();
  if (!other || other == this) return;
  for (const Merge& m : merges_)
    if (m.other == other) return;
  Merge m{other, {}};
  for (const Bar& theirs : other->bars_) {
    const Bar* mine = find(theirs.caption);
    if (!mine || !mine->shownBy) continue;
    for (QAction* a : other->items(theirs.caption)) {
      mine->shownBy->addAction(a);
      m.added.push_back({mine->shownBy, a});
    }
  }
  merges_.push_back(std::move(m));
}

void BarManager::unmerge(BarManager* other) {
  // With entries of destroyed managers gone, a null argument matches nothing below.
  prune();
  for (auto it = merges_.begin(); it != merges_.end(); ++it) {
    if (it->other != other) continue;
    for (auto& [w, a] : it->added)
      if (w && a) w->removeAction(a);
    // The erase invalidates the iterator, so the loop must end here; merge() keeps one entry per
    // manager.
    merges_.erase(it);
    return;
  }
}

// Managers that are gone took their items with them.
void BarManager::prune() {
  std::erase_if(merges_, [](const Merge& m) { return m.other.isNull(); });
}

QList<BarManager*> BarManager::merged() const {
  QList<BarManager*> out;
  for (const Merge& m : merges_)
    if (m.other) out.push_back(m.other);
  return out;
}

}  // namespace orvane::platform::widgets
