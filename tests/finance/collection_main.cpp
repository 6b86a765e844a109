// The collection tests run with one application object (the PDF writer and
// the offscreen screens need it), in a private configuration folder, with a
// recording desktop opener first on PATH: what the program opens for the
// person is appended to $ORVANE_ABERTOS, one path a line. The database client
// ends before the process returns. The slips print through the printed form
// the program's registration installs.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/modulos.h"
#include "platform/db/connection.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("orvane-collection-" + std::to_string(::getpid()));
  fs::create_directories(dir / "bin");
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
  fs::create_directories(dir / "tmp");
  const fs::path abertos = dir / "abertos.txt";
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
  orvane::app::registerSlipPrinting();
  int rc = RUN_ALL_TESTS();
  orvane::platform::db::shutdown();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return rc;
}
