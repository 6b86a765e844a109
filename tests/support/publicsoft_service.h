/*
 * Stands in for a city's NFS-e server so tests can send real HTTPS requests and then inspect what
 * arrived. The server hands a request to one handler, which records it, checks headers,
 * credentials, message form, schema and signatures in that order, and then reads or changes the
 * ledger. Element lookups ignore namespace prefixes and work on the parsed message. Notes are
 * stored as finished XML when issued, so later queries and cancellations work on that stored text.
 * A client must fetch the token before it uses the message routes.
 */
#pragma once
// A local PublicSoft service: HTTPS on 127.0.0.1 with one "/publicsoft/api/..." route
// per service, each a POST of the ABRASF 2.03 message alone ("application/xml"). Every
// call must carry "codigoCidade" with the city's code and "token": the access key on
// "gerar-token" (empty body, answered with the token as plain text), the token issued on
// every other route; "producao" "true" must come in production and never in
// homologation. The asynchronous batch must come with the XML declaration, no other
// message with it; every RPS, batch and cancellation must be signed (the first signature
// checked with xmlsec1 against the test CA). It answers in ABRASF 2 XML built from what
// it received; refusals of the credentials are plain text ("Erro de autenticação"), an
// unknown route an HTML page. Each RPS must match the ABRASF 2 layout's schema (E160);
// a batch number (E179) and an RPS (E10) of a provider are taken once. What it issued
// lives in the municipal ledger of its state folder (a restart on that folder forgets
// nothing): the batch query by the provider's protocol (E86), the query by RPS (E92),
// a cancellation of the provider's NFS-e (E78), once (E79); every signer must be the
// provider the message names (the kit's L808).
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace publicsoftservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

// The generated schema, the namespace check on emissions and the answers share this constant, so
// the three stay in agreement.
inline const char* const kNsPublicSoft = "http://www.abrasf.org.br/nfse.xsd";
// A fixed value rather than one made per call, so a token obtained before a restart is still
// accepted afterwards.
inline const char* const kTokenPublicSoft = "PS.tok-7f3a9c";

