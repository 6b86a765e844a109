// Test main of the issue road: one GUI application for the printed forms
// (offscreen under CTest), and the database client ended before the process returns.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/report/pdfwriter.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int rc = 0;
  {
    orvane::platform::report::GuiApplication app;
    rc = RUN_ALL_TESTS();
  }
  orvane::platform::db::shutdown();
  return rc;
}
