#pragma once
// A local Elmar service: HTTPS on 127.0.0.1 that takes every call as a POST of XML with
// "Authorization: Bearer" and the issuer's access key. The emission route is
// "/<user>/api/Rps/Xml/<CNPJ>": a bare "LoteRps" with the RPS (no declaration, line
// breaks or root attributes) is an asynchronous batch and gets a protocol; the same
// batch escaped in "nfseDadosMsg" of "RecepcionarLoteRpsSincronoRequest" is issued at
// once. The service URL itself takes the ABRASF request elements with the escaped pair
// (batch query, query by RPS, cancellation), answered in "outputXML". The NFS-e it
// issues carries the declaration it received; refusals are ABRASF messages with HTTP
// 400 (401 for a wrong bearer), an unknown route an HTML page. Each RPS must match the
// ABRASF 2 layout's schema (E160) and is taken once per provider (E10). What it issued
// lives in the municipal ledger of its state folder under the route's CNPJ (a restart
// on that folder forgets nothing): the batch query by its protocol (E86), the query by
// RPS (E92), a cancellation of the CNPJ's NFS-e (E78), once (E79).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace elmarservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline const char* const kNsServicoElmar = "http://nfse.abrasf.org.br";
inline const char* const kNsMensagemElmar = "http://www.abrasf.org.br/nfse.xsd";

inline std::string elmLocal(const std::string& n) { return n.find(':') == std::string::npos ? n : n.substr(n.find(':') + 1); }
inline pd::XmlElement elmFilho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (elmLocal(c.name()) == nome) return c;
  return {};
}
inline pd::XmlElement elmBusca(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  if (elmLocal(e.name()) == nome) return e;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (pd::XmlElement x = elmBusca(c, nome)) return x;
  return {};
}
inline std::string elmTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = elmBusca(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}
inline std::string elmEscapar(const std::string& t) {
  std::string s;
  for (char c : t) s += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return s;
}

