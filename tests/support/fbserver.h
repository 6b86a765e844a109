#pragma once
// A Firebird server of the test's own, for tests that stop and start the
// server under a live connection (the shared server on port 3050 is never
// stopped). It has its own root folder (firebird.conf naming its port, its own
// security database with SYSDBA and a password of its own), its own lock and
// temporary folders, and runs as the test's user.
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/db/connection.h"

namespace orvane::testkit {

class PrivateFirebirdServer {
 public:
  // Builds the root folder under the run's test folder and starts the server.
  PrivateFirebirdServer();
  // Stops the server and removes its root folder.
  ~PrivateFirebirdServer();
  PrivateFirebirdServer(const PrivateFirebirdServer&) = delete;
  PrivateFirebirdServer& operator=(const PrivateFirebirdServer&) = delete;

  int port() const { return port_; }
  const std::string& password() const { return password_; }
  // "127.0.0.1/<port>"
  std::string host() const;
  // Settings that reach `file` through this server as SYSDBA.
  platform::db::ConnectionSettings settingsFor(const std::filesystem::path& file) const;

  // Ends the server at once (SIGKILL), as a crash or a pulled cable would:
  // its attachments die with it.
  void stop();
  // Starts it again on the same port; returns when it accepts connections.
  void start();
  bool running() const { return pid_ > 0; }

 private:
  std::filesystem::path root_;
  int port_ = 0;
  std::string password_;
  pid_t pid_ = -1;
};

}  // namespace orvane::testkit
