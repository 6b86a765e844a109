#include "platform/dfe/init.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <openssl/provider.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmlsec.h>

#include <cstring>
#include <mutex>

#include "platform/dfe/errors.h"

namespace orvane::platform::dfe {
namespace {

// Files only: every other scheme (http, ftp) is refused, so no schema import or
// document ever reaches the network.
xmlParserInputPtr fileOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  if (url && std::strstr(url, "://") != nullptr && std::strncmp(url, "file://", 7) != 0) return nullptr;
  return xmlNoNetExternalEntityLoader(url, id, ctxt);
}

std::once_flag once;
bool failed = false;

void doInit() {
  xmlInitParser();
  xmlSetExternalEntityLoader(fileOnlyLoader);
  // PKCS#12 files of older systems use RC2-40; OpenSSL 3 reads them only through the
  // legacy provider, and loading it explicitly means loading the default one too.
  OSSL_PROVIDER_load(nullptr, "legacy");
  OSSL_PROVIDER_load(nullptr, "default");
  if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) {
    failed = true;
    return;
  }
  // Base64 values (digest, signature, certificate) on one line, as the tax authorities print them.
  xmlSecBase64SetDefaultLineSize(1 << 20);
}

}  // namespace

void initialize() {
  std::call_once(once, doInit);
  if (failed) throw DfeError("Não foi possível iniciar a biblioteca de assinatura XML (xmlsec1).");
}

}  // namespace orvane::platform::dfe
