#pragma once
// A local Infisc NFS-e service (own layout 1.00): HTTPS on 127.0.0.1 (the test CA's
// identity), SOAP 1.1 on one address, each operation element in the service namespace
// holding its message plain. Every message opens with versao="1.0" and the issuer's
// CNPJ. A batch ("envioLote") must hold "dhTrans" and at least one "NFS-e" whose
// "infNFSe" carries the provider's CNPJ and a number; the NFS-e are kept as received,
// each under the key of its "refNF", and the batch status, the query by key and by range
// answer them; a cancellation of a known key with a reason marks it cancelled. Refusals
// are "motivos"/"mot" with the situation "200". With `autoridadeAssinatura` set (version
// 1.01) every message must carry its signature, which xmlsec1 verifies against that CA.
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
  ServicoInfisc() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/portal/Servicos"); }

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
  struct NotaInfisc {
    std::string xml, numero;
    bool cancelada = false;
  };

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
  std::string documento(const NotaInfisc& n) const {
    if (!n.cancelada) return n.xml;
    return orvane::core::replaceAll(n.xml, "<anulada>N</anulada>", "<anulada>N</anulada><cancelada>S</cancelada>");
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
    if (nome == "enviarLoteNotasRequest") return receber(msg);
    if (nome == "obterCriticaLoteRequest") {
      auto it = lotes_.find(ifsTexto(msg, "cLote"));
      if (it == lotes_.end()) return recusar(resposta, "lote desconhecido");
      std::string notas;
      for (const std::string& chave : it->second)
        notas += "<NFS-e><chvAcessoNFSe>" + chave + "</chvAcessoNFSe><sit>100</sit></NFS-e>";
      return responder("<resultadoLote><cLote>" + it->first + "</cLote><dhRecbto>2024-03-15 10:20:30</dhRecbto>"
                       "<sit>100</sit>" + notas + "</resultadoLote>");
    }
    if (nome == "obterNotaFiscalRequest") {
      auto it = notas_.find(ifsTexto(msg, "chvAcessoNFS-e"));
      if (it == notas_.end()) return recusar(resposta, "chave desconhecida");
      return responder("<resPedidoNFSe>" + documento(it->second) + "</resPedidoNFSe>");
    }
    if (nome == "obterLoteNotaFiscalRequest") {
      const int ini = std::atoi(ifsTexto(msg, "notaInicial").c_str()), fim = std::atoi(ifsTexto(msg, "notaFinal").c_str());
      std::string notas;
      for (const auto& [chave, n] : notas_) {
        const int num = std::atoi(n.numero.c_str());
        if (num >= ini && num <= fim) notas += documento(n);
      }
      return responder("<resPedidoLoteNFSe>" + notas + "</resPedidoLoteNFSe>");
    }
    if (nome == "cancelarNotaFiscalRequest") {
      auto it = notas_.find(ifsTexto(msg, "chvAcessoNFS-e"));
      if (it == notas_.end()) return recusar(resposta, "chave desconhecida");
      if (ifsTexto(msg, "motivo").empty()) return recusar(resposta, "sem motivo");
      it->second.cancelada = true;
      return responder("<resCancelaNFSe><sit>100</sit><nProt>900" + it->second.numero +
                       "</nProt><dhRecbto>2024-03-16 08:00:00</dhRecbto></resCancelaNFSe>");
    }
    return recusar(resposta, "operacao desconhecida");
  }

  bool verificar(const std::string& documento) const {
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-infisc-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << documento;
    const bool ok = nt::runProgram({"xmlsec1", "--verify", "--trusted-pem", autoridadeAssinatura.string(), arq.string()});
    std::filesystem::remove(arq);
    return ok;
  }

  nt::Reply receber(pd::XmlElement lote) {
    if (ifsTexto(lote, "dhTrans").size() != 19) return recusar("confirmaLote", "dhTrans");
    const std::vector<pd::XmlElement> docs = lote.children("NFS-e");
    if (docs.empty()) return recusar("confirmaLote", "sem NFS-e");
    std::vector<std::pair<std::string, NotaInfisc>> recebidas;
    for (pd::XmlElement n : docs) {
      pd::XmlElement inf = n.child("infNFSe");
      pd::XmlElement id = inf ? inf.child("Id") : pd::XmlElement();
      pd::XmlElement emit = inf ? (inf.child("emit") ? inf.child("emit") : inf.child("prest")) : pd::XmlElement();
      if (!id || ifsTexto(emit, "CNPJ") != cnpj || ifsTexto(id, "nNFS-e").empty())
        return recusar("confirmaLote", "NFS-e incompleta");
      if (ifsTexto(id, "refNF").size() != 39) return recusar("confirmaLote", "refNF");
      // An NFS-e (by its key) is taken once.
      if (notas_.count(ifsTexto(id, "refNF"))) return recusar("confirmaLote", "NFS-e " + ifsTexto(id, "refNF") + " ja recebida");
      NotaInfisc x;
      x.xml = n.outerXml();
      x.numero = ifsTexto(id, "nNFS-e");
      recebidas.emplace_back(ifsTexto(id, "refNF"), x);
    }
    const std::string cLote = std::to_string(++lote_);
    for (auto& [chave, x] : recebidas) {
      notas_[chave] = x;
      lotes_[cLote].push_back(chave);
    }
    return responder("<confirmaLote><cLote>" + cLote + "</cLote><dhRecbto>2024-03-15 10:20:00</dhRecbto>"
                     "<sit>100</sit></confirmaLote>");
  }

  mutable std::mutex m_;
  std::vector<std::string> operacoes_, recusas_, mensagens_;
  std::map<std::string, NotaInfisc> notas_;
  std::map<std::string, std::vector<std::string>> lotes_;
  int lote_ = 40;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace infiscservico

using infiscservico::ServicoInfisc;

}  // namespace orvane::testkit
