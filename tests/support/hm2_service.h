#pragma once
// A local HM2 service: HTTPS on 127.0.0.1 taking every call as a POST of a JSON object
// ("application/json") to "/hm2?sys=TRB". {"xml": ...} carries the asynchronous batch
// "EnviarLoteRpsEnvio" whose every RPS is signed (the first signature checked with
// xmlsec1 against the test CA, so an XML changed on the way fails); {"numeroRPS": ...}
// asks for the NFS-e of an RPS; {"numeronotacancelamento", "motivocancelamento",
// "descricaocancelamento"} cancels. It answers in the JSON form of the national API:
// processing time, "idDPS", "chaveAcesso", the NFS-e it built from the RPS received as
// gzip and Base64 in "nfseXmlGZipB64", and the "erros" and "alertas" lists. What it
// issued lives in the municipal ledger of its state folder under the account (the
// request's Authorization; a restart on that folder forgets nothing): an RPS once (E10),
// the query by RPS number of the account's notes (E92), a cancellation of its NFS-e
// (E78), once (E79); the RPS's signer must be the provider the RPS names (the kit's L808).
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace hm2servico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
using Json = nlohmann::ordered_json;

inline std::string hm2Local(const std::string& n) { return n.find(':') == std::string::npos ? n : n.substr(n.find(':') + 1); }
inline void hm2Todos(pd::XmlElement e, std::string_view nome, std::vector<pd::XmlElement>& v) {
  if (!e) return;
  if (hm2Local(e.name()) == nome) v.push_back(e);
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) hm2Todos(c, nome, v);
}
inline std::string hm2Texto(pd::XmlElement e, std::string_view nome) {
  std::vector<pd::XmlElement> v;
  hm2Todos(e, nome, v);
  return v.empty() ? std::string() : core::trimControl(v[0].text());
}

class ServicoHM2 {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoHM2(std::filesystem::path ca, std::filesystem::path estado = {})
      : ca_(std::move(ca)), juiz_(municipal::codigosAbrasf(), std::move(estado)) {
    schema_ = testdfe::scratchFolder("hm2-servico") / "abrasf2.xsd";
    Abrasf2Service::escreverSchema(schema_, "http://www.abrasf.org.br/nfse.xsd");
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/hm2"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // The next answer's body whole (after the request's checks), with its content type.
  void proximaResposta(std::string corpo, std::string tipo = "application/json") {
    std::lock_guard<std::mutex> l(m_);
    proxima_ = std::move(corpo);
    tipoProxima_ = std::move(tipo);
  }
  struct Chamada {
    std::string method, target, contentType, authorization, body;
  };
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }

