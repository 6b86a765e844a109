#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/db/errors.h"

namespace orvane::platform::db {

// How a write is retried when another workstation holds the rows (lock
// conflicts, update conflicts, lock timeouts): `attempts` in all, `delay`
// apart. The pause is a function so tests can replace the clock.
struct RetryPolicy {
  int attempts = 3;
  std::chrono::milliseconds delay{500};
  std::function<void(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds d) {
    std::this_thread::sleep_for(d);
  };
};

// Runs `work` (a whole transaction) and runs it again after a conflict; the
// last conflict, or any other error, reaches the caller.
template <class F>
auto retryOnConflict(F&& work, const RetryPolicy& policy = {}) -> decltype(work()) {
  for (int attempt = 1;; ++attempt) {
    try {
      return work();
    } catch (const DbError& e) {
      if (!e.isConflict() || attempt >= policy.attempts) throw;
      policy.pause(policy.delay);
    }
  }
}

}  // namespace orvane::platform::db
