#pragma once
// A local tax authority for the NF-e web services: an HTTPS server on 127.0.0.1 that
// requires a client certificate from the test CA, validates every message against the
// official schemas and every signature before it answers, remembers the keys it
// authorised, and answers with the authority's own messages and status codes. It
// works in homologation (tpAmb 2) and refuses a document as the real service does:
// a signer outside the test root (its certificate: 290-296, through the authority
// kit), a signature that is not of what it signs (297), another environment (252), an
// issuer whose CNPJ base is not the client certificate's or the signer's (213), an
// access key that is not the concatenation of the document's fields (502) or of a wrong
// check digit (253), an NFC-e QR code whose hash is not the CSC's (464), a voided number
// (206), a key it holds (204), the issuer's model, series and number held under another
// key (539); a voiding signed or sent by another company (213), of another environment
// (252), of a range that holds a used (241) or voided (256) number; an event judged by
// the authority kit: its detail against its type's schema (493), the signer, the
// environment (252), the author against the certificates (213), its Id (572), a key it
// does not hold (494), an author other than the issuer (574) or the recipient (575), a
// sequence registered (573), a cancellation naming another protocol (222); then an
// issuer's event of a denied (205) or cancelled (218) NF-e, dated ahead of its clock
// (578) or before the authorisation (579), a cancellation past 24 hours (501), a 21st
// correction letter (594).
// A test scripts what comes next (protocol outcomes, processing rounds of a receipt,
// events of a document) and injects faults (a hang, a dropped connection, an empty,
// failed or hostile answer) or goes out of reach.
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

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::testkit {

using platform_XmlElement = platform::dfe::XmlElement;

struct AuthorityFiles {
  std::filesystem::path serverCert, serverKey;  // the server's identity for 127.0.0.1
  std::filesystem::path clientCa;               // client certificates must come from this CA
  std::filesystem::path signerCa;               // document signatures must chain to this CA
  std::filesystem::path schemaFolder;           // the official NF-e schemas
  // The certificate with which the events the tests register are signed.
  std::filesystem::path eventSignerP12;
  std::string eventSignerPassword;
  // When set, what the authority holds (the documents it authorised or denied with
  // their events, the numbers it voided, the events it registered) is kept in a file
  // of this folder and read back when an authority starts on it: a restart of the
  // server in one run forgets nothing.
  std::filesystem::path stateFolder;
};


// One request as the authority saw it.
struct AuthorityRequest {
  std::string path;
  std::string contentType;
  std::string action;       // the action parameter of the content type (empty when none)
  std::string envelope;     // the body as received
  std::string header;       // the content of the SOAP header element (empty when none)
  std::string bodyElement;  // "nfeDadosMsg" or "nfeDadosMsgZip"
  std::string bodyNamespace;
  std::string message;      // the request message (inflated when zipped)
  std::string root;         // its root element ("consStatServ", "enviNFe"...)
  std::string clientCnpj;   // the CNPJ of the client certificate (empty when it carries none)
  int cStat = 0;            // what the answer said (0: no answer)
};

class TaxAuthority {
 public:
  explicit TaxAuthority(AuthorityFiles files);
  ~TaxAuthority();
  TaxAuthority(const TaxAuthority&) = delete;
  TaxAuthority& operator=(const TaxAuthority&) = delete;

  // "https://127.0.0.1:<port>" + path.
  std::string url(const std::string& path = "/") const;
  // An override file of the NF-e services table sending every service of the state and
  // environment (and of model 65 too) here, as "<base>/<service>"; `extra` lines are
  // appended to each section.
  std::filesystem::path writeServicesFile(const std::filesystem::path& folder, const std::string& uf = "SP",
                                          bool producao = false, const std::string& extra = {}) const;

  // ---- script ----
  // The next request of that root element ("enviNFe", "consReciNFe", ...) meets the
  // fault; faults queue up per element.
  void fault(const std::string& root, Fault f);
  // The next `n` connections closed as soon as they are accepted, before the TLS
  // handshake: a send that never leaves the client.
  void refuseConnections(int n);
  // While on, the authority is out of reach: every connection is broken off
  // with nothing of its request processed or recorded.
  void unreachable(bool on);
  // Outcomes of the next documents (100, 110, 301, 539...); afterwards 100.
  void outcomes(std::vector<int> cStats);
  // The next receipt queries answer 105 this many times before 104.
  void processingRounds(int n);
  // Synchronous requests are answered 103 with a receipt (the authority chose to work
  // asynchronously).
  void answerAsync(bool on);
  // The next protocol an answer carries has a digest other than the document's
  // (what the authority holds keeps the right one).
  void wrongDigestNext();
  // Runs `step` once, on the server's thread, when the next request of that root
  // element has been processed and before its answer goes (another workstation
  // acting while the answer is on its way).
  void onRequest(const std::string& root, std::function<void()> step);
  // The status answer: its code, average time (seconds) and observation.
  void statusAnswer(int cStat, int tMed, std::string xObs);
  // The clock time ("yyyy-mm-ddThh:mm:ss", São Paulo) the answers carry; empty: now.
  void fixTime(const std::string& clockTime);
  // Answer messages sent escaped as text inside their result element.
  void escapeAnswers(bool on);
  // Registers a cancellation (110111) or a correction letter (110110) of an authorised key.
  void cancel(const std::string& key, const std::string& justification);
  void correctionLetter(const std::string& key, const std::string& correction);

  // Outcomes of the next events the judge lets through (135, 136, 155...); afterwards
  // 135 for a key it authorised, 136 for any other (the EPEC and the recipient's events).
  void eventOutcomes(std::vector<int> cStats);
  // A taxpayer the register query finds (by IE, CNPJ or CPF): 111 with its entry.
  void registerTaxpayer(const std::string& id, const std::string& xNome);
  // The codes the CSC administration lists; `cStat` 0 lets the authority answer by
  // the operation (150 list, 151 new, 152 revoked).
  void cscCodes(std::vector<std::pair<int, std::string>> codes, int cStat = 0);
  // The next distribution answer: its items (gzipped by the authority unless `base64`
  // is given, which is sent as it is), last and highest NSU; no items: 137.
  struct DistItem {
    std::string nsu, schema, xml, base64;
  };
  void distribution(std::vector<DistItem> items, std::string ultNSU, std::string maxNSU);
  // The next distribution answer refuses with that code and reason (656 with the
  // hour to wait, for one); the items scripted stay for a later answer.
  void distributionRefusal(int cStat, std::string xMotivo);

  // ---- observation ----
  std::vector<AuthorityRequest> requests() const;
  std::size_t requestCount() const;
  // How many times the key was authorised (0 or 1; a second send gets 204). A
  // protocol query of a key it does not hold answers 217, or 562 naming the key it
  // authorised for the same issuer, model, series and number.
  int authorisations(const std::string& key) const;
  // The protocol number the key was authorised with.
  std::string protocolOf(const std::string& key) const;
  // Whether it registered the cancellation of the key.
  bool cancelled(const std::string& key) const;
  // The events it registered for a key, as "tpEvento/nSeqEvento".
  std::vector<std::string> eventsOf(const std::string& key) const;
  // The keys it holds authorised (cancelled ones too), in key order.
  std::vector<std::string> authorisedKeys() const;
  std::vector<std::string> clientNames() const;
  // What went wrong inside the authority itself (an answer it could not write); a test
  // expects none.
  std::vector<std::string> failures() const;

 private:
  struct State;
  nettest::Reply handle(const nettest::ReceivedRequest& rq);
  // The messages of the event, register, CSC and distribution services: the answer,
  // its root and its code; false for a message of another service.
  bool handleOther(const std::string& root, const std::string& versao, const platform_XmlElement& message,
                   const std::string& clientCnpj, const std::string& path, std::string& answer, std::string& retRoot, int& cStat);
  std::unique_ptr<State> state_;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
