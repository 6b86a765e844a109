// The statements' tests print through the PDF writer, which needs an
// application object; the database client ends before the process returns.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <clocale>

#include "platform/db/connection.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  orvane::platform::db::shutdown();
  return rc;
}
