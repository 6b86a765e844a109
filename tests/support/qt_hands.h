#pragma once
// A person's mouse on Qt widgets, for the offscreen tests that type into the
// real screens: a double click as the mouse gives it, and a click on the
// tool button of an action (which, as on screen, leaves the focus where it was).
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QWidget>

namespace orvane::testkit {

// Press, release, double click, release, at `at` of `w`.
inline void doubleClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                  Qt::LeftButton, {});
  QApplication::sendEvent(w, &dbl);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

// Clicks the visible tool button of `owner` whose action has that object
// name; false when there is none.
inline bool clickAction(QWidget& owner, const char* action) {
  for (QToolButton* b : owner.findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == QLatin1String(action) && b->isVisible()) {
      QTest::mouseClick(b, Qt::LeftButton);
      QApplication::processEvents();
      return true;
    }
  return false;
}

}  // namespace orvane::testkit
