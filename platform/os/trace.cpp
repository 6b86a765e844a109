#include "platform/os/trace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace orvane::platform::os {

bool traceOn() {
  static const bool on = std::getenv("ORVANE_TRACE") != nullptr;
  return on;
}

namespace {
// The resident memory in KiB (the second field of /proc/self/statm, in pages).
long residente() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long total = 0, paginas = 0;
  const int lidos = std::fscanf(f, "%ld %ld", &total, &paginas);
  std::fclose(f);
  return lidos == 2 ? paginas * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}
}  // namespace

void traceLine(std::string_view kind, std::string_view name) {
  if (!traceOn()) return;
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  const long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  // One write per line: the steps of other threads do not cut into it.
  std::fprintf(stderr, "%.*s %.*s %lld %ld\n", static_cast<int>(kind.size()), kind.data(),
               static_cast<int>(name.size()), name.data(), ns, residente());
  std::fflush(stderr);
}

void traceStep(std::string_view name) { traceLine("step", name); }

}  // namespace orvane::platform::os
