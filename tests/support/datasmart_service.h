#pragma once
// A local DataSmart municipal service: HTTPS on 127.0.0.1 taking SOAP 1.1 POSTs of
// "text/xml" whose action is the vendor's namespace followed by the operation. The body
// holds the operation element ("dat:", with "parameters" href="#1") and then the
// envelope element ("nfse:", id="1") with the escaped header (version 2.02) and message
// and the user data, which must name the configured user, password and city database.
// The RPS must carry its Id on the declaration's "Rps" and none on the declaration. The answers go escaped
// (with their declaration) inside "return"/"outputXML": the issue and the RPS query as
// "CompNfse" built from the RPS received (the query with the cancellation once
// cancelled), the range query inside "gerarNfseResponse"/"GerarNfseResposta", the
// cancellation inside "cancelarNfseResponse", a refusal as "ListaMensagemRetorno". What
// it issued lives in the municipal ledger of its state folder under the user (a
// restart on that folder forgets nothing): an RPS (series and number) once (E10), the
// query by RPS of the user's notes (E92), a cancellation of its NFS-e (E78), once (E79);
// the service's other refusals are its E45.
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

namespace datasmartservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline const char* const kNsDataSmart = "http://www.datasmart.com.br/nfse";

inline std::string dsmTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

class ServicoDataSmart {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoDataSmart(std::filesystem::path estado = {}) : juiz_(municipal::codigosAbrasf(), std::move(estado)) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/datasmart/nfse.php"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::string usuario = "usuario-prefeitura", senha = "a&b<c", banco = "BANCO_DEMONSTRACAO";
  // The next answer's "outputXML" content, instead of the one built, once.
  std::string proximaSaida;

