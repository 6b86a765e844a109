#pragma once
// Local ISSMap and Smart4 services: HTTPS on 127.0.0.1 whose route asks for a client
// certificate without requiring one and records whether one came (both families send
// none).
// ISSMap (plain HTTP, "application/xml"): "/issmap/novo/enviar/<city>" (or "/teste/...")
// takes one "rps" whose fields it deciphers with AES-ECB under the issuer's
// authorization key (found by the plain "Key"), checking the provider's CNPJ; the query
// "/consulta/<city>/<cnpj>/<taker>/<rps>", the link "/QRCode/<city>/<cnpj>/<rps>" and the
// cancellation "/cancela/<city>" (enciphered letter with the password) answer the
// city's "codigo". What ISSMap took lives in the municipal ledger of its state folder
// under the CNPJ (a restart on that folder forgets nothing): an RPS once (the manual
// numbers no such refusal: the kit's 801), the query and link only of the CNPJ's RPS
// (206 otherwise, 207 once cancelled), a cancellation of its RPS once (206, 207).
// Smart4 (SOAP 1.1): "nfse:ExecuteRequest" whose "nfse:Senha" must be the MD5 of the
// password; operation 1 takes the "NFSE" batch, 3 answers the batch's "NOTA", 2 cancels.
// What Smart4 took lives in a ledger of its own in the same state folder, under the
// registration ("INSCRICAO"): a batch number and an RPS (series and number) once, also
// within a batch, the whole batch judged before any NFS-e is issued; the batch query (of
// one RPS or all) only of the registration's batches; a cancellation of its RPS once.
// The layout numbers none of these refusals: the kit's codes head the inconsistency's
// text ("L801 - ...").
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

namespace issmapservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline pd::XmlElement imsFilho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
inline std::string imsTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = imsFilho(e, nome);
  return c ? c.text() : std::string();
}

// The city's side of the field cipher: the Base64 text deciphered block by block, the
// zero bytes that complete the last block dropped; "?" when it does not decipher.
inline std::string imsDecifrar(const std::string& chave, const std::string& base64) {
  if (base64.empty()) return {};
  std::string k = chave.substr(0, 32);
  k.append((k.size() <= 16 ? 16 : k.size() <= 24 ? 24 : 32) - k.size(), '\0');
  const EVP_CIPHER* c = k.size() == 16 ? EVP_aes_128_ecb() : k.size() == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
  std::string dados;
  try {
    dados = pd::base64Decode(base64);
  } catch (...) {
    return "?";
  }
  if (dados.empty() || dados.size() % 16) return "?";
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(ctx, c, nullptr, reinterpret_cast<const unsigned char*>(k.data()), nullptr);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  std::string out(dados.size() + 16, '\0');
  int n = 0, f = 0;
  EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(dados.data()), static_cast<int>(dados.size()));
  EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &f);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<std::size_t>(n + f));
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return core::cp1252ToUtf8(out);
}

inline std::string imsMd5(const std::string& s) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(s.data(), s.size(), d, &n, EVP_md5(), nullptr);
  static const char* h = "0123456789abcdef";
  std::string r;
  for (unsigned i = 0; i < n; ++i) r += {h[d[i] >> 4], h[d[i] & 15]};
  return r;
}

