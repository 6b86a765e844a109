#include "app/view/mainwindow.h"

#include <QMainWindow>
#include <QStatusBar>

namespace orvane::app::view {

std::unique_ptr<QMainWindow> createMainWindow() {
  auto w = std::make_unique<QMainWindow>();
  w->setWindowTitle(QStringLiteral("Orvane"));
  w->resize(1024, 700);
  w->statusBar()->showMessage(QStringLiteral("Pronto"));
  return w;
}

}  // namespace orvane::app::view
