#pragma once
// A local eGoverneISS NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route
// that asks for no client certificate (it records whether one came). Every call is a SOAP
// 1.1 operation of the contract namespace whose SOAPAction is that namespace followed by
// "INotaFiscalEletronicaServico/" and the operation, the message as markup in
// "tem:request", its elements in the data-contract namespaces and carrying the access key
// it was told. What it issued lives in the municipal ledger of its state folder under the
// access key (a restart on that folder forgets nothing). A batch is taken (one result
// without error whose message ends with the batch code) and issued for the batch query;
// a single note is issued at once; an RPS number is taken once, also within a batch,
// nothing of a refused batch issued. The batch query, the query by RPS and the
// cancellation answer with their result objects for the key's notes: a query of what it
// never issued, a cancellation of a note not the key's or already cancelled, are error
// results. The error results carry no code of their own: the kit's code heads the text.
// eGoverneISS neither signs nor sends a certificate: none is judged.
#include <atomic>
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

  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoEGoverneISS(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 301) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/EissnfeWebServices/NotaFiscalEletronica.svc"); }

  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::string chave = "CHAVE-EIS";

  // Cancellations answered without their result object.
  void naoConfirmarCancelamentos(bool v) { naoConfirmar_ = v; }
  // Batches answered without their result object.
  void lotesSemResultado(bool v) { loteSemResultado_ = v; }
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  static nt::Reply responder(const std::string& op, const std::string& resultado) {
    return nt::respond(200,
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op +
                           "Response xmlns=\"" + kContrato + "\"><" + op +
                           "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/Eissnfe.Negocio.WebServices\" "
                           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" +
                           resultado + "</" + op + "Result></" + op + "Response></s:Body></s:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  // The operation's answer without its result object.
  static nt::Reply semResultado(const std::string& op) {
    return nt::respond(200,
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op +
                           "Response xmlns=\"" + kContrato + "\"/></s:Body></s:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string erro(const municipal::Recusa& r) { return erro(r.codigo + " - " + r.mensagem); }
  static std::string erro(const std::string& texto) {
    return "<a:Erro>true</a:Erro><a:Mensagem/><a:MensagemErro>" + pd::escapeXml(texto) + "</a:MensagemErro>";
  }
  static std::string gerada(const municipal::NotaEmitida& n, const char* item, const char* codigo, const char* link) {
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

  // A note object: its members in the contract, its key; the refusal text, or empty.
  std::string conferir(pd::XmlElement n) {
    if (n.namespaceUri() != kNota && n.namespaceUri() != kMensagem) return "Objeto fora do contrato";
    for (pd::XmlElement c = n.firstChild(); c; c = c.nextSibling())
      if (c.namespaceUri() != kNota) return "Membro " + c.name() + " fora do contrato";
    if (egsTexto(n, "ChaveAutenticacao") != chave) return "Chave invalida";
    return {};
  }
  // The RPS numbers of the notes (a note to a foreign taker names none) taken once, also
  // among themselves.
  std::string repetido(const std::vector<pd::XmlElement>& itens) const {
    std::vector<std::pair<std::string, std::string>> rps;
    for (pd::XmlElement n : itens) {
      if (egsTexto(n, "NumeroRecibo").empty()) continue;
      rps.emplace_back("", egsTexto(n, "NumeroRecibo"));
      if (const municipal::Recusa x = juiz_.envio(chave, {}, rps))
        return erro({x.codigo, "Recibo " + rps.back().second + " ja utilizado"});
    }
    return {};
  }

  nt::Reply lote(pd::XmlElement req) {
    // Nothing received: the ledger is left as it was.
    if (loteSemResultado_) return semResultado("RTC_EmitirNFELote");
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
    if (const std::string e = repetido(itens); !e.empty()) return responder("RTC_EmitirNFELote", e);
    const std::string codigo = std::to_string(880 + std::stoll(juiz_.livro().novoProtocolo()));
    for (pd::XmlElement n : itens) juiz_.livro().emitir(chave, "", egsTexto(n, "NumeroRecibo"), codigo);
    return responder("RTC_EmitirNFELote", "<a:Erro>false</a:Erro><a:Mensagem>Lote recebido para processamento. Codigo: " +
                                              codigo + "</a:Mensagem><a:MensagemErro/>");
  }

  nt::Reply unica(pd::XmlElement req) {
    pd::XmlElement n = req.child("NotaFiscal_RTC");
    if (!n) return responder("RTC_EmitirNFE", erro("Nota ausente"));
    const std::string e = conferir(n);
    if (!e.empty()) return responder("RTC_EmitirNFE", erro(e));
    if (const std::string x = repetido({n}); !x.empty()) return responder("RTC_EmitirNFE", x);
    const municipal::NotaEmitida nota = juiz_.livro().emitir(chave, "", egsTexto(n, "NumeroRecibo"));
    return responder("RTC_EmitirNFE", "<a:Erro>false</a:Erro><a:Mensagem/>" +
                                          gerada(nota, "NotaFiscalGerada", "Autenticador", "Link"));
  }

  nt::Reply consultaLote(pd::XmlElement req) {
    const std::string codigo = egsTexto(req, "CodigoLote");
    std::string s;
    for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(codigo))
      if (n.prestador == chave) s += gerada(n, "NotaFiscalLoteGeradaDTO", "Autenticador", "Link");
    if (s.empty()) return responder("RTC_ConsultarLote", erro(juiz_.naoEncontrada("Lote " + codigo)));
    return responder("RTC_ConsultarLote", "<a:Erro>false</a:Erro><a:NotasGeradas>" + s + "</a:NotasGeradas>");
  }

  nt::Reply consultaRps(pd::XmlElement req) {
    const std::string rps = egsTexto(req, "NumeroReciboUnico");
    const auto n = rps.empty() ? std::nullopt : juiz_.livro().doRps(chave, "", rps);
    if (!n) return responder("RTC_ConsultarNFE", erro(juiz_.naoEncontrada("Recibo " + rps)));
    return responder("RTC_ConsultarNFE", "<a:Erro>false</a:Erro><a:NotasGeradas>" +
                                             gerada(*n, "NotaFiscalConsultaDTO", "CodigoAutenticidade", "LinkNFE") +
                                             "</a:NotasGeradas>");
  }

  nt::Reply cancelar(pd::XmlElement req) {
    const std::string numero = egsTexto(req, "NumeroNota");
    // Not cancelled, an answer without its result: the ledger is left as it was.
    if (naoConfirmar_) return semResultado("Cancelar");
    if (egsTexto(req, "Homologacao") != "true") return responder("Cancelar", erro("Ambiente de producao"));
    if (const municipal::Recusa x = juiz_.cancelar(chave, numero)) return responder("Cancelar", erro(x));
    return responder("Cancelar", "<a:Erro>false</a:Erro><a:Mensagem>Nota cancelada</a:Mensagem>");
  }

  mutable std::mutex m_;
  std::atomic<bool> naoConfirmar_{false}, loteSemResultado_{false};
  std::vector<std::string> mensagens_;
  int certificados_ = 0;
  // The ledger of what it issued, under the access key (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace egoverneissservico

using egoverneissservico::ServicoEGoverneISS;

}  // namespace orvane::testkit
