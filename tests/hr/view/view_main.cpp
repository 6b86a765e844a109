// The HR screens run offscreen with one application object for the whole
// run; the database client ends before the process returns.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

#include "platform/db/connection.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  orvane::platform::db::shutdown();
  return rc;
}
