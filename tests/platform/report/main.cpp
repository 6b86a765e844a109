#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>

// One application for the whole run (offscreen under CTest): the engine's
// painting and the designer's widgets.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return RUN_ALL_TESTS();
}
