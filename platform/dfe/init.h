#pragma once

namespace orvane::platform::dfe {

// Prepares libxml2, OpenSSL (the "default" and "legacy" providers, so PKCS#12 files
// protected with RC2-40 or 3DES open) and xmlsec1 once per process. Every class of this
// library calls it; calling it again does nothing.
void initialize();

}  // namespace orvane::platform::dfe
