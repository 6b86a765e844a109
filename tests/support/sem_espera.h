#pragma once
#include "platform/db/connection.h"
#include "platform/db/locktimeout.h"

namespace orvane::testkit {

// While it lives, the writes begun on `c` meet a row another transaction holds at
// once (a conflict, as after the lock timeout) instead of waiting for it: for a test
// that holds the row on purpose until the work it watches has ended.
class SemEsperaPorBloqueio {
 public:
  explicit SemEsperaPorBloqueio(platform::db::Connection& c) : c_(c), antes_(c.settings().lockTimeoutSeconds) {
    platform::db::setLockTimeout(c_, 0);
  }
  ~SemEsperaPorBloqueio() { platform::db::setLockTimeout(c_, antes_); }
  SemEsperaPorBloqueio(const SemEsperaPorBloqueio&) = delete;
  SemEsperaPorBloqueio& operator=(const SemEsperaPorBloqueio&) = delete;

 private:
  platform::db::Connection& c_;
  int antes_;
};

}  // namespace orvane::testkit
