// The main window's tests run offscreen with one application object for the
// whole run, on one screen of 1366x768 (the smallest the window is laid out
// for); the database client ends before the process returns.
#include <QApplication>

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/connection.h"

int main(int argc, char** argv) {
  const std::filesystem::path tela =
      std::filesystem::temp_directory_path() / ("orvane-mainwin-screen-" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream f(tela);
    f << R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1366, "height": 768,)"
         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  }
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + tela.string()).c_str(), 1);
  QApplication app(argc, argv);
  std::filesystem::remove(tela);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  orvane::platform::db::shutdown();
  return rc;
}