// Drops the prefix up to the first colon, so "ns2:Rps" and "Rps" both compare as "Rps".
inline std::string pbsLocal(const std::string& n) { return n.find(':') == std::string::npos ? n : n.substr(n.find(':') + 1); }
// Depth-first search that tests the element itself before its children, so the first match in
// document order wins. An empty element comes back when nothing matches, and the other helpers
// accept that as input.
inline pd::XmlElement pbsBusca(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  if (pbsLocal(e.name()) == nome) return e;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (pd::XmlElement x = pbsBusca(c, nome)) return x;
  return {};
}
// Appends matches in document order and keeps descending below a match, so nested elements of the
// same name are collected too. The vector is not cleared first.
inline void pbsTodos(pd::XmlElement e, std::string_view nome, std::vector<pd::XmlElement>& v) {
  if (!e) return;
  if (pbsLocal(e.name()) == nome) v.push_back(e);
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) pbsTodos(c, nome, v);
}
// A missing element and an empty one both give an empty string. Since the first match wins,
// callers narrow the search first when a name such as "Numero" can occur in several places.
inline std::string pbsTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = pbsBusca(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

// The handler holds m_ for a whole request, so a check against the ledger and the issue that
// follows it cannot interleave with another call. The public settings are plain fields outside
// that lock: set them before sending the request they should affect.
class ServicoPublicSoft {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoPublicSoft(std::filesystem::path caAssinaturas, std::filesystem::path estado = {})
      : ca_(std::move(caAssinaturas)), juiz_(municipal::codigosAbrasf(), std::move(estado)) {
    // The schema file has to exist before the server starts, because the first emission may
    // already be validated against it.
    schema_ = testdfe::scratchFolder("publicsoft-servico") / "abrasf2.xsd";
    Abrasf2Service::escreverSchema(schema_, kNsPublicSoft);
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/publicsoft"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::string codigoCidade = "4205407", chave = "chave-publicsoft", cnpj;
  bool producao = false;
  // How the token route answers: the token, the authentication refusal as plain text, or
  // an HTML error page with status 200.
  enum class Token { Emitido, ErroAutenticacao, PaginaHtml } token = Token::Emitido;

  // The first six strings are filled by position in atender, so their order matters. A separate
  // flag for "producao" tells a header that is absent from one sent empty.
  struct Chamada {
    std::string method, target, contentType, codigoCidade, token, body;
    bool comProducao = false, comAuthorization = false;
    std::string producao;
  };
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  // Returns a copy taken under the lock, so a test can walk the list while further requests are
  // being recorded.
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }

 private:
  // Refusals with a layout code also leave through here with status 200, so a client must read the
  // body to tell them from success. The content is inserted as it is and must already be
  // well-formed XML.
  static nt::Reply xml(const std::string& elemento, const std::string& conteudo) {
    return nt::respond(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + elemento + " xmlns=\"" + kNsPublicSoft + "\">" +
                                conteudo + "</" + elemento + ">",
                       {{"Content-Type", "application/xml; charset=utf-8"}});
  }
  // The text is escaped here because it may quote received values or validator output; the code is
  // inserted unescaped.
  static std::string mensagem(const std::string& codigo, const std::string& texto) {
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + pd::escapeXml(texto) +
           "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>";
  }
  // Expects the caller to hold m_ already; locking it again here would break, as std::mutex is not
  // recursive. The client sees the same page whatever the reason, which a test reads through
  // recusas().
  nt::Reply recusar(const std::string& porque) {
    recusas_.push_back(porque);
    return nt::respond(400, "<html><body><h1>400</h1><p>Requisição inválida</p></body></html>",
                       {{"Content-Type", "text/html"}});
  }
  bool assinaturaValida(const std::string& m, std::string& saida) {
    // Shared by all instances in the process; together with the process id it gives each check its
    // own file name, even when several services run at once.
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-publicsoft-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    // The temporary stream closes at the end of this statement, so the content is fully written
    // before the verification reads it.
    std::ofstream(arq, std::ios::binary) << m;
    // The id-attr options declare which elements carry an "Id" that a signature reference can
    // point to; without them a reference such as "#rps1" would not resolve.
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--id-attr:Id", "InfDeclaracaoPrestacaoServico",
                                    "--id-attr:Id", "InfPedidoCancelamento", "--id-attr:Id", "LoteRps",
                                    "--trusted-pem", ca_.string(), arq.string()},
                                   &saida);
    std::filesystem::remove(arq);
    return ok;
  }
  // Issues one note per declaration without looking for duplicates, so the caller must have
  // checked them beforehand. An empty protocol marks notes answered at once. For a note numbered 7
  // the document carries Id "nfse7" and verification code "PS7".
  std::string emitir(pd::XmlElement raiz, const std::string& protocolo = {}) {
    std::vector<pd::XmlElement> decls;
    pbsTodos(raiz, "InfDeclaracaoPrestacaoServico", decls);
    municipal::LivroMunicipal& livro = juiz_.livro();
    std::string comps;
    for (pd::XmlElement decl : decls) {
      const std::string numero = livro.emitir(pbsTexto(decl, "Cnpj"), pbsTexto(decl, "Serie"),
                                              pbsTexto(pbsBusca(decl, "IdentificacaoRps"), "Numero"), protocolo)
                                     .numero;
      const std::string valor = pbsTexto(decl, "ValorServicos");
      const std::string comp =
          "<CompNfse><Nfse versao=\"2.03\"><InfNfse Id=\"nfse" + numero + "\"><Numero>" + numero +
          "</Numero><CodigoVerificacao>PS" + numero + "</CodigoVerificacao><DataEmissao>2024-03-15T10:05:00"
          "</DataEmissao><ValoresNfse><BaseCalculo>" + valor + "</BaseCalculo><ValorLiquidoNfse>" + valor +
          "</ValorLiquidoNfse></ValoresNfse><PrestadorServico><RazaoSocial>Prestadora Teste Ltda</RazaoSocial>"
          "</PrestadorServico><OrgaoGerador><CodigoMunicipio>4205407</CodigoMunicipio><Uf>SC</Uf></OrgaoGerador>"
          "<DeclaracaoPrestacaoServico>" + decl.standaloneXml() + "</DeclaracaoPrestacaoServico></InfNfse></Nfse>"
          "</CompNfse>";
      // The queries answer with this stored text and a cancellation edits it, so it must be a
      // complete CompNfse.
      livro.guardarDocumento(numero, comp);
      comps += comp;
    }
    return "<ListaNfse>" + comps + "</ListaNfse>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    Chamada c{r.method, r.target, r.header("Content-Type").value_or(""), r.header("codigoCidade").value_or(""),
              r.header("token").value_or(""), r.body};
    c.comProducao = r.header("producao").has_value();
    c.producao = r.header("producao").value_or("");
    c.comAuthorization = r.header("Authorization").has_value();
    // Recorded before any check, so refused calls appear in chamadas() as well.
    chamadas_.push_back(c);
    const std::string base = "/publicsoft/api/";
    if (r.target.rfind(base, 0) != 0)
      return nt::respond(404, "<html><body><h1>404 Not Found</h1></body></html>", {{"Content-Type", "text/html"}});
    const std::string rota = r.target.substr(base.size());
    if (r.method != "POST") return recusar("método " + r.method);
    if (c.contentType.rfind("application/xml", 0) != 0) return recusar("tipo de conteúdo " + c.contentType);
    // In homologation the mere presence of the header is refused, even with the value "false"; in
    // production it must be present and read exactly "true".
    if (c.comProducao != producao || (producao && c.producao != "true")) return recusar("cabeçalho producao");
    if (c.comAuthorization) return recusar("Authorization não é aceito");
    const auto texto = [](const std::string& t) {
      return nt::respond(200, t, {{"Content-Type", "text/plain; charset=utf-8"}});
    };
    // Comes before the route is examined, so a wrong city code gets this text even on an unknown
    // route.
    if (c.codigoCidade != codigoCidade) return texto("Erro de autenticação: código da cidade inválido");
    if (rota == "gerar-token") {
      if (!r.body.empty()) return recusar("corpo no pedido de token");
      // On this route the "token" header holds the access key. The key is checked before the HTML
      // page is considered, so a wrong key gets the plain-text refusal even when token is
      // PaginaHtml.
      if (c.token != chave || token == Token::ErroAutenticacao) return texto("Erro de autenticação");
      if (token == Token::PaginaHtml)
        return nt::respond(200, "<!DOCTYPE html><html><body><h1>Manutenção</h1><p>Serviço indisponível</p></body></html>",
                           {{"Content-Type", "text/html"}});
      return texto(kTokenPublicSoft);
    }
    // Must stay after the token route, whose calls carry the key instead. An unknown route below
    // the base path reaches its 404 page only with a valid token.
    if (c.token != kTokenPublicSoft) return texto("Erro de autenticação: token inválido");
    struct Rota {
      const char* rota;
      const char* envio;
      const char* resposta;
    };
    // Ties a route to the root element it accepts and the element that wraps its answer. A new
    // entry also needs its own branch below, since the last branch treats whatever remains as a
    // cancellation.
    static const Rota kRotas[] = {{"enviar-lote-rps-envio", "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"},
                                  {"enviar-lote-rps-sincrono-envio", "EnviarLoteRpsSincronoEnvio",
                                   "EnviarLoteRpsSincronoResposta"},
                                  {"gerar-nfse-envio", "GerarNfseEnvio", "GerarNfseResposta"},
                                  {"consultar-lote-rps-envio", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"},
                                  {"consultar-nfse-rps-envio", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"},
                                  {"cancelar-nfse-envio", "CancelarNfseEnvio", "CancelarNfseResposta"}};
    const Rota* o = nullptr;
    for (const Rota& x : kRotas)
      if (rota == x.rota) o = &x;
    if (!o) return nt::respond(404, "<html><body><h1>404 Not Found</h1></body></html>", {{"Content-Type", "text/html"}});
    // Just this exact spelling counts, so a batch whose declaration uses single quotes is refused.
    // The comparison below catches both a batch without it and another message with it.
    const bool declaracao = r.body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0) == 0;
    if (declaracao != (rota == "enviar-lote-rps-envio")) return recusar("declaração XML em " + rota);
    // Declared outside the try block because the elements used in the rest of the handler belong
    // to this document.
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return recusar(std::string("mensagem ilegível: ") + e.what());
    }
    pd::XmlElement raiz = d.root();
    if (pbsLocal(raiz.name()) != o->envio) return recusar("elemento " + raiz.name() + " em " + rota);
    const std::string op = o->envio;
    const bool emissao = op == "EnviarLoteRpsEnvio" || op == "EnviarLoteRpsSincronoEnvio" || op == "GerarNfseEnvio";
    // The messages in the layout's namespace.
    if (emissao && raiz.namespaceUri() != kNsPublicSoft)
      return recusar("namespace " + raiz.namespaceUri() + " em " + op);
    // Each RPS against the layout's schema, before its signature.
    std::vector<pd::XmlElement> rpsDaMensagem;
    // In the layout an outer "Rps" wraps the declaration, which holds an inner "Rps" with the
    // identification. The search finds both, and the child test below keeps the outer one for
    // validation.
    if (emissao) pbsTodos(raiz, "Rps", rpsDaMensagem);
    for (pd::XmlElement x : rpsDaMensagem)
      if (x.child("InfDeclaracaoPrestacaoServico"))
        if (std::string fora = municipal::foraDoSchema(schema_, x.standaloneXml()); !fora.empty())
          return xml(o->resposta, mensagem(municipal::kForaDoSchema, "Arquivo em desacordo com o XML Schema: " + fora));
    if (emissao || op == "CancelarNfseEnvio") {
      std::vector<pd::XmlElement> assinaturas, decls;
      pbsTodos(raiz, "Signature", assinaturas);
      pbsTodos(raiz, "InfDeclaracaoPrestacaoServico", decls);
      // One signature per declaration, plus one for the batch itself: a batch of 3 RPS needs 4,
      // GerarNfseEnvio with one RPS needs 1, and a cancellation needs 1.
      const std::size_t esperadas = op == "CancelarNfseEnvio" ? 1 : decls.size() + (op == "GerarNfseEnvio" ? 0 : 1);
      if (assinaturas.size() != esperadas)
        return recusar(op + ": " + std::to_string(assinaturas.size()) + " assinaturas, esperadas " + std::to_string(esperadas));
      std::string saida;
      if (!assinaturaValida(r.body, saida)) return recusar(op + ": assinatura inválida: " + saida);
      // The declaration's first child element must be an "Id" whose text equals the "Id"
      // attribute. A cancellation has no declarations, so the loop does nothing there.
      for (pd::XmlElement decl : decls)
        if (!decl.firstChild() || pbsLocal(decl.firstChild().name()) != "Id" ||
            core::trimControl(decl.firstChild().text()) != decl.attribute("Id"))
          return recusar("declaração sem o Id repetido");
      // The signer is the provider the message names.
      if (const municipal::Recusa x = juiz_.certificados(pbsTexto(raiz, "Cnpj"), municipal::derDoAssinante(raiz), {}))
        return xml(o->resposta, mensagem(x.codigo, x.mensagem));
    }
    municipal::LivroMunicipal& livro = juiz_.livro();
    // The provider is the first "Cnpj" in document order, so this relies on the message naming it
    // ahead of any other company.
    const std::string prestador = pbsTexto(raiz, "Cnpj");
    std::string conteudo;
    if (emissao) {
      // A batch number and an RPS of a provider once.
      const std::string numeroLote = pbsTexto(raiz, "NumeroLote");
      if (op != "GerarNfseEnvio" && livro.loteTomado(prestador, numeroLote))
        return xml(o->resposta, mensagem(juiz_.codigos().loteRepetido,
                                         "O número do lote " + numeroLote + " já foi utilizado por este prestador."));
      std::vector<pd::XmlElement> decls;
      pbsTodos(raiz, "InfDeclaracaoPrestacaoServico", decls);
      // Catches repeats inside the same message, which the ledger cannot know about before
      // anything is issued. Two declarations of one provider with series "A" and number "5"
      // produce the same key, and the second insert fails.
      std::set<std::string> neste;
      for (pd::XmlElement d : decls) {
        const std::string serie = pbsTexto(d, "Serie"), numero = pbsTexto(pbsBusca(d, "IdentificacaoRps"), "Numero");
        if (livro.doRps(pbsTexto(d, "Cnpj"), serie, numero) ||
            !neste.insert(pbsTexto(d, "Cnpj") + "|" + serie + "|" + municipal::semZeros(numero)).second)
          return xml(o->resposta, mensagem(juiz_.codigos().rpsRepetido,
                                           "RPS já informado: série " + serie + ", número " + numero + "."));
      }
      // The batch number is taken after the RPS checks, so a batch refused for a repeated RPS can
      // be sent again under the same number.
      if (op != "GerarNfseEnvio") livro.tomarLote(prestador, numeroLote);
    }
    if (op == "EnviarLoteRpsEnvio") {
      pd::XmlElement lote = pbsBusca(raiz, "LoteRps");
      if (lote.attribute("versao").empty()) return recusar("LoteRps sem versão");
      // The numeric conversion drops leading zeros, so a ledger value of "000012" would become
      // "PSP12". The prefixed form is what the notes are stored under, and so what a query must
      // send.
      const std::string protocolo = "PSP" + std::to_string(std::stoll(livro.novoProtocolo()));
      // The returned list is dropped on purpose of the asynchronous form: the client gets just the
      // protocol, while the notes already sit in the ledger for its first query.
      emitir(raiz, protocolo);
      conteudo = "<NumeroLote>" + pbsTexto(lote, "NumeroLote") + "</NumeroLote><DataRecebimento>2024-03-15T10:00:00"
                 "</DataRecebimento><Protocolo>" + protocolo + "</Protocolo>";
    } else if (emissao) {
      conteudo = emitir(raiz);
    } else if (op == "ConsultarLoteRpsEnvio") {
      std::string lista;
      // Filtering by provider makes another company's protocol look the same as an unknown one:
      // the list stays empty and E86 is answered.
      for (const municipal::NotaEmitida& n : livro.doProtocolo(pbsTexto(raiz, "Protocolo")))
        if (n.prestador == prestador) lista += n.documento;
      conteudo = lista.empty() ? mensagem("E86", "Protocolo não encontrado.")
                               : "<Situacao>4</Situacao><ListaNfse>" + lista + "</ListaNfse>";
    } else if (op == "ConsultarNfseRpsEnvio") {
      pd::XmlElement id = pbsBusca(raiz, "IdentificacaoRps");
      const std::string rps = pbsTexto(id, "Numero");
      if (const auto n = livro.doRps(prestador, pbsTexto(id, "Serie"), rps)) conteudo = n->documento;
      else conteudo = mensagem(juiz_.codigos().naoEncontrada, "RPS " + rps + " não encontrado.");
    } else {
      pd::XmlElement pedido = pbsBusca(raiz, "Pedido");
      // Narrowed to the note's identification first, so that a "Numero" elsewhere in the request
      // is not taken for the note's.
      const std::string numero = pbsTexto(pbsBusca(pedido, "IdentificacaoNfse"), "Numero");
      // Only the provider's NFS-e, once.
      const municipal::Recusa x = juiz_.cancelar(prestador, numero);
      // Built before the outcome is looked at, but used just when the ledger accepted the
      // cancellation; x counts as true when it holds a refusal.
      const std::string cancelamento = "<NfseCancelamento><Confirmacao>" + pedido.standaloneXml() +
                                       "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao></NfseCancelamento>";
      // The NFS-e keeps its cancellation: the query by RPS answers it with the note.
      if (!x)
        if (const auto n = livro.daNfse(prestador, numero); n && n->documento.rfind("</CompNfse>") != std::string::npos) {
          std::string comp = n->documento;
          // Placed before the last closing tag, so the cancellation becomes the final child of
          // CompNfse, after the note.
          comp.insert(comp.rfind("</CompNfse>"), cancelamento);
          livro.guardarDocumento(n->numero, comp);
        }
      conteudo = x ? mensagem(x.codigo, x.mensagem) : "<RetCancelamento>" + cancelamento + "</RetCancelamento>";
    }
    return xml(o->resposta, conteudo);
  }

  std::filesystem::path ca_;
  // Mutable so that the const accessors can lock it.
  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> recusas_;
  // The ledger of what it issued, each NFS-e's CompNfse kept with it.
  municipal::JuizMunicipal juiz_;
  std::filesystem::path schema_;
  // Declared last so that it is destroyed first, while the ledger, lists and mutex that the
  // handler uses still exist.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace publicsoftservico

using publicsoftservico::ServicoPublicSoft;

}  // namespace orvane::testkit
