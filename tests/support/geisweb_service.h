#pragma once
// A local GeisWeb NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) that asks for
// a client certificate of the test CA. Every call is a SOAP 1.1 operation in the city's
// service namespace ("urn:https://" + the vendor's host + "/" + the city's path +
// "/webservice/GeisWebServiceImpl.php") whose SOAPAction is that namespace, "#" and the
// operation; its one inner element holds the escaped message in the schema namespace it
// was told. Each RPS of a batch must pass xmlsec1 --verify against the test CA on its
// own; an RPS number already issued is refused with a "Msg" while the others are issued
// as "Nfse". The queries, the PDF link and the cancellation answer for issued notes.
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

namespace geiswebservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string gwsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoGeisWeb {
 public:
  ServicoGeisWeb(std::filesystem::path autoridade, std::string caminho, std::string schema)
      : autoridade_(std::move(autoridade)), caminho_(std::move(caminho)), schema_(std::move(schema)) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade_;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/geisweb/webservice/GeisWebServiceImpl.php"); }

  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  int assinaturasVerificadas() const {
    std::lock_guard<std::mutex> l(m_);
    return verificadas_;
  }

 private:
  struct Nota {
    std::string numero, rps, lote;
    bool cancelada = false;
  };

  std::string servico() const {
    return "urn:https://www.geisweb.net.br/" + caminho_ + "/webservice/GeisWebServiceImpl.php";
  }
  nt::Reply responder(const std::string& op, const std::string& resposta, const std::string& conteudo) {
    const std::string doc = "<" + resposta + ">" + conteudo + "</" + resposta + ">";
    return nt::respond(200,
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"" +
                           servico() + "\"><SOAP-ENV:Body><ns1:" + op + "Response><" + resposta + ">" +
                           pd::escapeXml(doc) + "</" + resposta + "></ns1:" + op +
                           "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                       "<SOAP-ENV:Fault><faultcode>Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  static std::string msg(const std::string& erro, const std::string& status) {
    return "<Msg><Erro>" + erro + "</Erro><Status>" + pd::escapeXml(status) + "</Status></Msg>";
  }
  static std::string nfse(const Nota& n) {
    return "<Nfse><IdentificacaoNfse><NumeroNfse>" + n.numero + "</NumeroNfse><CodigoVerificacao>CV" + n.numero +
           "</CodigoVerificacao><NumeroRps>" + n.rps + "</NumeroRps></IdentificacaoNfse><DataLancamento>15/03/2024"
           "</DataLancamento><Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>5.00</IssRetido>"
           "</Valores><TipoLancamento>" + (n.cancelada ? "C" : "N") + "</TipoLancamento></Servico><TomadorServico>"
           "<Endereco><Cidade>3550 - SP</Cidade></Endereco></TomadorServico><OutrosImpostos><Inss>11.00</Inss>"
           "</OutrosImpostos><LinkConsulta>https://geis.local/nfse?n=" + n.numero +
           "&amp;amp;c=CV" + n.numero + "</LinkConsulta></Nfse>";
  }

  bool xmlsec(const std::string& documento) {
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-geis-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << documento;
    std::string saida;
    const bool ok = nt::runProgram({"xmlsec1", "--verify", "--trusted-pem", autoridade_.string(), arq.string()}, &saida);
    std::filesystem::remove(arq);
    return ok;
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.clientCertificate.empty()) return falha("Certificado do cliente ausente");
    pd::XmlDocument env, d;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != servico()) return falha("Operacao fora do namespace da cidade");
    pd::XmlElement interno = op.firstChild();
    if (!interno || !interno.namespaceUri().empty() || interno.firstChild()) return falha("Mensagem sem escape");
    const std::string acao = core::replaceAll(r.header("SOAPAction").value_or(""), "\"", "");
    if (acao != servico() + "#" + interno.name()) return falha("SOAPAction " + acao);
    mensagens_.push_back(interno.text());
    try {
      d = pd::XmlDocument::parseUntrusted(interno.text());
    } catch (const std::exception& e) {
      return falha(std::string("XML mal formado: ") + e.what());
    }
    pd::XmlElement m = d.root();
    if (m.name() != interno.name() || m.namespaceUri() != schema_) return falha("Mensagem " + m.name());
    const std::string nome = m.name();
    if (nome == "EnviaLoteRps") return lote(m);
    if (nome == "ConsultaLoteRps") {
      std::string s;
      for (const Nota& n : notas_)
        if (n.lote == gwsTexto(m.child("Consulta"), "NumeroLote"))
          s += "<Rps><IdentificacaoRps><NumeroRps>" + n.rps + "</NumeroRps></IdentificacaoRps></Rps>";
      return responder("ConsultaLoteRps", "ConsultaLoteRpsResposta", s.empty() ? msg("L1", "Lote nao encontrado") : s);
    }
    if (nome == "ConsultaNfse") {
      const std::string numero = gwsTexto(m.child("Consulta"), "NumeroNfse");
      for (const Nota& n : notas_)
        if (n.numero == numero) return responder("ConsultaNfse", "ConsultaNfseResposta", nfse(n));
      return responder("ConsultaNfse", "ConsultaNfseResposta", msg("C1", "Nota nao encontrada"));
    }
    if (nome == "GeraPDFNFSe") {
      const std::string numero = gwsTexto(m.child("Baixa"), "NumeroNfse");
      return responder("GeraPDFNFSe", "GeraPDFNFSeResposta",
                       "<NumeroNfse>" + numero + "</NumeroNfse><Link>https://geis.local/pdf?n=" + numero + "</Link>");
    }
    if (nome == "CancelaNfse") {
      const std::string numero = gwsTexto(m.child("Cancela"), "NumeroNfse");
      for (Nota& n : notas_)
        if (n.numero == numero && !n.cancelada) {
          n.cancelada = true;
          return responder("CancelaNfse", "CancelaNfseResposta", "<NumeroLote>" + n.lote + "</NumeroLote>" + nfse(n));
        }
      return responder("CancelaNfse", "CancelaNfseResposta", msg("K1", "Nota nao cancelavel"));
    }
    return falha("Operacao " + nome);
  }

  nt::Reply lote(pd::XmlElement m) {
    std::string s;
    for (pd::XmlElement rps : m.children("Rps")) {
      if (!rps.child("Signature")) return responder("EnviaLoteRps", "EnviaLoteRpsResposta", msg("A1", "RPS sem assinatura"));
      if (!xmlsec(rps.standaloneXml()))
        return responder("EnviaLoteRps", "EnviaLoteRpsResposta", msg("A2", "Assinatura invalida"));
      ++verificadas_;
      const std::string numero = gwsTexto(rps.child("IdentificacaoRps"), "NumeroRps");
      bool repetido = false;
      for (const Nota& n : notas_) repetido = repetido || n.rps == numero;
      if (repetido) {
        s += msg("E10", "RPS " + numero + " ja convertido");
        continue;
      }
      notas_.push_back({std::to_string(++numero_), numero, gwsTexto(m, "NumeroLote")});
      s += nfse(notas_.back());
    }
    return responder("EnviaLoteRps", "EnviaLoteRpsResposta", s);
  }

  mutable std::mutex m_;
  std::filesystem::path autoridade_;
  std::string caminho_, schema_;
  std::vector<std::string> mensagens_;
  std::vector<Nota> notas_;
  int verificadas_ = 0;
  int numero_ = 100;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace geiswebservico

using geiswebservico::ServicoGeisWeb;

}  // namespace orvane::testkit
