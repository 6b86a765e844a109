#pragma once
#include <memory>

class QMainWindow;

namespace orvane::app::view {

// The program's main window (the shell the modules register into).
std::unique_ptr<QMainWindow> createMainWindow();

}  // namespace orvane::app::view
