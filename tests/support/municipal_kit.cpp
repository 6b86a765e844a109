#include "tests/support/municipal_kit.h"

#include <openssl/x509.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>

#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "platform/net/http.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit::municipal {

namespace pd = orvane::platform::dfe;

std::string corpoIlegivel(std::string_view corpo) {
  if (core::trimControl(std::string(corpo)).empty()) return "corpo vazio";
  try {
    pd::XmlDocument::parseUntrusted(corpo);
  } catch (const std::exception& e) {
    return std::string("corpo ilegível: ") + e.what();
  }
  return {};
}

std::string foraDoSchema(const std::filesystem::path& xsd, std::string_view xml) {
  const pd::SchemaCheck c = pd::XmlSchema::load(xsd)->validate(xml);
  return c.valid ? std::string() : "schema: " + c.message;
}

std::string foraDoSchemaTexto(const std::string& xsd, std::string_view xml) {
  static std::mutex m;
  static std::map<std::size_t, std::filesystem::path> escritos;
  std::filesystem::path arquivo;
  {
    std::lock_guard<std::mutex> l(m);
    const std::size_t h = std::hash<std::string>{}(xsd);
    auto it = escritos.find(h);
    if (it == escritos.end()) {
      static std::atomic<int> seq{0};
      const std::filesystem::path pasta = std::filesystem::temp_directory_path() /
                                          ("orvane-schemas-" + std::to_string(::getpid()));
      std::filesystem::create_directories(pasta);
      arquivo = pasta / ("esquema-" + std::to_string(seq++) + ".xsd");
      std::ofstream o(arquivo, std::ios::binary);
      o << xsd;
      it = escritos.emplace(h, arquivo).first;
    }
    arquivo = it->second;
  }
  return foraDoSchema(arquivo, xml);
}

nettest::Reply falhaSoap(bool soap12, const std::string& texto) {
  const std::string t = pd::escapeXml(texto);
  if (soap12)
    return nettest::respond(500,
                            "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/"
                            "soap-envelope\"><s:Body><s:Fault><s:Code><s:Value>s:Sender</s:Value></s:Code><s:Reason>"
                            "<s:Text xml:lang=\"pt-BR\">" + t + "</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>",
                            {{"Content-Type", "application/soap+xml; charset=utf-8"}});
  return nettest::respond(500,
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/"
                          "soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client</faultcode><faultstring>" + t +
                          "</faultstring></s:Fault></s:Body></s:Envelope>",
                          {{"Content-Type", "text/xml; charset=utf-8"}});
}

std::string semZeros(std::string_view numero) {
  std::string d;
  for (char c : numero)
    if (c >= '0' && c <= '9') d += c;
  const std::size_t i = d.find_first_not_of('0');
  return i == std::string::npos ? (d.empty() ? std::string(numero) : std::string("0")) : d.substr(i);
}

bool Livro::tomarLote(const std::string& prestador, const std::string& lote) {
  return lotes_.emplace(prestador, semZeros(lote)).second;
}

bool Livro::tomado(const std::string& prestador, const std::string& lote) const {
  return lotes_.count({prestador, semZeros(lote)}) > 0;
}

std::string Livro::nfseDoRps(const std::string& prestador, const std::string& serie, const std::string& numero) const {
  auto it = rps_.find({prestador, serie, semZeros(numero)});
  return it == rps_.end() ? std::string() : it->second;
}

void Livro::registrar(const std::string& prestador, const std::string& serie, const std::string& numero,
                      const std::string& nfse) {
  rps_.emplace(std::make_tuple(prestador, serie, semZeros(numero)), nfse);
}

Reenvio reenviar(const std::string& origem, const nettest::ReceivedRequest& original, const std::string& corpo,
                 const std::filesystem::path& pkcs12, const std::string& senha) {
  platform::net::HttpSettings s;
  s.timeout = std::chrono::milliseconds(20000);
  s.tls.caFile = nettest::pki().caCert;
  s.tls.pkcs12File = pkcs12;
  s.tls.pkcs12Password = senha;
  platform::net::HttpClient cliente(s);
  platform::net::HttpRequest r;
  r.method = original.method;
  r.url = origem + original.target;
  for (const auto& [nome, valor] : original.headers) {
    const std::string n = core::lowerAscii(nome);
    if (n != "content-length" && n != "host" && n != "connection" && n != "transfer-encoding" && n != "user-agent")
      r.headers.emplace_back(nome, valor);
  }
  r.body = corpo;
  const platform::net::HttpResponse resposta = cliente.send(r);
  return {resposta.status, resposta.body};
}

