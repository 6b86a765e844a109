#pragma once
// A local Prescon service: HTTPS on 127.0.0.1 whose route asks for a client certificate
// of the issuer's CA without requiring one and records whether one came. The SOAP
// 1.1 calls are RPC-encoded operations ("soapenv:encodingStyle") of typed-string
// parameters ("xsi:type"): "getToken" answers a token of 32 characters for the right
// registration and password (else "L001-..."), "getNextInvoice" the next number,
// "setInvoice" takes the JSON array of the RPS (its 46 members, "im" first and
// "hashMd5" last) and answers "Sucesso - Nota: <n> cod.Autenticação: <code>",
// "setCancelNfeOnly" cancels; every call but the token wants that token. The NFS-e page
// comes by GET "?codigo=<code>&nome=xml". What it issued lives in the municipal ledger
// of its state folder under the registration ("im"), whose CNPJ the connection's
// certificate must carry when one comes (a restart on that folder forgets nothing): the
// program numbers the NFS-e, the next number is the ledger's, a number already issued is
// refused with the city's S045 and one out of sequence with "NF"; the page only of a
// code it gave (an HTML text otherwise); a cancellation only of the registration's
// NFS-e, once. The layout numbers neither refusal of a cancellation: the kit's codes
// ("L804-...", "L805-...") are the answer's, as are another company's certificate
// ("L808-...") and a missing member ("L807-...").
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace presconservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline pd::XmlElement pcsFilho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}

class ServicoPrescon {
 public:
  // `autoridade`: the CA of the issuer's certificate, which the connection presents;
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoPrescon(std::filesystem::path autoridade, std::filesystem::path estado = {})
      : juiz_({}, std::move(estado), 123) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = std::move(autoridade);
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/prescon/ws.php"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // The registration, its password and the CNPJ the city holds for it.
  std::string im = "334455", senha = "pr<e>s&con", cnpj = "12345678000195";
  const std::string token = "0123456789abcdef0123456789ABCDEF";
  // No NFS-e page for any code (the page answers an HTML text).
  bool semPagina = false;

  struct Chamada {
    std::string method, target, operacao, corpo;
    bool certificado = false;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }

 private:
  static nt::Reply soap(const std::string& op, const std::string& retorno) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns1:" + op +
                           "Response xmlns:ns1=\"urn:prescon\"><retorno xsi:type=\"xsd:string\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + pd::escapeXml(retorno) +
                           "</retorno></ns1:" + op + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string recusa(const municipal::Recusa& r) { return r.codigo + "-" + r.mensagem; }
  static std::string codigoDe(const std::string& numero) { return "AB" + numero; }
  // The next number: the ledger's notes run from the first on, one after another.
  std::int64_t proximo() const { return 123 + static_cast<std::int64_t>(juiz_.livro().todas().size()); }

