// A second process for the single-instance tests: tries the guard named by its
// argument, prints "held" or "taken", and keeps what it got until its standard
// input is closed.
#include <unistd.h>

#include <cstdio>

#include "platform/os/instance.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  orvane::platform::os::SingleInstanceGuard guard;
  bool held = guard.acquire(argv[1]);
  std::fputs(held ? "held\n" : "taken\n", stdout);
  std::fflush(stdout);
  char c;
  while (::read(STDIN_FILENO, &c, 1) > 0) {
  }
  return 0;
}
