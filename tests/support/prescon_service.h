#pragma once
// A local Prescon service: HTTPS on 127.0.0.1 whose route asks for a client certificate
// of the issuer's CA without requiring one and records whether one came. The SOAP
// 1.1 calls are RPC-encoded operations ("soapenv:encodingStyle") of typed-string
// parameters ("xsi:type"): "getToken" answers a token of 32 characters for the right
// registration and password (else "L001-..."), "getNextInvoice" the next number,
// "setInvoice" takes the JSON array of the RPS (its 46 members, "im" first and
// "hashMd5" last) and answers "Sucesso - Nota: <n> cod.Autenticação: <code>",
// "setCancelNfeOnly" cancels; every call but the token wants that token. The NFS-e page
// comes by GET "?codigo=<code>&nome=xml".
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
  // `autoridade`: the CA of the issuer's certificate, which the connection presents.
  explicit ServicoPrescon(std::filesystem::path autoridade) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = std::move(autoridade);
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/prescon/ws.php"); }
  std::string im = "334455", senha = "pr<e>s&con";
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
  struct Nota {
    std::string numero, codigo, tomador, descricao, aliquota;
    bool cancelada = false;
  };

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.method == "GET") {
      chamadas_.push_back({r.method, r.target, "", "", !r.clientCertificate.empty()});
      const std::string alvo = "/prescon/ws.php?codigo=";
      const std::size_t f = r.target.find("&nome=xml");
      if (r.target.rfind(alvo, 0) != 0 || f == std::string::npos) return nt::respond(404, "");
      const std::string codigo = r.target.substr(alvo.size(), f - alvo.size());
      for (const auto& [num, n] : notas_)
        if (n.codigo == codigo && !semPagina)
          return nt::respond(200,
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFSe>\n <NfeCabecario><numeroNota>" + n.numero +
                                 "</numeroNota><dataEmissao>05/03/2024</dataEmissao><codigoAutenticacao>" + n.codigo +
                                 "</codigoAutenticacao><notacancelada>" + (n.cancelada ? "1" : "0") +
                                 "</notacancelada></NfeCabecario><DadosTomador><documento>" + n.tomador +
                                 "</documento></DadosTomador><DetalhesServico><codigo>105</codigo><descricao>" +
                                 pd::escapeXml(n.descricao) + "</descricao><aliquota>" + n.aliquota +
                                 "%</aliquota></DetalhesServico><Totais><valorLiquidoNota>100.00</valorLiquidoNota>"
                                 "</Totais></NFSe>",
                             {{"Content-Type", "text/xml"}});
      return nt::respond(200, "<html><body>Nota não encontrada</body></html>", {{"Content-Type", "text/html"}});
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
    if (nome == "getToken") return soap(nome, par("strInscricaoMunicipal") == im && par("strSenha") == senha ? token : "L001-Login");
    if (par("strToken") != token) return soap(nome, "L001-Token");
    if (nome == "getNextInvoice") return soap(nome, std::to_string(proximo_));
    if (nome == "setInvoice") {
      const std::string lote = par("strJsonInvoice");
      nlohmann::ordered_json a = nlohmann::ordered_json::parse(lote, nullptr, false);
      if (!a.is_array() || a.size() != 1) return soap(nome, "S000-JSON");
      const auto& o = a[0];
      if (o.size() != 46 || o.begin().key() != "im" || std::prev(o.end()).key() != "hashMd5" || !o["valor"].is_number())
        return soap(nome, "S9999-Membros");
      if (o["im"] != im) return soap(nome, "L001-IM");
      const std::string numero = o["NumeroNota"];
      if (std::to_string(proximo_) != numero) return soap(nome, "NF" + std::to_string(proximo_) + "-Sequencia");
      ++proximo_;
      Nota n{numero, "AB" + numero, o["documentoTomador"], o["descricao"], core::formatDouble(o["aliquota"].get<double>())};
      notas_[numero] = n;
      return soap(nome, "Sucesso - Nota: " + numero + " cod.Autenticação: " + n.codigo);
    }
    if (nome == "setCancelNfeOnly") {
      nlohmann::ordered_json a = nlohmann::ordered_json::parse(par("strJsonCancelInvoice"), nullptr, false);
      if (!a.is_array() || a.empty() || !a[0].contains("motivoCancelamento")) return soap(nome, "S000-JSON");
      auto it = notas_.find(a[0]["numeroNota"].get<std::string>());
      if (it == notas_.end()) return soap(nome, "ERRO");
      it->second.cancelada = true;
      return soap(nome, "Notas canceladas com sucesso");
    }
    return soap(nome, "ERRO");
  }

  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::map<std::string, Nota> notas_;
  int proximo_ = 123;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace presconservico

using presconservico::ServicoPrescon;

}  // namespace orvane::testkit
