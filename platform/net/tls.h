#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// OpenSSL's own type names, so that callers holding an EVP_PKEY* or X509* pass them
// as they are without this header including OpenSSL.
struct evp_pkey_st;
struct x509_st;

namespace orvane::platform::net {

// A client certificate whose private key is already loaded (for instance from a
// token through the PKCS#11 engine). It keeps its own references to the key, the
// certificate and the chain: the caller may free its own right after.
class ClientIdentity {
 public:
  ClientIdentity(evp_pkey_st* key, x509_st* certificate, const std::vector<x509_st*>& chain = {});
  ~ClientIdentity();
  ClientIdentity(const ClientIdentity&) = delete;
  ClientIdentity& operator=(const ClientIdentity&) = delete;

  evp_pkey_st* key() const { return key_; }
  x509_st* certificate() const { return certificate_; }
  // Intermediate certificates sent with ours (never the leaf itself).
  const std::vector<x509_st*>& chain() const { return chain_; }

 private:
  evp_pkey_st* key_;
  x509_st* certificate_;
  std::vector<x509_st*> chain_;
};

enum class TlsVersion { Tls1_0, Tls1_1, Tls1_2, Tls1_3 };

// How TLS peers are checked and which certificate we present. The server's
// certificate and host name are always verified; there is no way to turn that off.
struct TlsSettings {
  // The trust store. Both empty: the system store. Otherwise exactly the roots in
  // this bundle file and/or folder of hashed certificates (ICP-Brasil roots, which
  // the system store does not carry).
  std::filesystem::path caFile;
  std::filesystem::path caPath;

  // Client certificate, at most one of the three forms:
  // PEM files: certificate (may carry the chain after it) and key (empty = the key
  // is in the certificate file), with the key's password when it is encrypted.
  std::filesystem::path clientCertFile;
  std::filesystem::path clientKeyFile;
  std::string clientKeyPassword;
  // A PKCS#12 file (.pfx/.p12) with its password; files with the old RC2-40
  // encryption are read too.
  std::filesystem::path pkcs12File;
  std::string pkcs12Password;
  // A key and certificate already loaded.
  std::shared_ptr<const ClientIdentity> clientIdentity;

  TlsVersion minVersion = TlsVersion::Tls1_2;
  // OpenSSL security level 0..5 (as "DEFAULT@SECLEVEL=n"); empty = OpenSSL's default.
  // Old servers with 1024-bit keys need 1; TLS 1.0/1.1 need 0.
  std::optional<int> securityLevel;
};

}  // namespace orvane::platform::net