  struct Pedido {
    std::string acao, operacao, corpo, mensagem, recusa;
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
  static nt::Reply envelope(const std::string& operacao, const std::string& saida) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:" +
                           operacao + "Response xmlns:ns1=\"" + kNsDataSmart + "/\"><return><outputXML>" +
                           pd::escapeXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><outputXML>" + saida + "</outputXML>") +
                           "</outputXML></return></ns1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  nt::Reply pagina(int status, const std::string& motivo) {
    pedidos_.back().recusa = motivo;
    return nt::respond(status, "<html><body>" + pd::escapeXml(motivo) + "</body></html>", {{"Content-Type", "text/html"}});
  }
  nt::Reply recusar(const std::string& operacao, const std::string& motivo, const std::string& codigo = "E45") {
    pedidos_.back().recusa = motivo;
    return envelope(operacao, "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" +
                                  pd::escapeXml(motivo) +
                                  "</Mensagem><Correcao>Verifique</Correcao></MensagemRetorno></ListaMensagemRetorno>");
  }
  struct Nota {
    std::string numero, codigo, declaracao, pedidoCancelamento;
  };
  // A note of the ledger: its declaration and, once cancelled, its request, kept with it.
  static Nota nota(const municipal::NotaEmitida& e) {
    const std::size_t corte = e.documento.find('\x1f');
    return {e.numero, "DS" + e.numero, e.documento.substr(0, corte),
            corte == std::string::npos ? std::string() : e.documento.substr(corte + 1)};
  }
  static std::string comp(const Nota& n) {
    return "<CompNfse><Nfse versao=\"2.02\"><InfNfse><Numero>" + n.numero + "</Numero><CodigoVerificacao>" + n.codigo +
           "</CodigoVerificacao><DataEmissao>2024-03-15T10:31:00</DataEmissao><DeclaracaoPrestacaoServico>" +
           n.declaracao + "</DeclaracaoPrestacaoServico></InfNfse></Nfse>" +
           (n.pedidoCancelamento.empty() ? std::string()
                                         : "<NfseCancelamento><Confirmacao>" + n.pedidoCancelamento +
                                               "<DataHora>2024-03-16T09:15:30</DataHora></Confirmacao></NfseCancelamento>") +
           "</CompNfse>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    std::string acao = r.header("SOAPAction").value_or("");
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"') acao = acao.substr(1, acao.size() - 2);
    pedidos_.push_back({acao, "", r.body, "", ""});
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return pagina(415, "Unsupported Media Type");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return pagina(400, e.what());
    }
    pd::XmlElement corpo = env.root() ? env.root().child("Body") : pd::XmlElement();
    std::vector<pd::XmlElement> elementos;
    for (pd::XmlElement c = corpo ? corpo.firstChild() : pd::XmlElement(); c; c = c.nextSibling())
      if (!c.name().empty() && c.name() != "text") elementos.push_back(c);
    if (elementos.size() != 2)
      return pagina(500, "Corpo invalido: " + r.body);
    pd::XmlElement op = elementos[0], dados = elementos[1];
    auto local = [](const std::string& n) { return n.substr(n.find(':') == std::string::npos ? 0 : n.find(':') + 1); };
    const std::string operacao = local(op.name());
    if (op.namespacePrefix() != "dat" || op.namespaceUri() != std::string(kNsDataSmart) + "/")
      return pagina(500, "Operacao desconhecida: " + op.name() + " " + op.namespaceUri());
    pedidos_.back().operacao = operacao;
    static const std::map<std::string, std::string> envelopes = {{"GerarNfse", "GerarNfseEnvio"},
                                                                 {"ConsultarNfseFaixa", "ConsultarNfseFaixaEnvio"},
                                                                 {"ConsultarNfsePorRps", "ConsultarNfsePorRpsEnvio"},
                                                                 {"CancelarNfse", "CancelarNfseEnvio"}};
    auto it = envelopes.find(operacao);
    if (it == envelopes.end())
      return pagina(500, "Operacao desconhecida");
    if (acao != std::string(kNsDataSmart) + "/" + operacao) return recusar(operacao, "SOAPAction invalida");
    pd::XmlElement par = op.child("parameters");
    if (!par || par.attribute("href") != "#1" || par.firstChild()) return recusar(operacao, "parameters sem a referencia");
    if (local(dados.name()) != it->second || dados.namespacePrefix() != "nfse" || dados.namespaceUri() != "http://www.abrasf.org.br/nfse.xsd" ||
        dados.attribute("id") != "1")
      return recusar(operacao, "Elemento de dados invalido");
    if (dsmTexto(dados, "Username") != usuario || dsmTexto(dados, "Password") != senha)
      return recusar(operacao, "Usuario ou senha invalidos");
    if (dsmTexto(dados, "Prefeitura") != banco) return recusar(operacao, "Banco da prefeitura invalido");
    const std::string cab = dsmTexto(dados, "nfseCabecMsg");
    if (cab.find("versao=\"2.02\"") == std::string::npos || cab.find("<versaoDados>2.02</versaoDados>") == std::string::npos)
      return recusar(operacao, "Cabecalho invalido");
    const std::string msg = dsmTexto(dados, "nfseDadosMsg");
    pedidos_.back().mensagem = msg;
    if (!proximaSaida.empty()) {
      std::string s;
      s.swap(proximaSaida);
      return envelope(operacao, s);
    }
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(msg);
    } catch (const std::exception& e) {
      return recusar(operacao, std::string("Mensagem mal formada: ") + e.what());
    }
    pd::XmlElement raiz = d.root();
    if (operacao == "GerarNfse") {
      pd::XmlElement decl = raiz.find("InfDeclaracaoPrestacaoServico");
      pd::XmlElement rps = decl ? decl.child("Rps") : pd::XmlElement();
      pd::XmlElement id = rps ? rps.child("IdentificacaoRps") : pd::XmlElement();
      if (!id) return recusar(operacao, "RPS incompleto");
      if (rps.attribute("Id").empty() || decl.hasAttribute("Id")) return recusar(operacao, "Id do RPS fora do lugar");
      municipal::LivroMunicipal& livro = juiz_.livro();
      if (livro.doRps(usuario, dsmTexto(id, "Serie"), dsmTexto(id, "Numero")))
        return recusar(operacao, "RPS ja convertido", juiz_.codigos().rpsRepetido);
      const std::string numero = livro.emitir(usuario, dsmTexto(id, "Serie"), dsmTexto(id, "Numero")).numero;
      livro.guardarDocumento(numero, decl.outerXml());
      return envelope(operacao, comp(nota(*livro.daNfse(usuario, numero))));
    }
    if (operacao == "ConsultarNfsePorRps") {
      pd::XmlElement id = raiz.find("IdentificacaoRps");
      if (const auto x = juiz_.livro().doRps(usuario, dsmTexto(id, "Serie"), dsmTexto(id, "Numero")))
        return envelope(operacao, comp(nota(*x)));
      return recusar(operacao, "RPS nao encontrado", juiz_.codigos().naoEncontrada);
    }
    if (operacao == "ConsultarNfseFaixa") {
      pd::XmlElement faixa = raiz.find("Faixa");
      // Without a final number the range is the initial one alone.
      const std::string f = dsmTexto(faixa, "NumeroNfseFinal");
      const int ini = std::atoi(dsmTexto(faixa, "NumeroNfseInicial").c_str());
      const int fim = f.empty() ? ini : std::atoi(f.c_str());
      std::string lista;
      for (const municipal::NotaEmitida& x : juiz_.livro().todas())
        if (x.prestador == usuario && std::atoi(x.numero.c_str()) >= ini && std::atoi(x.numero.c_str()) <= fim)
          lista += comp(nota(x));
      return envelope(operacao, "<gerarNfseResponse><GerarNfseResposta>" + lista + "</GerarNfseResposta></gerarNfseResponse>");
    }
    pd::XmlElement ped = raiz.child("Pedido");
    pd::XmlElement inf = ped ? ped.child("InfPedidoCancelamento") : pd::XmlElement();
    // Only the user's NFS-e, once; the request kept with it.
    const std::string numero = dsmTexto(inf ? inf.child("IdentificacaoNfse") : pd::XmlElement(), "Numero");
    const auto emitida = juiz_.livro().daNfse(usuario, numero);
    if (const municipal::Recusa x = juiz_.cancelar(usuario, numero)) return recusar(operacao, x.mensagem, x.codigo);
    juiz_.livro().guardarDocumento(numero, emitida->documento + '\x1f' + ped.outerXml());
    return envelope(operacao, "<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>" +
                                  ped.outerXml() + "<DataHora>2024-03-16T09:15:30</DataHora></Confirmacao>"
                                  "</NfseCancelamento></RetCancelamento></CancelarNfseResposta></cancelarNfseResponse>");
  }

  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  // The ledger of what it issued, under the user.
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace datasmartservico

using datasmartservico::ServicoDataSmart;

}  // namespace orvane::testkit
