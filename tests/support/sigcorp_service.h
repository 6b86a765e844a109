#pragma once
// A local SigCorp service: HTTPS on 127.0.0.1 taking SOAP 1.1 posts at "/sigcorp/ws"
// with the operation under the city's namespace and the SOAPAction namespace + "#" +
// operation. With sub-version 1 it expects "<op>Request" with the header and the
// message escaped in "nfseCabecMsg"/"nfseDadosMsg" and answers in "<op>Response"/
// "outputXML"; otherwise "<op>" with the message as CDATA in "xml" and no header,
// answered in "<op>Result". Every RPS must be signed (the first signature checked with
// xmlsec1). The NFS-e it issues carries the declaration received and, beside its
// InfNfse, an access key of 44 digits ending in its number. The DANFSE is a GET
// of "/sigcorp/ws/danfse/<key>": a PDF for a key it issued, the 404 JSON document of
// an unknown key, or the JSON error list it is told to give.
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

namespace orvane::testkit {

namespace sigcorpservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline const char* const kNsSigCorp = "http://sigcorp.teste/ws";
inline const char* const kNsAbrasfSigCorp = "http://www.abrasf.org.br/nfse.xsd";

inline std::string scLocal(const std::string& n) { return n.find(':') == std::string::npos ? n : n.substr(n.find(':') + 1); }
inline void scTodos(pd::XmlElement e, std::string_view nome, std::vector<pd::XmlElement>& v) {
  if (!e) return;
  if (scLocal(e.name()) == nome) v.push_back(e);
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) scTodos(c, nome, v);
}
inline pd::XmlElement scBusca(pd::XmlElement e, std::string_view nome) {
  std::vector<pd::XmlElement> v;
  scTodos(e, nome, v);
  return v.empty() ? pd::XmlElement() : v[0];
}
inline std::string scTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = scBusca(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}
inline pd::XmlElement scFilho(pd::XmlElement e, std::string_view nome) {
  for (pd::XmlElement c = e ? e.firstChild() : pd::XmlElement(); c; c = c.nextSibling())
    if (scLocal(c.name()) == nome) return c;
  return {};
}

