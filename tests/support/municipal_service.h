#pragma once
// A local municipal NFS-e service: an HTTPS server on 127.0.0.1 (the test CA's
// identity for 127.0.0.1) that checks what it receives before it answers: the
// framing the family uses (SOAP 1.1 with its SOAPAction header, SOAP 1.2 with the
// action in the content type, or a multipart form), the action of the service, the
// message against the family's schema, and every RPS signature with xmlsec1; the
// signers' and the TLS client's certificates against the provider the message names
// (its "Cnpj"; a situation query, which names none, the provider of the batch). It asks
// for a client certificate only when told to. What it issued lives in the municipal
// ledger of its state folder (a restart on that folder forgets nothing): it refuses a
// batch number or an RPS (series and number) the provider already sent (E179, E10),
// answers the situation only of a protocol it gave (E86 otherwise), the query by RPS
// with the NFS-e that RPS gave (E92), the NFS-e queries with the provider's notes of the
// numbers, period or key asked (E92 when none), a message outside the schema with E160
// and a body that is no XML with a SOAP fault. A test can make it answer a SOAP fault,
// an empty body or an HTML error page instead, and tell how the processing of the
// batches goes (the situations its queries report).
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/municipal_kit.h"

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

enum class Enquadramento { Soap11, Soap12, Multipart };

struct MunicipalServiceConfig {
  Enquadramento enquadramento = Enquadramento::Soap11;
  // The action the service expects for each message (request element's local name).
  std::vector<std::pair<std::string, std::string>> acoes;
  // The schema the message must match (empty: not checked).
  std::filesystem::path schema;
  // Set: a client certificate from this CA is required.
  std::filesystem::path clientCa;
  // The CA every RPS signature must chain to (empty: signatures are not checked).
  std::filesystem::path signerCa;
  // The element that carries each signature and the name of its Id attribute.
  std::string elementoAssinado = "InfRps";
  std::string atributoId = "Id";
  // The state folder of its ledger (empty: a new one); a service made on the folder of
  // another is that one restarted.
  std::filesystem::path estado;
};

// Ilegivel: a 200 answer that is no XML at all; Truncada: a 200 SOAP answer cut short.
enum class FalhaMunicipal { Nenhuma, FalhaSoap, Vazia, PaginaHtml, Ilegivel, Truncada };

class MunicipalService {
 public:
  explicit MunicipalService(MunicipalServiceConfig config);
  ~MunicipalService();
  MunicipalService(const MunicipalService&) = delete;
  MunicipalService& operator=(const MunicipalService&) = delete;

  // "https://127.0.0.1:<port><path>"
  std::string url(const std::string& path = "/nfse") const;
  // The trust store for the server's identity.
  static std::filesystem::path caDoServidor();
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  void falhar(FalhaMunicipal f) { falha_ = f; }
  // How the processing of a batch goes: the situation the next situation queries of a
  // protocol it gave report, one per query (the last repeats).
  void situacoes(std::vector<std::string> s);

  std::vector<nettest::ReceivedRequest> pedidos() const;
  // What the service refused before answering, one text per refusal.
  std::vector<std::string> recusas() const;
  int consultasSituacao() const;

 private:
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  std::string conferir(const nettest::ReceivedRequest& r, std::string& mensagem, std::string& elemento,
                       std::vector<std::string>& assinantes);

  MunicipalServiceConfig config_;
  FalhaMunicipal falha_ = FalhaMunicipal::Nenhuma;
  mutable std::mutex mutex_;
  // The ledger of what it issued, under the provider's CNPJ (the manual's codes).
  municipal::JuizMunicipal juiz_;
  std::vector<std::string> recusas_;
  std::vector<std::string> situacoes_{"4"};
  int consultas_ = 0;
  int tokens_ = 0;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
