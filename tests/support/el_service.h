#pragma once
// A local EL NFS-e service (own layout): HTTPS on 127.0.0.1 (the test CA's identity),
// SOAP 1.1 on one address, each body one request element in the "el" service
// namespace. "autenticarContribuinte" opens a session for the issuer's CNPJ and
// password and answers its hash; "EnviarLoteRpsEnvio" is taken only under the hash of
// an open session (one batch per session) and its "LoteRps" is checked (13-character
// Id, the count of its RPS); "finalizarSessao" closes the session. The batch's RPS
// become NFS-e of their own numbers, kept in the municipal ledger of its state folder
// under the provider's CNPJ (a restart on that folder forgets nothing); a batch number
// and an RPS (series and number) are taken once, also within a batch, nothing of a
// refused batch issued. The batch, RPS and number queries return the provider's NFS-e
// asked for, a cancellation marks one cancelled, once. Refusals are "mensagens" of
// "return" in the "code - text - correction" form, the layout's numbering none of the
// ledger's: those carry the kit's codes. EL opens a session with a password and sends
// no certificate: none is judged.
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
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoEL(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 701) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/el-issonline/services/wsnfse"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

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
  static std::string envelope(const std::string& operacao, const std::string& retorno) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" + operacao +
           "Response xmlns:ns2=\"http://des36.el.com.br:8080/el-issonline/\"><return>" + retorno +
           "</return></ns2:" + operacao + "Response></soap:Body></soap:Envelope>";
  }
  nt::Reply responder(const std::string& operacao, const std::string& retorno) {
    return nt::respond(200, envelope(operacao, retorno), {{"Content-Type", "text/xml;charset=UTF-8"}});
  }
  nt::Reply recusar(const std::string& operacao, const std::string& motivo, const std::string& codigo = "E999") {
    recusas_.push_back(operacao + ": " + motivo);
    return responder(operacao, "<mensagens><mensagens>" + codigo + " - " + motivo +
                                   " - Verifique a requisicao</mensagens></mensagens>");
  }
  nt::Reply recusar(const std::string& operacao, const municipal::Recusa& r) {
    return recusar(operacao, r.mensagem, r.codigo);
  }
  static std::string situacao(const municipal::NotaEmitida& n) { return n.cancelada ? "2" : "1"; }
  static std::string entrada(const municipal::NotaEmitida& n) {
    return "<nfeRpsNotaFiscal><idNota>COD" + n.numero + "</idNota><idRps>R" + n.rps + "</idRps><numero>" + n.numero +
           "</numero><dataProcessamento>2024-03-15T10:20:30</dataProcessamento><situacao>" + situacao(n) +
           "</situacao><rpsNumero>" + n.rps + "</rpsNumero></nfeRpsNotaFiscal>";
  }
  // The provider's notes of a protocol.
  std::vector<municipal::NotaEmitida> doProtocolo(const std::string& protocolo) const {
    std::vector<municipal::NotaEmitida> v;
    for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(protocolo))
      if (n.prestador == cnpj) v.push_back(n);
    return v;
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
    if (nome == "ConsultarSituacaoLoteRpsEnvio" || nome == "ConsultarLoteRpsEnvio") {
      const std::vector<municipal::NotaEmitida> notas = doProtocolo(elsTexto(op, "numeroProtocolo"));
      if (notas.empty()) return recusar(nome, juiz_.naoEncontrada("Protocolo " + elsTexto(op, "numeroProtocolo")));
      if (nome == "ConsultarSituacaoLoteRpsEnvio")
        return responder(nome, "<numeroLote>" + notas.front().documento + "</numeroLote><situacaoLoteRps>" +
                                   situacaoLote + "</situacaoLoteRps>");
      std::string lista;
      for (const municipal::NotaEmitida& n : notas) lista += entrada(n);
      return responder(nome, "<notasFiscais>" + lista + "</notasFiscais>");
    }
    if (nome == "ConsultarNfseRpsEnvio") {
      // The query names the RPS by its number alone.
      const std::string rps = municipal::semZeros(elsTexto(op, "identificacaoRps"));
      for (const municipal::NotaEmitida& n : juiz_.livro().todas())
        if (n.prestador == cnpj && !rps.empty() && municipal::semZeros(n.rps) == rps) return responder(nome, entrada(n));
      return recusar(nome, juiz_.naoEncontrada("RPS " + elsTexto(op, "identificacaoRps")));
    }
    const std::string numero = elsTexto(op, "numeroNfse");
    const auto n = juiz_.livro().daNfse(cnpj, numero);
    if (nome == "ConsultarNfseEnvio") {
      if (!n) return recusar(nome, juiz_.naoEncontrada("NFS-e " + numero));
      return responder(nome, "<idNota>COD" + n->numero + "</idNota><numero>" + n->numero +
                                 "</numero><dataProcessamento>2024-03-15T10:20:30</dataProcessamento><situacao>" +
                                 situacao(*n) + "</situacao><rpsNumero>" + n->rps + "</rpsNumero>");
    }
    if (nome == "CancelarNfseEnvio") {
      if (const municipal::Recusa x = juiz_.cancelar(cnpj, numero)) return recusar(nome, x);
      return responder(nome, entrada(*juiz_.livro().daNfse(cnpj, numero)));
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
    // A batch number and an RPS (series and number) of the provider are taken once.
    std::vector<std::pair<std::string, std::string>> numeros;
    for (pd::XmlElement x : rps)
      numeros.emplace_back(elsTexto(x.child("IdentificacaoRps"), "Serie"), elsTexto(x.child("IdentificacaoRps"), "Numero"));
    const std::string numeroLote = elsTexto(raiz, "NumeroLote");
    if (const municipal::Recusa x = juiz_.envio(cnpj, numeroLote, numeros)) {
      if (x.codigo != juiz_.codigos().rpsRepetido) return recusar(nome, x);
      for (std::size_t i = 1; i <= numeros.size(); ++i)
        if (juiz_.envio(cnpj, {}, {numeros.begin(), numeros.begin() + i}))
          return recusar(nome, "RPS " + numeros[i - 1].second + " ja convertido em NFS-e", x.codigo);
    }
    usadas_.insert(hash);
    lotes_.push_back(texto);
    juiz_.livro().tomarLote(cnpj, numeroLote);
    const std::string protocolo = "P" + std::to_string(999 + std::stoll(juiz_.livro().novoProtocolo()));
    for (const auto& [serie, numero] : numeros)
      juiz_.livro().guardarDocumento(juiz_.livro().emitir(cnpj, serie, numero, protocolo).numero, numeroLote);
    return responder(nome, "<dataRecebimento>2024-03-15T10:20:00</dataRecebimento><numeroLote>" + numeroLote +
                               "</numeroLote><numeroProtocolo>" + protocolo + "</numeroProtocolo>");
  }

  mutable std::mutex m_;
  std::vector<std::string> operacoes_, recusas_, lotes_;
  std::set<std::string> abertas_, usadas_;
  int sessoes_ = 0;
  // The ledger of what it issued, under the provider's CNPJ (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace elservico

using elservico::ServicoEL;

}  // namespace orvane::testkit
