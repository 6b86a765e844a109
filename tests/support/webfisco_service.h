#pragma once
// A local WebFisco NFS-e service (also Facundo, FGMaiss, PriMax and Sam, which differ in
// the base of their SOAP actions): HTTPS on 127.0.0.1 (the test CA's identity) on a route
// that asks for no client certificate (it records whether one came). Each call is an
// rpc SOAP 1.1 message whose SOAPAction is the family's base followed by the script the
// request went to and the operation ("wsnfeenvia.php/EnvNfe"); every filled field of
// the message carries xsi:type="xsd:string" and an empty one none. A production
// emission carries the login, a homologation one none and the placeholder city CNPJ;
// queries and cancellations always carry the login. The login is the account of one
// provider (its CNPJ), which owns its notes; the provider the message names ("usr")
// must be the login's (in homologation, without a login, it names the owner). What it
// issued lives in the municipal ledger of its state folder under that CNPJ (a restart on
// that folder forgets nothing): an emission carries its required fields, an RPS is
// issued once; the query answers the provider's note by RPS (tipo 2) or NFS-e (tipo 1)
// with its "nfe..." fields, a cancellation with a reason cancels one of its notes, once,
// and answers with the note's link. The family sends no certificate and numbers no
// refusal: the kit's code heads the "okk" text of each.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace webfiscoservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string wfsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoWebFisco {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoWebFisco(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 701) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  // The service's script, e.g. "wsnfeenvia.php".
  std::string url(const std::string& script) const { return server_->url("/issqn/wservice/" + script); }

  std::string base = "https://www.webfiscotecnologia.com.br/issqn/wservice/";
  std::string usuario = "user01", senha = "pw-123", prf = "12.345.678/0001-95";
  // The CNPJ of the login's company.
  std::string cnpj = "11222333000181";
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::vector<std::string> acoes() const {
    std::lock_guard<std::mutex> l(m_);
    return acoes_;
  }
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  static nt::Reply responder(const std::string& op, const std::string& campos) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:tns=\"urn:" +
                           op + "\"><SOAP-ENV:Body><ns1:" + op + "Response xmlns:ns1=\"urn:" + op +
                           "\"><return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"tns:" + op +
                           "Result[1]\"><item xsi:type=\"tns:" + op + "Result\">" + campos +
                           "</item></return></ns1:" + op + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=ISO-8859-1"}});
  }
  static std::string campo(const std::string& nome, const std::string& valor) {
    return "<" + nome + " xsi:type=\"xsd:string\">" + pd::escapeXml(valor) + "</" + nome + ">";
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                       "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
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
    pd::XmlElement msg = body ? body.firstChild() : pd::XmlElement();
    if (!msg) return falha("Corpo vazio");
    const std::string script = r.target.substr(r.target.rfind('/') + 1);
    const std::string acao = core::replaceAll(r.header("SOAPAction").value_or(""), "\"", "");
    acoes_.push_back(acao);
    mensagens_.push_back(msg.outerXml());
    if (acao != base + script + "/" + msg.name()) return falha("SOAPAction " + acao + " em " + script);
    // The rpc encoding: each filled field typed as a string of the schema namespace.
    for (pd::XmlElement c = msg.firstChild(); c; c = c.nextSibling()) {
      const std::string tipo = c.attribute("type");
      if (c.text().empty() != tipo.empty() || (!tipo.empty() && tipo != "xsd:string"))
        return falha("Campo " + c.name() + " com tipo '" + tipo + "'");
    }
    const bool homologacao = script == "wsnfe_teste_homologacao.php";
    if (msg.name() == "EnvNfe") {
      if (script != "wsnfeenvia.php" && !homologacao) return falha("EnvNfe em " + script);
      return emitir(msg, homologacao);
    }
    if (wfsTexto(msg, "usuario") != usuario || wfsTexto(msg, "pass") != senha)
      return responder(msg.name(), campo("okk", "Usuario ou senha invalidos"));
    if (msg.name() == "ConsultaNfe" && script == "wsnfeconsultaxml.php") return consultar(msg);
    if (msg.name() == "CancelaNfe" && script == "wsnfecancela.php") return cancelar(msg);
    return falha("Operacao " + msg.name() + " em " + script);
  }

  nt::Reply okk(const std::string& op, const municipal::Recusa& x) {
    return responder(op, campo("okk", x.codigo + " - " + x.mensagem));
  }
  static std::string codigo(const std::string& numero) { return "AUT" + numero; }
  static std::string link(const std::string& numero) {
    return "https://nfe.local/ver.php?n=" + numero + "&amp;c=" + codigo(numero);
  }
  // The provider a message names must be the login's.
  bool doUsuario(pd::XmlElement m) const { return kit::digits(wfsTexto(m, "usr")) == cnpj; }

  nt::Reply emitir(pd::XmlElement m, bool homologacao) {
    std::string prestador = cnpj;
    if (homologacao) {
      if (m.child("usuario") || m.child("pass")) return responder("EnvNfe", campo("okk", "Login na homologacao"));
      if (wfsTexto(m, "prf") != "00.000.000/0000-00") return responder("EnvNfe", campo("okk", "Prefeitura de teste"));
      prestador = kit::digits(wfsTexto(m, "usr"));
    } else if (wfsTexto(m, "usuario") != usuario || wfsTexto(m, "pass") != senha || wfsTexto(m, "prf") != prf) {
      return responder("EnvNfe", campo("okk", "Usuario ou senha invalidos"));
    } else if (!doUsuario(m)) {
      return responder("EnvNfe", campo("okk", "Prestador " + wfsTexto(m, "usr") + " nao e do usuario"));
    }
    for (const char* c : {"usr", "ctr", "cnpjcpfnifnome", "dataemissao", "localestab", "valtrib"})
      if (wfsTexto(m, c).empty()) return okk("EnvNfe", {juiz_.codigos().campoObrigatorio, std::string("Campo ") + c + " obrigatorio"});
    const std::string rps = wfsTexto(m, "ctr");
    if (juiz_.livro().doRps(prestador, "", rps))
      return okk("EnvNfe", {juiz_.codigos().rpsRepetido, "RPS " + rps + " ja enviado"});
    const municipal::NotaEmitida n = juiz_.livro().emitir(prestador, "", rps, {}, "2024-03-15T10:20:30");
    juiz_.livro().guardarDocumento(n.numero, wfsTexto(m, "cnpjcpfnifnome"));
    return responder("EnvNfe", campo("okk", "OK"));
  }

  // The provider's note the key names: by RPS (tipo 2) or NFS-e number (tipo 1).
  std::optional<municipal::NotaEmitida> nota(pd::XmlElement m) const {
    const std::string ctr = wfsTexto(m, "ctr"), tipo = wfsTexto(m, "tipo");
    if (!doUsuario(m)) return std::nullopt;
    if (tipo == "2") return juiz_.livro().doRps(cnpj, "", ctr);
    if (tipo == "1") return juiz_.livro().daNfse(cnpj, ctr);
    return std::nullopt;
  }

  nt::Reply consultar(pd::XmlElement m) {
    const auto n = nota(m);
    if (!n) return okk("ConsultaNfe", {juiz_.codigos().naoEncontrada, "Nota nao encontrada"});
    return responder("ConsultaNfe",
                     campo("okk", "OK") + campo("nfenumero", n->numero) + campo("nfenumerorps", n->rps) +
                         campo("nfedata", n->data.substr(0, 10)) + campo("nfehora", n->data.substr(11, 8)) +
                         campo("nfeautenticacao", codigo(n->numero)) + campo("nfelink", link(n->numero)) +
                         campo("nfestatus", n->cancelada ? "Sim" : "NAO") + campo("destinatariorsocial", n->documento) +
                         campo("nfevalor", "0.00") + campo("nfevaltributavel", "150.00"));
  }

  nt::Reply cancelar(pd::XmlElement m) {
    if (wfsTexto(m, "obs").empty()) return responder("CancelaNfe", campo("okk", "Motivo obrigatorio"));
    const auto n = nota(m);
    if (!n) return okk("CancelaNfe", {juiz_.codigos().nfseDesconhecida, "Nota nao encontrada"});
    // The answer is Latin-1: the service's own texts, in ASCII.
    if (const municipal::Recusa x = juiz_.cancelar(cnpj, n->numero))
      return okk("CancelaNfe", {x.codigo, x.codigo == juiz_.codigos().jaCancelada ? "Nota ja cancelada" : "Nota nao encontrada"});
    return responder("CancelaNfe", campo("okk", link(n->numero)));
  }

  mutable std::mutex m_;
  std::vector<std::string> acoes_, mensagens_;
  int certificados_ = 0;
  // The ledger of what it issued, under the provider's CNPJ (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace webfiscoservico

using webfiscoservico::ServicoWebFisco;

}  // namespace orvane::testkit
