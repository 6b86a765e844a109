#pragma once
// A local tax authority for the NFCom web services (the shared authority's four
// services): an HTTPS server on 127.0.0.1 that requires a client certificate from the
// test CA, inflates the compressed reception message, and judges every document and
// event through the authority kit as the real service does: the 1.00 schemas and the
// cancellation's detail; the signer's certificate and chain (290-296), the signature
// (297), the environment (252, homologation), the issuer or author against the signing
// and client certificates (213), the key against the fields (502) and its check digit
// (253); a schema failure of the document is 225, a key it holds a duplicate (204
// naming it), the issuer's number held under another key 539. It remembers the keys it
// authorised (denied ones too) and their events: an event's Id that is not its own 628,
// a key it does not hold 217, an author who is not the issuer 632, a sequence
// registered 631, a protocol that is not the key's 222, a cancelled key 218. A query of
// a key it does not hold is 217, or 562 naming the key it holds for the same issuer,
// series and number.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/authority_kit.h"

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

struct NFComAuthorityFiles {
  std::filesystem::path serverCert, serverKey;  // the server's identity for 127.0.0.1
  std::filesystem::path clientCa;               // client certificates must come from this CA
  std::filesystem::path signerCa;               // document signatures must chain to this CA
  std::filesystem::path schemaFolder;           // the official NFCom 1.00 package
  // When set, what the authority holds (the documents it authorised or denied and
  // their events) is kept in a file of this folder and read back when an authority
  // starts on it.
  std::filesystem::path stateFolder;
};


struct NFComRequest {
  std::string path;
  std::string action;      // the action parameter of the content type
  std::string envelope;    // the body as received
  std::string header;      // the content of the SOAP header (empty when none)
  std::string bodyElement;  // "nfcomDadosMsg"
  std::string compressed;   // the gzip bytes of a compressed message (empty when none)
  std::string message;      // the request message (inflated when compressed)
  std::string root;         // its root element
  std::string clientCnpj;   // of the client certificate
  int cStat = 0;            // what the answer said (0: no answer)
};

class NFComAuthority {
 public:
  explicit NFComAuthority(NFComAuthorityFiles files);
  ~NFComAuthority();
  NFComAuthority(const NFComAuthority&) = delete;
  NFComAuthority& operator=(const NFComAuthority&) = delete;

  std::string url(const std::string& path = "/") const;
  // A services table (the INI the component reads) sending the four services of the
  // state's and the shared authority's sections here, "Usar" kept for the state.
  std::filesystem::path writeServicesFile(const std::filesystem::path& folder, const std::string& uf = "SP") const;

  // ---- script ----
  // The next request of that root element ("NFCom", "consSitNFCom", ...) meets the fault.
  void fault(const std::string& root, kit::Fault f);
  // The next `n` connections closed as soon as they are accepted, before the TLS
  // handshake: a send that never leaves the client.
  void refuseConnections(int n);
  // Runs `step` once, on the server's thread, when the next request of that root
  // element has been processed and before its answer goes (another workstation
  // acting while the answer is on its way).
  void onRequest(const std::string& root, std::function<void()> step);
  // Outcomes of the next documents (100, 110, 301, 539...); afterwards 100.
  void outcomes(std::vector<int> cStats);
  // Outcomes of the next events (135, 218...); afterwards 135 for a key it holds.
  void eventOutcomes(std::vector<int> cStats);
  // The next protocol carries the digest of another document.
  void wrongDigestNext();
  // The next situation query is answered with the protocol held for that other key.
  void protocolOfNext(const std::string& otherKey);

  // ---- observation ----
  std::vector<NFComRequest> requests() const;
  // How many times the key was authorised or denied (0 or 1).
  int authorisations(const std::string& key) const;
  std::string protocolOf(const std::string& key) const;
  // The situation it holds for the key: 100, 101, 110, 301... (0 when none).
  int situationOf(const std::string& key) const;
  std::vector<std::string> failures() const;

 private:
  struct State;
  nettest::Reply handle(const nettest::ReceivedRequest& rq);
  std::unique_ptr<State> state_;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
