#pragma once
// A local AssessorPublico NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on
// a route that asks for no client certificate (it records whether one came). Every call
// is the SOAP 1.1 operation "Nfse.Execute" (namespace "nfse", SOAPAction
// "nfseaction/ANFSE.Execute") with "Operacao" 1 to 4, the user it was told, the MD5 of
// its password (recomputed here from the password) and the message escaped in "Webxml".
// A batch number is taken once and answered with a protocol; its notes become NFS-e the
// batch and NFS-e queries return as "NOTA" elements; a cancellation marks one cancelled.
// Answers are escaped inside "Mensagem"; refusals are "INCONSISTENCIA" entries.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace assessorservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string apsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoAssessorPublico {
 public:
  ServicoAssessorPublico() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/nfse/servlet/anfse"); }

  std::string usuario = "emissor";
  std::string senha = "segredo";
  std::string inscricao = "4567";
  // The next emission answer is this text in "Mensagem" instead of a protocol, once.
  std::string mensagemEmissao;

  std::vector<std::string> webxml() const {
    std::lock_guard<std::mutex> l(m_);
    return webxml_;
  }
  std::vector<std::string> corpos() const {
    std::lock_guard<std::mutex> l(m_);
    return corpos_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  struct Nota {
    std::string lote, sequencia, cod, tomador, data;
    bool cancelada = false;
  };

  static nt::Reply responder(const std::string& mensagem) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                       "<Nfse.ExecuteResponse xmlns=\"nfse\"><Mensagem>" +
                           pd::escapeXml(mensagem) + "</Mensagem></Nfse.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml;charset=utf-8"}});
  }
  nt::Reply inconsistencia(const std::string& texto) {
    recusas_.push_back(texto);
    return responder("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFSE><INCONSISTENCIA><ERRO>" + pd::escapeXml(texto) +
                     "</ERRO></INCONSISTENCIA></NFSE>");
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
    corpos_.push_back(r.body);
    if (!r.clientCertificate.empty()) ++certificados_;
    const std::string acao = core::replaceAll(r.header("SOAPAction").value_or(""), "\"", "");
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return falha("POST text/xml esperado");
    if (acao != "nfseaction/ANFSE.Execute") return falha("SOAPAction " + acao);
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.name() != "Nfse.Execute" || op.namespaceUri() != "nfse") return falha("Nfse.Execute esperado");
    if (apsTexto(op, "Usuario") != usuario || apsTexto(op, "Senha") != pd::hexLower(pd::md5(senha)))
      return inconsistencia("Usuario ou senha invalidos");
    pd::XmlElement webxml = op.child("Webxml");
    if (!webxml || webxml.firstChild()) return falha("Webxml sem escape");
    webxml_.push_back(webxml.text());
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(webxml.text());
    } catch (const std::exception& e) {
      return inconsistencia(std::string("XML mal formado: ") + e.what());
    }
    pd::XmlElement raiz = d.root(), id = raiz ? raiz.child("IDENTIFICACAO") : pd::XmlElement();
    if (!raiz || raiz.name() != "NFSE" || !id) return inconsistencia("NFSE/IDENTIFICACAO esperados");
    if (apsTexto(id, "INSCRICAO") != inscricao) return inconsistencia("Inscricao " + apsTexto(id, "INSCRICAO"));
    const std::string operacao = apsTexto(op, "Operacao");
    if (operacao == "1") return emitir(raiz, id);
    if (operacao == "2") return cancelar(id);
    if (operacao == "3") return consultar(apsTexto(id, "LOTE"), "");
    if (operacao == "4") return consultar(apsTexto(id, "LOTE"), apsTexto(id, "SEQUENCIA"));
    return inconsistencia("Operacao " + operacao);
  }

  nt::Reply emitir(pd::XmlElement raiz, pd::XmlElement id) {
    if (apsTexto(id, "VERSAO") != "1.00" || apsTexto(id, "MESCOMP").size() != 2 || apsTexto(id, "ANOCOMP").size() != 4)
      return inconsistencia("Identificacao do lote");
    pd::XmlElement lista = raiz.child("NOTAS");
    const std::vector<pd::XmlElement> notas = lista ? lista.children("NOTA") : std::vector<pd::XmlElement>();
    if (notas.empty()) return inconsistencia("Nenhuma NOTA");
    const std::string lote = apsTexto(notas.front(), "LOTE");
    if (lote.empty() || lotes_.count(lote)) return inconsistencia("Lote " + lote + " ja recebido");
    for (pd::XmlElement n : notas) {
      const std::string data = apsTexto(n, "DATAEMISSAO");
      if (data.size() != 10 || data[2] != '/' || data[5] != '/') return inconsistencia("DATAEMISSAO " + data);
    }
    if (!mensagemEmissao.empty()) {
      const std::string m = mensagemEmissao;
      mensagemEmissao.clear();
      return responder(m);
    }
    // An RPS (its sequence) is taken once.
    for (pd::XmlElement n : notas)
      if (!livro_.nfseDoRps("", "", apsTexto(n, "SEQUENCIA")).empty())
        return inconsistencia("RPS " + apsTexto(n, "SEQUENCIA") + " ja recebido");
    for (pd::XmlElement n : notas) {
      notas_.push_back({lote, apsTexto(n, "SEQUENCIA"), std::to_string(++numero_), apsTexto(n, "NOMERAZAO"),
                        apsTexto(n, "DATAEMISSAO")});
      livro_.registrar("", "", apsTexto(n, "SEQUENCIA"), std::to_string(numero_));
    }
    lotes_.insert(lote);
    return responder(std::to_string(9000 + static_cast<int>(lotes_.size())));
  }

  std::string nota(const Nota& n) const {
    std::string s = "<NOTA><COD>" + n.cod + "</COD><RPS>V" + n.cod + "</RPS><LOTE>" + n.lote + "</LOTE><SEQUENCIA>" +
                    n.sequencia + "</SEQUENCIA><DATA>" + n.data + "</DATA><HORA>10:05:07</HORA><MESCOMP>" +
                    n.data.substr(3, 2) + "</MESCOMP><ANOCOMP>" + n.data.substr(6, 4) +
                    "</ANOCOMP><PRESTCPFCNPJ>11222333000181</PRESTCPFCNPJ><TOMNOMERAZAO>" + pd::escapeXml(n.tomador) +
                    "</TOMNOMERAZAO><VALORTOTALSERVICOS>1000.00</VALORTOTALSERVICOS><RETIDO>N</RETIDO>"
                    "<LINK>https://nfse.teste/ver?c=" + n.cod + "&amp;v=1</LINK>";
    if (n.cancelada) s += "<JUSTCANCEL>Erro de emissao</JUSTCANCEL>";
    return s + "</NOTA>";
  }

  nt::Reply consultar(const std::string& lote, const std::string& sequencia) {
    std::string s;
    for (const Nota& n : notas_)
      if (n.lote == lote && (sequencia.empty() || n.sequencia >= sequencia)) s += nota(n);
    if (s.empty()) return inconsistencia("Lote " + lote + " sem notas");
    return responder("<NFSE>" + s + "</NFSE>");
  }

  nt::Reply cancelar(pd::XmlElement id) {
    if (apsTexto(id, "OBSERVACAO").empty()) return inconsistencia("Motivo");
    for (Nota& n : notas_)
      if (n.lote == apsTexto(id, "LOTE") && n.sequencia == apsTexto(id, "SEQUENCIA") && !n.cancelada) {
        n.cancelada = true;
        return responder("<NFSE><NOTA><COD>" + n.cod + "</COD></NOTA></NFSE>");
      }
    return inconsistencia("Nota nao encontrada");
  }

  mutable std::mutex m_;
  std::vector<std::string> webxml_, corpos_, recusas_;
  std::vector<Nota> notas_;
  std::set<std::string> lotes_;
  int certificados_ = 0;
  municipal::Livro livro_;
  int numero_ = 700;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace assessorservico

using assessorservico::ServicoAssessorPublico;

}  // namespace orvane::testkit
