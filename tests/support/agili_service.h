#pragma once
// A local Agili NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route that
// asks for no client certificate (it records whether one came all the same). It takes the
// bare XML the Agili layout posts to its seven "/api/..." addresses: each must be a POST
// of "application/xml" whose root is the one of its address, in the family's namespace,
// naming the municipality ("UnidadeGestora") and the issuer's access key it was told.
// A batch needs two RPS at least and the count it declares; a batch number is taken
// once. Each RPS becomes an NFS-e of its own number and code that carries the
// declaration as received; the queries answer those NFS-e, a cancellation marks one
// cancelled, a substitution cancels one and issues the substitute. Refusals are the
// layout's "MensagemRetorno" lists.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace agiliservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string agsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoAgili {
 public:
  static constexpr const char* kNamespace = "http://www.agili.com.br/nfse_v_1.00.xsd";

  ServicoAgili() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    // Asked for, not required: a client that sends one is recorded.
    tls.clientCaFile = pki.caCert;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string base() const { return server_->url("/api"); }

  std::string unidadeGestora = "03507548000110";  // the municipality's CNPJ the requests name
  std::string chave = "0123456789abcdef0123456789ABCDEF";

  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> corpos() const {
    std::lock_guard<std::mutex> l(m_);
    return corpos_;
  }
  std::vector<std::string> alvos() const {
    std::lock_guard<std::mutex> l(m_);
    return alvos_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }
  // The reason of the last cancellation taken, as the service read it.
  std::string ultimaJustificativa() const {
    std::lock_guard<std::mutex> l(m_);
    return justificativa_;
  }

 private:
  static nt::Reply xml(const std::string& corpo) {
    return nt::respond(200, corpo, {{"Content-Type", "application/xml"}});
  }
  nt::Reply recusar(const std::string& raiz, const std::string& codigo, const std::string& motivo) {
    recusas_.push_back(codigo + " " + motivo);
    return xml("<" + raiz + " xmlns=\"" + kNamespace + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo +
               "</Codigo><Mensagem>" + motivo + "</Mensagem><Correcao>Corrija e envie novamente</Correcao>"
               "</MensagemRetorno></ListaMensagemRetorno></" + raiz + ">");
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    alvos_.push_back(r.method + " " + r.target);
    corpos_.push_back(r.body);
    if (!r.clientCertificate.empty()) ++certificados_;
    static const std::map<std::string, std::string> raizes = {
        {"/api/EnviarLoteRps", "EnviarLoteRpsEnvio"},      {"/api/GerarNfse", "GerarNfseEnvio"},
        {"/api/ConsultarLoteRps", "ConsultarLoteRpsEnvio"}, {"/api/ConsultarNfseRps", "ConsultarNfseRpsEnvio"},
        {"/api/ConsultarNfseFaixa", "ConsultarNfseFaixaEnvio"}, {"/api/CancelarNfse", "CancelarNfseEnvio"},
        {"/api/SubstituirNfse", "SubstituirNfseEnvio"}};
    auto rota = raizes.find(r.target);
    if (rota == raizes.end()) return recusar("Resposta", "E001", "Endereço desconhecido: " + r.target);
    const std::string resposta = core::replaceAll(rota->second, "Envio", "Resposta");
    if (r.method != "POST") return recusar(resposta, "E002", "Método " + r.method);
    if (r.header("Content-Type").value_or("").rfind("application/xml", 0) != 0)
      return recusar(resposta, "E003", "Content-Type " + r.header("Content-Type").value_or(""));
    if (r.body.find("soap") != std::string::npos) return recusar(resposta, "E004", "Envelope SOAP não é aceito");
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return recusar(resposta, "E005", std::string("XML mal formado: ") + e.what());
    }
    pd::XmlElement raiz = d.root();
    if (!raiz || raiz.name() != rota->second || raiz.namespaceUri() != kNamespace)
      return recusar(resposta, "E006", "Elemento raiz ou namespace inesperado");
    if (agsTexto(raiz, "UnidadeGestora") != unidadeGestora) return recusar(resposta, "E007", "Unidade gestora");
    if (rota->second == "EnviarLoteRpsEnvio") return lote(raiz, resposta);
    if (rota->second == "GerarNfseEnvio") return gerar(raiz, resposta);
    if (rota->second == "ConsultarLoteRpsEnvio") return consultarLote(raiz, resposta);
    if (rota->second == "ConsultarNfseRpsEnvio") return consultarRps(raiz, resposta);
    if (rota->second == "ConsultarNfseFaixaEnvio") return consultarFaixa(raiz, resposta);
    if (rota->second == "CancelarNfseEnvio") return cancelar(raiz, resposta);
    return substituir(raiz, resposta);
  }

  // The provider block every request carries: the key and a CNPJ or CPF of its digits.
  bool prestadorValido(pd::XmlElement p) {
    if (!p || agsTexto(p, "ChaveDigital") != chave) return false;
    pd::XmlElement doc = p.child("CpfCnpj");
    const std::string cnpj = agsTexto(doc, "Cnpj"), cpf = agsTexto(doc, "Cpf");
    return (cnpj.size() == 14 && cpf.empty()) || (cpf.size() == 11 && cnpj.empty());
  }

  // A declaration as the layout wants it: its provider block, the RPS identification and
  // at least one service.
  std::string conferirDeclaracao(pd::XmlElement dec) {
    if (!prestadorValido(dec.child("IdentificacaoPrestador"))) return "Prestador da declaração";
    pd::XmlElement id = dec.child("Rps") ? dec.child("Rps").child("IdentificacaoRps") : pd::XmlElement();
    if (!id || agsTexto(id, "Numero").empty() || agsTexto(id, "Serie").empty()) return "Identificação do RPS";
    if (agsTexto(dec.child("Rps"), "DataEmissao").size() != 10) return "Data de emissão";
    pd::XmlElement lista = dec.child("ListaServico");
    if (!lista || lista.children("DadosServico").empty()) return "Lista de serviços";
    if (agsTexto(dec, "Versao") != "1.00") return "Versão da declaração";
    return {};
  }

  // The NFS-e of one declaration: its own number and code, the declaration as received.
  std::string emitir(pd::XmlElement dec) {
    const std::string numero = std::to_string(++numero_);
    const std::string rps = agsTexto(dec.child("Rps").child("IdentificacaoRps"), "Numero");
    Nota n;
    n.rps = rps;
    n.serie = agsTexto(dec.child("Rps").child("IdentificacaoRps"), "Serie");
    n.corpo = "<Numero>" + numero + "</Numero><CodigoAutenticidade>AUT" + numero +
              "</CodigoAutenticidade><DataEmissao>2024-03-15T10:20:30</DataEmissao>";
    n.declaracao = dec.outerXml();
    notas_[numero] = n;
    return numero;
  }
  std::string nfse(const std::string& numero) const {
    const Nota& n = notas_.at(numero);
    return "<Nfse>" + n.corpo + "<SituacaoNfse><Codigo>" + (n.cancelada ? "-2" : "-8") + "</Codigo>" +
           (n.cancelada ? "<MotivoCancelamento>" + n.motivo + "</MotivoCancelamento>" : "") +
           "</SituacaoNfse><IdentificacaoOrgaoGerador><Municipio><CodigoMunicipioIBGE>5107602</CodigoMunicipioIBGE>"
           "<Uf>MT</Uf></Municipio></IdentificacaoOrgaoGerador>" + n.declaracao + "</Nfse>";
  }

  nt::Reply lote(pd::XmlElement raiz, const std::string& resposta) {
    pd::XmlElement l = raiz.child("LoteRps");
    if (!l || !prestadorValido(l.child("IdentificacaoPrestador"))) return recusar(resposta, "E010", "Prestador do lote");
    const std::string numeroLote = agsTexto(l, "NumeroLote");
    if (numeroLote.empty()) return recusar(resposta, "E011", "Número do lote");
    if (lotes_.count(numeroLote)) return recusar(resposta, "E012", "Lote " + numeroLote + " já recebido");
    std::vector<pd::XmlElement> decs = l.child("ListaRps") ? l.child("ListaRps").children("DeclaracaoPrestacaoServico")
                                                            : std::vector<pd::XmlElement>();
    if (decs.size() < 2) return recusar(resposta, "E013", "O lote precisa de ao menos 2 RPS");
    if (agsTexto(l, "QuantidadeRps") != std::to_string(decs.size()))
      return recusar(resposta, "E014", "QuantidadeRps difere dos RPS do lote");
    if (agsTexto(raiz, "Versao") != "1.00") return recusar(resposta, "E015", "Versão");
    for (pd::XmlElement dec : decs)
      if (std::string e = conferirDeclaracao(dec); !e.empty()) return recusar(resposta, "E016", e);
    const std::string protocolo = "PROT" + numeroLote;
    std::string corpo = "<" + resposta + " xmlns=\"" + kNamespace + "\"><DataRecebimento>2024-03-15T10:20:31"
                        "</DataRecebimento><Protocolo>" + protocolo + "</Protocolo>";
    for (pd::XmlElement dec : decs) {
      const std::string n = emitir(dec);
      lotes_[numeroLote].push_back(n);
      corpo += nfse(n);
    }
    protocolos_[protocolo] = numeroLote;
    return xml(corpo + "</" + resposta + ">");
  }

  nt::Reply gerar(pd::XmlElement raiz, const std::string& resposta) {
    std::vector<pd::XmlElement> decs = raiz.children("DeclaracaoPrestacaoServico");
    if (decs.size() != 1) return recusar(resposta, "E020", "Uma declaração por envio");
    if (std::string e = conferirDeclaracao(decs[0]); !e.empty()) return recusar(resposta, "E016", e);
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\">" + nfse(emitir(decs[0])) + "</" + resposta + ">");
  }

  std::string lista(const std::vector<std::string>& numeros) const {
    std::string s = "<ListaNfse>";
    for (const std::string& n : numeros) s += nfse(n);
    return s + "</ListaNfse>";
  }

  nt::Reply consultarLote(pd::XmlElement raiz, const std::string& resposta) {
    if (!prestadorValido(raiz.child("IdentificacaoPrestador"))) return recusar(resposta, "E030", "Prestador");
    auto it = protocolos_.find(agsTexto(raiz, "Protocolo"));
    if (it == protocolos_.end()) return recusar(resposta, "E031", "Protocolo não encontrado");
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\"><Situacao>4</Situacao>" + lista(lotes_[it->second]) +
               "</" + resposta + ">");
  }

  nt::Reply consultarRps(pd::XmlElement raiz, const std::string& resposta) {
    if (!prestadorValido(raiz.child("IdentificacaoPrestador"))) return recusar(resposta, "E040", "Prestador");
    pd::XmlElement id = raiz.child("IdentificacaoRps");
    if (agsTexto(id, "Tipo").empty()) return recusar(resposta, "E041", "Tipo do RPS");
    for (const auto& [numero, n] : notas_)
      if (n.rps == agsTexto(id, "Numero") && n.serie == agsTexto(id, "Serie"))
        return xml("<" + resposta + " xmlns=\"" + kNamespace + "\">" + nfse(numero) + "</" + resposta + ">");
    return recusar(resposta, "E042", "RPS não encontrado");
  }

  nt::Reply consultarFaixa(pd::XmlElement raiz, const std::string& resposta) {
    if (!prestadorValido(raiz.child("IdentificacaoPrestador"))) return recusar(resposta, "E050", "Prestador");
    const long ini = std::atol(agsTexto(raiz, "NumeroNfseInicial").c_str());
    const long fim = std::atol(agsTexto(raiz, "NumeroNfseFinal").c_str());
    std::vector<std::string> numeros;
    for (const auto& [numero, n] : notas_)
      if (std::atol(numero.c_str()) >= ini && std::atol(numero.c_str()) <= fim) numeros.push_back(numero);
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\">" + lista(numeros) + "</" + resposta + ">");
  }

  // The cancellation request of a cancellation or a substitution; empty when it is right.
  std::string conferirPedido(pd::XmlElement ped) {
    pd::XmlElement id = ped ? ped.child("IdentificacaoNfse") : pd::XmlElement();
    if (!id || !prestadorValido(id.child("IdentificacaoPrestador"))) return "Prestador do pedido";
    if (!notas_.count(agsTexto(id, "Numero"))) return "NFS-e não encontrada";
    if (notas_[agsTexto(id, "Numero")].cancelada) return "NFS-e já cancelada";
    if (agsTexto(ped, "CodigoCancelamento").empty() || agsTexto(ped, "JustificativaCancelamento").empty())
      return "Código ou justificativa";
    if (agsTexto(ped, "Versao") != "1.00") return "Versão do pedido";
    return {};
  }
  void cancelarNota(pd::XmlElement ped) {
    Nota& n = notas_[agsTexto(ped.child("IdentificacaoNfse"), "Numero")];
    n.cancelada = true;
    n.motivo = agsTexto(ped, "JustificativaCancelamento");
    justificativa_ = n.motivo;
  }

  nt::Reply cancelar(pd::XmlElement raiz, const std::string& resposta) {
    pd::XmlElement ped = raiz.child("PedidoCancelamento");
    if (std::string e = conferirPedido(ped); !e.empty()) return recusar(resposta, "E060", e);
    cancelarNota(ped);
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\"><DataHora>2024-03-16T08:00:00</DataHora>"
               "<ProtocoloRequerimentoCancelamento>CANC" + agsTexto(ped.child("IdentificacaoNfse"), "Numero") +
               "</ProtocoloRequerimentoCancelamento></" + resposta + ">");
  }

  nt::Reply substituir(pd::XmlElement raiz, const std::string& resposta) {
    pd::XmlElement ped = raiz.child("PedidoCancelamento");
    if (std::string e = conferirPedido(ped); !e.empty()) return recusar(resposta, "E070", e);
    std::vector<pd::XmlElement> decs = raiz.children("DeclaracaoPrestacaoServico");
    if (decs.size() != 1) return recusar(resposta, "E071", "Uma declaração substituta");
    if (std::string e = conferirDeclaracao(decs[0]); !e.empty()) return recusar(resposta, "E016", e);
    cancelarNota(ped);
    const std::string nova = emitir(decs[0]);
    return xml("<" + resposta + " xmlns=\"" + kNamespace + "\"><RetSubstituicao><NfseSubstituida><DataHora>"
               "2024-03-17T09:30:00</DataHora></NfseSubstituida><NfseSubstituidora>" + nfse(nova) +
               "</NfseSubstituidora></RetSubstituicao></" + resposta + ">");
  }

  struct Nota {
    std::string rps, serie, corpo, declaracao, motivo;
    bool cancelada = false;
  };
  mutable std::mutex m_;
  std::vector<std::string> recusas_, corpos_, alvos_;
  std::map<std::string, Nota> notas_;
  std::map<std::string, std::vector<std::string>> lotes_;
  std::map<std::string, std::string> protocolos_;
  std::string justificativa_;
  int certificados_ = 0;
  int numero_ = 700;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace agiliservico

using agiliservico::ServicoAgili;

}  // namespace orvane::testkit
