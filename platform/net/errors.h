#pragma once
#include <stdexcept>
#include <string>

namespace orvane::platform::net {

enum class NetErrorKind {
  NotConfigured,  // no address given: nothing was contacted
  Timeout,        // connect or transfer took longer than allowed
  ConnectFailed,  // name not resolved, connection refused or dropped before an answer
  TlsFailed,      // certificate (server's or ours) or handshake refused
  TooLarge,       // the answer is bigger than the configured limit
  Http,           // the server answered with an error status (only when asked for)
  Other
};

// An error of the HTTP layer. The message is Portuguese, names the host and never
// carries a password (passwords given in the settings are masked out of it).
class NetError : public std::runtime_error {
 public:
  NetError(NetErrorKind kind, std::string host, const std::string& message, long status = 0, bool sent = true)
      : std::runtime_error(message), kind_(kind), host_(std::move(host)), status_(status), sent_(sent) {}
  NetErrorKind kind() const { return kind_; }
  // The host of the address the request went to (empty when there was none).
  const std::string& host() const { return host_; }
  // The HTTP status for kind Http, 0 otherwise.
  long status() const { return status_; }
  // Whether the request left this machine: false when it failed before any of it was
  // written to the server (a name that does not resolve, a refused connection, a
  // connection or TLS handshake that failed or timed out), so that the server cannot
  // have received it; true once any of it was written, and for every failure the
  // layer cannot place.
  bool sent() const { return sent_; }

 private:
  NetErrorKind kind_;
  std::string host_;
  long status_;
  bool sent_;
};

}  // namespace orvane::platform::net