std::string documentoDoCertificado(const std::string& der) {
  if (der.empty()) return {};
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (!x) return {};
  std::string documento;
  try {
    documento = pd::summarizeCertificate(x).cnpj;
  } catch (const std::exception&) {
  }
  if (documento.empty()) {
    // An e-CPF: "NAME:CPF" in the common name.
    char cn[256] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_commonName, cn, sizeof cn) > 0) {
      const std::string nome = cn;
      const std::size_t c = nome.rfind(':');
      std::string d;
      for (char ch : c == std::string::npos ? std::string() : nome.substr(c + 1))
        if (ch >= '0' && ch <= '9') d += ch;
      if (d.size() == 11) documento = d;
    }
  }
  X509_free(x);
  return documento;
}

namespace {

// A signing certificate of the authorities' subject as a PKCS#12 file: issued by the test
// servers' CA, or self-signed.
std::filesystem::path fazerCertificadoDaAutoridade(bool daCadeia) {
  const nettest::Pki& pki = nettest::pki();
  const std::string nome = daCadeia ? "autoridade" : "impostora";
  const std::filesystem::path pasta = pki.dir / nome;
  std::filesystem::create_directories(pasta);
  const std::string cnf = (pasta / "assinatura.cnf").string();
  std::ofstream(cnf) << "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = unused\n[assinatura]\n"
                        "basicConstraints = CA:FALSE\nkeyUsage = critical, digitalSignature, nonRepudiation\n";
  const std::string chave = (pasta / "chave.key").string(), pedido = (pasta / "pedido.csr").string(),
                    cert = (pasta / "certificado.pem").string(), p12 = (pasta / (nome + ".p12")).string();
  const std::string sujeito = "/CN=AUTORIDADE FISCAL TESTE:00394460000141";
  std::vector<std::vector<std::string>> passos;
  if (daCadeia) {
    passos.push_back({"openssl", "req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", chave, "-out", pedido,
                      "-subj", sujeito, "-config", cnf});
    passos.push_back({"openssl", "x509", "-req", "-in", pedido, "-CA", pki.caCert.string(), "-CAkey",
                      pki.caKey.string(), "-set_serial", "77", "-days", "2", "-out", cert, "-extfile", cnf,
                      "-extensions", "assinatura"});
  } else {
    passos.push_back({"openssl", "req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", chave, "-out",
                      cert, "-days", "2", "-subj", sujeito, "-config", cnf, "-extensions", "assinatura"});
  }
  passos.push_back({"openssl", "pkcs12", "-export", "-in", cert, "-inkey", chave, "-passout",
                    std::string("pass:") + kSenhaDaAutoridade, "-out", p12});
  for (const auto& passo : passos) {
    std::string saida;
    if (!nettest::runProgram(passo, &saida)) throw std::runtime_error("certificado da autoridade: " + saida);
  }
  return p12;
}

}  // namespace

std::filesystem::path certificadoDaAutoridade() {
  static const std::filesystem::path arquivo = fazerCertificadoDaAutoridade(true);
  return arquivo;
}

std::filesystem::path certificadoForaDaCadeia() {
  static const std::filesystem::path arquivo = fazerCertificadoDaAutoridade(false);
  return arquivo;
}

void conferirForjados(const std::string& origem, const nettest::ReceivedRequest& original,
                      const std::vector<Forjado>& casos, const std::filesystem::path& pkcs12, const std::string& senha) {
  for (const Forjado& k : casos) {
    const Reenvio r = reenviar(origem, original, k.corpo, pkcs12, senha);
    EXPECT_EQ(r.status, k.status) << k.caso << ": " << r.corpo;
    EXPECT_NE(r.corpo.find(k.texto), std::string::npos) << k.caso << ": " << r.corpo;
  }
}

std::vector<Forjado> ilegiveis(long status, const std::string& vazio, const std::string& ilegivel) {
  return {{"corpo vazio", "", status, vazio}, {"corpo que não é XML", "<Envelope><Body>", status, ilegivel}};
}

std::string trocar(std::string texto, std::string_view de, std::string_view para) {
  if (de.empty()) return texto;
  for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

}  // namespace orvane::testkit::municipal
