#pragma once
// A local AssessorPublico NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on
// a route that asks for no client certificate (it records whether one came). Every call
// is the SOAP 1.1 operation "Nfse.Execute" (namespace "nfse", SOAPAction
// "nfseaction/ANFSE.Execute") with "Operacao" 1 to 4, the user it was told, the MD5 of
// its password (recomputed here from the password) and the message escaped in "Webxml".
// What it issued lives in the municipal ledger of its state folder under the registration
// (a restart on that folder forgets nothing). A batch number and an RPS (its sequence)
// are taken once, the whole batch judged before any NFS-e is issued, and the batch is
// answered with a protocol; the batch and NFS-e queries return the registration's notes
// of the batch asked (from the sequence asked on) as "NOTA" elements, or the kit's "not
// found"; a cancellation marks one of its notes cancelled, once. Answers are escaped
// inside "Mensagem"; refusals are "INCONSISTENCIA" entries, which carry no code of their
// own: the kit's code heads the text. AssessorPublico neither signs nor sends a
// certificate: none is judged.
#include <atomic>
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
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoAssessorPublico(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 701) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/nfse/servlet/anfse"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::string usuario = "emissor";
  std::string senha = "segredo";
  std::string inscricao = "4567";
  // The next emission answer is this text in "Mensagem" instead of a protocol, once.
  std::string mensagemEmissao;

  // Cancellations answered with a bare text instead of the "NFSE" document.
  void naoConfirmarCancelamentos(bool v) { naoConfirmar_ = v; }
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
  static nt::Reply responder(const std::string& mensagem) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                       "<Nfse.ExecuteResponse xmlns=\"nfse\"><Mensagem>" +
                           pd::escapeXml(mensagem) + "</Mensagem></Nfse.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml;charset=utf-8"}});
  }
  nt::Reply inconsistencia(const municipal::Recusa& r) { return inconsistencia(r.codigo + " - " + r.mensagem); }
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
    if (lote.empty()) return inconsistencia("Lote da NOTA");
    if (juiz_.livro().loteTomado(inscricao, lote))
      return inconsistencia({juiz_.codigos().loteRepetido, "Lote " + lote + " ja recebido"});
    for (pd::XmlElement n : notas) {
      if (apsTexto(n, "LOTE") != lote) return inconsistencia("Lote da NOTA " + apsTexto(n, "SEQUENCIA"));
      const std::string data = apsTexto(n, "DATAEMISSAO");
      if (data.size() != 10 || data[2] != '/' || data[5] != '/') return inconsistencia("DATAEMISSAO " + data);
    }
    if (!mensagemEmissao.empty()) {
      const std::string m = mensagemEmissao;
      mensagemEmissao.clear();
      return responder(m);
    }
    // An RPS (its sequence) is taken once, also within the batch; nothing of a refused
    // batch is issued.
    for (std::size_t i = 0; i < notas.size(); ++i) {
      std::vector<std::pair<std::string, std::string>> rps;
      for (std::size_t j = 0; j <= i; ++j) rps.emplace_back("", apsTexto(notas[j], "SEQUENCIA"));
      if (const municipal::Recusa x = juiz_.envio(inscricao, {}, rps))
        return inconsistencia({x.codigo, "RPS " + rps.back().second + " ja recebido"});
    }
    juiz_.livro().tomarLote(inscricao, lote);
    for (pd::XmlElement n : notas) {
      const municipal::NotaEmitida e =
          juiz_.livro().emitir(inscricao, "", apsTexto(n, "SEQUENCIA"), lote, apsTexto(n, "DATAEMISSAO"));
      juiz_.livro().guardarDocumento(e.numero, apsTexto(n, "NOMERAZAO"));
    }
    return responder(std::to_string(9000 + std::stoll(juiz_.livro().novoProtocolo())));
  }

  // The NFS-e as the family answers it: the batch (kept as the note's protocol), the
  // taker's name (kept as its document) and, once cancelled, the reason.
  std::string nota(const municipal::NotaEmitida& n) const {
    const std::size_t corte = n.documento.find('\x1f');
    const std::string tomador = n.documento.substr(0, corte);
    std::string s = "<NOTA><COD>" + n.numero + "</COD><RPS>V" + n.numero + "</RPS><LOTE>" + n.protocolo +
                    "</LOTE><SEQUENCIA>" + n.rps + "</SEQUENCIA><DATA>" + n.data + "</DATA><HORA>10:05:07</HORA><MESCOMP>" +
                    n.data.substr(3, 2) + "</MESCOMP><ANOCOMP>" + n.data.substr(6, 4) +
                    "</ANOCOMP><PRESTCPFCNPJ>11222333000181</PRESTCPFCNPJ><TOMNOMERAZAO>" + pd::escapeXml(tomador) +
                    "</TOMNOMERAZAO><VALORTOTALSERVICOS>1000.00</VALORTOTALSERVICOS><RETIDO>N</RETIDO>"
                    "<LINK>https://nfse.teste/ver?c=" + n.numero + "&amp;v=1</LINK>";
    if (n.cancelada && corte != std::string::npos)
      s += "<JUSTCANCEL>" + pd::escapeXml(n.documento.substr(corte + 1)) + "</JUSTCANCEL>";
    return s + "</NOTA>";
  }

  static long long numeroDe(const std::string& t) {
    const std::string d = municipal::semZeros(t);
    return d.empty() || d.find_first_not_of("0123456789") != std::string::npos || d.size() > 15 ? -1 : std::stoll(d);
  }

  nt::Reply consultar(const std::string& lote, const std::string& sequencia) {
    std::string s;
    for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(lote))
      if (n.prestador == inscricao && (sequencia.empty() || numeroDe(n.rps) >= numeroDe(sequencia))) s += nota(n);
    if (s.empty())
      return inconsistencia(juiz_.naoEncontrada("Lote " + lote + (sequencia.empty() ? "" : " sequencia " + sequencia)));
    return responder("<NFSE>" + s + "</NFSE>");
  }

  // The registration's note of the batch and sequence named, once.
  nt::Reply cancelar(pd::XmlElement id) {
    if (apsTexto(id, "OBSERVACAO").empty()) return inconsistencia("Motivo");
    // Not cancelled, told in a bare text: the ledger is left as it was.
    if (naoConfirmar_) return responder("Cancelamento em processamento");
    const std::string lote = apsTexto(id, "LOTE"), sequencia = apsTexto(id, "SEQUENCIA");
    const auto n = juiz_.livro().doRps(inscricao, "", sequencia);
    if (!n || n->protocolo != lote)
      return inconsistencia({juiz_.codigos().nfseDesconhecida, "Nota do lote " + lote + " sequencia " + sequencia +
                                                                   " nao encontrada"});
    if (const municipal::Recusa x = juiz_.cancelar(inscricao, n->numero)) return inconsistencia(x);
    juiz_.livro().guardarDocumento(n->numero, n->documento + '\x1f' + apsTexto(id, "OBSERVACAO"));
    return responder("<NFSE><NOTA><COD>" + n->numero + "</COD></NOTA></NFSE>");
  }

  mutable std::mutex m_;
  std::atomic<bool> naoConfirmar_{false};
  std::vector<std::string> webxml_, corpos_, recusas_;
  int certificados_ = 0;
  // The ledger of what it issued, under the registration (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace assessorservico

using assessorservico::ServicoAssessorPublico;

}  // namespace orvane::testkit
