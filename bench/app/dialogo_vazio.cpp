// A bare Qt dialog: a QApplication shows an empty QDialog and reports it
// shown the way the program reports its login window (ORVANE_REPORT_SHOWN);
// the start-up benchmark's yardstick.
#include <QApplication>
#include <QDialog>

#include "app/view/shown_report.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  orvane::app::view::reportFirstWindowShown();
  QDialog dialogo;
  dialogo.setObjectName(QStringLiteral("dialogo"));
  dialogo.setWindowTitle(QStringLiteral("Diálogo"));
  return dialogo.exec();
}
