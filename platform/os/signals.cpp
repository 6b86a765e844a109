/*
 * Turns SIGTERM and SIGINT into reads from one process-wide descriptor, which block() opens and
 * take() empties.
 */
#include "platform/os/signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

namespace orvane::platform::os {

namespace {
int signalFd = -1;
}  // namespace

void TerminationSignals::block() {
  static std::once_flag done;
  // If the lambda throws, the flag stays unset and a later call tries again.
  std::call_once(done, [] {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    // Blocking is what keeps the signals pending for the descriptor instead of ending the process.
    if (int e = ::pthread_sigmask(SIG_BLOCK, &set, nullptr); e != 0)
      throw std::system_error(e, std::generic_category(), "Não foi possível bloquear os sinais de término");
    signalFd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signalFd < 0)
      throw std::system_error(errno, std::generic_category(), "Não foi possível abrir o canal de sinais");
  });
}

int TerminationSignals::fd() { return signalFd; }

int TerminationSignals::take() {
  int last = 0;
  signalfd_siginfo info;
  // The descriptor does not block, so once it is empty read fails with EAGAIN and the loop ends.
  while (signalFd >= 0) {
    ssize_t n = ::read(signalFd, &info, sizeof info);
    if (n == static_cast<ssize_t>(sizeof info)) {
      last = static_cast<int>(info.ssi_signo);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return last;
}

}  // namespace orvane::platform::os
