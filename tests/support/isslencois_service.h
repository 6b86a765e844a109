#pragma once
// A local ISSLencois NFS-e service: HTTPS on 127.0.0.1 that asks for no client
// certificate. Each call is SOAP 1.2 whose content type carries the action
// ("http://tempuri.org/<operation>"), the body "apl2:GerarNotaFiscal" or
// "apl2:CancelarNotaFiscal" with the registration, the web-service password and the
// escaped "Nota", which is validated against the schema of its message. It answers
// "Erros" or the NFS-e in "Retorno/Nota", escaped in the operation's result. The
// family asks for no certificate and signs nothing: the provider is its municipal
// registration and password. The NFS-e come from the municipal kit's ledger: a PAS
// (the RPS) issued once, a cancellation only of the registration's NFS-e of that PAS
// and validation code, and only once.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "platform/dfe/schema.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace lencoisservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string lcsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoLencois {
 public:
  static constexpr const char* kNs = "http://tempuri.org/";

  // `schemas`: the folder of "NotaFiscal-Geracao.xsd" and "NotaFiscal-Cancelamento.xsd".
  // `estado`: the folder of the ledger of another instance, to restart it (empty: a new one).
  explicit ServicoLencois(std::filesystem::path schemas, std::filesystem::path estado = {})
      : schemas_(std::move(schemas)), juiz_(municipal::CodigosFamilia{}, std::move(estado), 5541) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/lencois/ws.asmx"); }

  std::string inscricao = "123", senha = "Senha-Lc9";
  // When set, the processing time the answers write, as given (to forge a damaged answer).
  std::string dataProcessamento;

  struct Chamada {
    std::string operacao, nota;
    bool certificado = false;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  // The NFS-e issued, in number order; the folder of the ledger.
  std::vector<municipal::NotaEmitida> notas() const {
    std::lock_guard<std::mutex> l(m_);
    return juiz_.livro().todas();
  }
  std::filesystem::path estado() const { return juiz_.estado(); }

 private:
  static nt::Reply responder(const std::string& op, const std::string& xml) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
                           op + "Response xmlns=\"" + kNs + "\"><" + op + "Result>" +
                           pd::escapeXml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n" + xml) + "</" + op + "Result></" +
                           op + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "application/soap+xml; charset=utf-8"}});
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                       "<soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason><soap:Text "
                       "xml:lang=\"pt\">" +
                           pd::escapeXml(texto) + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>",
                       {{"Content-Type", "application/soap+xml; charset=utf-8"}});
  }
  static std::string erro(const std::string& codigo, const std::string& texto) {
    return "<Resposta xmlns=\"NotaFiscal-Geracao.xsd\"><Erros><Erro><Codigo>" + codigo + "</Codigo><Descricao>" +
           pd::escapeXml(texto) + "</Descricao><AvisoTecnico>Verifique</AvisoTecnico></Erro></Erros></Resposta>";
  }
  // The NFS-e as the service answers it, from what its ledger holds.
  std::string nota(const municipal::NotaEmitida& n, const std::string& tomador) const {
    return "<Nota><Situacao>" + std::string(n.cancelada ? "0" : "1") + "</Situacao><Numero>" + n.numero +
           "</Numero><EmissaoData>" + n.data.substr(0, 10) + "</EmissaoData><CodigoValidacao>" + n.codigoVerificacao +
           "</CodigoValidacao><Prestador><Inscricao>12345678000195</Inscricao><InscricaoMunicipal>" +
           pd::escapeXml(n.prestador) +
           "</InscricaoMunicipal><RazaoSocial>Prestador</RazaoSocial><Endereco><CidadeIBGE>3527207</CidadeIBGE>"
           "<Estado>SP</Estado></Endereco></Prestador><PAS><Numero>" +
           pd::escapeXml(n.rps) + "</Numero><DataGeracao>" + n.data.substr(0, 10) + "</DataGeracao><DataProcessamento>" +
           (dataProcessamento.empty() ? n.data : dataProcessamento) + "</DataProcessamento></PAS><Descricao>Servico;prestado</Descricao><Tomador><Nome>" +
           pd::escapeXml(tomador) + "</Nome></Tomador><ValorTotal>100.00</ValorTotal>" +
           (n.cancelada ? "<Cancelamento><DataCancelamento>" + n.data.substr(0, 10) +
                              "</DataCancelamento><MotivoCodigo>2</MotivoCodigo></Cancelamento>"
                        : "") +
           "</Nota>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    const std::string tipo = r.header("Content-Type").value_or("");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != kNs) return falha("operacao esperada");
    const std::string nome = op.name();
    if (tipo.find("action=\"" + std::string(kNs) + nome + "\"") == std::string::npos) return falha("Content-Type " + tipo);
    const bool gerar = nome == "GerarNotaFiscal";
    if (!gerar && nome != "CancelarNotaFiscal") return falha("Operacao " + nome);
    Chamada ch{nome, lcsTexto(op, "xml"), !r.clientCertificate.empty()};
    chamadas_.push_back(ch);
    const std::string im = lcsTexto(op, gerar ? "inscricaoMunicipal" : "inscricao");
    if (im != inscricao || lcsTexto(op, "validacao") != senha) return responder(nome, erro("E1", "Acesso negado"));
    if (const municipal::Recusa c =
            juiz_.schema(schemas_ / (gerar ? "NotaFiscal-Geracao.xsd" : "NotaFiscal-Cancelamento.xsd"), ch.nota))
      return responder(nome, erro(c.codigo, c.mensagem));
    pd::XmlDocument n = pd::XmlDocument::parseUntrusted(ch.nota);
    // The message's registration is the one the call authenticated.
    if (lcsTexto(n.root(), "InscricaoMunicipal") != im)
      return responder(nome, erro(juiz_.codigos().campoObrigatorio, "Inscrição Municipal da nota difere da informada."));
    const std::string pas = lcsTexto(n.root().child("PASNF"), "Numero");
    if (gerar) {
      if (const municipal::Recusa c = juiz_.envio(im, {}, {{"", pas}})) return responder(nome, erro(c.codigo, c.mensagem));
      const std::string tomador = lcsTexto(n.root().child("Tomador"), "Nome");
      const municipal::NotaEmitida emitida = juiz_.livro().emitir(im, "", pas);
      juiz_.livro().guardarDocumento(emitida.numero, tomador);
      return responder(nome, "<Resposta xmlns=\"NotaFiscal-Geracao.xsd\"><Retorno><url>https://nfse.teste/n?p=" + pas +
                                 "</url>" + nota(emitida, tomador) + "</Retorno></Resposta>");
    }
    // Only the registration's NFS-e of that PAS and validation code is cancelled, once.
    const std::string numero = lcsTexto(n.root(), "NotaNumero");
    const std::optional<municipal::NotaEmitida> dela = juiz_.livro().daNfse(im, numero);
    if (!dela || municipal::semZeros(dela->rps) != municipal::semZeros(pas) ||
        dela->codigoVerificacao != lcsTexto(n.root(), "CodigoValidacao")) {
      const municipal::Recusa c = juiz_.nfseDesconhecida(numero);
      return responder(nome, erro(c.codigo, c.mensagem));
    }
    if (const municipal::Recusa c = juiz_.cancelar(im, numero)) return responder(nome, erro(c.codigo, c.mensagem));
    return responder(nome, "<Resposta><Retorno><url>https://nfse.teste/c</url>" +
                               nota(*juiz_.livro().daNfse(im, numero), dela->documento) + "</Retorno></Resposta>");
  }

  std::filesystem::path schemas_;
  mutable std::mutex m_;
  municipal::JuizMunicipal juiz_;
  std::vector<Chamada> chamadas_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace lencoisservico

using lencoisservico::ServicoLencois;

}  // namespace orvane::testkit