class ServicoElmar {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoElmar(std::filesystem::path estado = {}) : juiz_(municipal::codigosAbrasf(), std::move(estado)) {
    // The layout's schema of the RPS, which travel without a namespace.
    schema_ = testdfe::scratchFolder("elmar-servico") / "abrasf2.xsd";
    Abrasf2Service::escreverSchema(schema_, "");
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  // The service URL of the city table.
  std::string url() const { return server_->url("/elmar"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::string origem() const { return server_->url(""); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  // What the service knows of the issuer: the user of the route (as it appears in the
  // path, percent-encoded), the CNPJ and the bearer key.
  std::string usuarioNoCaminho = "usuario%20elmar", cnpj, chave = "chave-elmar-1";
  // Set: what an emission that passed answers is this of its ABRASF answer (a damaged one).
  std::function<std::string(const std::string&)> danificarEmissao;

  struct Chamada {
    std::string method, target, contentType, authorization, body;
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
  static std::string mensagem(const std::string& codigo, const std::string& texto) {
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + elmEscapar(texto) +
           "</Mensagem><Correcao>Verifique os dados enviados.</Correcao></MensagemRetorno></ListaMensagemRetorno>";
  }
  static std::string resposta(const std::string& elemento, const std::string& conteudo) {
    return "<" + elemento + " xmlns=\"" + kNsMensagemElmar + "\">" + conteudo + "</" + elemento + ">";
  }
  static nt::Reply xml(int status, const std::string& corpo) {
    return nt::respond(status, corpo, {{"Content-Type", "application/xml; charset=utf-8"}});
  }
  // The answer of a request element, escaped in its "outputXML".
  static nt::Reply embrulhada(int status, const std::string& operacao, const std::string& abrasf) {
    return xml(status, "<nfse:" + operacao + "Response xmlns:nfse=\"" + kNsServicoElmar + "\"><outputXML>" +
                           elmEscapar(abrasf) + "</outputXML></nfse:" + operacao + "Response>");
  }
  nt::Reply recusar(const std::string& porque) {
    recusas_.push_back(porque);
    return nt::respond(400, "<html><body><h1>400 Bad Request</h1></body></html>", {{"Content-Type", "text/html"}});
  }

  // The batch as the route takes it; empty when it passes, else why not.
  std::string conferirLote(const std::string& lote) {
    if (lote.find("<?xml") != std::string::npos) return "declaração XML no lote";
    if (lote.find_first_of("\r\n") != std::string::npos) return "quebra de linha no lote";
    if (lote.rfind("<LoteRps><Rps>", 0) != 0) return "o lote não começa por <LoteRps><Rps>";
    if (lote.find("<Rps ") != std::string::npos) return "Rps com atributos";
    return {};
  }
  // The NFS-e of each RPS of the batch, or the messages of a refusal.
  std::string emitir(const std::string& lote, bool& recusado, const std::string& protocolo = {}) {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(lote);
    municipal::LivroMunicipal& livro = juiz_.livro();
    std::set<std::string> neste;
    std::string comps;
    recusado = false;
    for (pd::XmlElement rps = d.root().firstChild(); rps; rps = rps.nextSibling()) {
      pd::XmlElement decl = elmFilho(rps, "InfDeclaracaoPrestacaoServico");
      const std::string numeroRps = elmTexto(elmBusca(decl, "IdentificacaoRps"), "Numero");
      if (!decl || numeroRps.empty()) {
        recusado = true;
        return mensagem("E10", "RPS sem identificação.");
      }
      if (elmTexto(elmFilho(decl, "Prestador"), "Cnpj") != cnpj) {
        recusado = true;
        return mensagem("E45", "Prestador do RPS " + numeroRps + " diferente do CNPJ da rota.");
      }
      if (std::string fora = municipal::foraDoSchema(schema_, rps.standaloneXml()); !fora.empty()) {
        recusado = true;
        return mensagem(municipal::kForaDoSchema, "Arquivo em desacordo com o XML Schema: " + fora);
      }
      const std::string serie = elmTexto(elmBusca(decl, "IdentificacaoRps"), "Serie");
      if (livro.doRps(cnpj, serie, numeroRps) || !neste.insert(serie + "|" + municipal::semZeros(numeroRps)).second) {
        recusado = true;
        return mensagem(juiz_.codigos().rpsRepetido, "RPS já informado: série " + serie + ", número " + numeroRps + ".");
      }
    }
    for (pd::XmlElement rps = d.root().firstChild(); rps; rps = rps.nextSibling()) {
      pd::XmlElement decl = elmFilho(rps, "InfDeclaracaoPrestacaoServico");
      const std::string numeroRps = elmTexto(elmBusca(decl, "IdentificacaoRps"), "Numero");
      const std::string numero =
          livro.emitir(cnpj, elmTexto(elmBusca(decl, "IdentificacaoRps"), "Serie"), numeroRps, protocolo).numero;
      const std::string valor = elmTexto(decl, "ValorServicos");
      const std::string comp =
          "<CompNfse><Nfse versao=\"2.02\"><InfNfse Id=\"nfse" + numero + "\"><Numero>" + numero +
          "</Numero><CodigoVerificacao>EL" + numero + "</CodigoVerificacao><DataEmissao>2024-03-15T10:05:00"
          "</DataEmissao><ValoresNfse><BaseCalculo>" + valor + "</BaseCalculo><ValorLiquidoNfse>" + valor +
          "</ValorLiquidoNfse></ValoresNfse><PrestadorServico><RazaoSocial>Prestadora Teste Ltda</RazaoSocial>"
          "</PrestadorServico><OrgaoGerador><CodigoMunicipio>4205407</CodigoMunicipio><Uf>SC</Uf></OrgaoGerador>"
          "<DeclaracaoPrestacaoServico>" + decl.standaloneXml() + "</DeclaracaoPrestacaoServico></InfNfse></Nfse>"
          "</CompNfse>";
      livro.guardarDocumento(numero, comp);
      comps += comp;
    }
    return "<ListaNfse>" + comps + "</ListaNfse>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    Chamada c{r.method, r.target, r.header("Content-Type").value_or(""), r.header("Authorization").value_or(""), r.body};
    chamadas_.push_back(c);
    const std::string rota = "/elmar/" + usuarioNoCaminho + "/api/Rps/Xml/" + cnpj;
    if (r.target != rota && r.target != "/elmar")
      return nt::respond(404, "<html><body><h1>404 Not Found</h1></body></html>", {{"Content-Type", "text/html"}});
    if (r.method != "POST") return recusar("método " + r.method);
    if (c.contentType.rfind("application/xml", 0) != 0) return recusar("tipo de conteúdo " + c.contentType);
    const bool autorizado = c.authorization == "Bearer " + chave;
    if (r.target == rota && r.body.rfind("<LoteRps>", 0) == 0) {
      // The asynchronous batch: the RPS as they are, a protocol in answer.
      if (!autorizado)
        return xml(401, resposta("EnviarLoteRpsResposta", mensagem("E401", "Token de acesso inválido.")));
      if (std::string porque = conferirLote(r.body); !porque.empty()) return recusar(porque);
      bool recusado = false;
      const std::string protocolo = "ELP" + std::to_string(std::stoll(juiz_.livro().novoProtocolo()));
      const std::string lista = emitir(r.body, recusado, protocolo);
      if (recusado) return xml(400, resposta("EnviarLoteRpsResposta", lista));
      const std::string aceito = resposta("EnviarLoteRpsResposta", "<DataRecebimento>2024-03-15T10:00:00</DataRecebimento>"
                                                                    "<Protocolo>" + protocolo + "</Protocolo>");
      return xml(200, danificarEmissao ? danificarEmissao(aceito) : aceito);
    }
    pd::XmlDocument pedido;
    try {
      pedido = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return recusar(std::string("corpo ilegível: ") + e.what());
    }
    pd::XmlElement raiz = pedido.root();
    std::string operacao = elmLocal(raiz.name());
    if (raiz.namespaceUri() != kNsServicoElmar || operacao.size() < 8 ||
        operacao.compare(operacao.size() - 7, 7, "Request") != 0)
      return recusar("elemento " + raiz.name());
    operacao.resize(operacao.size() - 7);
    // The emission travels by its route, everything else by the service URL.
    if ((operacao == "RecepcionarLoteRpsSincrono") != (r.target == rota)) return recusar(operacao + " em " + r.target);
    pd::XmlElement cab = elmFilho(raiz, "nfseCabecMsg"), dados = elmFilho(raiz, "nfseDadosMsg");
    if (!cab || !dados || dados.firstChild() || cab.firstChild()) return recusar("par escapado ausente");
    const std::string cabecalho = cab.text(), msg = dados.text();
    if (cabecalho.find("<versaoDados>2.02</versaoDados>") == std::string::npos) return recusar("cabeçalho " + cabecalho);
    const std::string elementoResposta = operacao == "RecepcionarLoteRpsSincrono" ? "EnviarLoteRpsSincronoResposta"
                                         : operacao == "ConsultarLoteRps"         ? "ConsultarLoteRpsResposta"
                                         : operacao == "ConsultarNfsePorRps"      ? "ConsultarNfseRpsResposta"
                                         : operacao == "CancelarNfse"             ? "CancelarNfseResposta"
                                                                                  : std::string();
    if (elementoResposta.empty()) return recusar("operação " + operacao);
    if (!autorizado) return embrulhada(401, operacao, resposta(elementoResposta, mensagem("E401", "Token de acesso inválido.")));
    if (operacao == "RecepcionarLoteRpsSincrono") {
      if (std::string porque = conferirLote(msg); !porque.empty()) return recusar(porque);
      bool recusado = false;
      const std::string lista = emitir(msg, recusado);
      const std::string abrasf = resposta(elementoResposta, lista);
      if (!recusado && danificarEmissao) return embrulhada(200, operacao, danificarEmissao(abrasf));
      return embrulhada(recusado ? 400 : 200, operacao, abrasf);
    }
    pd::XmlDocument m;
    try {
      m = pd::XmlDocument::parseUntrusted(msg);
    } catch (const std::exception& e) {
      return recusar(std::string("mensagem ilegível: ") + e.what());
    }
    pd::XmlElement raizMsg = m.root();
    std::string conteudo;
    if (operacao == "ConsultarLoteRps") {
      std::string lista;
      for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(elmTexto(raizMsg, "Protocolo")))
        if (n.prestador == cnpj) lista += n.documento;
      conteudo = lista.empty() ? mensagem("E86", "Protocolo não encontrado.")
                               : "<Situacao>4</Situacao><ListaNfse>" + lista + "</ListaNfse>";
    } else if (operacao == "ConsultarNfsePorRps") {
      pd::XmlElement id = elmBusca(raizMsg, "IdentificacaoRps");
      const std::string rps = elmTexto(id, "Numero");
      if (const auto n = juiz_.livro().doRps(cnpj, elmTexto(id, "Serie"), rps)) conteudo = n->documento;
      else conteudo = mensagem(juiz_.codigos().naoEncontrada, "RPS " + rps + " não encontrado.");
    } else {
      pd::XmlElement inf = elmBusca(raizMsg, "Pedido");
      const std::string numero = elmTexto(elmBusca(inf, "IdentificacaoNfse"), "Numero");
      // Only the CNPJ's NFS-e, once.
      const municipal::Recusa x = juiz_.cancelar(cnpj, numero);
      const std::string confirmacao = "<NfseCancelamento><Confirmacao>" + inf.standaloneXml() +
                                      "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao></NfseCancelamento>";
      // The cancelled NFS-e keeps its cancellation: the queries answer it in its CompNfse.
      if (!x)
        if (const auto n = juiz_.livro().daNfse(cnpj, numero); n && n->documento.rfind("</CompNfse>") != std::string::npos) {
          std::string comp = n->documento;
          comp.insert(comp.rfind("</CompNfse>"), confirmacao);
          juiz_.livro().guardarDocumento(n->numero, comp);
        }
      conteudo = x ? mensagem(x.codigo, x.mensagem) : "<RetCancelamento>" + confirmacao + "</RetCancelamento>";
    }
    return embrulhada(200, operacao, resposta(elementoResposta, conteudo));
  }

  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> recusas_;
  // The ledger of what it issued, each NFS-e's CompNfse kept with it.
  municipal::JuizMunicipal juiz_;
  std::filesystem::path schema_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace elmarservico

using elmarservico::ServicoElmar;

}  // namespace orvane::testkit
