#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dfe/certificate.h"
#include "platform/dfe/xml.h"

namespace orvane::platform::dfe {

// What a signature carries, read back after signing.
struct SignatureValues {
  std::string uri;             // "#" + the Id of the signed element
  std::string digestValue;     // Base64
  std::string signatureValue;  // Base64
  std::string certificate;     // Base64 DER of the signing certificate
};

// How a signature is made: the name of the attribute that identifies the signed
// element ("Id", "id" or "ID" in the layouts), exclusive instead of inclusive
// canonical XML, and SHA-256 (RSA-SHA256) instead of SHA-1 (RSA-SHA1).
struct SignatureOptions {
  // Empty: the reference is the whole document (URI ""), the signed element unnamed.
  std::string idAttribute = "Id";
  bool exclusiveC14n = false;
  bool sha256 = false;
  // The Signature element's own Id attribute, when not empty.
  std::string signatureId;
  // An element without the identifying attribute is signed through an empty
  // Reference URI (the whole document, the signature excluded) instead of refused.
  bool emptyUriWithoutId = false;
};

// Enveloped XML signatures (XML-DSig, canonical XML 1.0, RSA-SHA1, SHA-1 digest) over
// the element whose "Id" attribute the Reference names, as the DF-e layouts ask. The
// key is loaded once per signer; signing is safe from several threads at once (each on
// its own document). Canonicalisation is libxml2's; verification (below) is xmlsec1's,
// so every signature made here is checked by an independent implementation in tests.
class XmlSigner {
 public:
  explicit XmlSigner(std::shared_ptr<const Certificate> certificate);
  ~XmlSigner();
  XmlSigner(const XmlSigner&) = delete;
  XmlSigner& operator=(const XmlSigner&) = delete;

  const Certificate& certificate() const { return *certificate_; }

  // Signs `doc` in place: the first element named `signedElement` is referenced by its
  // "Id", and the Signature becomes the last child of the first element named
  // `documentElement` (of the signed element's parent when empty), replacing an
  // earlier Signature there. Throws DfeError, also when the certificate is outside its
  // validity dates.
  SignatureValues sign(XmlDocument& doc, std::string_view documentElement, std::string_view signedElement,
                       const SignatureOptions& options = {}) const;
  // The same for given elements of `doc`: each event of a batch is signed this way.
  SignatureValues sign(XmlDocument& doc, XmlElement documentElement, XmlElement signedElement,
                       const SignatureOptions& options = {}) const;
  // The same on text: parsed under the rules for outside XML, signed, and written back
  // without any reformatting (with the XML declaration).
  std::string signText(std::string_view xml, std::string_view documentElement, std::string_view signedElement,
                       SignatureValues* values = nullptr, const SignatureOptions& options = {}) const;

 private:
  std::shared_ptr<const Certificate> certificate_;
};

// The messages libxmlsec1 reports on the calling thread while it lives, in `text` (one per
// line; the library reports through one callback for the whole process, and each thread's
// messages go to that thread's capture).
struct XmlsecMessageCapture {
  std::string text;
  XmlsecMessageCapture();
  ~XmlsecMessageCapture();
  XmlsecMessageCapture(const XmlsecMessageCapture&) = delete;
  XmlsecMessageCapture& operator=(const XmlsecMessageCapture&) = delete;

 private:
  std::string* previous_;
};

struct SignatureCheck {
  bool valid = false;
  std::string message;  // why it is not valid
};

// Verifies the enveloped signature over the first element named `signedElement`:
// the Reference must name that element's Id, only same-document references and the
// usual transforms are accepted, and the key comes from the embedded certificate.
// With `trustedCaPem`, the certificate must also chain to one of the certificates in
// that PEM file. Malformed or hostile input gives valid = false with a message. Both
// canonicalisations and both digests (SHA-1, SHA-256) are accepted; `idAttribute` names
// the attribute the Reference points to.
SignatureCheck verifySignature(std::string_view xml, std::string_view signedElement,
                               const std::filesystem::path& trustedCaPem = {}, std::string_view idAttribute = "Id");
SignatureCheck verifySignature(const XmlDocument& doc, std::string_view signedElement,
                               const std::filesystem::path& trustedCaPem = {}, std::string_view idAttribute = "Id");

}  // namespace orvane::platform::dfe
