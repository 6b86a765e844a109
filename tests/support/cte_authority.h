#pragma once
// A local tax authority for the CT-e web services: an HTTPS server on 127.0.0.1 that
// requires a client certificate from the test CA, inflates the compressed messages,
// and judges every document and event through the authority kit as the real service
// does: the 4.00 documents against their schema and their modal group's (CT-e 3.00,
// which has no published schema here, against the 4.00 types), the events against the
// event schema and their type's detail; the signer's certificate and chain (290-296),
// the signature (297), the environment (252, homologation), the issuer or author
// against the signing and client certificates (213), the key against the fields (502)
// and its check digit (253), a key it holds (204) or the issuer's model, series and
// number under another key (539), an event's Id (628), a key it does not hold (217),
// an author who is not the issuer (632), a sequence registered (631), a protocol that
// is not the key's (222), a cancellation of a cancelled key (218); a schema failure
// of a document is 225. Past the kit, a document's form of emission against the address
// it came to (an SVC form at the state's address 570, another form at an SVC address
// 571), its state against the address (226), its QR code (the key, the environment and
// the signature of the contingency forms), the amount receivable within the total and
// the ICMS as base times rate (the codes of `kit::Codes`). A batch is 103 with a
// receipt, then 105 rounds and 104. The messages without a published schema (inutCTe,
// the register, the distribution) are checked by their structure as the manual lays
// it out; a voiding is then judged by its signer, environment (252), state (226),
// issuer against the certificates (213), Id (227), year (453) and range (224), and by
// the numbers: the same range voided (682), a number voided (256) or authorised (241).
// A document's dhEmi is judged against the authority's clock: more than five minutes
// after it 212, more than thirty days before it 228.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "tests/support/authority_kit.h"

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

struct CteAuthorityFiles {
  std::filesystem::path serverCert, serverKey;  // the server's identity for 127.0.0.1
  std::filesystem::path clientCa;               // client certificates must come from this CA
  std::filesystem::path signerCa;               // document signatures must chain to this CA
  // The official 4.00 package, and the one of the payment-link events (110300, 110301).
  std::filesystem::path schemaFolder, schemaFolderRtc;
  // When set, what the authority holds (the documents it authorised and their events)
  // is kept in a file of this folder and read back when an authority starts on it.
  std::filesystem::path stateFolder;
};


struct CteRequest {
  std::string path;
  std::string action;       // the action parameter of the content type
  std::string envelope;     // the body as received
  std::string prefix;       // the envelope's prefix ("soap12", "soap")
  std::string header;       // the content of the SOAP header element (empty when none)
  std::string bodyElement;  // "cteDadosMsg", "cteDistDFeInteresse", "nfeDadosMsg", "consultaCadastro"
  std::string compressed;   // the gzip bytes of a compressed message (empty when none)
  std::string message;      // the request message (inflated when compressed)
  std::string root;         // its root element
  std::string clientCnpj;   // of the client certificate
  int cStat = 0;            // what the answer said (0: no answer)
};

class CteAuthority {
 public:
  explicit CteAuthority(CteAuthorityFiles files);
  ~CteAuthority();
  CteAuthority(const CteAuthority&) = delete;
  CteAuthority& operator=(const CteAuthority&) = delete;

  std::string url(const std::string& path = "/") const;
  // An override file of the CT-e services table sending every service of the state,
  // of the national environment and of the contingency authorities here.
  std::filesystem::path writeServicesFile(const std::filesystem::path& folder, const std::string& uf = "SP") const;

  // ---- script ----
  // The next request of that root element meets the fault (authority_kit.h).
  void fault(const std::string& root, kit::Fault f);
  // The next `n` connections closed as soon as they are accepted, before the TLS
  // handshake: a send that never leaves the client.
  void refuseConnections(int n);
  // Runs `step` once, on the server's thread, when the next request of that root
  // element has been processed and before its answer goes (another workstation
  // acting while the answer is on its way).
  void onRequest(const std::string& root, std::function<void()> step);
  // Outcomes of the next documents (100, 539...); afterwards 100.
  void outcomes(std::vector<int> cStats);
  // The next receipt queries answer 105 this many times before 104.
  void processingRounds(int n);
  // The next protocol carries the digest of another document.
  void wrongDigestNext();
  // Outcomes of the next events (134, 136, 631...); afterwards 135 for a key it holds
  // (and an EPEC), 136 for another key.
  void eventOutcomes(std::vector<int> cStats);
  void registerTaxpayer(const std::string& id, const std::string& xNome);
  // A CT-e another carrier had authorised here, held under its key with the taker
  // (CNPJ or CPF) it names: what a taker's disagreement is judged against.
  void holdOthersCte(const std::string& key, const std::string& taker);
  // The average time (seconds) the status answer gives.
  void statusTMed(int seconds);
  // The authority's clock, São Paulo time: the machine's unless a test gives the one its
  // documents are dated by.
  void clock(std::function<core::DateTime()> now);
  struct DistItem {
    std::string nsu, schema, xml;
  };
  void distribution(std::vector<DistItem> items, std::string ultNSU, std::string maxNSU);

  // ---- observation ----
  std::vector<CteRequest> requests() const;
  int authorisations(const std::string& key) const;
  std::string protocolOf(const std::string& key) const;
  // The events registered for a key, as "tpEvento/nSeqEvento".
  std::vector<std::string> eventsOf(const std::string& key) const;
  std::vector<std::string> failures() const;

 private:
  struct State;
  nettest::Reply handle(const nettest::ReceivedRequest& rq);
  std::unique_ptr<State> state_;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
