#pragma once
// A local EL NFS-e service (own layout): HTTPS on 127.0.0.1 (the test CA's identity),
// SOAP 1.1 on one address, each body one request element in the "el" service
// namespace. "autenticarContribuinte" opens a session for the issuer's CNPJ and
// password and answers its hash; "EnviarLoteRpsEnvio" is taken only under the hash of
// an open session (one batch per session) and its "LoteRps" is checked (13-character
// Id, the count of its RPS); "finalizarSessao" closes the session. The batch's RPS
// become NFS-e of their own numbers, which the batch, RPS and number queries return
// and a cancellation marks cancelled. Refusals are "mensagens" of "return" in the
// "code - text - correction" form.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace elservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string elsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? orvane::core::trimControl(c.text()) : std::string();
}

class ServicoEL {
 public:
  ServicoEL() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/el-issonline/services/wsnfse"); }

  std::string cnpj = "11222333000181";
  std::string senha;                  // the password the opening must carry
  bool hashVazio = false;             // an opening answered without a hash
  std::string situacaoLote = "4";

  std::vector<std::string> operacoes() const {
    std::lock_guard<std::mutex> l(m_);
    return operacoes_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> lotes() const {
    std::lock_guard<std::mutex> l(m_);
    return lotes_;
  }

 private:
  struct Nota {
    std::string numero, rps, id, situacao = "1";
  };

  static std::string envelope(const std::string& operacao, const std::string& retorno) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" + operacao +
           "Response xmlns:ns2=\"http://des36.el.com.br:8080/el-issonline/\"><return>" + retorno +
           "</return></ns2:" + operacao + "Response></soap:Body></soap:Envelope>";
  }
  nt::Reply responder(const std::string& operacao, const std::string& retorno) {
    return nt::respond(200, envelope(operacao, retorno), {{"Content-Type", "text/xml;charset=UTF-8"}});
  }
  nt::Reply recusar(const std::string& operacao, const std::string& motivo) {
    recusas_.push_back(operacao + ": " + motivo);
    return responder(operacao, "<mensagens><mensagens>E999 - " + motivo + " - Verifique a requisicao</mensagens></mensagens>");
  }
  static std::string entrada(const Nota& n) {
    return "<nfeRpsNotaFiscal><idNota>" + n.id + "</idNota><idRps>R" + n.rps + "</idRps><numero>" + n.numero +
           "</numero><dataProcessamento>2024-03-15T10:20:30</dataProcessamento><situacao>" + n.situacao +
           "</situacao><rpsNumero>" + n.rps + "</rpsNumero></nfeRpsNotaFiscal>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return recusar("?", "requisicao " + r.method);
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception&) {
      return recusar("?", "xml invalido");
    }
    pd::XmlElement corpo = d.root() ? d.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = corpo ? corpo.firstChild() : pd::XmlElement();
    while (op && op.name().empty()) op = op.nextSibling();
    if (!op) return recusar("?", "sem operacao");
    const std::string nome = op.name();
    operacoes_.push_back(nome);
    if (op.namespaceUri() != "http://des36.el.com.br:8080/el-issonline/") return recusar(nome, "namespace");
    if (nome == "autenticarContribuinte") return autenticar(op);
    if (nome == "finalizarSessao") {
      if (!abertas_.erase(elsTexto(op, "hashIdentificador"))) return recusar(nome, "sessao inexistente");
      return responder(nome, "");
    }
    if (elsTexto(op, "identificacaoPrestador") != cnpj) return recusar(nome, "prestador");
    if (nome == "EnviarLoteRpsEnvio") return receberLote(op);
    if (nome == "ConsultarSituacaoLoteRpsEnvio") {
      if (!protocolos_.count(elsTexto(op, "numeroProtocolo"))) return recusar(nome, "protocolo");
      return responder(nome, "<numeroLote>" + protocolos_[elsTexto(op, "numeroProtocolo")].first +
                                 "</numeroLote><situacaoLoteRps>" + situacaoLote + "</situacaoLoteRps>");
    }
    if (nome == "ConsultarLoteRpsEnvio") {
      auto it = protocolos_.find(elsTexto(op, "numeroProtocolo"));
      if (it == protocolos_.end()) return recusar(nome, "protocolo");
      std::string lista;
      for (const std::string& n : it->second.second) lista += entrada(notas_[n]);
      return responder(nome, "<notasFiscais>" + lista + "</notasFiscais>");
    }
    if (nome == "ConsultarNfseRpsEnvio") {
      for (const auto& [n, nota] : notas_)
        if (nota.rps == elsTexto(op, "identificacaoRps")) return responder(nome, entrada(nota));
      return recusar(nome, "RPS nao encontrado");
    }
    const std::string numero = elsTexto(op, "numeroNfse");
    auto it = notas_.find(numero);
    if (it == notas_.end()) return recusar(nome, "NFS-e nao encontrada");
    if (nome == "ConsultarNfseEnvio") {
      const Nota& n = it->second;
      return responder(nome, "<idNota>" + n.id + "</idNota><numero>" + n.numero +
                                 "</numero><dataProcessamento>2024-03-15T10:20:30</dataProcessamento><situacao>" +
                                 n.situacao + "</situacao><rpsNumero>" + n.rps + "</rpsNumero>");
    }
    if (nome == "CancelarNfseEnvio") {
      it->second.situacao = "2";
      return responder(nome, entrada(it->second));
    }
    return recusar(nome, "operacao desconhecida");
  }

  nt::Reply autenticar(pd::XmlElement op) {
    const std::string nome = "autenticarContribuinte";
    if (elsTexto(op, "identificacaoPrestador") != cnpj || elsTexto(op, "senha") != senha || hashVazio)
      return responder(nome, "");
    const std::string hash = "H" + std::to_string(++sessoes_) + "X" + cnpj;
    abertas_.insert(hash);
    return responder(nome, hash);
  }

  nt::Reply receberLote(pd::XmlElement op) {
    const std::string nome = "EnviarLoteRpsEnvio";
    const std::string hash = elsTexto(op, "hashIdentificador");
    if (!abertas_.count(hash)) return recusar(nome, "sessao nao aberta");
    if (usadas_.count(hash)) return recusar(nome, "sessao ja recebeu um lote");
    pd::XmlElement arquivo = op.child("arquivo");
    const std::string texto = arquivo ? arquivo.text() : std::string();
    pd::XmlDocument lote;
    try {
      lote = pd::XmlDocument::parseUntrusted(texto);
    } catch (const std::exception&) {
      return recusar(nome, "arquivo invalido");
    }
    pd::XmlElement raiz = lote.root();
    if (!raiz || raiz.name() != "LoteRps") return recusar(nome, "sem LoteRps");
    if (elsTexto(raiz, "Id").size() != 13) return recusar(nome, "Id do lote");
    pd::XmlElement lista = raiz.child("ListaRps");
    const std::vector<pd::XmlElement> rps = lista ? lista.children("Rps") : std::vector<pd::XmlElement>();
    if (rps.empty() || std::to_string(rps.size()) != elsTexto(raiz, "QuantidadeRps")) return recusar(nome, "quantidade");
    if (elsTexto(raiz.child("IdentificacaoPrestador"), "CpfCnpj") != cnpj) return recusar(nome, "prestador do lote");
    // An RPS (series and number) of the provider is taken once.
    for (pd::XmlElement x : rps) {
      pd::XmlElement id = x.child("IdentificacaoRps");
      if (!livro_.nfseDoRps(cnpj, elsTexto(id, "Serie"), elsTexto(id, "Numero")).empty())
        return recusar(nome, "RPS " + elsTexto(id, "Numero") + " ja convertido em NFS-e");
    }
    usadas_.insert(hash);
    lotes_.push_back(texto);
    const std::string protocolo = "P" + std::to_string(1000 + static_cast<int>(protocolos_.size()));
    auto& entrada = protocolos_[protocolo];
    entrada.first = elsTexto(raiz, "NumeroLote");
    for (pd::XmlElement x : rps) {
      Nota n;
      n.numero = std::to_string(++numero_);
      n.rps = elsTexto(x.child("IdentificacaoRps"), "Numero");
      n.id = "COD" + n.numero;
      livro_.registrar(cnpj, elsTexto(x.child("IdentificacaoRps"), "Serie"), n.rps, n.numero);
      notas_[n.numero] = n;
      entrada.second.push_back(n.numero);
    }
    return responder(nome, "<dataRecebimento>2024-03-15T10:20:00</dataRecebimento><numeroLote>" + entrada.first +
                               "</numeroLote><numeroProtocolo>" + protocolo + "</numeroProtocolo>");
  }

  mutable std::mutex m_;
  std::vector<std::string> operacoes_, recusas_, lotes_;
  std::set<std::string> abertas_, usadas_;
  std::map<std::string, std::pair<std::string, std::vector<std::string>>> protocolos_;
  std::map<std::string, Nota> notas_;
  municipal::Livro livro_;
  int sessoes_ = 0, numero_ = 700;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace elservico

using elservico::ServicoEL;

}  // namespace orvane::testkit
