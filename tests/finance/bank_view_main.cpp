// The bank screens run offscreen with one application object for the whole
// run, in a private configuration folder (the installation key of the
// protected secrets), with a recording `xdg-open` first on PATH (the files
// the screens open are listed in $ORVANE_ABERTOS); the database client ends
// before the process returns.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/connection.h"

int main(int argc, char** argv) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvane-bank-view-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  std::filesystem::create_directories(dir / "bin");
  const std::filesystem::path abertos = dir / "abertos.txt";
  ::setenv("ORVANE_ABERTOS", abertos.c_str(), 1);
  {
    std::ofstream s(dir / "bin" / "xdg-open");
    s << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$ORVANE_ABERTOS\"\n";
  }
  ::chmod((dir / "bin" / "xdg-open").c_str(), 0755);
  const char* path = std::getenv("PATH");
  ::setenv("PATH", ((dir / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  orvane::platform::db::shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
