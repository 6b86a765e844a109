/*
 * Reports when a window or a watched widget has finished its first painting, for a trace reader
 * outside the program. One event filter on the application puts shown windows on a watch list,
 * moves each to a list of names at its next Paint event, and writes the names once the event loop
 * is about to wait.
 */
#include "session/view/shown_report.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "platform/os/trace.h"

namespace orvane::app::view {

namespace {

class ShownReporter final : public QObject {
 public:
  using QObject::QObject;

  static ShownReporter* instance() {
    // The application owns the reporter; the QPointer turns null when it is destroyed, so a later
    // application gets a new one.
    static QPointer<ShownReporter> r;
    if (!r && qApp) {
      r = new ShownReporter(qApp);
      qApp->installEventFilter(r);
    }
    return r;
  }

  void watch(QWidget* w) {
    // A window shown twice before it paints stays one entry and gives one line.
    for (const auto& p : watched_)
      if (p == w) return;
    watched_.emplace_back(w);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* event) override {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (event->type() == QEvent::Show && w->isWindow()) {
      watch(w);
    } else if (event->type() == QEvent::Paint) {
      for (auto it = watched_.begin(); it != watched_.end(); ++it) {
        if (*it != w) continue;
        painted_.push_back(w->objectName().toUtf8());
        watched_.erase(it);
        // The dispatcher is about to wait: the window's painting and whatever
        // it posted are done.
        if (!waiting_) {
          waiting_ = true;
          connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                  [this] { report(); });
        }
        break;
      }
    }
    // False lets the event go on to its widget; the filter only observes.
    return false;
  }

 private:
  void report() {
    // Disconnecting first makes this run once per batch; the next painted widget connects again.
    disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
    waiting_ = false;
    for (const QByteArray& name : painted_)
      platform::os::traceLine("shown", std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    painted_.clear();
  }

  std::vector<QPointer<QWidget>> watched_;
  std::vector<QByteArray> painted_;
  bool waiting_ = false;
};

}  // namespace

void reportWindowsShown() {
  if (platform::os::traceOn()) ShownReporter::instance();
}

void reportShown(QWidget* widget) {
  if (!platform::os::traceOn() || !widget) return;
  if (ShownReporter* r = ShownReporter::instance()) r->watch(widget);
}

}  // namespace orvane::app::view
