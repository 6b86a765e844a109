#pragma once
// A local RLZ NFS-e service (own layout 1.00): HTTPS on 127.0.0.1, SOAP 1.1 operations
// "gravaNotaXML" and "listarNotasXML" in "urn:server.issqn" with their actions, the
// message escaped in "params". A "nota" with the access key it was told, its required
// fields and the connection's certificate (when one came) of the provider becomes an
// NFS-e of the municipal kit's ledger (number, verification code, link with its query
// joined by "&", guide); the nota names no RPS number, so the same nota sent again is
// refused as the RPS resent. The month list returns the provider's NFS-e of that month
// from the ledger. Answers go escaped in "return", with a
// declaration, as "nota" elements whose "codigo" 1 is success.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace rlzservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string rlzsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

inline std::string rlzsEsc(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
  return r;
}

class ServicoRLZ {
 public:
  // `caCliente`: the CA of the client certificate the component presents.
  // `estado`: the folder of the ledger of another instance, to restart it (empty: a new one).
  explicit ServicoRLZ(const std::string& caCliente, std::filesystem::path estado = {})
      : juiz_(municipal::CodigosFamilia{}, std::move(estado), 701) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = caCliente;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>(
        [this](const nt::ReceivedRequest& r) {
          try {
            return atender(r);
          } catch (const std::exception& e) {
            std::lock_guard<std::mutex> l(m_);
            recusas_.push_back(std::string("erro: ") + e.what());
            return nt::respond(500, "<html><body>Erro</body></html>", {{"Content-Type", "text/html"}});
          }
        },
        tls);
  }
  std::string url() const { return server_->url("/rlz/ws"); }

  std::string chave = "chave-rlz-secreta";
  // Set: what every answer's document becomes before it goes (an answer damaged on its way).
  std::function<std::string(const std::string&)> danificar;

  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::filesystem::path estado() const { return juiz_.estado(); }
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }

 private:
  nt::Reply resposta(const std::string& op, const std::string& documento) {
    const std::string doc = danificar ? danificar(documento) : documento;
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap."
                       "org/soap/envelope/\"><SOAP-ENV:Body><ns1:" + op + "Response xmlns:ns1=\"urn:server.issqn\"><return>" +
                           rlzsEsc("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + doc) + "</return></ns1:" + op +
                           "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string falha(const std::string& codigo, const std::string& texto) {
    return "<nota><codigo>" + codigo + "</codigo><mensagem>" + rlzsEsc(texto) + "</mensagem></nota>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    std::string acao = r.header("SOAPAction").value_or("");
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
    pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement corpo = env.root() ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = corpo ? corpo.firstChild() : pd::XmlElement();
    const std::string nome = op ? op.name().substr(op.name().find(':') + 1) : std::string();
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0 || !op ||
        op.namespaceUri() != "urn:server.issqn" || acao != "urn:server.issqn#" + nome ||
        r.body.find("<params>&lt;") == std::string::npos) {
      recusas_.push_back("chamada " + nome + " " + acao);
      return nt::respond(500, "<html><body>Erro</body></html>", {{"Content-Type", "text/html"}});
    }
    const std::string params = rlzsTexto(op, "params");
    mensagens_.push_back(params);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(params);
    pd::XmlElement n = d.root();
    if (rlzsTexto(n, "chave") != chave) return resposta(nome, falha("2", "Chave de acesso inválida."));
    if (nome == "listarNotasXML") {
      // The provider's NFS-e of the month asked ("2024", "3"), from the ledger.
      const std::string mes = rlzsTexto(n, "mes");
      if (mes.empty() || mes[0] == '0') recusas_.push_back("mês " + mes);
      if (const municipal::Recusa x = juiz_.certificados(rlzsTexto(n, "cpfcnpj"), {}, r.clientCertificate))
        return resposta(nome, falha(x.codigo, x.mensagem));
      std::string lista;
      for (const municipal::NotaEmitida& e : juiz_.livro().todas())
        if (e.prestador == rlzsTexto(n, "cpfcnpj") && e.data.size() >= 7 && e.data.substr(0, 4) == rlzsTexto(n, "ano") &&
            std::to_string(std::stoi(e.data.substr(5, 2))) == mes)
          lista += e.documento;
      return resposta(nome, "<notas>" + lista + "</notas>");
    }
    if (nome != "gravaNotaXML" || n.name() != "nota" || rlzsTexto(n, "modelo") != "Eletronica" ||
        rlzsTexto(n, "cpfcnpj").size() != 14) {
      recusas_.push_back("nota fora da forma");
      return resposta(nome, falha("3", "Nota inválida."));
    }
    // The nota's required fields (the family publishes no schema), each service's too.
    auto recusa = [&](const municipal::Recusa& x) {
      recusas_.push_back(x.mensagem);
      return resposta(nome, falha(x.codigo, x.mensagem));
    };
    if (const municipal::Recusa x = juiz_.campos(n, {"cpfcnpj", "cep", "data", "serie", "vencimento", "pis", "csll",
                                                      "cofins", "irff", "situacao", "servicos"}))
      return recusa(x);
    for (pd::XmlElement sv = n.child("servicos").firstChild(); sv; sv = sv.nextSibling())
      if (const municipal::Recusa x = juiz_.campos(sv, {"quantidade", "atividade", "valor", "deducao", "codigoservico"}))
        return recusa(x);
    const std::string cnpj = rlzsTexto(n, "cpfcnpj");
    if (const municipal::Recusa x = juiz_.certificados(cnpj, {}, r.clientCertificate)) return recusa(x);
    // The nota names no RPS number: the same nota sent again (every field alike) is the
    // RPS resent.
    const std::string rps = municipal::rpsDaMensagem(params);
    const std::string serie = rlzsTexto(n, "serie");
    if (const municipal::Recusa x = juiz_.envio(cnpj, {}, {{serie, rps}})) return recusa(x);
    const std::string data = rlzsTexto(n, "data");
    const municipal::NotaEmitida emitida = juiz_.livro().emitir(cnpj, serie, rps, {}, data);
    const std::string& numero = emitida.numero;
    std::string nota = "<nota><codigo>1</codigo><mensagem>Nota gravada.</mensagem><numero>" + numero + "</numero><data>" +
                       data + "</data><serie>" + rlzsEsc(serie) +
                       "</serie><optantesimples>2</optantesimples><codigoverificacao>" + emitida.codigoVerificacao +
                       "</codigoverificacao><situacao>Emitida</situacao><url>https://nfse.rlz.test/nota?numero=" + numero +
                       "&amp;cv=" + emitida.codigoVerificacao + "</url><guia>G" + numero + "</guia>";
    if (pd::XmlElement s = n.child("servicos")) nota += s.outerXml();
    nota += "<prestador><endereco>Rua Um</endereco><bairro>Centro</bairro><cidade>3550308</cidade><uf>SP</uf><nome>"
            "Prestadora Teste Ltda</nome><cpfcnpj>" + cnpj + "</cpfcnpj></prestador>";
    if (pd::XmlElement t = n.child("tomador")) nota += t.outerXml();
    nota += "</nota>";
    juiz_.livro().guardarDocumento(numero, nota);
    return resposta(nome, nota);
  }

  mutable std::mutex m_;
  municipal::JuizMunicipal juiz_;
  std::vector<std::string> recusas_, mensagens_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace rlzservico

using rlzservico::ServicoRLZ;

}  // namespace orvane::testkit
