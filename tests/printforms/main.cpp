#include <gtest/gtest.h>

#include "platform/report/pdfwriter.h"

// One GUI application for the whole run (offscreen under CTest).
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  orvane::platform::report::GuiApplication app;
  return RUN_ALL_TESTS();
}
