#pragma once
// Internal to platform_net: the OpenSSL side of the client, kept apart from curl.
#include <memory>
#include <string>

#include "platform/net/tls.h"

struct ssl_ctx_st;

namespace orvane::platform::net::detail {

// The identity the settings name (PEM files, PKCS#12 file or one already loaded);
// null when they name none. Throws NetError (TlsFailed) when a file cannot be read,
// a password is wrong or the key does not belong to the certificate.
std::shared_ptr<const ClientIdentity> loadClientIdentity(const TlsSettings& settings);

// What the peer said during the handshakes of one exchange.
struct TlsObservation {
  std::string peerAlert;              // the first fatal alert received
  bool certificateRequested = false;  // the server asked for a client certificate

  void clear() {
    peerAlert.clear();
    certificateRequested = false;
  }
};

// Prepares a fresh TLS context before its handshake: security level, our certificate,
// and the observation of what the peer says (`observation` must outlive the context).
// False, with `error` filled, when OpenSSL refuses something.
bool configureContext(ssl_ctx_st* ctx, const TlsSettings& settings, const ClientIdentity* identity,
                      TlsObservation* observation, std::string& error) noexcept;

}  // namespace orvane::platform::net::detail
