#pragma once
// A local ABRASF 2.0x municipal service: an HTTPS server on 127.0.0.1 that takes SOAP 1.1
// requests the way one provider family frames them (the request element and its
// namespace, the SOAP action, the message escaped inside "nfseDadosMsg" with or without
// its header, the AEG "MetodoInfo" block, the Adm credentials, the ADPM Authorization
// header, the Asten token, the BWSistemas credentials, the Citta root names, IPM 2.04's
// "net" operations with their test marker and Basic credentials), checks every RPS against the schema written from the layout's element table
// and every signature with xmlsec1, and answers in the family's own form with ABRASF 2
// messages built from what it received: the NFS-e it issues carries the RPS number,
// series, taker and values sent. It keeps what it issued for the queries, the
// cancellation and the substitution.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvane::platform::dfe {
class XmlDocument;
}

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

enum class FamiliaAbrasf2 { Actcon, Adm, ADPM, AEG, Asten, BWSistemas, Citta, DBSeller, Centi, Tinus, ABase, IPM };

struct Abrasf2ServiceConfig {
  FamiliaAbrasf2 familia = FamiliaAbrasf2::ADPM;
  // The namespace the request element declares (Actcon, Adm: the city's).
  std::string nameSpace;
  // What every SOAP action starts with (Actcon: the city's action).
  std::string acao;
  // Set: the "Authorization" header must carry it.
  std::string autorizacao;
  // The schema every RPS must match; the CA every signature must chain to.
  std::filesystem::path schemaRps;
  std::filesystem::path signerCa;
  // The status a Centi cancellation answer gives the NFS-e ("3": cancelled).
  std::string statusCancelamento = "3";
  // Set: a client certificate from this CA is required.
  std::filesystem::path clientCa;
};

class Abrasf2Service {
 public:
  explicit Abrasf2Service(Abrasf2ServiceConfig config);
  ~Abrasf2Service();
  Abrasf2Service(const Abrasf2Service&) = delete;
  Abrasf2Service& operator=(const Abrasf2Service&) = delete;

  std::string url(const std::string& path = "/nfse") const;
  static std::filesystem::path caDoServidor();

  std::vector<nettest::ReceivedRequest> pedidos() const;
  // The messages taken out of the requests, in order.
  std::vector<std::string> mensagens() const;
  std::vector<std::string> recusas() const;

  // The message schema of the ABRASF 2 layout in `ns`, written from the RPS writer's
  // element table (the RPS is also a global element; an empty `ns`: no namespace). With `credenciaisAdm` the Adm
  // credential elements are allowed where that family puts them.
  static void escreverSchema(const std::filesystem::path& arquivo, const std::string& ns, bool credenciaisAdm = false);

 private:
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  std::string conferir(const nettest::ReceivedRequest& r, std::string& operacao, std::string& mensagem);
  std::string verificarMensagem(const platform::dfe::XmlDocument& mensagem);
  std::string responder(const std::string& mensagem);

  Abrasf2ServiceConfig config_;
  mutable std::mutex mutex_;
  std::vector<std::string> mensagens_, recusas_;
  std::map<std::string, std::string> lotes_;      // protocol -> ListaNfse
  std::map<std::string, std::string> emitidas_;   // NFS-e number -> CompNfse
  int numero_ = 0;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
