#pragma once
// What a test of a local authority sends by itself, outside the clients: documents and
// events broken on purpose and signed again by the certificate it names, in the SOAP
// 1.2 envelope a service takes, over TLS with the client certificate it names; and the
// code the answer gives. The clients check much of this before they send, so only a
// message sent this way shows what the authority itself refuses.
#include <filesystem>
#include <string>

namespace orvane::testkit::probe {

// A certificate a probe signs or connects with: its PKCS#12 file and password.
struct Identity {
  std::filesystem::path p12;
  std::string password;
};

// The text signed again: its first element `infElement`, the Signature under the first
// `documentElement`, replacing the one it had.
std::string signedBy(const std::string& xml, const std::string& documentElement, const std::string& infElement,
                     const Identity& signer);
// The text with the first `from` made `to`; throws when the text has no `from`, so a
// forgery never goes out unchanged.
std::string replaced(const std::string& xml, const std::string& from, const std::string& to);

// The first element `tag` of the text (written `<tag>`), as it stands; empty when none.
std::string element(const std::string& xml, const std::string& tag);
// The access key of another number (999) of the same issuer, model and series, with
// its check digit.
std::string otherNumber(const std::string& key);

// A service of an authority as a probe calls it.
struct Service {
  std::string url;
  std::string action;         // the SOAP action of the content type
  std::string header;         // the SOAP header's content (empty: no header)
  std::string bodyElement;    // "cteDadosMsg"
  std::string bodyNamespace;  // of the body element (and of the header's, when it has one)
  bool compressed = false;    // the message gzipped, in Base64
};

// Posts the message (its XML declaration left out when it goes as it is) to the service
// with the client certificate; the answer's body. Throws when the exchange fails.
std::string post(const Service& service, const std::string& message, const Identity& client,
                 const std::filesystem::path& trustedCa);
// The code an answer gives: its last cStat (a protocol's after its batch's, an event's).
int code(const std::string& answer);

}  // namespace orvane::testkit::probe
