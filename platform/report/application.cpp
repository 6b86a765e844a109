/*
 * Owns the process's QGuiApplication and starts it on the offscreen platform when the environment
 * names neither a platform nor a display, so code that needs Qt's GUI classes runs without a
 * screen.
 */
#include <QGuiApplication>

#include <clocale>
#include <cstdlib>

#include "platform/report/pdfwriter.h"

namespace orvane::platform::report {

struct GuiApplication::Impl {
  // QGuiApplication keeps references to argc and argv, so they live here, declared before app and
  // destroyed after it.
  int argc = 1;
  char name[16] = "orvane-report";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> app;
};

GuiApplication::GuiApplication() : impl_(std::make_unique<Impl>()) {
  if (QCoreApplication::instance()) throw ReportError("A Qt application already exists in this process");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  impl_->app = std::make_unique<QGuiApplication>(impl_->argc, impl_->argv);
  // Qt sets the C locale from the environment; numbers are never formatted through it.
  std::setlocale(LC_NUMERIC, "C");
}

GuiApplication::~GuiApplication() = default;

}  // namespace orvane::platform::report
