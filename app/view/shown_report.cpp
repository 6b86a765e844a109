/*
 * When the environment asks for it, writes the name of the first window shown to stderr, once the
 * event loop is about to go idle.
 */
#include "app/view/shown_report.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace orvane::app::view {

namespace {

class ShownReporter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
      return false;
    // The first window's Show ends the watch, so later windows aren't reported.
    qApp->removeEventFilter(this);
    const QByteArray name = watched->objectName().toUtf8();
    // The dispatcher is about to wait: the window's layout, painting and
    // whatever it posted are done.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    // The name is captured by value, so the window may be gone by then.
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, name] {
      std::fprintf(stderr, "shown %s\n", name.constData());
      std::fflush(stderr);
      // The signal comes before every wait; disconnecting keeps it to one line.
      disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
    });
    return false;
  }
};

}  // namespace

void reportFirstWindowShown() {
  // The filter belongs to qApp, which must therefore exist already.
  if (!std::getenv("ORVANE_REPORT_SHOWN") || !qApp) return;
  qApp->installEventFilter(new ShownReporter(qApp));
}

}  // namespace orvane::app::view
