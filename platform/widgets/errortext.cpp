/*
 * Keeps one translator for the whole program and falls back to the error's own text also when that
 * translator throws.
 */
#include "platform/widgets/errortext.h"

namespace orvane::platform::widgets {

namespace {
ErrorText& installed() {
  static ErrorText t;
  return t;
}
}  // namespace

void setErrorText(ErrorText text) { installed() = std::move(text); }

std::string errorText(const std::exception& error) {
  if (installed()) {
    try {
      return installed()(error);
    } catch (...) {
    }
  }
  return error.what();
}

}  // namespace orvane::platform::widgets
