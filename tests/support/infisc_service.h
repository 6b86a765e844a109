#pragma once
// A local Infisc NFS-e service (own layout 1.00): HTTPS on 127.0.0.1 (the test CA's
// identity), SOAP 1.1 on one address, each operation element in the service namespace
// holding its message plain. Every message opens with versao="1.0" and the issuer's
// CNPJ. A batch ("envioLote") must hold "dhTrans" and at least one "NFS-e" whose
// "infNFSe" carries the provider's CNPJ and a number; the NFS-e are kept as received in
// the municipal ledger of its state folder under the CNPJ, each under the key of its
// "refNF" (taken once, also within the batch; a restart on that folder forgets
// nothing), and the batch status, the query by key and by range answer the CNPJ's own;
// a cancellation of its key with a reason marks it cancelled, once. Refusals are
// "motivos"/"mot" with the situation "200", a text without a code of its own: the kit's
// code heads those of the ledger and the judge. With `autoridadeAssinatura` set
// (version 1.01) every message must carry its signature, which xmlsec1 verifies against
// that CA, by a certificate of the CNPJ the message names.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace infiscservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string ifsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? orvane::core::trimControl(c.text()) : std::string();
}

class ServicoInfisc {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoInfisc(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 1) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/portal/Servicos"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::string cnpj = "11222333000181";
  // Set: every message signed by a certificate of this CA.
  std::filesystem::path autoridadeAssinatura;

  std::vector<std::string> operacoes() const {
    std::lock_guard<std::mutex> l(m_);
    return operacoes_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }

