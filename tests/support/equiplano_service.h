#pragma once
// A local Equiplano NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity), SOAP
// 1.1 on one address. Each call must be a POST of "text/xml" whose SOAPAction is the
// action of the operation in its body ("urn:" + the operation), the operation holding
// "nrVersaoXml" 1 and the message escaped in "xml". Every message must carry a
// signature that xmlsec1 verifies against the CA it was told, and name the city by its
// number ("idEntidade"). What it issued lives in the municipal ledger of its state
// folder under the provider's CNPJ (a restart on that folder forgets nothing): a batch
// number and an RPS are taken once; its RPS become NFS-e of their own numbers and codes,
// which the batch, RPS and number queries return (the provider's only) and a
// cancellation marks cancelled, once; the signer's and the connection's certificates
// must be the provider's. The layout numbers none of these refusals: the kit's codes. Answers are documents with "ns2:" prefixes and an XML declaration,
// escaped inside "return", as the real service sends them; refusals are "erro" entries
// of "mensagemRetorno".
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace equiplanoservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string eqsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoEquiplano {
 public:
  // `ca`: the CA of the issuer's certificate, which signs the messages and may come on
  // the connection.
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoEquiplano(std::filesystem::path ca, std::filesystem::path estado = {})
      : autoridade(std::move(ca)), juiz_({}, std::move(estado), 501) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/enfsws/services/esnfs"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::filesystem::path autoridade;
  std::string codigoCidade = "136";
  // The status the batch status queries report.
  std::string situacaoLote = "4";
  // The RPS whose NFS-e the answers date with a word instead of a date.
  std::string rpsComDataDanificada;

  // Cancellations answered "false" without an error list, as the service does when it
  // does not cancel.
  void naoConfirmarCancelamentos(bool v) { naoConfirmar_ = v; }
  // Batches answered with neither a protocol nor an error.
  void lotesSemProtocolo(bool v) { loteSemProtocolo_ = v; }
  std::vector<std::string> acoes() const {
    std::lock_guard<std::mutex> l(m_);
    return acoes_;
  }
  // The messages as the service read them out of "xml".
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  std::vector<std::string> tomadores() const {
    std::lock_guard<std::mutex> l(m_);
    return tomadores_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }

 private:
  struct Nota {
    std::string numero, codigo, rps, serie, tomador;
    bool cancelada = false;
  };

  static std::string prefixar(const std::string& xml) {
    return std::regex_replace(std::regex_replace(xml, std::regex("<([A-Za-z])"), "<ns2:$1"), std::regex("</([A-Za-z])"),
                              "</ns2:$1");
  }
  nt::Reply responder(const std::string& operacao, const std::string& resposta) {
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + prefixar(resposta);
    const std::string corpo =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
        "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns1:" +
        operacao + "Response xmlns:ns1=\"http://services.enfsws.es\"><return>" + pd::escapeXml(doc) + "</return></ns1:" +
        operacao + "Response></soapenv:Body></soapenv:Envelope>";
    return nt::respond(200, corpo, {{"Content-Type", "text/xml;charset=UTF-8"}});
  }
  nt::Reply erro(const std::string& operacao, const std::string& raiz, const std::string& codigo,
                 const std::string& texto) {
    recusas_.push_back(codigo + " " + texto);
    return responder(operacao, "<" + raiz + " xmlns=\"http://www.equiplano.com.br/esnfs\"><mensagemRetorno><listaErros>"
                                   "<erro><cdMensagem>" + codigo + "</cdMensagem><dsMensagem>" + pd::escapeXml(texto) +
                                   "</dsMensagem></erro></listaErros></mensagemRetorno></" + raiz + ">");
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                       "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }

  bool assinaturaValida(const std::string& mensagem, std::string& saida) {
    static std::atomic<int> seq{0};
    const std::filesystem::path arq = std::filesystem::temp_directory_path() /
                                      ("orvane-equiplano-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    {
      std::ofstream o(arq, std::ios::binary);
      o << mensagem;
    }
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--trusted-pem", autoridade.string(), arq.string()}, &saida);
    std::filesystem::remove(arq);
    return ok;
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    const std::string acao = r.header("SOAPAction").value_or("");
    acoes_.push_back(acao);
    if (!r.clientCertificate.empty()) ++certificados_;
    if (r.method != "POST") return falha("Metodo " + r.method);
    if (r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) return falha("Content-Type");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() ? env.root().child("Body") : pd::XmlElement();
    if (!env.root() || env.root().name() != "Envelope" ||
        env.root().namespaceUri() != "http://schemas.xmlsoap.org/soap/envelope/" || !body)
      return falha("Envelope SOAP 1.1 esperado");
    pd::XmlElement op = body.firstChild();
    if (!op || op.namespaceUri() != "http://services.enfsws.es") return falha("Operacao fora do namespace do servico");
    const std::string operacao = op.name();
    if (acao != "\"urn:" + operacao + "\"" && acao != "urn:" + operacao) return falha("SOAPAction " + acao);
    pd::XmlElement versao = op.child("nrVersaoXml"), xml = op.child("xml");
    if (!versao || versao.text() != "1" || !xml) return falha("nrVersaoXml e xml esperados");
    // The message is the text of "xml": markup there would be elements, not text.
    if (xml.firstChild()) return falha("xml sem escape");
    const std::string mensagem = xml.text();
    mensagens_.push_back(mensagem);
    const std::string resposta = respostaDe(operacao);
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(mensagem);
    } catch (const std::exception& e) {
      return erro(operacao, resposta, "E1", std::string("XML mal formado: ") + e.what());
    }
    std::string saida;
    if (!assinaturaValida(mensagem, saida)) return erro(operacao, resposta, "E2", "Assinatura invalida: " + saida);
    pd::XmlElement raiz = d.root();
    if (raiz.namespaceUri() != "http://www.equiplano.com.br/esnfs") return erro(operacao, resposta, "E3", "Namespace");
    pd::XmlElement prestador = raiz.find("prestador");
    if (!prestador || eqsTexto(prestador, "idEntidade") != codigoCidade)
      return erro(operacao, resposta, "E4", "Entidade " + eqsTexto(prestador, "idEntidade"));
    // The provider owns what it sends; the certificates that came are its own.
    cnpj_ = eqsTexto(prestador, "nrCnpj") + eqsTexto(prestador, "cnpj");
    if (const municipal::Recusa x = juiz_.certificados(cnpj_, municipal::derDoAssinante(raiz), r.clientCertificate))
      return erro(operacao, resposta, x.codigo, x.mensagem);
    if (operacao == "esRecepcionarLoteRps" && raiz.name() == "enviarLoteRpsEnvio") return recepcionar(raiz);
    if (operacao == "esConsultarSituacaoLoteRps" && raiz.name() == "esConsultarSituacaoLoteRpsEnvio")
      return situacao(raiz);
    if (operacao == "esConsultarLoteRps" && raiz.name() == "esConsultarLoteRpsEnvio") return consultarLote(raiz);
    if (operacao == "esConsultarNfsePorRps" && raiz.name() == "esConsultarNfsePorRpsEnvio") return porRps(raiz);
    if (operacao == "esConsultarNfse" && raiz.name() == "esConsultarNfseEnvio") return porNumero(raiz);
    if (operacao == "esCancelarNfse" && raiz.name() == "esCancelarNfseEnvio") return cancelar(raiz);
    return erro(operacao, resposta, "E5", "Mensagem " + raiz.name() + " na operacao " + operacao);
  }

  static std::string respostaDe(const std::string& operacao) {
    static const std::map<std::string, std::string> k{
        {"esRecepcionarLoteRps", "esEnviarLoteRpsResposta"},
        {"esConsultarSituacaoLoteRps", "esConsultarSituacaoLoteRpsResposta"},
        {"esConsultarLoteRps", "esConsultarLoteRpsResposta"},
        {"esConsultarNfsePorRps", "esConsultarNfsePorRpsResposta"},
        {"esConsultarNfse", "esConsultarNfseResposta"},
        {"esCancelarNfse", "esCancelarNfseResposta"}};
    auto it = k.find(operacao);
    return it == k.end() ? "resposta" : it->second;
  }
  static std::string abrir(const std::string& raiz) { return "<" + raiz + " xmlns=\"http://www.equiplano.com.br/esnfs\">"; }

  // A note of the ledger as the service answers it.
  static Nota nota(const municipal::NotaEmitida& e) {
    Nota n;
    n.numero = e.numero;
    n.codigo = "AUT" + e.numero;
    n.rps = e.rps;
    n.serie = e.serie;
    n.tomador = e.documento;
    n.cancelada = e.cancelada;
    return n;
  }
  std::string nfse(const Nota& n, bool completa) const {
    std::string s = "<nfse><nrNfse>" + n.numero + "</nrNfse><cdAutenticacao>" + n.codigo +
                    "</cdAutenticacao><dtEmissaoNfs>" +
                    (n.rps == rpsComDataDanificada ? "ontem" : "2024-03-15T10:05:07") + "</dtEmissaoNfs><nrRps>" + n.rps +
                    "</nrRps><nrEmissorRps>" + n.serie + "</nrEmissorRps>";
    if (completa)
      s += "<tomador><nmTomador>" + pd::escapeXml(n.tomador) + "</nmTomador></tomador>";
    if (n.cancelada)
      s += "<cancelamento><dtCancelamento>2024-03-20T08:00:00</dtCancelamento><dsCancelamento>Erro de emissao"
           "</dsCancelamento></cancelamento>";
    return s + "</nfse>";
  }

  nt::Reply recepcionar(pd::XmlElement raiz) {
    const std::string op = "esRecepcionarLoteRps", resp = "esEnviarLoteRpsResposta";
    // Nothing received: the ledger is left as it was.
    if (loteSemProtocolo_) return responder(op, abrir(resp) + "</" + resp + ">");
    pd::XmlElement lote = raiz.child("lote");
    const std::string numero = eqsTexto(lote, "nrLote");
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (numero.empty()) return erro(op, resp, "E10", "Lote sem numero");
    if (livro.loteTomado(cnpj_, numero))
      return erro(op, resp, juiz_.codigos().loteRepetido, "Lote " + numero + " ja recebido");
    pd::XmlElement lista = lote.child("listaRps");
    const std::vector<pd::XmlElement> rps = lista ? lista.children("rps") : std::vector<pd::XmlElement>();
    if (rps.empty() || eqsTexto(lote, "qtRps") != std::to_string(rps.size()))
      return erro(op, resp, "E11", "qtRps " + eqsTexto(lote, "qtRps") + " para " + std::to_string(rps.size()) + " RPS");
    // An RPS (issuer and number) is taken once, also within the batch.
    std::set<std::string> neste;
    for (pd::XmlElement x : rps) {
      if (livro.doRps(cnpj_, eqsTexto(x, "nrEmissorRps"), eqsTexto(x, "nrRps")) ||
          !neste.insert(eqsTexto(x, "nrEmissorRps") + "|" + municipal::semZeros(eqsTexto(x, "nrRps"))).second)
        return erro(op, resp, juiz_.codigos().rpsRepetido, "RPS " + eqsTexto(x, "nrRps") + " ja convertido em NFS-e");
      if (eqsTexto(x, "dtEmissaoRps").size() != 19 || !x.child("listaServicos"))
        return erro(op, resp, "E12", "RPS " + eqsTexto(x, "nrRps"));
    }
    livro.tomarLote(cnpj_, numero);
    // The batch's NFS-e are found by its protocol, which names its number.
    const std::string protocolo = "PR" + numero;
    for (pd::XmlElement x : rps) {
      const std::string n = livro.emitir(cnpj_, eqsTexto(x, "nrEmissorRps"), eqsTexto(x, "nrRps"), protocolo).numero;
      const std::string tomador = x.child("tomador") ? eqsTexto(x.child("tomador"), "nmTomador") : std::string();
      livro.guardarDocumento(n, tomador);
      tomadores_.push_back(tomador);
    }
    return responder(op, abrir(resp) + "<protocolo><nrProtocolo>" + protocolo +
                             "</nrProtocolo><dtRecebimento>2024-03-15T10:06:00</dtRecebimento></protocolo></" + resp + ">");
  }

  // The provider's notes of the batch named by its protocol or number.
  std::vector<Nota> loteDe(pd::XmlElement raiz) const {
    const std::string p = eqsTexto(raiz, "nrProtocolo"), l = eqsTexto(raiz, "nrLoteRps");
    std::vector<Nota> v;
    for (const municipal::NotaEmitida& e : juiz_.livro().doProtocolo(!p.empty() ? p : "PR" + l))
      if (e.prestador == cnpj_) v.push_back(nota(e));
    return v;
  }

  nt::Reply situacao(pd::XmlElement raiz) {
    const std::string op = "esConsultarSituacaoLoteRps", resp = "esConsultarSituacaoLoteRpsResposta";
    if (loteDe(raiz).empty()) return erro(op, resp, "E20", "Lote nao encontrado");
    const std::string lote = eqsTexto(raiz, "nrLoteRps");
    return responder(op, abrir(resp) + "<nrLoteRps>" + lote + "</nrLoteRps><stLote>" + situacaoLote + "</stLote></" +
                             resp + ">");
  }

  nt::Reply consultarLote(pd::XmlElement raiz) {
    const std::string op = "esConsultarLoteRps", resp = "esConsultarLoteRpsResposta";
    const std::vector<Nota> lote = loteDe(raiz);
    if (lote.empty()) return erro(op, resp, "E20", "Lote nao encontrado");
    std::string s;
    for (const Nota& n : lote) s += nfse(n, true);
    if (lote.size() > 1) s = "<listaNfse>" + s + "</listaNfse>";
    return responder(op, abrir(resp) + s + "</" + resp + ">");
  }

  nt::Reply porRps(pd::XmlElement raiz) {
    const std::string op = "esConsultarNfsePorRps", resp = "esConsultarNfsePorRpsResposta";
    const std::string rps = eqsTexto(raiz.child("rps"), "nrRps");
    if (const auto e = juiz_.livro().doRps(cnpj_, eqsTexto(raiz.child("rps"), "nrEmissorRps"), rps))
      return responder(op, abrir(resp) + nfse(nota(*e), true) + "</" + resp + ">");
    const municipal::Recusa x = juiz_.naoEncontrada("RPS " + rps);
    return erro(op, resp, x.codigo, x.mensagem);
  }

  nt::Reply porNumero(pd::XmlElement raiz) {
    const std::string op = "esConsultarNfse", resp = "esConsultarNfseResposta";
    const auto e = juiz_.livro().daNfse(cnpj_, eqsTexto(raiz, "nrNfse"));
    if (!e) {
      const municipal::Recusa x = juiz_.naoEncontrada("NFS-e " + eqsTexto(raiz, "nrNfse"));
      return erro(op, resp, x.codigo, x.mensagem);
    }
    return responder(op, abrir(resp) + "<listaNfse><nfse>" + nfse(nota(*e), true) + "</nfse></listaNfse></" + resp + ">");
  }

  nt::Reply cancelar(pd::XmlElement raiz) {
    const std::string op = "esCancelarNfse", resp = "esCancelarNfseResposta";
    if (eqsTexto(raiz, "dsMotivoCancelamento").empty()) return erro(op, resp, "E51", "Motivo");
    // Not cancelled: the ledger is left as it was.
    if (naoConfirmar_) return responder(op, abrir(resp) + "<sucesso>false</sucesso></" + resp + ">");
    // Only the provider's NFS-e, once.
    if (const municipal::Recusa x = juiz_.cancelar(cnpj_, eqsTexto(raiz, "nrNfse")))
      return erro(op, resp, x.codigo, x.mensagem);
    return responder(op, abrir(resp) + "<sucesso>true</sucesso><dtCancelamento>2024-03-20T08:00:00</dtCancelamento></" +
                             resp + ">");
  }

  mutable std::mutex m_;
  std::atomic<bool> naoConfirmar_{false}, loteSemProtocolo_{false};
  std::vector<std::string> acoes_, mensagens_, tomadores_, recusas_;
  // The ledger of what it issued (each note's taker kept with it) and the request's provider.
  municipal::JuizMunicipal juiz_;
  std::string cnpj_;
  int certificados_ = 0;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace equiplanoservico

using equiplanoservico::ServicoEquiplano;

}  // namespace orvane::testkit
