#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QWidget;

namespace orvane::platform::widgets {

// The bars of a form. A window's bar is shown by a widget (its menu bar, a
// toolbar); a module form's bar is a caption with items (actions, and the menu
// actions of submenus) that show only once merged into a window. Merging a
// manager puts the items of each of its bars into this manager's bar of the same
// caption (bars without a namesake are left out) until it is unmerged or gone.
class BarManager : public QObject {
  Q_OBJECT
 public:
  explicit BarManager(QObject* parent = nullptr);

  void addBar(const QString& caption, QWidget* shownBy);
  void addBar(const QString& caption, const QList<QAction*>& items);
  // The bar's items: for a shown bar, its widget's actions.
  QList<QAction*> items(const QString& caption) const;
  QWidget* widget(const QString& caption) const;
  QStringList captions() const;

  void merge(BarManager* other);
  void unmerge(BarManager* other);
  // The managers merged now, in merge order.
  QList<BarManager*> merged() const;

 private:
  struct Bar {
    QString caption;
    QPointer<QWidget> shownBy;
    QList<QPointer<QAction>> items;
  };
  struct Merge {
    QPointer<BarManager> other;
    QList<QPair<QPointer<QWidget>, QPointer<QAction>>> added;
  };
  const Bar* find(const QString& caption) const;
  void prune();
  std::vector<Bar> bars_;
  std::vector<Merge> merges_;
};

}  // namespace orvane::platform::widgets
