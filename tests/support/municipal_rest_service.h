#pragma once
// A local municipal NFS-e service of the REST families on JSON: an HTTPS server on
// 127.0.0.1 (the test CA's identity for 127.0.0.1) that checks what it receives as the
// municipal system does before it answers: the method, the path, the content type,
// the headers the family must or must not send, the JSON body with its members in the
// family's order and the issuer's token. It asks for a client certificate without
// requiring one and records whether one came, so a test proves a family that connects
// without one sends none. It answers with the family's own JSON forms. Aspec and
// Bauhaus issue from the municipal kit's ledger of the account: an RPS issued once (sent
// again it is refused), Bauhaus's queries by RPS or number answering the NFS-e held
// (cancelled or not) or the kit's "not found", its cancellation and substitution only
// of an NFS-e it issued, once. eISS imports each note of a batch once (its
// "Correlacao" the RPS) and answers how many it imported.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/municipal_kit.h"

namespace orvane::nettest {
class LocalServer;
struct ReceivedRequest;
struct Reply;
}  // namespace orvane::nettest

namespace orvane::testkit {

enum class FamiliaRest { Aspec, Bauhaus, eISS };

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
  TokenRecusado,     // eISS: the token request answered with a "message"
  SemDadosNfse,      // an object without the NFS-e: Bauhaus, neither "DadosNfse" nor "Message";
                     // Aspec, a "msg" without "numeroNFSe"
};

struct MunicipalRestConfig {
  FamiliaRest familia = FamiliaRest::Aspec;
  // The token the issuer must send (Aspec: "tokenRPS" of the RPS; eISS: "AccessKey";
  // Bauhaus: the raw "Authorization" header, which must come even when empty).
  std::string token;
  // eISS: the issuer's CNPJ and municipality code the token request must carry.
  std::string documento, codigoCidade;
  // The number of the first NFS-e the service issues.
  std::int64_t primeiraNfse = 1;
};

// The bearer token the eISS service issues.
inline constexpr const char* kTokenEISS = "eyJhbGciOi.TOKEN-EISS-42";

struct PedidoRest {
  std::string method, target, contentType, body;
  std::string authorization;  // empty when the header did not come
  bool comAuthorization = false;
  bool comCertificado = false;  // a client certificate was presented
  std::string connection, accept;
  std::string corpoDecodificado;  // eISS import: the body's base64 decoded
};

class MunicipalRestService {
 public:
  // `estado`: the folder of the ledger of another instance, to restart it (empty: a new one).
  explicit MunicipalRestService(MunicipalRestConfig config, std::filesystem::path estado = {});
  ~MunicipalRestService();
  MunicipalRestService(const MunicipalRestService&) = delete;
  MunicipalRestService& operator=(const MunicipalRestService&) = delete;

  // "https://127.0.0.1:<port><path>"
  std::string url(const std::string& path = "") const;
  static std::filesystem::path caDoServidor();

  void responder(RespostaRest r);
  // Bauhaus: the "XmlCompactado" the next queries carry (empty: none).
  void compactado(std::string base64);
  std::vector<PedidoRest> pedidos() const;
  // What the service refused, one text per refusal (it answered HTTP 400 with a
  // "Message" object naming it).
  std::vector<std::string> recusas() const;
  // The exact body of the last answer sent.
  std::string ultimaResposta() const;
  std::filesystem::path estado() const;
  // The NFS-e issued, in number order.
  std::vector<municipal::NotaEmitida> notas() const;

 private:
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  std::string conferirAspec(const nettest::ReceivedRequest& r);
  std::string responderAspec(const std::string& corpo);
  std::string conferirBauhaus(const nettest::ReceivedRequest& r);
  std::string responderBauhaus(const std::string& alvo, const std::string& corpo);
  // eISS: the batch's notes issued from the ledger, or its refusal.
  std::string importarEISS(const std::string& decodificado);
  // A refusal of the ledger as the family's "Message" object.
  std::string recusaDoLivro(const municipal::Recusa& x) const;
  std::string conferirEISS(const nettest::ReceivedRequest& r, std::string& decodificado);

  MunicipalRestConfig config_;
  RespostaRest resposta_ = RespostaRest::Autorizada;
  std::string compactado_;
  mutable std::mutex mutex_;
  std::vector<PedidoRest> pedidos_;
  std::vector<std::string> recusas_;
  std::string ultima_;
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
