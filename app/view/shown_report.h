#pragma once

namespace orvane::app::view {

// With ORVANE_REPORT_SHOWN set, writes "shown <object name>" to stderr once
// the first window has been shown and the event loop has nothing left to do
// after it: how the start-up's benchmark sees the login window ready. Call
// after the QApplication exists; without the variable it does nothing.
void reportFirstWindowShown();

}  // namespace orvane::app::view
