/*
 * Opens a database connection, makes itself the process-wide session and, when destroyed, puts
 * back the one it displaced, so nested sessions must end in reverse order of creation.
 */
#include "tests/support/testsession.h"

#include <system_error>

namespace orvane::testkit {

TestSession::TestSession(const std::string& name) : TestSession(freshCopy(name), true) { ownsFile_ = true; }

TestSession::TestSession(const std::filesystem::path& file, bool) : file_(file) {
  connection_.open(settingsFor(file_));
  previous_ = persistence::hasSession() ? &persistence::session() : nullptr;
  persistence::setSession(this);
  reloadTables();
}

TestSession::~TestSession() {
  conferirAoEncerrar();
  persistence::setSession(previous_);
  if (!ownsFile_) return;
  // The private copy goes with the session.
  try {
    // Closed here because the member itself would outlive the removal below; a failure is
    // swallowed, as a destructor must not throw.
    connection_.close();
  } catch (...) {
  }
  std::error_code ec;
  std::filesystem::remove(file_, ec);
}

void TestSession::reloadTables() { tables.Ler("", false); }

core::DateTime TestSession::serverTimestamp() {
  if (!fixedNow.isEmpty()) return fixedNow;
  core::Value v = connection_.scalar("select current_timestamp from rdb$database");
  return std::get<core::DateTime>(v);
}

}  // namespace orvane::testkit
