#pragma once
// A local iiBrasil municipal service: HTTPS on 127.0.0.1 taking SOAP 1.1 POSTs of
// "text/xml" whose action is the layout's host followed by the operation; the body holds
// "nfse:<op>Request" (the layout's host as the "nfse" namespace) with the escaped header
// (version 2.04) in "nfseCabecMsg" and the escaped message in "nfseDadosMsg". The issue,
// RPS-query, cancellation and substitution messages must close with an "Integridade"
// that is the SHA-512 of their root's printable characters (codes 33 to 126, the digest
// element aside) followed by the issuer's access key; the batch messages must carry
// none. The answers go escaped in "outputXML": the issue and the RPS query with
// "InformacoesNfse" (the link Base64-encoded) and the NFS-e built from the RPS
// received; the cancellation with the request echoed in its confirmation; a refusal as
// "ListaMensagemRetorno". A plain-text or an empty answer can be asked for once.
#include <openssl/evp.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace iibrasilservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline const char* const kHostIIBrasil = "http://www.abrasf.org.br";

inline std::string iibTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

// The digest computed here on its own: OpenSSL's SHA-512 of the filtered text.
inline std::string iibDigest(const std::string& conteudo, const std::string& chave) {
  std::string t;
  for (unsigned char c : conteudo)
    if (c >= 33 && c <= 126) t += static_cast<char>(c);
  t += chave;
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(t.data(), t.size(), md, &n, EVP_sha512(), nullptr);
  static const char* h = "0123456789abcdef";
  std::string r;
  for (unsigned int i = 0; i < n; ++i) r += {h[md[i] >> 4], h[md[i] & 15]};
  return r;
}

class ServicoIIBrasil {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoIIBrasil(std::filesystem::path estado = {}) : juiz_(municipal::codigosAbrasf(), std::move(estado)) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/iibrasil/nfse.asmx"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::string chave = "chave-acesso-123";
  std::string link = "https://nfse.iibrasil.test/consulta?n=";
  // The next answer is this plain text (status 200), once.
  std::string proximoTexto;
  // The next answer is an empty body (status 200), once.
  bool proximaVazia = false;

