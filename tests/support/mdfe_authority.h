#pragma once
// A local authority for the MDF-e web services (the shared environment every state
// uses): an HTTPS server on 127.0.0.1 that requires a client certificate from the test
// CA, checks the SOAP action and the header (cUF, versaoDados) of every call, inflates
// the synchronous reception's mdfeDadosMsg, validates every message against the
// official schemas and judges manifests and events through the authority kit: the
// modal group of each mode and the event's detail against their schemas (215, 630), the
// signer's certificate and chain (290-296), the signature (297), another environment
// (252), an issuer or author who is not the certificates' (213), a key that is not the
// fields (502) or of a wrong check digit (253), a duplicate (204) or the same issuer,
// series and number under another key (539); an event's Id that is not its own (628),
// a key it does not hold (217), an author who is not the issuer (632), a sequence
// registered (631), a protocol that is not the manifest's (222), a cancelled (218) or
// closed (609) manifest; the closing's date (dtEnc before the issue day or after today)
// and place (cMun outside cUF), with the codes `kit::Codes` chooses, the manual at hand
// numbering neither; the municipality table is not consulted. A batch of one manifest
// (enviMDFe) is judged as the synchronous reception judges it and answered 103 with a
// receipt; the receipt query answers only a receipt it issued (106 another), to the
// company that sent its batch (223 another), 105 for the rounds asked, then 104 with
// the protocol it made. It answers 100 authorised, 101 cancelled and 132 closed on the
// query (217 a key it does not hold, 216 when it holds that key's number under another), 135 an event registered, 111/112 for the manifests not closed, 107 for the
// status; what it holds is kept across a restart when given a state folder (the
// receipts are not). A test scripts outcomes and injects
// faults (a hang, a dropped connection, empty, failed or hostile answers).
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/tax_authority.h"

namespace orvane::testkit {

// What goes wrong with the next answer of a message beyond the faults of the NF-e
// authority: a well-formed answer of another root, an answer of another environment's
// namespace.
enum class MDFeFault { None, WrongRoot, ForeignNamespace };

class MDFeAuthority {
 public:
  // `files.schemaFolder` is the MDF-e 3.00 schema package.
  explicit MDFeAuthority(AuthorityFiles files);
  ~MDFeAuthority();
  MDFeAuthority(const MDFeAuthority&) = delete;
  MDFeAuthority& operator=(const MDFeAuthority&) = delete;

  std::string url(const std::string& path = "/") const;
  // An override file of the MDF-e services: the state's section says "Usar=MDFe_SVRS_H"
  // (or _P) and that section sends every service here. `extra` lines go into it.
  std::filesystem::path writeServicesFile(const std::filesystem::path& folder, const std::string& uf = "SP",
                                          bool producao = false, const std::string& extra = {}) const;

  // The next request of that root ("MDFe", "consSitMDFe", "eventoMDFe",
  // "consMDFeNaoEnc", "consStatServMDFe") meets the fault.
  void fault(const std::string& root, Fault f);
  // The next `n` connections closed as soon as they are accepted, before the TLS
  // handshake: a send that never leaves the client.
  void refuseConnections(int n);
  void fault(const std::string& root, MDFeFault f);
  // Runs `step` once, on the server's thread, when the next request of that root
  // element has been processed and before its answer goes (another workstation
  // acting while the answer is on its way).
  void onRequest(const std::string& root, std::function<void()> step);
  // Outcomes of the next manifests (100, 539...); afterwards the authority decides.
  void outcomes(std::vector<int> cStats);
  // The next protocol carries a digest other than the manifest's.
  void wrongDigestNext();
  void statusAnswer(int cStat, int tMed);
  // The receipts of the next batches (enviMDFe) answer 105 this many times before 104.
  void processingRounds(int n);
  // The query of that key answers also this infrastructure protocol (procInfraSA).
  void infraSA(const std::string& key, const std::string& nProtDTe);
  // The distribution hands the party (CNPJ) this packet as it is, under the next NSU.
  void distribute(const std::string& cnpj, const std::string& schema, const std::string& xml);

  std::vector<AuthorityRequest> requests() const;
  std::size_t requestCount() const;
  int authorisations(const std::string& key) const;
  std::string protocolOf(const std::string& key) const;
  // The events it registered for a key, as "<tpEvento>/<nSeqEvento>".
  std::vector<std::string> eventsOf(const std::string& key) const;
  std::vector<std::string> failures() const;

 private:
  struct State;
  nettest::Reply handle(const nettest::ReceivedRequest& rq);
  std::unique_ptr<State> state_;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
