// A bare Qt dialog: a QApplication shows an empty QDialog and reports it
// shown the way the program reports its windows (ORVANE_TRACE); the start-up
// benchmark's yardstick.
#include <QApplication>
#include <QDialog>

#include "session/view/shown_report.h"
#include "platform/os/trace.h"

int main(int argc, char** argv) {
  orvane::platform::os::traceStep("main");
  QApplication application(argc, argv);
  orvane::app::view::reportWindowsShown();
  QDialog dialogo;
  dialogo.setObjectName(QStringLiteral("dialogo"));
  dialogo.setWindowTitle(QStringLiteral("Diálogo"));
  return dialogo.exec();
}
