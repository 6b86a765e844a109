// Test main of binaries that use the database layer: ends the client library
// before the process returns.
#include <gtest/gtest.h>

#include "platform/db/connection.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  orvane::platform::db::shutdown();
  return rc;
}
