#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvane::platform::widgets {
class QtInteraction;
}

namespace orvane::app::view {
class OrvaneApplication;
}

namespace orvane::app {

// What the program does once its application object exists, before anything
// else: the C number locale back, the person's dialogs, the interface texts.
void prepararAplicacao(view::OrvaneApplication& aplicacao, platform::widgets::QtInteraction& pessoa);

// The program's run on its application object: the first start on a local
// database (created after the person agrees), the connection and login loop
// with the version check, the session's data, the error handler and the main
// window until it closes. The exit code.
int executarPrograma(platform::widgets::QtInteraction& pessoa);

}  // namespace orvane::app
