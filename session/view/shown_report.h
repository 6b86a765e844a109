#pragma once

class QWidget;

namespace orvane::app::view {

// With ORVANE_TRACE set (platform/os/trace.h), writes "shown <object name>
// <ns>" to stderr for every window once it has been shown and painted and the
// event loop has nothing left to do after it: how the start-up's benchmark sees
// the login window, the main window and a form ready. Call after the
// QApplication exists; without the variable it does nothing.
void reportWindowsShown();
// The same for a widget that is not a window (a form in the main window's
// panel), from its next paint on.
void reportShown(QWidget* widget);

}  // namespace orvane::app::view
