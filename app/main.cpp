#include <QApplication>
#include <QMainWindow>
#include <clocale>

#include "app/view/mainwindow.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  auto window = orvane::app::view::createMainWindow();
  window->show();
  return application.exec();
}
