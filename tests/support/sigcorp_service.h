#pragma once
// A local SigCorp service: HTTPS on 127.0.0.1 taking SOAP 1.1 posts at "/sigcorp/ws"
// with the operation under the city's namespace and the SOAPAction namespace + "#" +
// operation. With sub-version 1 it expects "<op>Request" with the header and the
// message escaped in "nfseCabecMsg"/"nfseDadosMsg" and answers in "<op>Response"/
// "outputXML"; otherwise "<op>" with the message as CDATA in "xml" and no header,
// answered in "<op>Result". It asks for a client certificate of the issuer's CA
// without requiring one. Every RPS must be signed (the first signature checked with
// xmlsec1) and carry the layout's required fields; the signer's and the connection's
// certificates must be the provider's the declaration names. What it issued lives in
// the municipal ledger of its state folder under the provider's CNPJ (a restart on that
// folder forgets nothing), answered with the ABRASF codes: a batch number (E179) and an
// RPS (E10) once, also within a batch, the whole batch judged before any NFS-e is
// issued; the query by RPS of the provider's notes (E92); a signed cancellation only of
// its NFS-e (E78), once (E79), the NFS-e then answered with its cancellation. The NFS-e
// it issues carries the declaration received and, beside its InfNfse, an access key of
// 44 digits ending in its number. The DANFSE is a GET of "/sigcorp/ws/danfse/<key>": a
// PDF for a key it issued, the 404 JSON document of an unknown key, or the JSON error
// list it is told to give.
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
  // `estado`: the state folder of its ledger (empty: a new one).
  ServicoSigCorp(std::filesystem::path ca, bool subVersao1, std::filesystem::path estado = {})
      : ca_(std::move(ca)), sub1_(subVersao1), juiz_(municipal::codigosAbrasf(), std::move(estado), 1) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = ca_;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  std::string url() const { return server_->url("/sigcorp/ws"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // Set: the DANFSE route answers this JSON with status 400.
  std::string erroDanfse;
  // What the DANFSE's PDF comes after (a byte-order mark, blanks), as some servers send it.
  std::string antesDoPdf;
  // Set: the cancellation is answered as the 2.03 service does, its confirmation inside
  // "Cancelamento" and dated in "DataHoraCancelamento" with this text.
  std::string dataCancelamento203;
  // Set: the content of every cancellation answer, as a service that answers outside its
  // layout would (the request is checked all the same).
  std::string cancelamentoForaDoLeiaute;
  // Set: the batch answers carry this receipt date, as the 2.03 service writes it.
  std::string dataRecebimento;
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
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--id-attr:Id", "InfDeclaracaoPrestacaoServico", "--id-attr:Id",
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
  static std::string mensagem(const municipal::Recusa& r) { return mensagem(r.codigo, r.mensagem); }
  // The access key of NFS-e `numero`, beside its InfNfse: 44 digits ending in the number.
  static std::string chaveDe(const std::string& numero) {
    return std::string(44 - std::min<std::size_t>(44, numero.size()), '4') + numero;
  }
  // The CNPJ (else the CPF) of a group's "CpfCnpj".
  static std::string documentoDe(pd::XmlElement grupo) {
    pd::XmlElement cc = scBusca(grupo, "CpfCnpj");
    const std::string cnpj = scTexto(cc, "Cnpj");
    return cnpj.empty() ? scTexto(cc, "Cpf") : cnpj;
  }
  // An NFS-e as the ledger keeps it, with its cancellation once cancelled.
  static std::string comp(const municipal::NotaEmitida& n) {
    if (!n.cancelada) return n.documento;
    std::string c = n.documento;
    const std::size_t f = c.rfind("</CompNfse>");
    if (f != std::string::npos)
      c.insert(f, "<NfseCancelamento versao=\"2.04\"><Confirmacao><DataHora>2024-03-16T09:00:00</DataHora>"
                  "</Confirmacao></NfseCancelamento>");
    return c;
  }
  std::string emitir(const std::string& cnpj, const std::string& lote, const std::vector<pd::XmlElement>& decls) {
    if (!lote.empty()) juiz_.livro().tomarLote(cnpj, lote);
    std::string comps;
    for (pd::XmlElement decl : decls) {
      const municipal::NotaEmitida e = juiz_.livro().emitir(cnpj, scTexto(decl, "Serie"),
                                                            scTexto(scBusca(decl, "IdentificacaoRps"), "Numero"));
      const std::string numero = e.numero, valor = scTexto(decl, "ValorServicos");
      const std::string c =
          "<CompNfse><Nfse versao=\"2.04\"><InfNfse Id=\"nfse" + numero + "\"><Numero>" + numero +
          "</Numero><CodigoVerificacao>SC" + numero + "</CodigoVerificacao><DataEmissao>2024-03-15T10:05:00"
          "</DataEmissao><ValoresNfse><BaseCalculo>" + valor + "</BaseCalculo><ValorLiquidoNfse>" + valor +
          "</ValorLiquidoNfse></ValoresNfse><PrestadorServico><RazaoSocial>Prestadora Teste Ltda</RazaoSocial>"
          "</PrestadorServico><OrgaoGerador><CodigoMunicipio>4205407</CodigoMunicipio><Uf>SC</Uf></OrgaoGerador>"
          "<DeclaracaoPrestacaoServico>" + decl.standaloneXml() + "</DeclaracaoPrestacaoServico></InfNfse>"
          "<ChaveAcesso>" + chaveDe(numero) + "</ChaveAcesso></Nfse></CompNfse>";
      juiz_.livro().guardarDocumento(numero, c);
      comps += c;
    }
    const std::string recebido =
        dataRecebimento.empty() ? std::string() : "<DataRecebimento>" + dataRecebimento + "</DataRecebimento>";
    return recebido + "<ListaNfse>" + comps + "</ListaNfse>";
  }

  // A batch or a single RPS: signed, its fields, its provider's certificates and the
  // ledger, all before any NFS-e is issued.
  std::string enviar(const nt::ReceivedRequest& r, const std::string& msg, pd::XmlElement raiz, bool& falhou,
                     nt::Reply& falha) {
    std::vector<pd::XmlElement> assinaturas, decls;
    scTodos(raiz, "Signature", assinaturas);
    scTodos(raiz, "InfDeclaracaoPrestacaoServico", decls);
    falhou = true;
    if (decls.empty() || assinaturas.size() < decls.size()) return falha = recusar("RPS sem assinatura"), "";
    std::string saida;
    if (!assinaturaValida(msg, saida)) return falha = recusar("assinatura inválida: " + saida), "";
    falhou = false;
    const std::string cnpj = documentoDe(scBusca(decls[0], "Prestador"));
    std::vector<std::pair<std::string, std::string>> rps;
    for (pd::XmlElement d : decls) {
      if (const municipal::Recusa x = juiz_.campos(d, {"Numero", "Serie", "Tipo", "Competencia", "ValorServicos",
                                                       "ItemListaServico", "Discriminacao", "CodigoMunicipio"}))
        return mensagem(x);
      if (documentoDe(scBusca(d, "Prestador")) != cnpj || cnpj.empty())
        return mensagem(juiz_.campo(false, "Prestador/CpfCnpj"));
      rps.emplace_back(scTexto(d, "Serie"), scTexto(scBusca(d, "IdentificacaoRps"), "Numero"));
    }
    for (pd::XmlElement a : assinaturas)
      if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(a.parent()), {}))
        return mensagem(x);
    if (const municipal::Recusa x = juiz_.certificados(cnpj, {}, r.clientCertificate)) return mensagem(x);
    pd::XmlElement loteRps = scBusca(raiz, "LoteRps");
    const std::string lote = loteRps ? scTexto(loteRps, "NumeroLote") : std::string();
    if (const municipal::Recusa x = juiz_.envio(cnpj, lote, rps)) return mensagem(x);
    return emitir(cnpj, lote, decls);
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
      bool conhecida = false;
      for (const municipal::NotaEmitida& n : juiz_.livro().todas()) conhecida = conhecida || chaveDe(n.numero) == chave;
      if (!conhecida)
        return nt::respond(404, "{\"type\":\"about:blank\",\"title\":\"Not Found\",\"status\":404}",
                           {{"Content-Type", "application/problem+json"}});
      return nt::respond(200, antesDoPdf + "%PDF-1.4\n% DANFSE " + chave + "\n%%EOF\n", {{"Content-Type", "application/pdf"}});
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
      resposta = envio == "GerarNfseEnvio" ? "GerarNfseResposta" : "EnviarLoteRpsSincronoResposta";
      bool falhou = false;
      nt::Reply falha;
      conteudo = enviar(r, msg, raiz, falhou, falha);
      if (falhou) return falha;
    } else if (envio == "ConsultarNfseRpsEnvio") {
      resposta = "ConsultarNfseRpsResposta";
      pd::XmlElement id = scBusca(raiz, "IdentificacaoRps");
      const std::string cnpj = documentoDe(scBusca(raiz, "Prestador")), numero = scTexto(id, "Numero");
      if (const municipal::Recusa x = juiz_.certificados(cnpj, {}, r.clientCertificate)) {
        conteudo = mensagem(x);
      } else {
        const auto n = juiz_.livro().doRps(cnpj, scTexto(id, "Serie"), numero);
        conteudo = n ? comp(*n) : mensagem(juiz_.naoEncontrada("RPS " + scTexto(id, "Serie") + " " + numero));
      }
    } else if (envio == "CancelarNfseEnvio") {
      std::string saida;
      if (!scBusca(raiz, "Signature") || !assinaturaValida(msg, saida)) return recusar("cancelamento sem assinatura válida");
      pd::XmlElement pedido = scBusca(raiz, "Pedido");
      pd::XmlElement id = scBusca(pedido, "IdentificacaoNfse");
      const std::string numero = scTexto(id, "Numero"), cnpj = documentoDe(id);
      resposta = "CancelarNfseResposta";
      if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(raiz), r.clientCertificate)) {
        conteudo = mensagem(x);
      } else if (!cancelamentoForaDoLeiaute.empty()) {
        conteudo = cancelamentoForaDoLeiaute;
      } else if (const municipal::Recusa x = juiz_.cancelar(cnpj, numero)) {
        conteudo = mensagem(x);
      } else {
        conteudo = dataCancelamento203.empty()
                       ? "<RetCancelamento><NfseCancelamento><Confirmacao>" + pedido.standaloneXml() +
                             "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
                       : "<RetCancelamento><NfseCancelamento><Cancelamento><Confirmacao>" + pedido.standaloneXml() +
                             "<DataHoraCancelamento>" + dataCancelamento203 +
                             "</DataHoraCancelamento></Confirmacao></Cancelamento></NfseCancelamento></RetCancelamento>";
      }
    } else {
      return recusar("mensagem " + envio);
    }
    const std::string abrasf =
        "<" + resposta + " xmlns=\"" + kNsAbrasfSigCorp + "\">" + conteudo + "</" + resposta + ">";
    const std::string campo = sub1_ ? "outputXML" : nome + "Result";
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
  // The ledger of what it issued, under the provider's CNPJ (the ABRASF codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace sigcorpservico

using sigcorpservico::ServicoSigCorp;

}  // namespace orvane::testkit
