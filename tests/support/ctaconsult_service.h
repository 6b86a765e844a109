#pragma once
// A local CTAConsult NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route
// that asks for no client certificate (it records whether one came). Every call is the
// SOAP 1.1 operation "executar" of the service namespace with an empty SOAPAction, the
// header escaped in "arg0" ("cabecalhoNfseLote" or "cabecalhoCancelamentoNfseLote" with
// the version and the environment it was told) and the message escaped in "arg1", both
// in the message namespace. An emission with the expected municipality, key and the
// layout's required fields issues the note from the municipal kit's ledger (number,
// security key, protocol); the layout names no RPS, so the same message sent again is
// refused as the RPS resent. Each fault found is one "erro" of the answer. A
// cancellation needs a number the service issued with its security key, and is refused
// the second time. The family asks for no certificate and signs nothing. The answers go
// back escaped in "return".
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace ctaconsultservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string ctsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoCTAConsult {
 public:
  static constexpr const char* kServico = "http://wsnfselote.ctaconsult.com/";
  static constexpr const char* kMensagens = "http://www.ctaconsult.com/nfse";

  // `estado`: the folder of the ledger of another instance, to restart it (empty: a new one).
  explicit ServicoCTAConsult(std::filesystem::path estado = {})
      : juiz_(municipal::CodigosFamilia{}, std::move(estado), 501) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url(const std::string& porta) const { return server_->url("/wsnfselote/" + porta); }

  std::string ambiente = "2";
  std::string municipio = "0692";
  std::string token = "T&K<1>";

  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  // Cancellations answered with neither a protocol nor an error.
  void naoConfirmarCancelamentos(bool v) { naoConfirmar_ = v; }
  std::vector<std::string> cabecalhos() const {
    std::lock_guard<std::mutex> l(m_);
    return cabecalhos_;
  }
  std::filesystem::path estado() const { return juiz_.estado(); }
  std::vector<municipal::NotaEmitida> notas() const {
    std::lock_guard<std::mutex> l(m_);
    return juiz_.livro().todas();
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  static nt::Reply responder(const std::string& doc) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:executarResponse "
                       "xmlns:ns2=\"" +
                           std::string(kServico) + "\"><return>" + pd::escapeXml(doc) +
                           "</return></ns2:executarResponse></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                       "<faultcode>soap:Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  static std::string erro(const std::string& codigo, const std::string& texto) {
    return "<erro><codigo>" + codigo + "</codigo><descricao>" + pd::escapeXml(texto) + "</descricao></erro>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (!r.clientCertificate.empty()) ++certificados_;
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return falha("POST text/xml esperado");
    if (!core::replaceAll(r.header("SOAPAction").value_or("x"), "\"", "").empty()) return falha("SOAPAction nao vazia");
    pd::XmlDocument env, cab, msg;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.name() != "executar" || op.namespaceUri() != kServico) return falha("Operacao desconhecida");
    pd::XmlElement a0 = op.child("arg0"), a1 = op.child("arg1");
    if (!a0 || !a1 || a0.firstChild() || a1.firstChild()) return falha("Argumentos sem escape");
    cabecalhos_.push_back(a0.text());
    mensagens_.push_back(a1.text());
    try {
      cab = pd::XmlDocument::parseUntrusted(a0.text());
      msg = pd::XmlDocument::parseUntrusted(a1.text());
    } catch (const std::exception& e) {
      return falha(std::string("XML mal formado: ") + e.what());
    }
    pd::XmlElement c = cab.root(), m = msg.root();
    const bool cancelamento = m.name() == "cancelamentoNfseLote";
    if (m.name() != "nfseLote" && !cancelamento) return falha("Mensagem " + m.name());
    if (c.name() != (cancelamento ? "cabecalhoCancelamentoNfseLote" : "cabecalhoNfseLote") ||
        c.namespaceUri() != kMensagens || m.namespaceUri() != kMensagens)
      return falha("Cabecalho " + c.name() + " para " + m.name());
    const std::string retorno = cancelamento ? "retornoCancelamentoNfseLote" : "retornoNfseLote";
    std::string erros;
    if (ctsTexto(c, "versao") != "1.00" || ctsTexto(c, "ambiente") != ambiente)
      erros += erro("E10", "Ambiente " + ctsTexto(c, "ambiente"));
    if (ctsTexto(m, "codigoMunicipio") != municipio) erros += erro("E11", "Municipio " + ctsTexto(m, "codigoMunicipio"));
    const pd::XmlElement aut = m.child("autenticacao");
    if (ctsTexto(aut, "token") != token) erros += erro("E12", "Token invalido");
    if (cancelamento) return cancelar(m, erros);
    const pd::XmlElement tom = m.child("tomador");
    if (ctsTexto(tom, "tomadorIdentificado") == "1" && ctsTexto(tom, "razaoSocial").empty())
      erros += erro("E20", "Tomador sem razao social");
    if (!m.child("prestador") || !m.child("detalhamentoNota")) erros += erro("E21", "Nota incompleta");
    // The required fields of the layout (the family publishes no schema).
    const pd::XmlElement pre = m.child("prestador");
    if (const municipal::Recusa x =
            pre ? juiz_.campos(pre, {"tipoPessoa", "inscricaoMunicipal", "razaoSocial", "endereco"})
                : municipal::Recusa{})
      erros += erro(x.codigo, x.mensagem);
    if (const municipal::Recusa x =
            pre ? juiz_.campo(!ctsTexto(pre, "cnpj").empty() || !ctsTexto(pre, "cpf").empty(), "cnpj")
                : municipal::Recusa{})
      erros += erro(x.codigo, x.mensagem);
    if (const municipal::Recusa x = juiz_.campos(m, {"codigoMunicipio", "tomadorIdentificado", "atividadeExecutada"}))
      erros += erro(x.codigo, x.mensagem);
    // The layout names no RPS: the same note sent again (the message but the moment of
    // its sending, "dtEmissao" of the opening) is the RPS resent.
    const std::string prestador = ctsTexto(pre, "cnpj") + ctsTexto(pre, "cpf");
    std::string nota;
    for (pd::XmlElement g = m.firstChild(); g; g = g.nextSibling())
      if (g.name() != "dtEmissao") nota += g.outerXml();
    const std::string rps = municipal::rpsDaMensagem(nota);
    if (erros.empty())
      if (const municipal::Recusa x = juiz_.envio(prestador, {}, {{"", rps}})) erros += erro(x.codigo, x.mensagem);
    if (!erros.empty()) return responder("<" + retorno + "><codigoStatus>2</codigoStatus><erros>" + erros + "</erros></" +
                                         retorno + ">");
    const std::string protocolo = juiz_.livro().novoProtocolo();
    const municipal::NotaEmitida n = juiz_.livro().emitir(prestador, "", rps, "P" + protocolo);
    return responder("<retornoNfseLote><protocolo>" + n.protocolo + "</protocolo><codigoStatus>1</codigoStatus>"
                     "<numeroNota>" + n.numero + "</numeroNota><linkPdfNota>https://nfse.local/pdf/" + n.numero +
                     "</linkPdfNota><chaveSeguranca>" + n.codigoVerificacao + "</chaveSeguranca></retornoNfseLote>");
  }

  // Only an NFS-e the service issued, named with its security key, is cancelled, once.
  nt::Reply cancelar(pd::XmlElement m, std::string erros) {
    const std::string numero = ctsTexto(m, "numeroNota");
    // Not cancelled: the ledger is left as it was.
    if (naoConfirmar_)
      return responder("<retornoCancelamentoNfseLote><codigoStatus>1</codigoStatus></retornoCancelamentoNfseLote>");
    if (const municipal::Recusa x = juiz_.campos(m, {"codigoMunicipio", "dtEmissao", "numeroNota", "chaveSeguranca"}))
      erros += erro(x.codigo, x.mensagem);
    const std::optional<municipal::NotaEmitida> n = juiz_.livro().daNfse({}, numero);
    if (erros.empty()) {
      if (!n || n->codigoVerificacao != ctsTexto(m, "chaveSeguranca")) {
        const municipal::Recusa x = juiz_.nfseDesconhecida(numero);
        erros += erro(x.codigo, x.mensagem);
      } else if (const municipal::Recusa x = juiz_.cancelar({}, numero)) {
        erros += erro(x.codigo, x.mensagem);
      }
    }
    if (!erros.empty())
      return responder("<retornoCancelamentoNfseLote><codigoStatus>2</codigoStatus><erros>" + erros +
                       "</erros></retornoCancelamentoNfseLote>");
    return responder("<retornoCancelamentoNfseLote><protocolo>C" + n->numero +
                     "</protocolo><codigoStatus>1</codigoStatus></retornoCancelamentoNfseLote>");
  }

  mutable std::mutex m_;
  std::atomic<bool> naoConfirmar_{false};
  municipal::JuizMunicipal juiz_;
  std::vector<std::string> mensagens_, cabecalhos_;
  int certificados_ = 0;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace ctaconsultservico

using ctaconsultservico::ServicoCTAConsult;

}  // namespace orvane::testkit
