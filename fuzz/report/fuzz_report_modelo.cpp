// Report templates (a file a person picks for a print form or opens in the
// designer): any bytes are parsed as a template. A template is taken or refused with
// a message naming its line; nothing crashes, hangs or exhausts the stack.
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/report/engine.h"
#include "platform/report/internal.h"

namespace report = orvane::platform::report;

// The parser's one helper from the PDF writer, whose bar codes and pages are not
// linked here.
QString orvane::platform::report::qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Fonts are made as templates are parsed: an application without a display.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char nome[] = "fuzz_report_modelo";
  static char* argv[] = {nome, nullptr};
  new QGuiApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string texto(reinterpret_cast<const char*>(data), size);
  try {
    (void)report::Template::parse(texto, "modelo.rpt").objectNames();
  } catch (const report::ReportError& e) {
    if (std::string_view(e.what()).find("linha ") == std::string_view::npos) __builtin_trap();
  }
  return 0;
}
