#pragma once
// A local SigISSWeb REST service: HTTPS on 127.0.0.1 whose route asks for a client
// certificate without requiring one and records whether one came (the family sends
// none). "rest/login" takes a JSON POST of "login" (digits) and "senha", in that order,
// and answers the plain text "Bearer <token>" (a plain-text refusal otherwise); every
// other route wants that text unchanged in "Authorization" (401 with plain text when
// not). "rest/nfes" takes one ISO-8859-1 "notafiscal" (amounts with a comma) and answers
// the NFS-e as the city writes it, with "Operação concluída com sucesso"; the NFS-e by
// RPS and the cancellation are GET paths whose pieces must come percent-encoded. What it
// issued lives in the municipal ledger of its state folder under the login (a restart
// on that folder forgets nothing): an RPS once, the query of the login's RPS, a
// cancellation of the login's NFS-e once; the layout numbers none of these refusals:
// the kit's codes.
#include <atomic>
#include <cctype>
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

namespace sigisswebservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string swsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

// "%HH" back to bytes; false for a raw blank or a broken escape.
inline bool swsDecodificar(const std::string& s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ') return false;
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return false;
    out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return true;
}

class ServicoSigISSWeb {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoSigISSWeb(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 701) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = pki.caCert;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  // The base address the city table gives (ending in "/").
  std::string base() const { return server_->url("/sigissweb/"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::string login = "11144477735", senha = "s&nha\"1";
  std::string token = "eyJ0eXAi.SIGISSWEB-77";
  // The provider's name with its ampersand bare, as the city sometimes writes it.
  std::atomic<bool> ecomercialCru{false};

  struct Pedido {
    std::string method, target, contentType, authorization, body;
    bool certificado = false;
  };
  std::vector<Pedido> pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }
  // The reason of the last cancellation, decoded.
  std::string motivo() const {
    std::lock_guard<std::mutex> l(m_);
    return motivo_;
  }

 private:
  static nt::Reply texto(int status, const std::string& t) {
    return nt::respond(status, t, {{"Content-Type", "text/plain; charset=utf-8"}});
  }
  static nt::Reply xml(const std::string& t) {
    return nt::respond(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + t,
                       {{"Content-Type", "application/xml; charset=utf-8"}});
  }
  static std::string ok() {
    return "<erros><erro><codigo>0</codigo><descricao>Operação concluída com sucesso</descricao></erro></erros>";
  }
  static std::string erro(const std::string& codigo, const std::string& d) {
    return "<retorno><erros><erro><codigo>" + codigo + "</codigo><descricao>" + pd::escapeXml(d) +
           "</descricao></erro></erros></retorno>";
  }

  static std::string erro(const municipal::Recusa& r) { return erro(r.codigo, r.mensagem); }

  // The NFS-e of the ledger, built from the note received (kept with it).
  std::string nfse(const municipal::NotaEmitida& e) const {
    const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(e.documento);
    const pd::XmlElement nf = d.root();
    struct {
      std::string numero, rps, serieRps, descricao, valor, tomador;
      bool cancelada;
    } n{e.numero, e.rps, e.serie, swsTexto(nf, "descricao"), swsTexto(nf, "valor_nf"),
        swsTexto(nf, "cnpj_cpf_destinatario"), e.cancelada};
    return "<notafiscal>\n  <numero_nf>" + n.numero + "</numero_nf>\n  <serie>A</serie>\n  <codigo>CV" + n.numero +
           "</codigo>\n  <cnpj_cpf_prestador>12345678000195</cnpj_cpf_prestador><pessoa_prestador>J</pessoa_prestador>"
           "<razao_social_prestador>Prestador " + (ecomercialCru ? "&" : "&amp;") + " Cia</razao_social_prestador>"
           "<exterior_dest>0</exterior_dest><cnpj_cpf_destinatario>" + n.tomador +
           "</cnpj_cpf_destinatario><data_emissao>05/03/2024</data_emissao><valor_nf>" + n.valor +
           "</valor_nf><deducao>0,00</deducao><valor_iss>75,00</valor_iss><aliq_iss>5,00</aliq_iss>"
           "<iss_retido>N</iss_retido><regime>N</regime><cancelada>" + (n.cancelada ? "S" : "N") +
           "</cancelada><descricao>" + pd::escapeXml(n.descricao) + "</descricao><rps>" + n.rps + "</rps><serie_rps>" +
           n.serieRps + "</serie_rps>" + (n.cancelada ? "<data_canc>06/03/2024</data_canc><motivo_canc>" +
                                                             pd::escapeXml(motivo_) + "</motivo_canc>"
                                                       : std::string()) +
           ok() + "</notafiscal>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    const auto auth = r.header("Authorization");
    pedidos_.push_back({r.method, r.target, r.header("Content-Type").value_or(""), auth.value_or(""), r.body,
                        !r.clientCertificate.empty()});
    const std::string raiz = "/sigissweb/";
    if (r.target.rfind(raiz, 0) != 0) return texto(404, "Not Found");
    const std::string rota = r.target.substr(raiz.size());
    const std::string tipo = r.header("Content-Type").value_or("");
    if (rota == "rest/login") {
      if (r.method != "POST" || tipo.rfind("application/json", 0) != 0) return texto(415, "JSON esperado");
      if (auth) return texto(400, "Login sem Authorization");
      nlohmann::ordered_json o = nlohmann::ordered_json::parse(r.body, nullptr, false);
      if (!o.is_object() || o.size() != 2 || o.begin().key() != "login" || !o["login"].is_string() ||
          !o["senha"].is_string())
        return texto(400, "Corpo de login invalido");
      if (o["login"] != login || o["senha"] != senha) return texto(200, "Login ou senha inválidos");
      return texto(200, "Bearer " + token);
    }
    if (auth.value_or("") != "Bearer " + token) return texto(401, "Token inválido ou expirado");
    if (rota == "rest/nfes") return emitir(r, tipo);
    if (r.method != "GET") return texto(405, "GET esperado");
    std::vector<std::string> partes;
    for (std::size_t p = 0, q; p <= rota.size(); p = q + 1) {
      q = rota.find('/', p);
      if (q == std::string::npos) q = rota.size();
      partes.push_back(rota.substr(p, q - p));
    }
    std::vector<std::string> d(partes.size());
    for (std::size_t i = 0; i < partes.size(); ++i)
      if (!swsDecodificar(partes[i], d[i])) return texto(400, "Caminho mal formado");
    if (partes.size() == 6 && d[0] == "rest" && d[1] == "nfes" && d[2] == "pegaxml" && d[4] == "serierps") {
      if (const auto n = juiz_.livro().doRps(login, d[5], d[3])) return xml(nfse(*n));
      return xml(erro(juiz_.naoEncontrada("RPS " + d[3])));
    }
    if (partes.size() == 8 && d[0] == "rest" && d[1] == "nfes" && d[2] == "cancela" && d[4] == "serie" &&
        d[6] == "motivo") {
      // Only the login's NFS-e (its series "A"), once.
      if (d[5] != "A") return xml(erro(juiz_.nfseDesconhecida(d[3])));
      if (const municipal::Recusa x = juiz_.cancelar(login, d[3])) return xml(erro(x));
      motivo_ = d[7];
      return xml("<retorno><protocolo>PC" + d[3] + "</protocolo><codigoStatus>200</codigoStatus>" + ok() + "</retorno>");
    }
    return texto(404, "Rota desconhecida");
  }

  nt::Reply emitir(const nt::ReceivedRequest& r, const std::string& tipo) {
    if (r.method != "POST" || tipo.rfind("text/xml", 0) != 0) return texto(415, "XML esperado");
    const std::string decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    if (r.body.rfind(decl, 0) != 0 || r.body.find("<?xml", 1) != std::string::npos)
      return xml(erro("E10", "Declaração ISO-8859-1 única esperada"));
    // The body is single-byte text: an accented letter is one byte, never UTF-8.
    bool alto = false;
    for (unsigned char c : r.body) alto = alto || c >= 0x80;
    if (alto && core::isValidUtf8(r.body))
      return xml(erro("E11", "Codificação inválida"));
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty())
      return xml(erro("E13", "XML mal formado"));
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement nf = d.root();
    if (!nf || nf.name() != "notafiscal") return xml(erro("E12", "notafiscal esperado"));
    const std::string valor = swsTexto(nf, "valor_nf");
    if (valor.find(',') == std::string::npos) return xml(erro("E13", "valor_nf com vírgula"));
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (const auto ja = livro.doRps(login, swsTexto(nf, "serie_rps"), swsTexto(nf, "rps")))
      return xml(erro(juiz_.codigos().rpsRepetido, "RPS " + swsTexto(nf, "rps") + " já emitido na nota " + ja->numero));
    const std::string numero = livro.emitir(login, swsTexto(nf, "serie_rps"), swsTexto(nf, "rps")).numero;
    livro.guardarDocumento(numero, nf.standaloneXml());
    return xml(nfse(*livro.daNfse(login, numero)));
  }

  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::string motivo_;
  // The ledger of what it issued, under the login.
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace sigisswebservico

using sigisswebservico::ServicoSigISSWeb;

}  // namespace orvane::testkit
