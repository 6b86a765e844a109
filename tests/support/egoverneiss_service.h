#pragma once
// A local eGoverneISS NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route
// that asks for no client certificate (it records whether one came). Every call is a SOAP
// 1.1 operation of the contract namespace whose SOAPAction is that namespace followed by
// "INotaFiscalEletronicaServico/" and the operation, the message as markup in
// "tem:request", its elements in the data-contract namespaces and carrying the access key
// it was told. A batch is taken (one result without error whose message ends with the
// batch code) and issued for the batch query; a single note is issued at once; a
// repeated RPS number is refused with an error result. The query by RPS and the
// cancellation answer with their result objects.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace egoverneissservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string egsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoEGoverneISS {
 public:
  static constexpr const char* kContrato = "http://tempuri.org/";
  static constexpr const char* kMensagem = "http://schemas.datacontract.org/2004/07/Eissnfe.Negocio.WebServices.Mensagem";
  static constexpr const char* kNota = "http://schemas.datacontract.org/2004/07/Eissnfe.Skeleton.NotaFiscal";

  ServicoEGoverneISS() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/EissnfeWebServices/NotaFiscalEletronica.svc"); }

  std::string chave = "CHAVE-EIS";

  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  struct Nota {
    std::string numero, rps, lote;
    bool cancelada = false;
  };

  static nt::Reply responder(const std::string& op, const std::string& resultado) {
    return nt::respond(200,
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op +
                           "Response xmlns=\"" + kContrato + "\"><" + op +
                           "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/Eissnfe.Negocio.WebServices\" "
                           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" +
                           resultado + "</" + op + "Result></" + op + "Response></s:Body></s:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string erro(const std::string& texto) {
    return "<a:Erro>true</a:Erro><a:Mensagem/><a:MensagemErro>" + pd::escapeXml(texto) + "</a:MensagemErro>";
  }
  static std::string gerada(const Nota& n, const char* item, const char* codigo, const char* link) {
    return std::string("<a:") + item + "><a:Numero>" + n.numero + "</a:Numero><a:" + codigo + ">AUT" + n.numero +
           "</a:" + codigo + "><a:" + link + ">https://eiss.local/nfe?n=" + n.numero + "&amp;amp;v=1</a:" + link +
           "></a:" + item + ">";
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                       "<faultcode>s:Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></s:Fault></s:Body></s:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (!r.clientCertificate.empty()) ++certificados_;
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return falha("POST text/xml esperado");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != kContrato) return falha("Operacao fora do contrato");
    const std::string acao = core::replaceAll(r.header("SOAPAction").value_or(""), "\"", "");
    if (acao != std::string(kContrato) + "INotaFiscalEletronicaServico/" + op.name()) return falha("SOAPAction " + acao);
    pd::XmlElement req = op.child("request");
    if (!req || req.namespaceUri() != kContrato || !req.firstChild()) return falha("request vazio");
    mensagens_.push_back(req.outerXml());
    const std::string nome = op.name();
    if (nome == "RTC_EmitirNFELote") return lote(req);
    if (nome == "RTC_EmitirNFE") return unica(req);
    if (egsTexto(req, "ChaveAutenticacao") != chave) return responder(nome, erro("Chave invalida"));
    if (nome == "RTC_ConsultarLote") return consultaLote(req);
    if (nome == "RTC_ConsultarNFE") return consultaRps(req);
    if (nome == "Cancelar") return cancelar(req);
    return falha("Operacao " + nome);
  }

  // A note object: its key and RPS number; the refusal text, or empty.
  std::string conferir(pd::XmlElement n) {
    if (n.namespaceUri() != kNota && n.namespaceUri() != kMensagem) return "Objeto fora do contrato";
    for (pd::XmlElement c = n.firstChild(); c; c = c.nextSibling())
      if (c.namespaceUri() != kNota) return "Membro " + c.name() + " fora do contrato";
    if (egsTexto(n, "ChaveAutenticacao") != chave) return "Chave invalida";
    const std::string rps = egsTexto(n, "NumeroRecibo");
    for (const Nota& x : notas_)
      if (!rps.empty() && x.rps == rps) return "Recibo " + rps + " ja utilizado";
    return {};
  }

  nt::Reply lote(pd::XmlElement req) {
    pd::XmlElement notas = req.child("Notas");
    if (!notas || notas.namespaceUri() != kMensagem || egsTexto(notas, "ChaveAutenticacao") != chave)
      return responder("RTC_EmitirNFELote", erro("Lote invalido"));
    pd::XmlElement lista = notas.child("Notas");
    const std::vector<pd::XmlElement> itens = lista ? lista.children("NotaFiscalLote_RTC_DTO") : std::vector<pd::XmlElement>();
    if (itens.empty()) return responder("RTC_EmitirNFELote", erro("Lote sem notas"));
    for (pd::XmlElement n : itens) {
      const std::string e = conferir(n);
      if (!e.empty()) return responder("RTC_EmitirNFELote", erro(e));
    }
    const std::string codigo = std::to_string(++lote_);
    for (pd::XmlElement n : itens) notas_.push_back({std::to_string(++numero_), egsTexto(n, "NumeroRecibo"), codigo});
    return responder("RTC_EmitirNFELote", "<a:Erro>false</a:Erro><a:Mensagem>Lote recebido para processamento. Codigo: " +
                                              codigo + "</a:Mensagem><a:MensagemErro/>");
  }

  nt::Reply unica(pd::XmlElement req) {
    pd::XmlElement n = req.child("NotaFiscal_RTC");
    if (!n) return responder("RTC_EmitirNFE", erro("Nota ausente"));
    const std::string e = conferir(n);
    if (!e.empty()) return responder("RTC_EmitirNFE", erro(e));
    notas_.push_back({std::to_string(++numero_), egsTexto(n, "NumeroRecibo"), ""});
    return responder("RTC_EmitirNFE", "<a:Erro>false</a:Erro><a:Mensagem/>" +
                                          gerada(notas_.back(), "NotaFiscalGerada", "Autenticador", "Link"));
  }

  nt::Reply consultaLote(pd::XmlElement req) {
    const std::string codigo = egsTexto(req, "CodigoLote");
    std::string s;
    for (const Nota& n : notas_)
      if (n.lote == codigo) s += gerada(n, "NotaFiscalLoteGeradaDTO", "Autenticador", "Link");
    if (s.empty()) return responder("RTC_ConsultarLote", erro("Lote " + codigo + " nao encontrado"));
    return responder("RTC_ConsultarLote", "<a:Erro>false</a:Erro><a:NotasGeradas>" + s + "</a:NotasGeradas>");
  }

  nt::Reply consultaRps(pd::XmlElement req) {
    const std::string rps = egsTexto(req, "NumeroReciboUnico");
    for (const Nota& n : notas_)
      if (n.rps == rps)
        return responder("RTC_ConsultarNFE", "<a:Erro>false</a:Erro><a:NotasGeradas>" +
                                                 gerada(n, "NotaFiscalConsultaDTO", "CodigoAutenticidade", "LinkNFE") +
                                                 "</a:NotasGeradas>");
    return responder("RTC_ConsultarNFE", erro("Recibo " + rps + " nao encontrado"));
  }

  nt::Reply cancelar(pd::XmlElement req) {
    const std::string numero = egsTexto(req, "NumeroNota");
    if (egsTexto(req, "Homologacao") != "true") return responder("Cancelar", erro("Ambiente de producao"));
    for (Nota& n : notas_)
      if (n.numero == numero && !n.cancelada) {
        n.cancelada = true;
        return responder("Cancelar", "<a:Erro>false</a:Erro><a:Mensagem>Nota cancelada</a:Mensagem>");
      }
    return responder("Cancelar", erro("Nota " + numero + " nao cancelavel"));
  }

  mutable std::mutex m_;
  std::vector<std::string> mensagens_;
  std::vector<Nota> notas_;
  int certificados_ = 0;
  int numero_ = 300;
  int lote_ = 880;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace egoverneissservico

using egoverneissservico::ServicoEGoverneISS;

}  // namespace orvane::testkit
