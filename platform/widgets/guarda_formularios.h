#pragma once
// What every window of the program shares in how it takes the mouse and the
// keyboard: a list, date or number box changes with the mouse wheel only when
// it has the keyboard focus (otherwise the wheel scrolls the form around it),
// and a dialog window that opens takes the focus from the window behind it.
namespace orvane::platform::widgets {

// Installs the guard on the application once (later calls do nothing); the
// record forms and the program's start call it.
void instalarGuardaDeFormularios();

}  // namespace orvane::platform::widgets