class ServicoISSMap {
 public:
  // `estado`: the state folder of ISSMap's ledger (empty: a new one).
  explicit ServicoISSMap(std::filesystem::path estado = {})
      : juiz_(codigosIssMap(), std::move(estado), 1), smart4_({}, juiz_.estado() / "smart4", 301) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = pki.caCert;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string urlISSMap() const { return server_->url("/issmap"); }
  std::string urlSmart4() const { return server_->url("/smart4/ws"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // ISSMap's codes: the manual's where it numbers the refusal (206 an RPS not found, 207
  // one cancelled), the kit's otherwise.
  static municipal::CodigosFamilia codigosIssMap() {
    municipal::CodigosFamilia c = municipal::codigosDeTresDigitos();
    c.naoEncontrada = c.nfseDesconhecida = "206";
    c.jaCancelada = "207";
    return c;
  }
  std::string host() const {
    std::string u = server_->url("/");
    return u.substr(0, u.size() - 1);
  }

  // ISSMap: the access key, its authorization key, the city code, the CNPJ and password.
  std::string chaveAcesso = "KEY-4711", chaveAutoriz = "autoriz&Chave-2024", cidade = "47", cnpj = "12345678000195";
  std::string senha = "s3nh@";
  // Smart4: the user and password.
  std::string usuario = "smart.user", senhaSmart4 = "segredo";
  // The next ISSMap answer carries this code ("" for none), once.
  std::string proximoCodigo = "100";

  struct Pedido {
    std::string method, target, contentType, body;
    bool certificado = false;
    std::map<std::string, std::string> decifrados;
  };
  std::vector<Pedido> pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }
  std::vector<nt::ReceivedRequest> requisicoes() const { return server_->requests(); }

 private:
  static nt::Reply xml(const std::string& t) {
    return nt::respond(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t, {{"Content-Type", "application/xml"}});
  }
  nt::Reply codigo(const std::string& c) {
    const std::string v = proximoCodigo != "100" ? proximoCodigo : c;
    proximoCodigo = "100";
    return xml(v.empty() ? "<retorno><mensagem>sem codigo</mensagem></retorno>" : "<retorno><codigo>" + v + "</codigo></retorno>");
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    pedidos_.push_back({r.method, r.target, r.header("Content-Type").value_or(""), r.body, !r.clientCertificate.empty(), {}});
    if (r.target.rfind("/smart4/", 0) == 0) return smart4(r);
    if (r.target.rfind("/issmap/", 0) != 0) return nt::respond(404, "");
    if (r.target.find(' ') != std::string::npos) return nt::respond(400, "");
    std::vector<std::string> p;
    for (std::size_t a = 8, b; a <= r.target.size(); a = b + 1) {
      b = r.target.find('/', a);
      if (b == std::string::npos) b = r.target.size();
      p.push_back(r.target.substr(a, b - a));
    }
    if (p.size() == 3 && (p[0] == "novo" || p[0] == "teste") && p[1] == "enviar") return enviar(r, p[2]);
    if (p.size() == 5 && p[0] == "consulta" && r.method == "GET") {
      if (p[1] != cidade || p[2] != cnpj) return codigo("203");
      const auto n = juiz_.livro().doRps(cnpj, "", p[4]);
      if (!n || n->documento != p[3]) return codigo(juiz_.codigos().naoEncontrada);
      return codigo(n->cancelada ? juiz_.codigos().jaCancelada : "100");
    }
    if (p.size() == 4 && p[0] == "QRCode" && r.method == "GET") {
      const auto n = p[2] == cnpj ? juiz_.livro().doRps(cnpj, "", p[3]) : std::nullopt;
      if (!n) return codigo(juiz_.codigos().naoEncontrada);
      return codigo(n->cancelada ? juiz_.codigos().jaCancelada : "100");
    }
    if (p.size() == 2 && p[0] == "cancela" && r.method == "POST") return cancelar(r, p[1]);
    return nt::respond(404, "");
  }

  nt::Reply enviar(const nt::ReceivedRequest& r, const std::string& cid) {
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("application/xml", 0) != 0)
      return nt::respond(415, "");
    if (cid != cidade) return codigo("294");
    if (r.body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rps>", 0) != 0) return codigo("200");
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.body);
    if (imsTexto(d.root(), "Key") != chaveAcesso) return codigo("201");
    std::map<std::string, std::string>& dec = pedidos_.back().decifrados;
    for (pd::XmlElement c = d.root().firstChild(); c; c = c.nextSibling())
      dec[c.name()] = c.name() == "Key" ? c.text() : imsDecifrar(chaveAutoriz, c.text());
    for (const auto& [k, v] : dec)
      if (v == "?") return codigo("202");
    if (dec["cpfCnpjPrestador"] != cnpj) return codigo("204");
    if (dec["numeroRPS"].empty()) return codigo("221");
    if (juiz_.livro().doRps(cnpj, "", dec["numeroRPS"])) return codigo(juiz_.codigos().rpsRepetido);
    juiz_.livro().guardarDocumento(juiz_.livro().emitir(cnpj, "", dec["numeroRPS"]).numero, dec["cpfCnpjTomador"]);
    return codigo("100");
  }