  nt::Reply pagina(const nt::ReceivedRequest& r) {
    const std::string alvo = "/prescon/ws.php?codigo=";
    const std::size_t f = r.target.find("&nome=xml");
    if (r.target.rfind(alvo, 0) != 0 || f == std::string::npos) return nt::respond(404, "");
    const std::string codigo = r.target.substr(alvo.size(), f - alvo.size());
    for (const municipal::NotaEmitida& n : juiz_.livro().todas()) {
      if (n.prestador != im || codigoDe(n.numero) != codigo || semPagina) continue;
      const nlohmann::json d = nlohmann::json::parse(n.documento, nullptr, false);
      auto campo = [&](const char* k) { return d.is_object() && d.contains(k) ? d[k].get<std::string>() : std::string(); };
      return nt::respond(200,
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFSe>\n <NfeCabecario><numeroNota>" + n.numero +
                             "</numeroNota><dataEmissao>05/03/2024</dataEmissao><codigoAutenticacao>" + codigo +
                             "</codigoAutenticacao><notacancelada>" + (n.cancelada ? "1" : "0") +
                             "</notacancelada></NfeCabecario><DadosTomador><documento>" + pd::escapeXml(campo("tomador")) +
                             "</documento></DadosTomador><DetalhesServico><codigo>105</codigo><descricao>" +
                             pd::escapeXml(campo("descricao")) + "</descricao><aliquota>" + campo("aliquota") +
                             "%</aliquota></DetalhesServico><Totais><valorLiquidoNota>100.00</valorLiquidoNota>"
                             "</Totais></NFSe>",
                         {{"Content-Type", "text/xml"}});
    }
    return nt::respond(200, "<html><body>Nota não encontrada</body></html>", {{"Content-Type", "text/html"}});
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.method == "GET") {
      chamadas_.push_back({r.method, r.target, "", "", !r.clientCertificate.empty()});
      return pagina(r);
    }
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty())
      return municipal::falhaSoap(false, "Requisição inválida: " + ilegivel);
    pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement op = pcsFilho(env.root(), "Body").firstChild();
    const std::string nome = op ? op.name() : std::string();
    chamadas_.push_back({r.method, r.target, nome, r.body, !r.clientCertificate.empty()});
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) return nt::respond(415, "");
    if (!op || (op.attribute("encodingStyle").empty() && r.body.find("soapenv:encodingStyle=") == std::string::npos))
      return soap(nome, "S9999-Formato");
    for (pd::XmlElement p = op.firstChild(); p; p = p.nextSibling())
      if (r.body.find("<" + p.name() + " xsi:type=\"xsd:string\">") == std::string::npos) return soap(nome, "S9999-Tipo");
    auto par = [&](const char* n) {
      pd::XmlElement e = pcsFilho(op, n);
      return e ? e.text() : std::string();
    };
    // The connection's certificate, when one came, is the registration's company's.
    if (const municipal::Recusa x = juiz_.certificados(cnpj, {}, r.clientCertificate)) return soap(nome, recusa(x));
    if (nome == "getToken") return soap(nome, par("strInscricaoMunicipal") == im && par("strSenha") == senha ? token : "L001-Login");
    if (par("strToken") != token) return soap(nome, "L001-Token");
    if (nome == "getNextInvoice") return soap(nome, std::to_string(proximo()));
    if (nome == "setInvoice") {
      const std::string lote = par("strJsonInvoice");
      nlohmann::ordered_json a = nlohmann::ordered_json::parse(lote, nullptr, false);
      if (!a.is_array() || a.size() != 1) return soap(nome, "S000-JSON");
      const auto& o = a[0];
      if (o.size() != 46 || o.begin().key() != "im" || std::prev(o.end()).key() != "hashMd5" || !o["valor"].is_number())
        return soap(nome, "S9999-Membros");
      if (o["im"] != im) return soap(nome, "L001-IM");
      if (!o["NumeroNota"].is_string()) return soap(nome, "S002-NumeroNota");
      const std::string numero = o["NumeroNota"];
      if (juiz_.livro().doRps(im, "", numero))
        return soap(nome, "S045-Consta numeração no arquivo enviado que já foi gravada no banco de dados");
      if (std::to_string(proximo()) != municipal::semZeros(numero))
        return soap(nome, "NF" + std::to_string(proximo()) + "-Sequencia");
      const municipal::NotaEmitida n = juiz_.livro().emitir(im, "", numero);
      nlohmann::json d;
      d["tomador"] = o["documentoTomador"];
      d["descricao"] = o["descricao"];
      d["aliquota"] = core::formatDouble(o["aliquota"].get<double>());
      juiz_.livro().guardarDocumento(n.numero, d.dump());
      return soap(nome, "Sucesso - Nota: " + n.numero + " cod.Autenticação: " + codigoDe(n.numero));
    }
    if (nome == "setCancelNfeOnly") {
      nlohmann::ordered_json a = nlohmann::ordered_json::parse(par("strJsonCancelInvoice"), nullptr, false);
      if (!a.is_array() || a.empty() || !a[0].is_object()) return soap(nome, "S000-JSON");
      for (const char* k : {"im", "numeroNota", "motivoCancelamento"})
        if (!a[0].contains(k) || !a[0][k].is_string() || a[0][k].get<std::string>().empty())
          return soap(nome, recusa(juiz_.campo(false, k)));
      if (a[0]["im"] != im) return soap(nome, "L001-IM");
      if (const municipal::Recusa x = juiz_.cancelar(im, a[0]["numeroNota"].get<std::string>()))
        return soap(nome, recusa(x));
      return soap(nome, "Notas canceladas com sucesso");
    }
    return soap(nome, "ERRO");
  }

  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  // The ledger of what it issued, under the registration (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace presconservico

using presconservico::ServicoPrescon;

}  // namespace orvane::testkit