 private:
  static nt::Reply responder(const std::string& corpo) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope "
                       "xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" + corpo +
                           "</S:Body></S:Envelope>",
                       {{"Content-Type", "text/xml;charset=utf-8"}});
  }
  nt::Reply recusar(const std::string& resposta, const std::string& motivo) {
    recusas_.push_back(resposta + ": " + motivo);
    return responder("<" + resposta + "><sit>200</sit><motivos><mot>" + motivo + "</mot></motivos></" + resposta + ">");
  }
  nt::Reply recusar(const std::string& resposta, const municipal::Recusa& r) {
    return recusar(resposta, r.codigo + " - " + r.mensagem);
  }
  // The NFS-e's own number (the program numbers them) and the document as received.
  static std::string numeroDe(const municipal::NotaEmitida& n) { return n.documento.substr(0, n.documento.find('\x1f')); }
  static std::string documento(const municipal::NotaEmitida& n) {
    const std::string xml = n.documento.substr(n.documento.find('\x1f') + 1);
    if (!n.cancelada) return xml;
    // Version 1.00 names no cancellation of its own; 1.01 carries "cancelada".
    if (xml.find("<cancelada>N</cancelada>") != std::string::npos)
      return orvane::core::replaceAll(xml, "<cancelada>N</cancelada>", "<cancelada>S</cancelada>");
    return orvane::core::replaceAll(xml, "<anulada>N</anulada>", "<anulada>N</anulada><cancelada>S</cancelada>");
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return recusar("erro", "requisicao");
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception&) {
      return recusar("erro", "xml invalido");
    }
    pd::XmlElement corpo = d.root() ? d.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = corpo ? corpo.firstChild() : pd::XmlElement();
    while (op && op.name().empty()) op = op.nextSibling();
    if (!op) return recusar("erro", "sem operacao");
    operacoes_.push_back(op.name());
    if (op.namespaceUri() != "http://ws.pc.gif.com.br/") return recusar("erro", "namespace");
    pd::XmlElement msg = op.firstChild();
    while (msg && msg.name().empty()) msg = msg.nextSibling();
    if (!msg) return recusar("erro", "sem mensagem");
    mensagens_.push_back(msg.outerXml());
    const std::string nome = op.name();
    const char* resposta = nome == "enviarLoteNotasRequest"       ? "confirmaLote"
                           : nome == "obterCriticaLoteRequest"    ? "resultadoLote"
                           : nome == "obterNotaFiscalRequest"     ? "resPedidoNFSe"
                           : nome == "obterLoteNotaFiscalRequest" ? "resPedidoLoteNFSe"
                           : nome == "cancelarNotaFiscalRequest"  ? "resCancelaNFSe"
                                                                  : "erro";
    if (msg.attribute("versao") != "1.0") return recusar(resposta, "versao");
    if (ifsTexto(msg, "CNPJ") != cnpj) return recusar(resposta, "CNPJ");
    if (!autoridadeAssinatura.empty()) {
      if (!msg.child("Signature")) return recusar(resposta, "mensagem sem assinatura");
      if (!verificar(msg.standaloneXml())) return recusar(resposta, "assinatura invalida");
    }
    if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(msg), r.clientCertificate))
      return recusar(resposta, x);
    if (nome == "enviarLoteNotasRequest") return receber(msg);
    if (nome == "obterCriticaLoteRequest") {
      std::string notas;
      for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(ifsTexto(msg, "cLote")))
        if (n.prestador == cnpj) notas += "<NFS-e><chvAcessoNFSe>" + n.rps + "</chvAcessoNFSe><sit>100</sit></NFS-e>";
      if (notas.empty()) return recusar(resposta, juiz_.naoEncontrada("Lote " + ifsTexto(msg, "cLote")));
      return responder("<resultadoLote><cLote>" + ifsTexto(msg, "cLote") + "</cLote><dhRecbto>2024-03-15 10:20:30"
                       "</dhRecbto><sit>100</sit>" + notas + "</resultadoLote>");
    }
    if (nome == "obterNotaFiscalRequest") {
      const auto n = juiz_.livro().doRps(cnpj, "", ifsTexto(msg, "chvAcessoNFS-e"));
      if (!n) return recusar(resposta, juiz_.naoEncontrada("Chave " + ifsTexto(msg, "chvAcessoNFS-e")));
      return responder("<resPedidoNFSe>" + documento(*n) + "</resPedidoNFSe>");
    }
    if (nome == "obterLoteNotaFiscalRequest") {
      const int ini = std::atoi(ifsTexto(msg, "notaInicial").c_str()), fim = std::atoi(ifsTexto(msg, "notaFinal").c_str());
      std::string notas;
      for (const municipal::NotaEmitida& n : juiz_.livro().todas()) {
        const int num = std::atoi(numeroDe(n).c_str());
        if (n.prestador == cnpj && num >= ini && num <= fim) notas += documento(n);
      }
      return responder("<resPedidoLoteNFSe>" + notas + "</resPedidoLoteNFSe>");
    }
    if (nome == "cancelarNotaFiscalRequest") {
      const std::string chave = ifsTexto(msg, "chvAcessoNFS-e");
      if (ifsTexto(msg, "motivo").empty()) return recusar(resposta, "sem motivo");
      const auto n = juiz_.livro().doRps(cnpj, "", chave);
      if (!n) return recusar(resposta, municipal::Recusa{juiz_.codigos().nfseDesconhecida,
                                                         "NFS-e de chave " + chave + " nao encontrada para este prestador"});
      if (const municipal::Recusa x = juiz_.cancelar(cnpj, n->numero)) return recusar(resposta, x);
      return responder("<resCancelaNFSe><sit>100</sit><nProt>900" + numeroDe(*n) +
                       "</nProt><dhRecbto>2024-03-16 08:00:00</dhRecbto></resCancelaNFSe>");
    }
    return recusar(resposta, "operacao desconhecida");
  }

  bool verificar(const std::string& documento) const {
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-infisc-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << documento;
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--trusted-pem", autoridadeAssinatura.string(), arq.string()});
    std::filesystem::remove(arq);
    return ok;
  }

  nt::Reply receber(pd::XmlElement lote) {
    if (ifsTexto(lote, "dhTrans").size() != 19) return recusar("confirmaLote", "dhTrans");
    const std::vector<pd::XmlElement> docs = lote.children("NFS-e");
    if (docs.empty()) return recusar("confirmaLote", "sem NFS-e");
    std::vector<std::pair<std::string, std::string>> chaves;
    std::vector<std::pair<std::string, std::string>> documentos;
    for (pd::XmlElement n : docs) {
      pd::XmlElement inf = n.child("infNFSe");
      pd::XmlElement id = inf ? inf.child("Id") : pd::XmlElement();
      pd::XmlElement emit = inf ? (inf.child("emit") ? inf.child("emit") : inf.child("prest")) : pd::XmlElement();
      if (!id || ifsTexto(emit, "CNPJ") != cnpj || ifsTexto(id, "nNFS-e").empty())
        return recusar("confirmaLote", "NFS-e incompleta");
      if (ifsTexto(id, "refNF").size() != 39) return recusar("confirmaLote", "refNF");
      // An NFS-e (by its key) is taken once, also within the batch.
      chaves.emplace_back("", ifsTexto(id, "refNF"));
      if (juiz_.envio(cnpj, {}, chaves))
        return recusar("confirmaLote", municipal::Recusa{juiz_.codigos().rpsRepetido,
                                                         "NFS-e " + ifsTexto(id, "refNF") + " ja recebida"});
      documentos.emplace_back(ifsTexto(id, "refNF"), ifsTexto(id, "nNFS-e") + '\x1f' + n.outerXml());
    }
    const std::string cLote = std::to_string(40 + std::stoll(juiz_.livro().novoProtocolo()));
    for (const auto& [chave, doc] : documentos)
      juiz_.livro().guardarDocumento(juiz_.livro().emitir(cnpj, "", chave, cLote).numero, doc);
    return responder("<confirmaLote><cLote>" + cLote + "</cLote><dhRecbto>2024-03-15 10:20:00</dhRecbto>"
                     "<sit>100</sit></confirmaLote>");
  }

  mutable std::mutex m_;
  std::vector<std::string> operacoes_, recusas_, mensagens_;
  // The ledger of what it took, under the CNPJ (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace infiscservico

using infiscservico::ServicoInfisc;

}  // namespace orvane::testkit