class ServicoSigCorp {
 public:
  ServicoSigCorp(std::filesystem::path ca, bool subVersao1) : ca_(std::move(ca)), sub1_(subVersao1) {

    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  std::string url() const { return server_->url("/sigcorp/ws"); }
  // Set: the DANFSE route answers this JSON with status 400.
  std::string erroDanfse;
  struct Chamada {
    std::string method, target, soapAction, contentType, body;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }

 private:
  nt::Reply recusar(const std::string& porque) {
    recusas_.push_back(porque);
    return nt::respond(500,
                       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                       "<soapenv:Fault><faultcode>Client</faultcode><faultstring>" + pd::escapeXml(porque) +
                           "</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  bool assinaturaValida(const std::string& m, std::string& saida) {
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-sigcorp-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << m;
    const bool ok = nt::runProgram({"xmlsec1", "--verify", "--id-attr:Id", "InfDeclaracaoPrestacaoServico", "--id-attr:Id",
                                    "InfPedidoCancelamento", "--id-attr:Id", "LoteRps", "--trusted-pem", ca_.string(),
                                    arq.string()},
                                   &saida);
    std::filesystem::remove(arq);
    return ok;
  }
  static std::string mensagem(const std::string& codigo, const std::string& texto) {
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + pd::escapeXml(texto) +
           "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>";
  }
  // The access key of NFS-e `numero`, beside its InfNfse: 44 digits ending in the number.
  static std::string chaveDe(const std::string& numero) {
    return std::string(44 - std::min<std::size_t>(44, numero.size()), '4') + numero;
  }
  std::string emitir(pd::XmlElement raiz) {
    std::vector<pd::XmlElement> decls;
    scTodos(raiz, "InfDeclaracaoPrestacaoServico", decls);
    std::string comps;
    for (pd::XmlElement decl : decls) {
      const std::string numero = std::to_string(++numero_), valor = scTexto(decl, "ValorServicos");
      livro_.registrar(scTexto(decl, "Cnpj"), scTexto(decl, "Serie"), scTexto(scBusca(decl, "IdentificacaoRps"), "Numero"),
                       numero);
      const std::string comp =
          "<CompNfse><Nfse versao=\"2.04\"><InfNfse Id=\"nfse" + numero + "\"><Numero>" + numero +
          "</Numero><CodigoVerificacao>SC" + numero + "</CodigoVerificacao><DataEmissao>2024-03-15T10:05:00"
          "</DataEmissao><ValoresNfse><BaseCalculo>" + valor + "</BaseCalculo><ValorLiquidoNfse>" + valor +
          "</ValorLiquidoNfse></ValoresNfse><PrestadorServico><RazaoSocial>Prestadora Teste Ltda</RazaoSocial>"
          "</PrestadorServico><OrgaoGerador><CodigoMunicipio>4205407</CodigoMunicipio><Uf>SC</Uf></OrgaoGerador>"
          "<DeclaracaoPrestacaoServico>" + decl.standaloneXml() + "</DeclaracaoPrestacaoServico></InfNfse>"
          "<ChaveAcesso>" + chaveDe(numero) + "</ChaveAcesso></Nfse></CompNfse>";
      emitidas_[numero] = comp;
      comps += comp;
    }
    return "<ListaNfse>" + comps + "</ListaNfse>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    Chamada c{r.method, r.target, r.header("SOAPAction").value_or(""), r.header("Content-Type").value_or(""), r.body};
    chamadas_.push_back(c);
    const std::string danfse = "/sigcorp/ws/danfse/";
    if (r.target.rfind(danfse, 0) == 0) {
      if (r.method != "GET" || !r.body.empty()) return recusar("DANFSE por GET sem corpo");
      if (!erroDanfse.empty()) return nt::respond(400, erroDanfse, {{"Content-Type", "application/json"}});
      const std::string chave = r.target.substr(danfse.size());
      if (!chaves_.count(chave))
        return nt::respond(404, "{\"type\":\"about:blank\",\"title\":\"Not Found\",\"status\":404}",
                           {{"Content-Type", "application/problem+json"}});
      return nt::respond(200, "%PDF-1.4\n% DANFSE " + chave + "\n%%EOF\n", {{"Content-Type", "application/pdf"}});
    }
    if (r.target != "/sigcorp/ws" || r.method != "POST") return recusar("rota " + r.method + " " + r.target);
    if (c.contentType.rfind("text/xml", 0) != 0) return recusar("tipo de conteúdo " + c.contentType);
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return recusar(std::string("envelope ilegível: ") + e.what());
    }
    pd::XmlElement corpo = scFilho(env.root(), "Body");
    pd::XmlElement op = corpo ? corpo.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != kNsSigCorp) return recusar("operação fora do namespace da cidade");
    std::string nome = scLocal(op.name());
    if (sub1_ != (nome.size() > 7 && nome.compare(nome.size() - 7, 7, "Request") == 0))
      return recusar("forma da operação " + nome);
    if (sub1_) nome.resize(nome.size() - 7);
    std::string acao = c.soapAction;
    if (acao.size() >= 2 && acao.front() == '"') acao = acao.substr(1, acao.size() - 2);
    if (acao != std::string(kNsSigCorp) + "#" + nome) return recusar("SOAPAction " + acao);
    std::string msg;
    if (sub1_) {
      pd::XmlElement cab = scFilho(op, "nfseCabecMsg"), dados = scFilho(op, "nfseDadosMsg");
      if (!cab || !dados) return recusar("par nfseCabecMsg/nfseDadosMsg ausente");
      if (cab.text().find("<versaoDados>") == std::string::npos) return recusar("cabeçalho sem versaoDados");
      msg = dados.text();
    } else {
      pd::XmlElement xml = scFilho(op, "xml");
      if (!xml || scFilho(op, "nfseCabecMsg")) return recusar("campo xml ausente ou cabeçalho enviado");
      if (r.body.find("<xml><![CDATA[") == std::string::npos) return recusar("mensagem fora de CDATA");
      msg = xml.text();
    }
    pd::XmlDocument m;
    try {
      m = pd::XmlDocument::parseUntrusted(msg);
    } catch (const std::exception& e) {
      return recusar(std::string("mensagem ilegível: ") + e.what());
    }
    pd::XmlElement raiz = m.root();
    const std::string envio = scLocal(raiz.name());
    std::string resposta, conteudo;
    if (envio == "EnviarLoteRpsSincronoEnvio" || envio == "GerarNfseEnvio" || envio == "EnviarLoteRpsEnvio") {
      std::vector<pd::XmlElement> assinaturas, decls;
      scTodos(raiz, "Signature", assinaturas);
      scTodos(raiz, "InfDeclaracaoPrestacaoServico", decls);
      resposta = envio == "GerarNfseEnvio" ? "GerarNfseResposta" : "EnviarLoteRpsSincronoResposta";
      // An RPS of a provider taken once.
      std::string recusa;
      {
        if (decls.empty() || assinaturas.size() < decls.size()) return recusar("RPS sem assinatura");
        std::string saida;
        if (!assinaturaValida(msg, saida)) return recusar("assinatura inválida: " + saida);
        for (pd::XmlElement d : decls) {
          const std::string serie = scTexto(d, "Serie"), numero = scTexto(scBusca(d, "IdentificacaoRps"), "Numero");
          if (recusa.empty() && !livro_.nfseDoRps(scTexto(d, "Cnpj"), serie, numero).empty())
            recusa = mensagem(municipal::kRpsJaInformado, "RPS já informado: série " + serie + ", número " + numero + ".");
        }
      }
      conteudo = recusa.empty() ? emitir(raiz) : recusa;
    } else if (envio == "CancelarNfseEnvio") {
      std::string saida;
      if (!scBusca(raiz, "Signature") || !assinaturaValida(msg, saida)) return recusar("cancelamento sem assinatura válida");
      pd::XmlElement pedido = scBusca(raiz, "Pedido");
      const std::string numero = scTexto(scBusca(pedido, "IdentificacaoNfse"), "Numero");
      resposta = "CancelarNfseResposta";
      conteudo = !emitidas_.count(numero) ? mensagem("E78", "NFS-e " + numero + " não encontrada.")
                                          : "<RetCancelamento><NfseCancelamento><Confirmacao>" + pedido.standaloneXml() +
                                                "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao>"
                                                "</NfseCancelamento></RetCancelamento>";
    } else {
      return recusar("mensagem " + envio);
    }
    const std::string abrasf =
        "<" + resposta + " xmlns=\"" + kNsAbrasfSigCorp + "\">" + conteudo + "</" + resposta + ">";
    const std::string campo = sub1_ ? "outputXML" : nome + "Result";
    for (const auto& [numero, comp] : emitidas_) chaves_[chaveDe(numero)] = numero;
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
                       "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><" + nome +
                           "Response xmlns=\"" + kNsSigCorp + "\"><" + campo + ">" + pd::escapeXml(abrasf) + "</" + campo +
                           "></" + nome + "Response></soapenv:Body></soapenv:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }

  std::filesystem::path ca_;
  bool sub1_;
  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> recusas_;
  std::map<std::string, std::string> emitidas_, chaves_;
  municipal::Livro livro_;
  int numero_ = 0;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace sigcorpservico

using sigcorpservico::ServicoSigCorp;

}  // namespace orvane::testkit
