#pragma once
// A local SoftPlan REST service: HTTPS on 127.0.0.1 that asks for a client certificate
// of the test CA without requiring one. The token route takes a POST of
// "application/x-www-form-urlencoded" whose body holds the password grant of the account
// it was told (a grant in the query string is refused) with the client in HTTP Basic,
// and answers the "access_token" JSON; every other route wants "Bearer <token>" (a JSON
// "error" otherwise). The send, cancellation and substitution are signed XML documents
// checked with xmlsec1 against the test CA, the signer's and the connection's
// certificates the account's CNPJ; the documents carry their required fields and the
// account's AEDF. What it issued lives in the municipal ledger of its state folder under
// that CNPJ (a restart on that folder forgets nothing): an RPS ("identificacao") is
// taken once; the queries by number, code and identifier answer only the account's
// notes; a cancellation (with the note's verification code) or a substitution only of
// its notes, once. The answers are "xmlNfpse" documents, or an XML "message" when
// refused; the queries answer JSON with the "id" whose XML route gives the NFS-e. The
// layout numbers none of these refusals: the kit's code heads the message's text, and is
// a JSON error's "error".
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
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace softplanservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string spsTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

class ServicoSoftPlan {
 public:
  // `autoridade`: the CA every signature and client certificate must chain to; `estado`:
  // the state folder of its ledger (empty: a new one).
  explicit ServicoSoftPlan(std::filesystem::path autoridade, std::filesystem::path estado = {})
      : autoridade_(std::move(autoridade)), juiz_({}, std::move(estado), 901) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade_;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/softplan"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // The account: its login and client, and the AEDF, registration and CNPJ of its company.
  std::string usuario = "soft.user", senha = "s0ft&pass", cliente = "cliente-77", segredo = "segredo:do/cliente";
  std::string aedf = "1234567", im = "445566", cnpj = "12345678000195";
  const std::string token = "c3f1e2d4-TOKEN-SOFTPLAN";
  // The next token answer is an HTML page (status 200), once.
  bool tokenHtml = false;

