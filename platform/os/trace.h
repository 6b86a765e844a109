#pragma once
#include <string_view>

// The start-up's trace: with ORVANE_TRACE set, each step writes one line
// "<kind> <name> <ns> <KiB>" to stderr: the time on the monotonic clock (the
// one a launcher that starts the program reads too) and the process's resident
// memory, so a benchmark tells the steps' costs apart. Without the variable it
// writes nothing and costs a test.
namespace orvane::platform::os {

bool traceOn();
// "step <name> <ns> <KiB>".
void traceStep(std::string_view name);
// "<kind> <name> <ns> <KiB>", for the lines a caller gives a kind of its own.
void traceLine(std::string_view kind, std::string_view name);

}  // namespace orvane::platform::os
