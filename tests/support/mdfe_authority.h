#pragma once
// A local authority for the MDF-e web services (the shared environment every state
// uses): an HTTPS server on 127.0.0.1 that requires a client certificate from the test
// CA, checks the SOAP action and the header (cUF, versaoDados) of every call, inflates
// the synchronous reception's mdfeDadosMsg, validates every message against the
// official schemas (the manifest's modal group against its own), verifies the
// signatures of manifests and events, remembers the keys it authorised and their
// events, and answers with the authority's codes: 100 authorised, a duplicate (204),
// 539 the same issuer, series and number under another key, 215 schema, 252 another
// environment, 297 signature, 502 a key that is not the
// document's fields, 213 an issuer that is not the certificate's; 101 cancelled and
// 132 closed on the query, 217 an unknown key; 135 an event registered, 631 a
// duplicate event; 111/112 for the manifests not closed; 107 for the status. A test
// scripts outcomes and injects faults (a hang, a dropped connection, empty, failed or
// hostile answers).
#include <filesystem>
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
  void fault(const std::string& root, MDFeFault f);
  // Outcomes of the next manifests (100, 539...); afterwards the authority decides.
  void outcomes(std::vector<int> cStats);
  // The next protocol carries a digest other than the manifest's.
  void wrongDigestNext();
  void statusAnswer(int cStat, int tMed);
  // A receipt of an asynchronous reception: answered 105 `rounds` times, then 104 with
  // one protocol per key and code (100 authorises the key).
  void receipt(const std::string& nRec, std::vector<std::pair<std::string, int>> protocols, int rounds);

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
