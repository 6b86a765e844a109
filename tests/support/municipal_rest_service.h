#pragma once
// A local municipal NFS-e service of the REST families on JSON: an HTTPS server on
// 127.0.0.1 (the test CA's identity for 127.0.0.1) that checks what it receives as the
// municipal system does before it answers: the method, the path, the content type,
// the headers the family must or must not send, the JSON body with its members in the
// family's order and the issuer's token. It asks for a client certificate without
// requiring one and records whether one came, so a test proves a family that connects
// without one sends none. It answers with the family's own JSON forms.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

enum class FamiliaRest { Aspec };

// How the service answers an emission that passed its checks.
enum class RespostaRest {
  Autorizada,        // the number and verification code
  AmbienteTeste,     // the number, with the test-environment "msg"
  AmbienteTesteMinusculas,  // the same words in lower case (not the test environment)
  Mensagem,          // a "Message" object: Code "ABCD-123", Detail, DetailError [A, B]
  Lista,             // an array around one object with a "msg"
  FechoQuebrado,     // an authorised answer ending in "}"}
  Vazia,             // an empty body
  NaoJson,           // a plain-text body
};

struct MunicipalRestConfig {
  FamiliaRest familia = FamiliaRest::Aspec;
  // The token the issuer must send (Aspec: "tokenRPS" of the RPS).
  std::string token;
};

struct PedidoRest {
  std::string method, target, contentType, body;
  std::string authorization;  // empty when the header did not come
  bool comAuthorization = false;
  bool comCertificado = false;  // a client certificate was presented
};

class MunicipalRestService {
 public:
  explicit MunicipalRestService(MunicipalRestConfig config);
  ~MunicipalRestService();
  MunicipalRestService(const MunicipalRestService&) = delete;
  MunicipalRestService& operator=(const MunicipalRestService&) = delete;

  // "https://127.0.0.1:<port><path>"
  std::string url(const std::string& path = "") const;
  static std::filesystem::path caDoServidor();

  void responder(RespostaRest r);
  std::vector<PedidoRest> pedidos() const;
  // What the service refused, one text per refusal (it answered HTTP 400 with a
  // "Message" object naming it).
  std::vector<std::string> recusas() const;
  // The exact body of the last answer sent.
  std::string ultimaResposta() const;

 private:
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  std::string conferirAspec(const nettest::ReceivedRequest& r);
  std::string responderAspec();

  MunicipalRestConfig config_;
  RespostaRest resposta_ = RespostaRest::Autorizada;
  mutable std::mutex mutex_;
  std::vector<PedidoRest> pedidos_;
  std::vector<std::string> recusas_;
  std::string ultima_;
  int numero_ = 0;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
