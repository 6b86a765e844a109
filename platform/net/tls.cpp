/*
 * Turns the client certificate named by the settings (PEM files, a PKCS#12 file or one already in
 * memory) into a ClientIdentity, and installs it in an OpenSSL context. loadClientIdentity picks
 * the source and reports trouble by throwing NetError; configureContext takes its result, null
 * included, and reports trouble through its return value and `error`. Once registered there,
 * onTlsMessage fills the caller's TlsObservation while the connection runs. OpenSSL's per-thread
 * error queue is shared by all these steps, so failed or probing calls are followed by emptying
 * it.
 */
#include "platform/net/tls.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "core/arquivo.h"
#include "core/text.h"
#include "platform/net/errors.h"
#include "platform/net/tlscontext.h"

namespace orvane::platform::net {

// The null check comes before any reference is taken: a constructor that throws gets no destructor
// call, so nothing would give the references back. Null chain entries are dropped, so chain()
// never yields one.
ClientIdentity::ClientIdentity(evp_pkey_st* key, x509_st* certificate, const std::vector<x509_st*>& chain)
    : key_(key), certificate_(certificate) {
  if (!key || !certificate) throw std::invalid_argument("ClientIdentity: chave e certificado são obrigatórios.");
  EVP_PKEY_up_ref(key_);
  X509_up_ref(certificate_);
  for (X509* c : chain) {
    if (!c) continue;
    X509_up_ref(c);
    chain_.push_back(c);
  }
}

// Gives back one reference per object. A key or certificate still referenced elsewhere, such as by
// a context it was installed in, lives on.
ClientIdentity::~ClientIdentity() {
  for (X509* c : chain_) X509_free(c);
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

namespace detail {
namespace {

// These deleters let unique_ptr release OpenSSL objects when fail throws halfway through a load.
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
struct P12Free {
  void operator()(PKCS12* p) const { PKCS12_free(p); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// The last OpenSSL error of this thread as text; clears the queue.
std::string takeOpenSslError() {
  // A code of 0 means an empty queue; the result is then an empty string, which withDetail leaves
  // out.
  unsigned long code = ERR_peek_last_error();
  std::string text;
  if (code) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    text = buf;
  }
  ERR_clear_error();
  return text;
}

// Being noreturn, it lets callers use a pointer right after testing it without an else branch.
[[noreturn]] void fail(const std::string& message) { throw NetError(NetErrorKind::TlsFailed, {}, message); }

// Adds the final full stop itself, so messages come without one: "X" with detail "bad" gives "X
// (bad).", and with no detail "X.".
std::string withDetail(std::string message, const std::string& detail) {
  if (!detail.empty()) message += " (" + detail + ")";
  return message + ".";
}

// PKCS#12 files from older Windows exports use RC2-40, which OpenSSL 3 only reads
// with the legacy provider. Loading any provider by hand stops the default one from
// loading by itself, so both are loaded, once per process.
void loadLegacyProviders() {
  static std::once_flag once;
  std::call_once(once, [] {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    // A provider that could not be loaded leaves an error in the queue, which would otherwise turn
    // up as the detail of an unrelated failure.
    ERR_clear_error();
  });
}

// `what` is a Portuguese noun phrase with its article ("o certificado"), since it is placed in the
// middle of the messages.
std::string readFile(const std::filesystem::path& file, const char* what) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(std::string("Não foi possível abrir ") + what + " " + file.string() + ".");
  // A certificate or a key is a few kilobytes: a file past a megabyte, or a device
  // that never ends, is none and is not held.
  constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
  std::string data;
  if (!core::lerFluxoAte(in, kMaxBytes, data))
    fail("O arquivo " + file.string() + " tem mais de 1 MB e não é " + what + ".");
  // A read error partway through would otherwise pass a truncated file on to the parser.
  if (in.bad()) fail(std::string("Não foi possível ler ") + what + " " + file.string() + ".");
  return data;
}

// OpenSSL calls this for an encrypted PEM key. The result is the password's length, and no
// terminator is written. A password longer than the buffer gives 0 instead of being cut, so a
// shortened password is never tried.
int passwordCallback(char* buf, int size, int /*rwflag*/, void* userdata) {
  const auto* password = static_cast<const std::string*>(userdata);
  if (!password || password->empty() || size <= 0) return 0;
  int n = static_cast<int>(password->size());
  if (n > size) return 0;
  password->copy(buf, static_cast<std::size_t>(n));
  return n;
}

std::shared_ptr<const ClientIdentity> fromPkcs12(const std::filesystem::path& file, const std::string& password) {
  loadLegacyProviders();
  const std::string data = readFile(file, "o certificado digital");
  BioPtr bio(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
  std::unique_ptr<PKCS12, P12Free> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
  if (!p12)
    fail(withDetail("O arquivo " + file.string() + " não é um certificado digital PKCS#12 válido", takeOpenSslError()));

  // An empty password may have been written as "" or as none at all.
  const char* pass = password.c_str();
  // The MAC is tested before parsing so that a wrong password gets its own message. PKCS#12
  // derives different keys from "" and from no password, hence the second try with null; `pass`
  // keeps whichever form matched, for PKCS12_parse below.
  if (!PKCS12_verify_mac(p12.get(), pass, -1)) {
    if (password.empty() && PKCS12_verify_mac(p12.get(), nullptr, 0)) {
      pass = nullptr;
    } else {
      ERR_clear_error();
      fail("Senha do certificado digital " + file.string() + " incorreta.");
    }
  }
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  STACK_OF(X509)* rawChain = nullptr;
  if (!PKCS12_parse(p12.get(), pass, &rawKey, &rawCert, &rawChain))
    fail(withDetail("Não foi possível ler o certificado digital " + file.string(), takeOpenSslError()));
  KeyPtr key(rawKey);
  CertPtr cert(rawCert);
  // These are borrowed pointers, still owned by rawChain. ClientIdentity takes its own references,
  // so the stack can be freed once it is built.
  std::vector<X509*> chain;
  for (int i = 0; rawChain && i < sk_X509_num(rawChain); ++i) chain.push_back(sk_X509_value(rawChain, i));
  std::shared_ptr<const ClientIdentity> identity;
  // rawChain has no smart pointer, so it is freed by hand on both ways out: here before
  // rethrowing, and after the block on success.
  try {
    if (!key || !cert) fail("O certificado digital " + file.string() + " não contém a chave privada e o certificado.");
    identity = std::make_shared<ClientIdentity>(key.get(), cert.get(), chain);
  } catch (...) {
    sk_X509_pop_free(rawChain, X509_free);
    throw;
  }
  sk_X509_pop_free(rawChain, X509_free);
  return identity;
}

std::shared_ptr<const ClientIdentity> fromPem(const std::filesystem::path& certFile,
                                              const std::filesystem::path& keyFile, const std::string& password) {
  const std::string certData = readFile(certFile, "o certificado");
  BioPtr certBio(BIO_new_mem_buf(certData.data(), static_cast<int>(certData.size())));
  CertPtr cert(certBio ? PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!cert) fail(withDetail("O arquivo " + certFile.string() + " não contém um certificado PEM", takeOpenSslError()));
  // Reading goes on from where the first certificate ended, so the leaf must come first in the
  // file and the chain after it.
  std::vector<CertPtr> chainOwned;
  while (X509* next = PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr)) chainOwned.emplace_back(next);
  // The loop ends on a failed read, and running out of certificates also queues an error; it is
  // cleared here because it is the normal end.
  ERR_clear_error();

  const std::filesystem::path& keyPath = keyFile.empty() ? certFile : keyFile;
  // With no key file, the same bytes are read again through a new BIO, starting at the beginning,
  // so the key may stand before or after the certificates.
  const std::string keyData = keyFile.empty() ? certData : readFile(keyFile, "a chave privada");
  BioPtr keyBio(BIO_new_mem_buf(keyData.data(), static_cast<int>(keyData.size())));
  KeyPtr key(keyBio ? PEM_read_bio_PrivateKey(keyBio.get(), nullptr, passwordCallback,
                                              const_cast<std::string*>(&password))
                    : nullptr);
  if (!key) {
    ERR_clear_error();
    fail("Não foi possível ler a chave privada " + keyPath.string() + ": senha incorreta ou arquivo inválido.");
  }
  std::vector<X509*> chain;
  for (auto& c : chainOwned) chain.push_back(c.get());
  return std::make_shared<ClientIdentity>(key.get(), cert.get(), chain);
}

// Sees every TLS record of the connection. A server that refuses our certificate
// (or its absence) under TLS 1.3 does so after the client has finished its side of
// the handshake, and may close the connection before curl reads its alert: knowing
// that a certificate was requested still tells that failure apart from a dropped link.
void onTlsMessage(int writeP, int /*version*/, int contentType, const void* buf, std::size_t len, SSL* /*ssl*/,
                  void* arg) {
  auto* seen = static_cast<TlsObservation*>(arg);
  // Only received messages count; writeP is nonzero for those we send. The length test guards the
  // read of bytes[0].
  if (writeP || !seen || len < 1) return;
  const auto* bytes = static_cast<const unsigned char*>(buf);
  if (contentType == SSL3_RT_HANDSHAKE && bytes[0] == SSL3_MT_CERTIFICATE_REQUEST) {
    seen->certificateRequested = true;
  } else if (contentType == SSL3_RT_ALERT && len >= 2 && bytes[0] == SSL3_AL_FATAL && seen->peerAlert.empty()) {
    // Called from OpenSSL's C code, which no exception may cross. The first byte of an alert is
    // its level and the second its code; only the first fatal one is kept.
    try {
      // OpenSSL 3.0 has no text for the alerts TLS 1.3 added.
      seen->peerAlert = bytes[1] == 116 ? "certificate required" : SSL_alert_desc_string_long(bytes[1]);
      // A code OpenSSL cannot name is shown by number: 200 becomes "alerta 200".
      if (seen->peerAlert.empty() || seen->peerAlert == "unknown")
        seen->peerAlert = "alerta " + core::formatInt(bytes[1]);
    } catch (...) {
    }
  }
}

}  // namespace

std::shared_ptr<const ClientIdentity> loadClientIdentity(const TlsSettings& s) {
  // Counts the forms given: a PKCS#12 file plus a PEM certificate makes 2 and is refused. The key
  // file is not counted, being part of the PEM form.
  int forms = (s.clientIdentity ? 1 : 0) + (!s.pkcs12File.empty() ? 1 : 0) + (!s.clientCertFile.empty() ? 1 : 0);
  if (forms > 1) fail("Informe o certificado do cliente de uma só forma (arquivo PEM, arquivo PKCS#12 ou carregado).");
  if (s.clientIdentity) return s.clientIdentity;
  if (!s.pkcs12File.empty()) return fromPkcs12(s.pkcs12File, s.pkcs12Password);
  if (!s.clientCertFile.empty()) return fromPem(s.clientCertFile, s.clientKeyFile, s.clientKeyPassword);
  // Reached only when no form was given, so a key file here has no certificate to go with.
  if (!s.clientKeyFile.empty()) fail("Chave privada informada sem o certificado do cliente.");
  return nullptr;
}

bool configureContext(ssl_ctx_st* ctx, const TlsSettings& s, const ClientIdentity* identity,
                      TlsObservation* observation, std::string& error) noexcept {
  try {
    // A stale error on this thread could be taken for the cause of a later failure.
    ERR_clear_error();
    // Set before the certificates, because OpenSSL checks each one against the level in force when
    // it is added. The range is tested here since the setter returns nothing: 0 and 5 pass, 6 is
    // refused.
    if (s.securityLevel) {
      if (*s.securityLevel < 0 || *s.securityLevel > 5) {
        error = "nível de segurança TLS inválido: " + core::formatInt(*s.securityLevel);
        return false;
      }
      SSL_CTX_set_security_level(ctx, *s.securityLevel);
    }
    if (identity) {
      if (SSL_CTX_use_certificate(ctx, identity->certificate()) != 1 ||
          SSL_CTX_use_PrivateKey(ctx, identity->key()) != 1) {
        error = "certificado do cliente recusado: " + takeOpenSslError();
        return false;
      }
      if (SSL_CTX_check_private_key(ctx) != 1) {
        ERR_clear_error();
        error = "a chave privada não corresponde ao certificado do cliente";
        return false;
      }
      // Bundles may repeat the leaf among the chain; it is skipped so that it is not sent twice.
      // The add1 call takes its own reference, leaving the identity's untouched.
      for (X509* c : identity->chain()) {
        if (X509_cmp(c, identity->certificate()) == 0) continue;
        if (SSL_CTX_add1_chain_cert(ctx, c) != 1) {
          error = "cadeia do certificado do cliente recusada: " + takeOpenSslError();
          return false;
        }
      }
    }
    // Connections copy the callback and its argument from the context when created, so this must
    // come before that.
    if (observation) {
      SSL_CTX_set_msg_callback(ctx, onTlsMessage);
      SSL_CTX_set_msg_callback_arg(ctx, observation);
    }
    return true;
  } catch (...) {
    error = "falha ao preparar a conexão segura";
    return false;
  }
}

}  // namespace detail
}  // namespace orvane::platform::net
