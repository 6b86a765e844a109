#pragma once
// A local XTRTecnologia municipal service: an HTTPS server on 127.0.0.1 with one address
// for every service, as the municipalities publish it. It checks what it receives as
// the municipal system does: the method, the query string of the two queries (digits
// only, no body), the content type, the raw "Authorization" header (no scheme word),
// the 43 members of the RPS in order with their JSON types, "userid" and "token", and
// the cancellation object. It asks for a client certificate without requiring one and
// records whether one came (the family sends none, so none is judged). The NFS-e come
// from the municipal kit's ledger of the account: an RPS issued once, the queries by RPS
// or number answering the NFS-e held (cancelled or not) or the kit's "not found", a
// cancellation only of an NFS-e it issued, once. It answers with the family's own JSON
// forms.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/municipal_rest_service.h"

namespace orvane::testkit {

enum class RespostaXtr {
  Autorizada,     // {"DadosNfse":{"Numero","Mensagem"}}
  AmbienteTeste,  // the number with a "Mensagem" of the test environment
  Erro,           // {"message","dados"} only
  FechoQuebrado,  // an authorised answer ending in "}"}
  SemDados,       // an object with neither "DadosNfse" nor "message"
  Vazia,          // an empty body
  NaoJson,        // a plain-text body
};

struct XtrRestConfig {
  std::string autorizacao;  // the raw "Authorization" every request must carry
  std::string usuario;      // "userid" of the RPS
  std::string token;        // "token" of the RPS
};

class XtrRestService {
 public:
  // `estado`: the folder of the ledger of another instance, to restart it (empty: a new one).
  explicit XtrRestService(XtrRestConfig config, std::filesystem::path estado = {});
  ~XtrRestService();
  XtrRestService(const XtrRestService&) = delete;
  XtrRestService& operator=(const XtrRestService&) = delete;

  // The one address of the municipality.
  std::string url() const;
  void responder(RespostaXtr r);
  std::vector<PedidoRest> pedidos() const;
  std::vector<std::string> recusas() const;
  std::string ultimaResposta() const;
  std::filesystem::path estado() const;
  std::vector<municipal::NotaEmitida> notas() const;

 private:
  nettest::Reply atender(const nettest::ReceivedRequest& r);
  std::string conferir(const nettest::ReceivedRequest& r, bool& consulta, bool& cancelamento) const;
  std::string responderXtr(const nettest::ReceivedRequest& r, bool consulta, bool cancelamento);

  XtrRestConfig config_;
  RespostaXtr resposta_ = RespostaXtr::Autorizada;
  mutable std::mutex mutex_;
  std::vector<PedidoRest> pedidos_;
  std::vector<std::string> recusas_;
  std::string ultima_;
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nettest::LocalServer> server_;
};

}  // namespace orvane::testkit