 private:
  static nt::Reply json(int status, const Json& j) {
    return nt::respond(status, j.dump(), {{"Content-Type", "application/json; charset=utf-8"}});
  }
  static Json erro(const std::string& codigo, const std::string& descricao) {
    return Json{{"tipoAmbiente", "2"}, {"erros", Json::array({{{"codigo", codigo}, {"descricao", descricao}, {"complemento", ""}}})}};
  }
  nt::Reply recusar(const std::string& porque) {
    recusas_.push_back(porque);
    return json(400, erro("E400", porque));
  }
  bool assinaturaValida(const std::string& m, std::string& saida) {
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-hm2-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << m;
    const bool ok = verificarComoXmlsec1(
        {"xmlsec1", "--verify", "--id-attr:Id", "InfDeclaracaoPrestacaoServico", "--trusted-pem", ca_.string(), arq.string()},
        &saida);
    std::filesystem::remove(arq);
    return ok;
  }
  static Json erro(const municipal::Recusa& r) { return erro(r.codigo, r.mensagem); }
  Json nota(const std::string& numero) const {
    const std::string comp = juiz_.livro().daNfse({}, numero)->documento;
    return Json{{"tipoAmbiente", "2"},
                {"versaoAplicativo", "HM2-1.0"},
                {"dataHoraProcessamento", "2024-03-15T10:05:00"},
                {"idDPS", "DPS" + numero},
                {"chaveAcesso", "42054070000000000000000000000000000000000" + numero},
                {"nfseXmlGZipB64", pd::base64Encode(pd::gzipCompress(comp))},
                {"erros", Json::array()},
                {"alertas", Json::array()}};
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    Chamada c{r.method, r.target, r.header("Content-Type").value_or(""), r.header("Authorization").value_or(""), r.body};
    chamadas_.push_back(c);
    if (r.target != "/hm2?sys=TRB")
      return nt::respond(404, "<html><body><h1>404 Not Found</h1></body></html>", {{"Content-Type", "text/html"}});
    if (r.method != "POST") return recusar("método " + r.method);
    if (c.contentType.rfind("application/json", 0) != 0) return recusar("tipo de conteúdo " + c.contentType);
    Json j;
    try {
      j = Json::parse(r.body);
    } catch (const std::exception& e) {
      return recusar(std::string("JSON inválido: ") + e.what());
    }
    if (!j.is_object()) return recusar("o corpo não é um objeto");
    // The account that calls owns what it issues.
    conta_ = "C" + std::to_string(std::hash<std::string>{}(c.authorization));
    if (!proxima_.empty()) {
      std::string p;
      p.swap(proxima_);
      return nt::respond(200, p, {{"Content-Type", tipoProxima_}});
    }
    if (j.size() == 1 && j.contains("xml")) {
      const std::string xml = j["xml"].get<std::string>();
      pd::XmlDocument d;
      try {
        d = pd::XmlDocument::parseUntrusted(xml);
      } catch (const std::exception& e) {
        return recusar(std::string("XML do lote ilegível: ") + e.what());
      }
      if (hm2Local(d.root().name()) != "EnviarLoteRpsEnvio") return recusar("elemento " + d.root().name());
      std::vector<pd::XmlElement> decls, assinaturas;
      hm2Todos(d.root(), "InfDeclaracaoPrestacaoServico", decls);
      hm2Todos(d.root(), "Signature", assinaturas);
      if (decls.empty() || assinaturas.size() != decls.size()) return recusar("cada RPS assinado, o lote não");
      // The batch against the ABRASF 2 layout's schema, each RPS taken once.
      if (std::string fora = municipal::foraDoSchema(schema_, xml); !fora.empty() && (recusas_.push_back(fora), true))
        return json(400, erro(municipal::kForaDoSchema, "Arquivo em desacordo com o XML Schema: " + fora));
      std::string saida;
      if (!assinaturaValida(xml, saida)) return recusar("assinatura inválida: " + saida);
      pd::XmlElement decl = decls[0];
      const std::string cnpj = hm2Texto(decl, "Cnpj"), serie = hm2Texto(decl, "Serie"), rps = hm2Texto(decl, "Numero");
      if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(d.root()), r.clientCertificate))
        return json(400, erro(x));
      municipal::LivroMunicipal& livro = juiz_.livro();
      if (livro.doRps(conta_, serie, rps))
        return json(400, erro(juiz_.codigos().rpsRepetido, "RPS já informado: série " + serie + ", número " + rps + "."));
      const std::string numero = livro.emitir(conta_, serie, rps).numero, valor = hm2Texto(decl, "ValorServicos");
      livro.guardarDocumento(numero,
          "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.03\"><InfNfse Id=\"nfse" + numero +
          "\"><Numero>" + numero + "</Numero><CodigoVerificacao>HM" + numero +
          "</CodigoVerificacao><DataEmissao>2024-03-15T10:05:00</DataEmissao><ValoresNfse><BaseCalculo>" + valor +
          "</BaseCalculo><ValorLiquidoNfse>" + valor + "</ValorLiquidoNfse></ValoresNfse><PrestadorServico>"
          "<RazaoSocial>Prestadora Teste Ltda</RazaoSocial></PrestadorServico><OrgaoGerador><CodigoMunicipio>4205407"
          "</CodigoMunicipio><Uf>SC</Uf></OrgaoGerador><DeclaracaoPrestacaoServico>" + decl.standaloneXml() +
          "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>");
      return json(200, nota(numero));
    }
    if (j.size() == 1 && j.contains("numeroRPS")) {
      // The account's RPS of that number (the query names no series).
      const std::string rps = j["numeroRPS"].get<std::string>();
      for (const municipal::NotaEmitida& n : juiz_.livro().todas())
        if (n.prestador == conta_ && municipal::semZeros(n.rps) == municipal::semZeros(rps)) return json(200, nota(n.numero));
      return json(200, erro(juiz_.naoEncontrada("RPS " + rps)));
    }
    static const char* const kCancelamento[] = {"numeronotacancelamento", "motivocancelamento", "descricaocancelamento"};
    if (j.size() == 3) {
      std::size_t i = 0;
      for (auto it = j.begin(); it != j.end(); ++it, ++i)
        if (it.key() != kCancelamento[i] || !it->is_string()) return recusar("membros do cancelamento fora da ordem");
      const std::string numero = j["numeronotacancelamento"].get<std::string>();
      if (const municipal::Recusa x = juiz_.cancelar(conta_, numero)) return json(200, erro(x));
      // The NFS-e keeps its cancellation, in the layout's CompNfse: the query by RPS
      // answers it with the note.
      if (const auto n = juiz_.livro().daNfse(conta_, numero); n && n->documento.rfind("</CompNfse>") != std::string::npos) {
        std::string comp = n->documento;
        comp.insert(comp.rfind("</CompNfse>"),
                    "<NfseCancelamento versao=\"2.03\"><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
                    "<Numero>" + pd::escapeXml(numero) + "</Numero></IdentificacaoNfse><CodigoCancelamento>" +
                        pd::escapeXml(j["descricaocancelamento"].get<std::string>()) +
                        "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>2024-03-16T09:00:00</DataHora>"
                        "</Confirmacao></NfseCancelamento>");
        juiz_.livro().guardarDocumento(n->numero, comp);
      }
      return json(200, Json{{"tipoAmbiente", "2"}, {"dataHoraProcessamento", "2024-03-16T09:00:00"},
                            {"erros", Json::array()}});
    }
    return recusar("pedido desconhecido: " + r.body);
  }

  std::filesystem::path ca_;
  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> recusas_;
  // The ledger of what it issued (each NFS-e's CompNfse) and the account of the request.
  municipal::JuizMunicipal juiz_;
  std::string conta_;
  std::filesystem::path schema_;
  std::string proxima_, tipoProxima_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace hm2servico

using hm2servico::ServicoHM2;

}  // namespace orvane::testkit