  struct Pedido {
    std::string acao, operacao, mensagem, recusa;
  };
  std::vector<Pedido> pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    std::vector<std::string> v;
    for (const Pedido& p : pedidos_)
      if (!p.recusa.empty()) v.push_back(p.operacao + ": " + p.recusa);
    return v;
  }

 private:
  static nt::Reply envelope(const std::string& operacao, const std::string& resposta) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
                           operacao + "Response xmlns=\"" + kHostIIBrasil + "\"><outputXML>" + pd::escapeXml(resposta) +
                           "</outputXML></" + operacao + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  nt::Reply recusar(const std::string& operacao, const std::string& raiz, const std::string& motivo,
                    const std::string& codigo = municipal::kForaDoSchema) {
    pedidos_.back().recusa = motivo;
    return envelope(operacao, "<" + raiz + " xmlns=\"" + kHostIIBrasil + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>" +
                                  codigo + "</Codigo><Mensagem>" +
                                  pd::escapeXml(motivo) + "</Mensagem><Correcao>Verifique</Correcao></MensagemRetorno>"
                                  "</ListaMensagemRetorno></" + raiz + ">");
  }
  struct Nota {
    std::string numero, codigo, rps, serie, declaracao;
  };
  static Nota nota(const municipal::NotaEmitida& n) {
    return {n.numero, "CV" + n.numero + "II", n.rps, n.serie, n.documento};
  }
  // The account whose access key seals the messages owns what it issues.
  std::string conta() const { return "C" + std::to_string(std::hash<std::string>{}(chave)); }
  std::string informacoes(const Nota& n) const {
    return "<InformacoesNfse><NumeroNfse>" + n.numero + "</NumeroNfse><SerieNfse>" + n.serie +
           "</SerieNfse><CodigoVerificacao>" + n.codigo + "</CodigoVerificacao><LinkNfse>" +
           pd::base64Encode(link + n.numero) + "</LinkNfse></InformacoesNfse><ListaNfse><CompNfse><Nfse versao=\"2.04\">"
           "<InfNfse><Numero>" + n.numero + "</Numero><CodigoVerificacao>" + n.codigo +
           "</CodigoVerificacao><DataEmissao>2024-03-15T10:31:00</DataEmissao><DeclaracaoPrestacaoServico>" +
           n.declaracao + "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse></ListaNfse>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    std::string acao = r.header("SOAPAction").value_or("");
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
    pedidos_.push_back({acao, "", "", ""});
    if (proximaVazia) {
      proximaVazia = false;
      return nt::respond(200, "", {{"Content-Type", "text/xml"}});
    }
    if (!proximoTexto.empty()) {
      std::string t;
      t.swap(proximoTexto);
      return nt::respond(200, t, {{"Content-Type", "text/plain"}});
    }
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return nt::respond(415, "<html><body>Unsupported Media Type</body></html>", {{"Content-Type", "text/html"}});
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return nt::respond(400, std::string("<html><body>Bad Request: ") + e.what() + "</body></html>",
                         {{"Content-Type", "text/html"}});
    }
    pd::XmlElement corpo = env.root() ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement pedido = corpo ? corpo.firstChild() : pd::XmlElement();
    while (pedido && pedido.name().empty()) pedido = pedido.nextSibling();
    if (!pedido || pedido.namespaceUri() != kHostIIBrasil || pedido.namespacePrefix() != "nfse")
      return nt::respond(500, "<html><body>Operacao desconhecida</body></html>", {{"Content-Type", "text/html"}});
    std::string local = pedido.name();
    if (local.rfind("nfse:", 0) == 0) local = local.substr(5);
    const std::string sufixo = "Request";
    const std::string operacao =
        local.size() > sufixo.size() ? local.substr(0, local.size() - sufixo.size()) : std::string();
    pedidos_.back().operacao = operacao;
    static const std::map<std::string, std::string> respostas = {
        {"RecepcionarLoteRps", "EnviarLoteRpsResposta"},   {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"},
        {"GerarNfse", "GerarNfseResposta"},                {"ConsultarLoteRps", "ConsultarLoteRpsResposta"},
        {"ConsultarNfsePorRps", "ConsultarNfseRpsResposta"}, {"ConsultarNfsePorFaixa", "ConsultarNfsePorFaixaResposta"},
        {"CancelarNfse", "CancelarNfseResposta"},          {"SubstituirNfse", "SubstituirNfseResposta"}};
    auto it = respostas.find(operacao);
    if (it == respostas.end() || local != operacao + sufixo)
      return nt::respond(500, "<html><body>Operacao desconhecida</body></html>", {{"Content-Type", "text/html"}});
    const std::string& raizResposta = it->second;
    if (acao != std::string(kHostIIBrasil) + "/" + operacao) return recusar(operacao, raizResposta, "SOAPAction invalida");
    const std::string cab = iibTexto(pedido, "nfseCabecMsg");
    if (cab.find("versao=\"2.04\"") == std::string::npos || cab.find("<versaoDados>2.04</versaoDados>") == std::string::npos)
      return recusar(operacao, raizResposta, "Cabecalho invalido");
    const std::string msg = iibTexto(pedido, "nfseDadosMsg");
    pedidos_.back().mensagem = msg;
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(msg);
    } catch (const std::exception& e) {
      return recusar(operacao, raizResposta, std::string("Mensagem mal formada: ") + e.what());
    }
    pd::XmlElement raiz = d.root();
    // The digest: over the root's content without the digest element.
    const std::size_t ini = msg.find('>', msg.find("<" + raiz.name())) + 1;
    const std::size_t pi = msg.find("<Integridade>");
    const bool exige = operacao == "GerarNfse" || operacao == "ConsultarNfsePorRps" || operacao == "CancelarNfse" ||
                       operacao == "SubstituirNfse";
    if (!exige && pi != std::string::npos) return recusar(operacao, raizResposta, "Integridade nao esperada");
    if (exige) {
      if (pi == std::string::npos) return recusar(operacao, raizResposta, "Integridade ausente");
      const std::size_t pf = msg.find("</Integridade>", pi);
      const std::string fecho = "</Integridade></" + raiz.name() + ">";
      if (pf == std::string::npos || msg.compare(pf, fecho.size(), fecho) != 0 || pf + fecho.size() != msg.size())
        return recusar(operacao, raizResposta, "Integridade fora do fim da mensagem");
      const std::string recebida = msg.substr(pi + 13, pf - pi - 13);
      if (recebida != iibDigest(msg.substr(ini, pi - ini), chave)) return recusar(operacao, raizResposta, "Integridade invalida");
    }
    const std::string ns = " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"";
    if (operacao == "GerarNfse") {
      pd::XmlElement decl = raiz.find("InfDeclaracaoPrestacaoServico");
      pd::XmlElement id = decl ? decl.find("IdentificacaoRps") : pd::XmlElement();
      if (!id || iibTexto(decl.child("Servico"), "CodigoTributacaoNacional").empty())
        return recusar(operacao, raizResposta, "RPS incompleto");
      // An RPS once: its number is not drawn before.
      municipal::LivroMunicipal& livro = juiz_.livro();
      if (livro.doRps(conta(), iibTexto(id, "Serie"), iibTexto(id, "Numero")))
        return recusar(operacao, raizResposta, "RPS ja convertido", juiz_.codigos().rpsRepetido);
      const std::string numero = livro.emitir(conta(), iibTexto(id, "Serie"), iibTexto(id, "Numero")).numero;
      livro.guardarDocumento(numero, decl.outerXml());
      const Nota n = nota(*livro.daNfse(conta(), numero));
      return envelope(operacao, "<" + raizResposta + ns + ">" + informacoes(n) + "</" + raizResposta + ">");
    }
    if (operacao == "ConsultarNfsePorRps") {
      pd::XmlElement id = raiz.find("IdentificacaoRps");
      if (const auto x = juiz_.livro().doRps(conta(), iibTexto(id, "Serie"), iibTexto(id, "Numero")))
        return envelope(operacao, "<" + raizResposta + ns + ">" + informacoes(nota(*x)) + "</" + raizResposta + ">");
      return recusar(operacao, raizResposta, "RPS nao encontrado", juiz_.codigos().naoEncontrada);
    }
    if (operacao == "CancelarNfse") {
      pd::XmlElement ped = raiz.child("Pedido");
      pd::XmlElement inf = ped ? ped.child("InfPedidoCancelamento") : pd::XmlElement();
      const std::string numero = iibTexto(inf ? inf.child("IdentificacaoNfse") : pd::XmlElement(), "Numero");
      if (iibTexto(inf, "CodigoCancelamento").empty()) return recusar(operacao, raizResposta, "Codigo de cancelamento");
      // The account's NFS-e, once; it stays in the ledger, cancelled.
      if (const municipal::Recusa x = juiz_.cancelar(conta(), numero))
        return recusar(operacao, raizResposta, x.mensagem, x.codigo);
      return envelope(operacao, "<" + raizResposta + ns + "><RetCancelamento><NfseCancelamento><Confirmacao>" +
                                    ped.outerXml() + "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao>"
                                    "</NfseCancelamento></RetCancelamento></" + raizResposta + ">");
    }
    return recusar(operacao, raizResposta, "Operacao nao atendida neste servico");
  }

  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  // The ledger of what it issued, each NFS-e's declaration kept with it.
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace iibrasilservico

using iibrasilservico::ServicoIIBrasil;

}  // namespace orvane::testkit
