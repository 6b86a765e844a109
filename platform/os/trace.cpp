#include "platform/os/trace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace orvane::platform::os {

bool traceOn() {
  static const bool on = std::getenv("ORVANE_TRACE") != nullptr;
  return on;
}

void traceLine(std::string_view kind, std::string_view name) {
  if (!traceOn()) return;
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  const long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  // One write per line: the steps of other threads do not cut into it.
  std::fprintf(stderr, "%.*s %.*s %lld\n", static_cast<int>(kind.size()), kind.data(), static_cast<int>(name.size()),
               name.data(), ns);
  std::fflush(stderr);
}

void traceStep(std::string_view name) { traceLine("step", name); }

}  // namespace orvane::platform::os