  struct Pedido {
    std::string method, target, contentType, authorization, body, recusa;
  };
  std::vector<Pedido> pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }

 private:
  static nt::Reply json(int status, const std::string& t) { return nt::respond(status, t, {{"Content-Type", "application/json"}}); }
  static nt::Reply xml(const std::string& t) {
    return nt::respond(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t, {{"Content-Type", "application/xml"}});
  }
  nt::Reply recusar(const std::string& motivo) {
    pedidos_.back().recusa = motivo;
    return xml("<retorno><message>" + pd::escapeXml(motivo) + "</message></retorno>");
  }
  nt::Reply recusar(const municipal::Recusa& x) { return recusar(x.codigo + " - " + x.mensagem); }
  nt::Reply naoEncontrada(const std::string& oque) {
    const municipal::Recusa x = juiz_.naoEncontrada(oque);
    pedidos_.back().recusa = x.mensagem;
    return json(404, "{\"error\":\"" + x.codigo + "\",\"error_description\":\"" + x.mensagem + "\"}");
  }
  bool assinado(const std::string& corpo, std::string& saida) {
    static std::atomic<int> seq{0};
    const std::filesystem::path arq = std::filesystem::temp_directory_path() /
                                      ("orvane-softplan-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    {
      std::ofstream o(arq, std::ios::binary);
      o << corpo;
    }
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--trusted-pem", autoridade_.string(), arq.string()}, &saida);
    std::filesystem::remove(arq);
    return ok;
  }
  static std::string codigo(const std::string& numero) { return "CV" + numero; }
  // The NFS-e as issued from the document received.
  static std::string nfpse(const std::string& numero, pd::XmlElement e) {
    return "<xmlNfpse><numeroSerie>" + numero + "</numeroSerie><codigoVerificacao>" + codigo(numero) +
           "</codigoVerificacao><dataEmissao>" + spsTexto(e, "dataEmissao") + "</dataEmissao><identificacao>" +
           spsTexto(e, "identificacao") + "</identificacao><identificacaoTomador>" + spsTexto(e, "identificacaoTomador") +
           "</identificacaoTomador><valorTotalServicos>" + spsTexto(e, "valorTotalServicos") +
           "</valorTotalServicos><valorISSQN>" + spsTexto(e, "valorISSQN") +
           "</valorISSQN><homologacao>true</homologacao><itensServico><itemServico><aliquota>0.0250</aliquota>"
           "<codigoCNAE>6201501</codigoCNAE><descricaoCNAE>Desenvolvimento</descricaoCNAE><descricaoServico>Sistema"
           "</descricaoServico></itemServico></itensServico></xmlNfpse>";
  }
  // The NFS-e then cancelled for the reason: its document carries the cancellation.
  void marcarCancelada(const municipal::NotaEmitida& n, const std::string& motivo) {
    std::string d = n.documento;
    d.insert(d.find("<identificacao>"), "<dataCancelamento>2024-03-06</dataCancelamento><motivoCancelamento>" +
                                            pd::escapeXml(motivo) + "</motivoCancelamento>");
    juiz_.livro().guardarDocumento(n.numero, d);
  }
  // A document's RPS: its required fields and the account's AEDF, then the RPS once.
  municipal::Recusa rps(pd::XmlElement e) const {
    if (const municipal::Recusa x = juiz_.campos(e, {"baseCalculo", "cfps", "codigoPostalTomador", "dataEmissao",
                                                     "emailTomador", "identificacao", "numeroAEDF", "valorISSQN",
                                                     "valorTotalServicos"}))
      return x;
    if (!e.child("itensServico") || !e.child("itensServico").child("itemServico"))
      return juiz_.campo(false, "itemServico");
    if (spsTexto(e, "numeroAEDF") != aedf) return {juiz_.codigos().certificadoDeOutro, "AEDF de outro contribuinte"};
    return juiz_.envio(cnpj, {}, {{"", spsTexto(e, "identificacao")}});
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    pedidos_.push_back({r.method, r.target, r.header("Content-Type").value_or(""), r.header("Authorization").value_or(""),
                        r.body, ""});
    const std::string raiz = "/softplan";
    if (r.target.rfind(raiz, 0) != 0) return nt::respond(404, "");
    const std::string rota = r.target.substr(raiz.size());
    if (rota.rfind("/autenticacao/oauth/token", 0) == 0) {
      if (tokenHtml) {
        tokenHtml = false;
        return nt::respond(200, "<html><body>Manutencao</body></html>", {{"Content-Type", "text/html"}});
      }
      if (rota.find('?') != std::string::npos) {
        pedidos_.back().recusa = "grant na URL";
        return json(400, "{\"error\":\"invalid_request\",\"error_description\":\"Grant na URL\"}");
      }
      if (r.method != "POST" || pedidos_.back().contentType.rfind("application/x-www-form-urlencoded", 0) != 0)
        return json(415, "{\"error\":\"invalid_request\",\"error_description\":\"Formulario esperado\"}");
      if (pedidos_.back().authorization != "Basic " + pd::base64Encode(cliente + ":" + segredo))
        return json(401, "{\"error\":\"unauthorized\",\"error_description\":\"Cliente invalido\"}");
      const std::string esperado = "grant_type=password&username=" + enc(usuario) + "&password=" + enc(senha) +
                                   "&client_id=" + enc(cliente) + "&client_secret=" + enc(segredo);
      if (r.body != esperado) return json(400, "{\"error\":\"invalid_grant\",\"error_description\":\"Bad credentials\"}");
      return json(200, "{\"access_token\":\"" + token + "\",\"token_type\":\"bearer\",\"expires_in\":3599}");
    }
    if (pedidos_.back().authorization != "Bearer " + token)
      return json(401, "{\"error\":\"invalid_token\",\"error_description\":\"Token invalido\"}");
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (r.method == "POST") {
      if (pedidos_.back().contentType.rfind("application/xml", 0) != 0) return recusar("XML esperado");
      std::string saida;
      if (!assinado(r.body, saida)) return recusar("Assinatura invalida: " + saida);
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.body);
      pd::XmlElement e = d.root();
      // The signer and the connection are the account's company.
      if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(e), r.clientCertificate))
        return recusar(x);
      if (rota == "/processamento/notas/processa" && e.name() == "xmlProcessamentoNfpse") {
        if (const municipal::Recusa x = rps(e)) return recusar(x);
        const municipal::NotaEmitida n = livro.emitir(cnpj, "", spsTexto(e, "identificacao"));
        livro.guardarDocumento(n.numero, nfpse(n.numero, e));
        return xml(nfpse(n.numero, e));
      }
      if (rota == "/processamento/notas/processa-substituta" && e.name() == "xmlProcessamentoNfpseSubstituta") {
        if (const municipal::Recusa x = juiz_.campos(e, {"identificacao", "numeroAEDF", "nuNotaFiscal"})) return recusar(x);
        if (spsTexto(e, "numeroAEDF") != aedf) return recusar({juiz_.codigos().certificadoDeOutro, "AEDF de outro contribuinte"});
        if (const municipal::Recusa x = juiz_.envio(cnpj, {}, {{"", spsTexto(e, "identificacao")}})) return recusar(x);
        const std::string antiga = spsTexto(e, "nuNotaFiscal");
        const auto substituida = livro.daNfse(cnpj, antiga);
        if (const municipal::Recusa x = juiz_.cancelar(cnpj, antiga)) return recusar(x);
        marcarCancelada(*substituida, "Substituida");
        // The substitute keeps the values of the note it replaces.
        pd::XmlDocument velha = pd::XmlDocument::parseUntrusted(substituida->documento);
        const municipal::NotaEmitida n = livro.emitir(cnpj, "", spsTexto(e, "identificacao"));
        std::string doc = nfpse(n.numero, velha.root());
        doc = core::replaceAll(doc, "<identificacao>" + spsTexto(velha.root(), "identificacao") + "</identificacao>",
                               "<identificacao>" + spsTexto(e, "identificacao") + "</identificacao>");
        livro.guardarDocumento(n.numero, doc);
        return xml(doc);
      }
      if (rota == "/cancelamento/notas/cancela" && e.name() == "xmlCancelamentoNfpse") {
        if (const municipal::Recusa x = juiz_.campos(e, {"motivoCancelamento", "nuAedf", "nuNotaFiscal", "codigoVerificacao"}))
          return recusar(x);
        const std::string numero = spsTexto(e, "nuNotaFiscal");
        const auto n = livro.daNfse(cnpj, numero);
        // Another AEDF or another code names no note of the account.
        if (spsTexto(e, "nuAedf") != aedf || (n && codigo(n->numero) != spsTexto(e, "codigoVerificacao")))
          return recusar(juiz_.nfseDesconhecida(numero));
        if (const municipal::Recusa x = juiz_.cancelar(cnpj, numero)) return recusar(x);
        marcarCancelada(*n, spsTexto(e, "motivoCancelamento"));
        return xml("<xmlNfpse><identificacao>" + numero + "</identificacao><dataCancelamento>2024-03-06"
                   "</dataCancelamento><motivoCancelamento>" + pd::escapeXml(spsTexto(e, "motivoCancelamento")) +
                   "</motivoCancelamento></xmlNfpse>");
      }
      return recusar("Rota ou documento desconhecido");
    }
    auto partes = [&](const std::string& prefixo) { return rota.substr(prefixo.size()); };
    auto notaJson = [&](const municipal::NotaEmitida& n) {
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(n.documento);
      return "{\"notas\":[{\"id\":" + n.numero + ",\"numero\":\"" + n.numero + "\",\"cdVerificacao\":\"" +
             codigo(n.numero) + "\",\"dataEmissao\":\"2024-03-05T10:00:00\"" +
             (n.cancelada ? ",\"dataCancelamento\":\"2024-03-06T08:00:00\",\"motivoCancelamento\":\"" +
                                spsTexto(d.root(), "motivoCancelamento") + "\""
                          : "") +
             "}]}";
    };
    // Only the account's notes, by number, code (and registration) or identifier.
    if (rota.rfind("/consultas/notas/numero/", 0) == 0) {
      const std::string numero = partes("/consultas/notas/numero/");
      const auto n = livro.daNfse(cnpj, numero);
      if (!n) return naoEncontrada("Nota " + numero);
      return json(200, notaJson(*n));
    }
    if (rota.rfind("/consultas/notas/codigo/", 0) == 0) {
      const std::string resto = partes("/consultas/notas/codigo/");
      for (const municipal::NotaEmitida& n : livro.todas())
        if (n.prestador == cnpj && resto == codigo(n.numero) + "/" + im) return json(200, notaJson(n));
      return naoEncontrada("Nota " + resto);
    }
    if (rota.rfind("/consultas/notas/xml/", 0) == 0) {
      const std::string resto = partes("/consultas/notas/xml/");
      const std::size_t barra = resto.find('/');
      const auto n = barra != std::string::npos && resto.substr(barra + 1) == im ? livro.daNfse(cnpj, resto.substr(0, barra))
                                                                                   : std::nullopt;
      if (!n) return naoEncontrada("XML " + resto);
      return xml(n->documento);
    }
    return json(404, "{\"error\":\"not_found\",\"error_description\":\"Rota\"}");
  }

  static std::string enc(const std::string& v) {
    static const char* h = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : v)
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') r += static_cast<char>(c);
      else r += {'%', h[c >> 4], h[c & 15]};
    return r;
  }

  std::filesystem::path autoridade_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  // The ledger of what it issued, under the account's CNPJ (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace softplanservico

using softplanservico::ServicoSoftPlan;

}  // namespace orvane::testkit
