#pragma once
#include <functional>
#include <string>

namespace orvane::app {

// What lives for one user in one company only (the kept search dialogs with
// their criteria and rows): each registered `descartar` runs at the logoff and
// whenever the session's company changes, so the next user, or the same user
// in another company, starts without it. A name registered again replaces
// its function.
void aoEncerrarTurno(const std::string& nome, std::function<void()> descartar);
void EncerrarTurno();

}  // namespace orvane::app