  nt::Reply cancelar(const nt::ReceivedRequest& r, const std::string& cid) {
    if (cid != cidade) return codigo("294");
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.body);
    if (!d.root() || d.root().name() != "cartaCancelamento") return codigo("200");
    std::map<std::string, std::string>& dec = pedidos_.back().decifrados;
    for (pd::XmlElement c = d.root().firstChild(); c; c = c.nextSibling())
      dec[c.name()] = c.name() == "Key" ? c.text() : imsDecifrar(chaveAutoriz, c.text());
    if (dec["Key"] != chaveAcesso) return codigo("201");
    if (dec["pass"] != senha) return codigo("205");
    const auto n = juiz_.livro().doRps(cnpj, "", dec["num_RPS"]);
    if (!n) return codigo(juiz_.codigos().nfseDesconhecida);
    if (dec["motivoCancelamento"].empty()) return codigo("225");
    if (const municipal::Recusa x = juiz_.cancelar(cnpj, n->numero)) return codigo(x.codigo);
    return codigo("100");
  }

  static nt::Reply soap(const std::string& mensagem) {
    return nt::respond(200,
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                       "<ExecuteResponse><Mensagem>" + pd::escapeXml(mensagem) +
                           "</Mensagem></ExecuteResponse></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string inconsistencia(const std::string& erro) {
    return "<NFSE><INCONSISTENCIA><ERRO>" + pd::escapeXml(erro) + "</ERRO></INCONSISTENCIA></NFSE>";
  }

  static std::string notaSmart4(const municipal::NotaEmitida& n) {
    return "<NOTA><COD>" + n.numero + "</COD><SEQUENCIA>" + n.rps + "</SEQUENCIA><RPS>V" + n.numero + "</RPS><LOTE>" +
           n.protocolo + "</LOTE><DATA>" + n.data + "</DATA><HORA>10:20:30</HORA><MESCOMP>3</MESCOMP>"
           "<ANOCOMP>2024</ANOCOMP><VALORTOTALSERVICOS>100.00</VALORTOTALSERVICOS><RETENCAO>10.00</RETENCAO>"
           "<IMPOSTO>5.00</IMPOSTO><ALIQUOTA>5.0000</ALIQUOTA><RETIDO>S</RETIDO>" +
           (n.cancelada ? "<DATACANCEL>06/03/2024</DATACANCEL><HORACANCEL>08:00:00</HORACANCEL>" : "") + "</NOTA>";
  }
  static std::string inconsistencia(const municipal::Recusa& x) { return inconsistencia(x.codigo + " - " + x.mensagem); }

  nt::Reply smart4(const nt::ReceivedRequest& r) {
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) return nt::respond(415, "");
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty())
      return municipal::falhaSoap(false, "Requisição inválida: " + ilegivel);
    pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement op = imsFilho(imsFilho(env.root(), "Body"), "ExecuteRequest");
    if (!op || op.namespaceUri() != host() + "/nfse") return soap(inconsistencia("Requisição inválida"));
    if (imsTexto(op, "Usuario") != usuario || imsTexto(op, "Senha") != imsMd5(senhaSmart4))
      return soap(inconsistencia("Usuário ou senha inválidos"));
    if (const std::string ilegivel = municipal::corpoIlegivel(imsTexto(op, "Webxml")); !ilegivel.empty())
      return soap(inconsistencia(smart4_.campo(false, "Webxml")));
    pd::XmlDocument msg = pd::XmlDocument::parseUntrusted(imsTexto(op, "Webxml"));
    pd::XmlElement id = imsFilho(msg.root(), "IDENTIFICACAO");
    const std::string inscricao = imsTexto(id, "INSCRICAO");
    if (inscricao.empty()) return soap(inconsistencia(smart4_.campo(false, "INSCRICAO")));
    const std::string operacao = imsTexto(op, "Operacao");
    if (operacao == "1") {
      std::vector<pd::XmlElement> notas;
      for (pd::XmlElement nota = imsFilho(imsFilho(msg.root(), "NOTAS"), "NOTA"); nota; nota = nota.nextSibling())
        notas.push_back(nota);
      if (notas.empty()) return soap(inconsistencia("Nenhuma nota"));
      const std::string lote = imsTexto(notas[0], "LOTE");
      std::vector<std::pair<std::string, std::string>> rps;
      for (pd::XmlElement nota : notas) {
        if (const municipal::Recusa x = smart4_.campos(nota, {"LOTE", "RPS", "DATAEMISSAO", "RETIDO"}))
          return soap(inconsistencia(x));
        if (imsTexto(nota, "LOTE") != lote) return soap(inconsistencia(smart4_.campo(false, "LOTE de um só lote")));
        rps.emplace_back(imsTexto(nota, "SERIE"), imsTexto(nota, "RPS"));
      }
      if (const municipal::Recusa x = smart4_.envio(inscricao, lote, rps)) {
        if (x.codigo == smart4_.codigos().rpsRepetido)
          for (const auto& [serie, numero] : rps)
            if (smart4_.livro().doRps(inscricao, serie, numero))
              return soap(inconsistencia(x.codigo + " - RPS " + numero + " já enviado"));
        return soap(inconsistencia(x));
      }
      smart4_.livro().tomarLote(inscricao, lote);
      for (pd::XmlElement nota : notas)
        smart4_.livro().emitir(inscricao, imsTexto(nota, "SERIE"), imsTexto(nota, "RPS"), lote, imsTexto(nota, "DATAEMISSAO"));
      competencia_ = imsTexto(id, "MESCOMP") + "/" + imsTexto(id, "ANOCOMP");
      return soap("Lote " + lote + " recebido. Protocolo 9" + lote);
    }
    // The registration's notes of the batch asked for (of its RPS, when one is named).
    const std::string lote = imsTexto(id, "LOTE"), rps = imsTexto(id, "RPS");
    std::vector<municipal::NotaEmitida> doLote;
    for (const municipal::NotaEmitida& n : smart4_.livro().doProtocolo(lote))
      if (n.prestador == inscricao && (rps.empty() || municipal::semZeros(n.rps) == municipal::semZeros(rps)))
        doLote.push_back(n);
    if (operacao == "3") {
      if (doLote.empty())
        return soap(inconsistencia(smart4_.naoEncontrada(rps.empty() ? "Lote " + lote : "RPS " + rps + " do lote " + lote)));
      std::string notas;
      for (const municipal::NotaEmitida& n : doLote) notas += notaSmart4(n);
      return soap("<NFSE>" + notas + "</NFSE>");
    }
    if (operacao == "2") {
      if (rps.empty()) return soap(inconsistencia(smart4_.campo(false, "RPS")));
      if (doLote.empty()) return soap(inconsistencia(smart4_.nfseDesconhecida("do RPS " + rps + " do lote " + lote)));
      if (const municipal::Recusa x = smart4_.cancelar(inscricao, doLote[0].numero)) return soap(inconsistencia(x));
      return soap("Nota cancelada");
    }
    return soap(inconsistencia("Operação inválida"));
  }

 public:
  std::string competencia() const {
    std::lock_guard<std::mutex> l(m_);
    return competencia_;
  }

 private:
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::string competencia_;
  // ISSMap's ledger, under the CNPJ.
  municipal::JuizMunicipal juiz_;
  // Smart4's, under the registration (the kit's codes).
  municipal::JuizMunicipal smart4_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace issmapservico

using issmapservico::ServicoISSMap;

}  // namespace orvane::testkit
