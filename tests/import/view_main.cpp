// Test main of the import screens: one QApplication for the run
// (offscreen under CTest), the database client ended before returning.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>

#include "platform/db/connection.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int rc = 0;
  {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    rc = RUN_ALL_TESTS();
  }
  orvane::platform::db::shutdown();
  return rc;
}
