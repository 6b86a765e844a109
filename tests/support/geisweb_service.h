#pragma once
// A local GeisWeb NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) that asks for
// a client certificate of the test CA. Every call is a SOAP 1.1 operation in the city's
// service namespace ("urn:https://" + the vendor's host + "/" + the city's path +
// "/webservice/GeisWebServiceImpl.php") whose SOAPAction is that namespace, "#" and the
// operation; its one inner element holds the escaped message in the schema namespace it
// was told. Each RPS of a batch must pass xmlsec1 --verify against the test CA on its
// own, its signer's certificate and the connection's the provider's that the message
// names ("CnpjCpf"). What it issued lives in the municipal ledger of its state folder
// under that CNPJ (a restart on that folder forgets nothing): an RPS number already
// issued, also earlier in the batch, is refused with a "Msg" while the others are issued
// as "Nfse". The batch query, the NFS-e query, the PDF link and the cancellation answer
// only for the provider's notes (a cancelled one once), a "Msg" otherwise. The layout
// numbers none of these refusals: the "Msg" carries the kit's codes.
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

namespace geiswebservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string gwsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoGeisWeb {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  ServicoGeisWeb(std::filesystem::path autoridade, std::string caminho, std::string schema,
                 std::filesystem::path estado = {})
      : autoridade_(std::move(autoridade)), caminho_(std::move(caminho)), schema_(std::move(schema)),
        juiz_({}, std::move(estado), 101) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade_;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/geisweb/webservice/GeisWebServiceImpl.php"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  int assinaturasVerificadas() const {
    std::lock_guard<std::mutex> l(m_);
    return verificadas_;
  }

  // The RPS whose NFS-e the answers date with a word.
  std::string rpsComDataDanificada;

 private:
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
  static std::string msg(const municipal::Recusa& r) { return msg(r.codigo, r.mensagem); }
  std::string nfse(const municipal::NotaEmitida& n) const {
    return "<Nfse><IdentificacaoNfse><NumeroNfse>" + n.numero + "</NumeroNfse><CodigoVerificacao>CV" + n.numero +
           "</CodigoVerificacao><NumeroRps>" + n.rps + "</NumeroRps></IdentificacaoNfse><DataLancamento>" +
           (n.rps == rpsComDataDanificada ? "ontem" : "15/03/2024") + "</DataLancamento><Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>5.00</IssRetido>"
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
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--trusted-pem", autoridade_.string(), arq.string()}, &saida);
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
    // The provider the message names owns what it asks for; the connection's certificate is its.
    const std::string cnpj = gwsTexto(m, "CnpjCpf");
    if (cnpj.empty())
      return responder(nome, nome + "Resposta", msg(juiz_.campo(false, "CnpjCpf")));
    if (const municipal::Recusa x = juiz_.certificados(cnpj, {}, r.clientCertificate))
      return responder(nome, nome + "Resposta", msg(x));
    if (nome == "EnviaLoteRps") return lote(m, cnpj);
    if (nome == "ConsultaLoteRps") {
      const std::string numeroLote = gwsTexto(m.child("Consulta"), "NumeroLote");
      std::string s;
      for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(numeroLote))
        if (n.prestador == cnpj)
          s += "<Rps><IdentificacaoNfse><NumeroNfse>" + n.numero + "</NumeroNfse><CodigoVerificacao>CV" + n.numero +
               "</CodigoVerificacao><NumeroRps>" + n.rps + "</NumeroRps></IdentificacaoNfse><IdentificacaoRps>"
               "<NumeroRps>" + n.rps + "</NumeroRps></IdentificacaoRps><DataEmissao>15/03/2024</DataEmissao></Rps>";
      return responder("ConsultaLoteRps", "ConsultaLoteRpsResposta",
                       s.empty() ? msg(juiz_.naoEncontrada("Lote " + numeroLote)) : s);
    }
    if (nome == "ConsultaNfse") {
      const std::string numero = gwsTexto(m.child("Consulta"), "NumeroNfse");
      const auto n = juiz_.livro().daNfse(cnpj, numero);
      return responder("ConsultaNfse", "ConsultaNfseResposta", n ? nfse(*n) : msg(juiz_.naoEncontrada("NFS-e " + numero)));
    }
    if (nome == "GeraPDFNFSe") {
      const std::string numero = gwsTexto(m.child("Baixa"), "NumeroNfse");
      if (!juiz_.livro().daNfse(cnpj, numero))
        return responder("GeraPDFNFSe", "GeraPDFNFSeResposta", msg(juiz_.naoEncontrada("NFS-e " + numero)));
      return responder("GeraPDFNFSe", "GeraPDFNFSeResposta",
                       "<NumeroNfse>" + numero + "</NumeroNfse><Link>https://geis.local/pdf?n=" + numero + "</Link>");
    }
    if (nome == "CancelaNfse") {
      const std::string numero = gwsTexto(m.child("Cancela"), "NumeroNfse");
      if (const municipal::Recusa x = juiz_.cancelar(cnpj, numero))
        return responder("CancelaNfse", "CancelaNfseResposta", msg(x));
      const municipal::NotaEmitida n = *juiz_.livro().daNfse(cnpj, numero);
      return responder("CancelaNfse", "CancelaNfseResposta", "<NumeroLote>" + n.protocolo + "</NumeroLote>" + nfse(n));
    }
    return falha("Operacao " + nome);
  }

  nt::Reply lote(pd::XmlElement m, const std::string& cnpj) {
    std::string s;
    for (pd::XmlElement rps : m.children("Rps")) {
      if (!rps.child("Signature")) return responder("EnviaLoteRps", "EnviaLoteRpsResposta", msg("A1", "RPS sem assinatura"));
      if (!xmlsec(rps.standaloneXml()))
        return responder("EnviaLoteRps", "EnviaLoteRpsResposta", msg("A2", "Assinatura invalida"));
      ++verificadas_;
      if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(rps), {}))
        return responder("EnviaLoteRps", "EnviaLoteRpsResposta", msg(x));
    }
    for (pd::XmlElement rps : m.children("Rps")) {
      const std::string numero = gwsTexto(rps.child("IdentificacaoRps"), "NumeroRps");
      if (juiz_.livro().doRps(cnpj, "", numero)) {
        s += msg(juiz_.codigos().rpsRepetido, "RPS " + numero + " ja convertido");
        continue;
      }
      s += nfse(juiz_.livro().emitir(cnpj, "", numero, gwsTexto(m, "NumeroLote")));
    }
    return responder("EnviaLoteRps", "EnviaLoteRpsResposta", s);
  }

  mutable std::mutex m_;
  std::filesystem::path autoridade_;
  std::string caminho_, schema_;
  std::vector<std::string> mensagens_;
  int verificadas_ = 0;
  // The ledger of what it issued, under the provider's CNPJ (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace geiswebservico

using geiswebservico::ServicoGeisWeb;

}  // namespace orvane::testkit
