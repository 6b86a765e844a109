// The own interfaces of Pronim, SilTecnologia, Betha, Tiplan and EL over the national
// documents, served by the local national interface under "/Pronim", "/SilTecnologia",
// "/Betha", "/Tiplan" and "/EL" (the EL access key is "el chave&1/2"). Each checks the form of what it receives as the real service does (body
// form, content type, SOAP operation and action, paths), inflates and verifies the
// documents against the national schemas and their signatures, refuses a DPS id it
// already took and answers in the service's own forms.
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/dfe/schema.h"

#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/national_interface.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace {

namespace pda = orvane::platform::dfe;
using jsona = nlohmann::json;

// Serves two ways: it is put before fragments to make them whole documents, and its length is cut
// off to embed them again. The text must stay exactly what the stored NFS-e open with, or the cut
// in atenderISSNet takes too much or too little.
const char* const kDeclaracaoApis = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char* const kAgoraApis = "2026-12-31T15:00:00-03:00";
// The access key the EL interface takes as its token.
const char* const kChaveEL = "el chave&1/2";

// Cuts at the first colon, so "dps:DPS" gives "DPS" and "DPS" comes back as it is.
std::string apisLocal(std::string_view n) {
  std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Looks at direct children only and ignores prefix and namespace; callers that need a given
// namespace compare namespaceUri themselves. A null parent gives a null element, so calls can be
// nested along a path and tested once at the end.
pda::XmlElement apisFilho(pda::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pda::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (apisLocal(c.name()) == nome) return c;
  return {};
}

// An absent child and an empty one both give an empty string, so the checks built on it treat the
// two alike.
std::string apisTexto(pda::XmlElement e, std::string_view nome) {
  pda::XmlElement c = apisFilho(e, nome);
  return c ? c.text() : std::string();
}

// Escapes only what element text needs. Quotes pass unchanged, so the result is not fit for an
// attribute value.
std::string apisEsc(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '&') r += "&amp;";
    else r += c;
  }
  return r;
}

// Left-pads with zeros to exactly n characters: "7" with 3 gives "007". A longer text loses its
// leading characters, so "12345" with 3 gives "345".
std::string apisZeros(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(s.size() - n) : std::string(n - s.size(), '0') + s;
}

// The empty string is refused, so a value that passes has at least one digit for std::stoll.
// Length is not bounded here.
bool apisDigitos(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The reverse of the gzipDecompress(base64Decode(...)) done on received members.
std::string apisPacote(const std::string& doc) { return pda::base64Encode(pda::gzipCompress(doc)); }

nettest::Reply apisJson(int status, const jsona& o) {
  return nettest::respond(status, o.dump(), {{"Content-Type", "application/json; charset=utf-8"}});
}

// Gives the list alone; the caller picks the name it goes under. The query by key in atenderEL
// uses "erros", the other answers here "Erros".
jsona apisErros(const std::string& codigo, const std::string& descricao) {
  return jsona::array({jsona{{"Codigo", codigo}, {"Descricao", descricao}, {"Complemento", ""}}});
}

// The six digits of the event code and the three of the sequence of an event document.
std::string apisTipoDoEvento(const std::string& e) {
  // The text searched for has 7 characters and the key after it 50, so the code starts 57 past the
  // match and is 6 long; the sequence behind it is not returned. The match is case-sensitive, so a
  // document with a lower-case "id" attribute gives an empty string.
  const std::size_t a = e.find("Id=\"EVT");
  return a == std::string::npos ? std::string() : e.substr(a + 7 + 50, 6);
}

// The signature of `doc` over its element `elemento` (Id attribute "Id"), by xmlsec1
// against the CA: why it is refused, empty when sound.
std::string apisAssinatura(const std::string& doc, const std::string& elemento, const std::filesystem::path& ca,
                           const std::string& ns = "http://www.sped.fazenda.gov.br/nfse",
                           const std::string& atributo = "Id") {
  // The process id keeps apart test programs running at once, and the atomic counter keeps apart
  // threads of one program. With a shared name, one check could read another's document.
  static std::atomic<int> seq{0};
  const std::filesystem::path f = std::filesystem::temp_directory_path() /
                                  ("orvane-apis-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
  {
    // The inner block closes the stream, and so flushes it, before the verification below opens
    // the file by its path.
    std::ofstream o(f, std::ios::binary);
    o << doc;
  }
  std::string saida;
  // The id-attr option names the attribute that holds the element's identifier. Without it the
  // signature's "#..." reference cannot be resolved in a document read without a DTD, and even a
  // sound signature fails. The namespace and element must therefore be those of the document at
  // hand, as Betha's events show.
  const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--id-attr:" + atributo, ns + ":" + elemento, "--trusted-pem",
                                       ca.string(), f.string()},
                                      &saida);
  std::filesystem::remove(f);
  return ok ? std::string() : "assinatura recusada pelo xmlsec1: " + saida;
}

}  // namespace

// Picks the handler by the request's path. An exception from a handler, such as one for a body
// that is not JSON, is noted in recusas_ and becomes a failure answer in that service's own form,
// so a malformed request does not escape to the caller.
std::optional<nettest::Reply> NationalInterface::atenderApis(const nettest::ReceivedRequest& r) {
  const std::string pronim = "/Pronim";
  // The slash is part of the test, so "/Pronim" alone is not taken. What is passed on keeps its
  // leading slash: "/Pronim/EnviarSincrono" arrives as "/EnviarSincrono".
  if (r.target.rfind(pronim + "/", 0) == 0) {
    try {
      return atenderPronim(r, r.target.substr(pronim.size()));
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return apisJson(400, jsona{{"Erros", apisErros("E0000", e.what())}});
    }
  }
  const std::string tiplan = "/Tiplan";
  // The bare address counts here as well, because the emission and the event are posted to it; the
  // handler then gets an empty path. Asking for the slash otherwise keeps out longer names that
  // merely begin the same way.
  if (r.target == tiplan || r.target.rfind(tiplan + "/", 0) == 0) {
    try {
      return atenderTiplan(r, r.target.substr(tiplan.size()));
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return apisJson(500, jsona{{"Message", e.what()}});
    }
  }
  const std::string el = "/EL/";
  if (r.target.rfind(el, 0) == 0) {
    try {
      // One character less than the prefix is cut, so the slash stays: "/EL/nfse?token=x" becomes
      // "/nfse?token=x", the form atenderEL splits.
      return atenderEL(r, r.target.substr(el.size() - 1));
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return apisJson(400, jsona{{"Erros", apisErros("E0000", e.what())}});
    }
  }
  const std::string pdf = "/Infisc/nfse/pdf/";
  if (r.target.rfind(pdf, 0) == 0) {
    // Infisc's DANFSE: a GET of the key's digits.
    const std::string chave = r.target.substr(pdf.size());
    // A request out of form is only recorded here; the answer still depends on the key alone. A
    // test sees the deviation through recusas(), not through the status.
    if (r.method != "GET" || !r.body.empty() || !apisDigitos(chave)) recusas_.push_back("DANFSE fora da forma " + chave);
    if (!notas_.count(chave))
      return nettest::respond(404, "{\"type\":\"https://tools.ietf.org/html/rfc9110#section-15.5.5\",\"title\":"
                                   "\"Not Found\",\"status\":404,\"traceId\":\"00-2\"}",
                              {{"Content-Type", "application/problem+json"}});
    return nettest::respond(200, "%PDF-1.4\n% DANFSE Infisc " + chave + "\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n",
                            {{"Content-Type", "application/pdf"}});
  }
  // The SOAP services are matched on the whole target, so a further path segment or a query string
  // makes the request fall through to the end. Their unexpected failures are answered as an HTML
  // page with status 500, not as an envelope.
  if (r.target == "/ISSNet") {
    try {
      return atenderISSNet(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + apisEsc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  if (r.target == "/Betha") {
    try {
      return atenderBetha(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + apisEsc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  const std::string sil = "/SilTecnologia";
  if (r.target == sil) {
    try {
      return atenderSilTecnologia(r);
    } catch (const std::exception& e) {
      recusas_.push_back(std::string("erro: ") + e.what());
      return nettest::respond(500, std::string("<html><body>") + apisEsc(e.what()) + "</body></html>",
                              {{"Content-Type", "text/html"}});
    }
  }
  return std::nullopt;
}

// Two uses share one address: a POST to it carries a national body, handed to the national
// handlers, and a GET with a number after it looks up a DPS. The content type is checked first and
// is required of the GET too.
nettest::Reply NationalInterface::atenderTiplan(const nettest::ReceivedRequest& r, const std::string& caminho) {
  const std::string tipo = r.header("Content-Type").value_or("");
  if (tipo.rfind("application/json", 0) != 0) {
    recusas_.push_back("content type " + tipo);
    return apisJson(415, jsona{{"Message", "The request entity's media type is not supported."}});
  }
  if (r.method == "POST" && caminho.empty()) {
    // The national bodies, at the service address itself.
    if (r.body.rfind("{\"dpsXmlGZipB64\":", 0) == 0) return emitir(r.body, r.clientCertificate);
    // This address names no NFS-e, hence the empty key.
    if (r.body.rfind("{\"pedidoRegistroEventoXmlGZipB64\":", 0) == 0) return registrarEvento("", r.body, r.clientCertificate);
    recusas_.push_back("corpo fora da forma: " + r.body.substr(0, 40));
    return apisJson(400, jsona{{"Message", "The request is invalid."}});
  }
  // What follows the slash must be digits to the end: "/12" is a query, while "/" and "/12/3" go
  // on to the 404 below.
  if (r.method == "GET" && caminho.size() > 1 && apisDigitos(caminho.substr(1))) {
    if (!r.body.empty()) recusas_.push_back("GET com corpo");
    const std::string numero = caminho.substr(1);
    // A DPS id has its number in the 15 digits from position 30, so 12 is compared as
    // "000000000000012". Series and emitter take no part: among DPS of equal number, the first in
    // key order is answered.
    for (const auto& [chave, n] : notas_)
      if (n.idDps.substr(30) == apisZeros(numero, 15))
        return apisJson(200, jsona{{"dataHoraProcessamento", kAgoraApis}, {"idDps", n.idDps}, {"chaveAcesso", chave}});
    return apisJson(404, jsona{{"Message", "Nenhuma DPS encontrada com o número " + numero + "."}});
  }
  recusas_.push_back("caminho " + r.method + " " + caminho);
  return apisJson(404, jsona{{"Message", "No HTTP resource was found that matches the request URI."}});
}

// Checks go in a fixed order: the token, then the content type, then the path. A request wrong in
// several ways is recorded and answered for the first one only.
nettest::Reply NationalInterface::atenderEL(const nettest::ReceivedRequest& r, const std::string& alvo) {
  // The access key as the one query parameter, percent-encoded.
  const std::size_t q = alvo.find('?');
  // Without a "?" the position is npos and substr gives the whole target, leaving the query empty;
  // the token test below then fails.
  const std::string caminho = alvo.substr(0, q);
  const std::string consulta = q == std::string::npos ? std::string() : alvo.substr(q + 1);
  std::string token;
  // The flag holds only if the query opens with "token=", whose 6 characters the loop skips. Any
  // character that should have been encoded clears it and ends the loop.
  bool codificado = consulta.rfind("token=", 0) == 0;
  for (std::size_t i = 6; codificado && i < consulta.size(); ++i) {
    const char c = consulta[i];
    // Needs two characters after the percent sign; a cut-off escape falls to the last branch and
    // is refused. The hexadecimal pair becomes one byte, so "%26" gives "&", and the two extra
    // steps move past it. A "+" for a space is not accepted, so the space of the key must come as
    // "%20".
    if (c == '%' && i + 2 < consulta.size()) {
      token += static_cast<char>(std::stoi(consulta.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-._~").find(c) != std::string_view::npos) {
      token += c;
    } else {
      codificado = false;
    }
  }
  // Both conditions matter: the right key sent without encoding is refused just like a wrong one.
  if (!codificado || token != kChaveEL) {
    recusas_.push_back("token do EL");
    return nettest::respond(401, "Token de acesso invalido", {{"Content-Type", "text/plain"}});
  }
  if (r.header("Content-Type").value_or("").rfind("application/json", 0) != 0) {
    recusas_.push_back("content type");
    return apisJson(415, jsona{{"Erros", apisErros("E0415", "Tipo de conteúdo não suportado.")}});
  }
  std::vector<std::string> v;
  // Splits the path after its leading slash: "/nfse/123/eventos" gives "nfse", "123" and
  // "eventos". A trailing slash adds an empty last segment, which changes the count, so "/nfse/"
  // does not pass for "/nfse".
  for (std::size_t i = 1; i <= caminho.size();) {
    std::size_t f = caminho.find('/', i);
    if (f == std::string::npos) f = caminho.size();
    v.push_back(caminho.substr(i, f - i));
    i = f + 1;
  }
  if (r.method == "POST" && v.size() == 1 && v[0] == "nfse") return emitir(r.body, r.clientCertificate);
  if (r.method == "GET" && v.size() == 2 && v[0] == "nfse") {
    auto it = notas_.find(v[1]);
    if (it == notas_.end()) return apisJson(404, jsona{{"erros", apisErros("E0005", "NFS-e não encontrada.")}});
    return apisJson(200, jsona{{"dataHoraProcessamento", kAgoraApis}, {"chaveAcesso", v[1]},
                               {"nfseXmlGZipB64", apisPacote(it->second.nfse)}});
  }
  // Registers an event on the NFS-e named in the address: the form of the body, the signature, the
  // key and the sequence are checked in that order, and the event is added only after the last
  // check.
  if (r.method == "POST" && v.size() == 3 && v[0] == "nfse" && v[2] == "eventos") {
    const jsona o = jsona::parse(r.body);
    const std::string b64 = o.value("pedidoRegistroEventoXmlGZipB64", std::string());
    // Rebuilds the one accepted body around the value and compares it whole, which refuses spaces,
    // other members and escaped characters in a single test. A missing member reads as an empty
    // string and fails here too.
    if (r.body != "{\"pedidoRegistroEventoXmlGZipB64\":\"" + b64 + "\"}") {
      recusas_.push_back("corpo do evento fora da forma");
      return apisJson(400, jsona{{"Erros", apisErros("E0001", "Corpo da requisição inválido.")}});
    }
    const std::string ev = pda::gzipDecompress(pda::base64Decode(b64));
    // Kept before it is checked, so a test can look at a refused event in membros().
    membros_.push_back(ev);
    std::string porque;
    if (ev.rfind(kDeclaracaoApis, 0) != 0 || ev.find_first_of("\r\n") != std::string::npos) porque = "evento fora da forma";
    // Later checks run only while no reason is set, so the first one found is the one reported.
    if (porque.empty()) porque = apisAssinatura(ev, "infEvento", config_.ca);
    pda::XmlDocument d = pda::XmlDocument::parseUntrusted(ev);
    pda::XmlElement inf = apisFilho(d.root(), "infEvento");
    pda::XmlElement ped = apisFilho(apisFilho(inf, "pedRegEvento"), "infPedReg");
    const std::string chave = apisTexto(ped, "chNFSe");
    // The key inside the signed request must be the one in the address, so an event cannot be
    // registered on another NFS-e than the one it names.
    if (porque.empty() && (apisLocal(d.root().name()) != "evento" || chave != v[1])) porque = "evento de outra chave";
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return apisJson(400, jsona{{"Erros", apisErros("E0003", "Evento recusado: " + porque)}});
    }
    auto it = notas_.find(chave);
    if (it == notas_.end()) return apisJson(404, jsona{{"Erros", apisErros("E0005", "NFS-e não encontrada.")}});
    const std::string id = inf.attribute("Id");
    // The id is "EVT", the 50 digits of the key, 6 of the event code and 3 of the sequence: 62
    // characters, with the code starting at 53. An id of another length leaves the code empty.
    const std::string seis = id.size() == 62 ? id.substr(53, 6) : std::string();
    int anteriores = 0;
    // The sequence runs per event code. With one earlier event of the same code on this NFS-e the
    // next must be "002", while events of other codes do not count.
    for (const std::string& e : it->second.eventos)
      if (apisTipoDoEvento(e) == seis) ++anteriores;
    const std::string seq = apisZeros(std::to_string(anteriores + 1), 3);
    // The sequence appears in three places, the event's Id, the request's Id and nPedRegEvento,
    // and they must agree with the count made here.
    if (id != "EVT" + chave + seis + seq || ped.attribute("Id") != "PRE" + chave + seis + seq ||
        apisTexto(ped, "nPedRegEvento") != seq) {
      recusas_.push_back("sequência do evento " + id);
      return apisJson(400, jsona{{"Erros", apisErros("E0840", "Sequência do pedido de evento inválida.")}});
    }
    it->second.eventos.push_back(ev);
    const jsona registrado{{"tipoAmbiente", 2}, {"versaoAplicativo", "EL-Teste 1.0"},
                           {"dataHoraProcessamento", kAgoraApis}, {"Erros", jsona::array()}};
    // The event is already stored at this point, so a damaged answer leaves it registered. The
    // text is damaged after the JSON is written out, because the result need not be valid JSON any
    // more.
    if (!danoDe_.empty())
      return nettest::respond(201, respondido(registrado.dump()), {{"Content-Type", "application/json; charset=utf-8"}});
    return apisJson(201, registrado);
  }
  recusas_.push_back("caminho " + r.method + " " + caminho);
  return apisJson(404, jsona{{"Erros", apisErros("E0404", "Recurso não encontrado.")}});
}

// The operation's name comes from the SOAP action and must be found again as the element in the
// body; the message inside nfseDadosMsg then has to be the one that belongs to it. Each branch
// tests that pair, and an unmatched one reaches the refusal at the end.
nettest::Reply NationalInterface::atenderISSNet(const nettest::ReceivedRequest& r) {
  const std::string ns = "http://www.sped.fazenda.gov.br/nfse";
  // The answers lead with a byte order mark, as the service's do.
  auto resposta = [&](const std::string& operacao, const std::string& corpo) {
    return nettest::respond(200,
                            "\xEF\xBB\xBF" + std::string(kDeclaracaoApis) + "<soap:Envelope xmlns:soap=\"http://schemas."
                            "xmlsoap.org/soap/envelope/\"><soap:Body><" + operacao + "Response xmlns=\"" + ns + "\">" +
                                corpo + "</" + operacao + "Response></soap:Body></soap:Envelope>",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  auto mensagem = [](const std::string& codigo, const std::string& texto) {
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + apisEsc(texto) +
           "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno>";
  };
  // An XML declaration may stand only at the start of a document, so it is cut before the NFS-e
  // goes inside CompNfse. The cut is by length and relies on the stored text opening with
  // kDeclaracaoApis.
  auto comp = [&](const Nota& n) { return "<CompNfse>" + n.nfse.substr(std::string(kDeclaracaoApis).size()) + "</CompNfse>"; };
  const std::string acao = r.header("SOAPAction").value_or("");
  // The action must start with the namespace itself, so a value wrapped in quotation marks is
  // refused. What follows the slash is the operation, "GerarNfse" for example.
  if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0 || acao.rfind(ns + "/", 0) != 0) {
    recusas_.push_back("forma da chamada " + acao);
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  const std::string operacao = acao.substr(ns.size() + 1);
  pda::XmlDocument env = pda::XmlDocument::parseUntrusted(r.body);
  pda::XmlElement op = apisFilho(apisFilho(env.root(), "Body"), operacao);
  pda::XmlElement dados = apisFilho(op, "nfseDadosMsg");
  // The message is taken as a child element, not as text, so one sent as CDATA or escaped has no
  // element here and is refused below.
  pda::XmlElement msg = dados ? dados.firstChild() : pda::XmlElement();
  // Asks for the header element too, and for the national namespace on both the operation and the
  // message, since apisFilho compares local names only.
  if (!op || op.namespaceUri() != ns || !apisFilho(op, "nfseCabecMsg") || !msg || msg.namespaceUri() != ns) {
    recusas_.push_back("operação " + operacao + " fora da forma");
    return resposta(operacao, "<Erro>" + mensagem("E001", "Mensagem inválida.") + "</Erro>");
  }
  const std::string raiz = apisLocal(msg.name());
  // Each DPS of the message, standing alone as it was signed, checked and authorised.
  std::string chavesDoLote;
  // Adds either to the list of NFS-e or to the errors and never stops the caller, so a batch can
  // be partly authorised.
  auto autorizar = [&](pda::XmlElement dps, std::string& lista, std::string& erros) {
    const std::string doc = std::string(kDeclaracaoApis) + dps.standaloneXml();
    const std::string id = apisFilho(dps, "infDPS").attribute("Id");
    // The version is looked at first; with a wrong one conferirDps is not called.
    std::string porque = dps.attribute("versao") != "1.01" ? "versão da DPS" : conferirDps(doc);
    if (porque.empty() && id.rfind("DPS5002704", 0) != 0) porque = "DPS de homologação sem o município 5002704: " + id;
    if (!porque.empty()) {
      // Only the two reasons made in this lambda are recorded here, recognised by their first
      // words; one from conferirDps is answered without being added. Rewording either reason above
      // means changing this test with it.
      if (porque.rfind("versão", 0) == 0 || porque.rfind("DPS de", 0) == 0) recusas_.push_back(porque);
      erros += mensagem("E003", "DPS recusada: " + porque);
      return;
    }
    Recusa recusa;
    // The municipality is passed on because the Id is checked against this one, not against the
    // DPS's cLocEmi.
    const std::string chave = autorizarDps(doc, recusa, "5002704");
    if (chave.empty()) {
      erros += mensagem(recusa.codigo, recusa.descricao);
      return;
    }
    lista += comp(notas_[chave]);
    chavesDoLote += chave + ",";
  };
  const std::string recebido = "<DataRecebimento>2026-12-31T15:00:00</DataRecebimento>";
  if (operacao == "GerarNfse" && raiz == "GerarNfseEnvio") {
    std::string lista, erros;
    autorizar(apisFilho(msg, "DPS"), lista, erros);
    // An empty list is the sign of refusal. The success answer carries a message as well, "L000",
    // so a client has to look at the code and not merely at the presence of messages.
    if (lista.empty()) return resposta(operacao, "<GerarNfseResposta>" + erros + "</GerarNfseResposta>");
    return resposta(operacao, "<GerarNfseResposta>" + recebido + "<ListaNfse>" + lista + "</ListaNfse>" +
                                  mensagem("L000", "NFS-e gerada.") + "</GerarNfseResposta>");
  }
  if (operacao == "RecepcionarLoteDpsSincrono" && raiz == "EnviarLoteDpsSincronoEnvio") {
    pda::XmlElement lote = apisFilho(msg, "LoteDps");
    pda::XmlElement listaDps = apisFilho(lote, "ListaDps");
    const std::vector<pda::XmlElement> dps = listaDps ? listaDps.children("DPS") : std::vector<pda::XmlElement>();
    // The count must equal the DPS elements really found, and the batch Id is tied to its number:
    // NumeroLote 7 needs "Lote_7". A batch out of form is refused whole, before any DPS is
    // authorised.
    if (!lote || apisTexto(apisFilho(lote, "Prestador"), "CNPJ").size() != 14 ||
        apisTexto(lote, "QuantidadeDps") != std::to_string(dps.size()) || apisTexto(lote, "NumeroLote").empty() ||
        lote.attribute("Id") != "Lote_" + apisTexto(lote, "NumeroLote")) {
      recusas_.push_back("lote fora da forma");
      return resposta(operacao, "<EnviarLoteDpsSincronoResposta>" + mensagem("E002", "Lote inválido.") +
                                    "</EnviarLoteDpsSincronoResposta>");
    }
    std::string lista, erros;
    for (pda::XmlElement d : dps) autorizar(d, lista, erros);
    // Numbered from the protocols kept so far, so the first on an empty map is 30001 and the next
    // 30002. The map is shared with Betha and SilTecnologia, which add the same count to 40001 and
    // 60001.
    const std::string protocolo = std::to_string(30001 + porProtocolo_.size());
    // Stored even when each DPS was refused. The text is then empty, and a later query of the
    // protocol answers status 4 with no NFS-e.
    porProtocolo_[protocolo] = chavesDoLote;
    return resposta(operacao, "<EnviarLoteDpsSincronoResposta><NumeroLote>" + apisTexto(lote, "NumeroLote") +
                                  "</NumeroLote>" + recebido + "<Protocolo>" + protocolo + "</Protocolo>" + erros +
                                  (lista.empty() ? "" : "<ListaNfse>" + lista + "</ListaNfse>") +
                                  "</EnviarLoteDpsSincronoResposta>");
  }
  if (operacao == "ConsultarUrlNfse" && raiz == "ConsultarUrlNfseEnvio") {
    const std::string numero = apisTexto(msg, "NumeroNfse");
    // Unlike the other queries here, this one identifies the provider by IM. Either a number or
    // one of the two periods must be present; a period makes the query valid but does not narrow
    // the result.
    if (apisTexto(apisFilho(msg, "Prestador"), "IM").empty() || apisTexto(msg, "Pagina").empty() ||
        (numero.empty() && !apisFilho(msg, "PeriodoEmissao") && !apisFilho(msg, "PeriodoCompetencia"))) {
      recusas_.push_back("consulta de links fora da forma");
      return resposta(operacao, "<ConsultarUrlNfseResposta>" + mensagem("E010", "Consulta inválida.") +
                                    "</ConsultarUrlNfseResposta>");
    }
    std::string links;
    for (const auto& [chave, n] : notas_) {
      // The 7 is the length of "<nNFSe>", so the cut runs from just after the tag to the closing
      // one.
      const std::size_t a = n.nfse.find("<nNFSe>") + 7;
      const std::string nNFSe = n.nfse.substr(a, n.nfse.find("</nNFSe>") - a);
      // Numbers are compared as text, so a query for "07" does not find 7. An empty number lets
      // each NFS-e through.
      if (!numero.empty() && numero != nNFSe) continue;
      // Series and number are cut from the DPS id at their fixed places and pass through
      // std::stoll to lose their zeros: series "00001" is answered as 1.
      links += "<Links><IdentificacaoNfse><nDFSe>" + nNFSe + "</nDFSe></IdentificacaoNfse><IdentificacaoDps><NumDPS>" +
               std::to_string(std::stoll(n.idDps.substr(30))) + "</NumDPS><SerieDPS>" +
               std::to_string(std::stoll(n.idDps.substr(25, 5))) + "</SerieDPS></IdentificacaoDps><UrlVisualizacaoNfse>"
               "https://issnet.test/nfse/" + chave + "</UrlVisualizacaoNfse><UrlVerificaAutenticidade>https://issnet.test/"
               "autenticidade/" + chave + "</UrlVerificaAutenticidade></Links>";
    }
    if (links.empty())
      return resposta(operacao, "<ConsultarUrlNfseResposta>" + mensagem("E012", "Nenhuma NFS-e encontrada.") +
                                    "</ConsultarUrlNfseResposta>");
    return resposta(operacao, "<ConsultarUrlNfseResposta><ListaLinks>" + links + "</ListaLinks></ConsultarUrlNfseResposta>");
  }
  if (operacao == "ConsultarLoteDps" && raiz == "ConsultarLoteDpsEnvio") {
    auto it = porProtocolo_.find(apisTexto(msg, "Protocolo"));
    // A missing or short CNPJ is recorded but does not stop the query, which goes on by the
    // protocol alone.
    if (apisTexto(apisFilho(msg, "Prestador"), "CNPJ").size() != 14) recusas_.push_back("consulta do lote sem o prestador");
    if (it == porProtocolo_.end())
      return resposta(operacao, "<ConsultarLoteDpsResposta><Situacao>1</Situacao>" +
                                    mensagem("E011", "Protocolo não encontrado.") + "</ConsultarLoteDpsResposta>");
    std::string lista;
    // Walks the comma-ended keys: each comma found closes one key, and the search goes on after
    // it. An empty text has no comma, so the loop does not run.
    for (std::size_t a = 0, f; (f = it->second.find(',', a)) != std::string::npos; a = f + 1)
      lista += comp(notas_[it->second.substr(a, f - a)]);
    return resposta(operacao, "<ConsultarLoteDpsResposta><Situacao>4</Situacao><ListaNfse>" + lista +
                                  "</ListaNfse></ConsultarLoteDpsResposta>");
  }
  if (operacao == "ConsultarNfsePorFaixa" && raiz == "ConsultarNfseFaixaEnvio") {
    pda::XmlElement faixa = apisFilho(msg, "Faixa");
    const std::string ini = apisTexto(faixa, "NumeroNfseInicial"), fim = apisTexto(faixa, "NumeroNfseFinal");
    // The last number may be left out, but if present it must be digits; the page and a
    // 14-character CNPJ are required.
    if (!apisDigitos(ini) || (!fim.empty() && !apisDigitos(fim)) || apisTexto(msg, "Pagina").empty() ||
        apisTexto(apisFilho(msg, "Prestador"), "CNPJ").size() != 14) {
      recusas_.push_back("faixa fora da forma");
      return resposta(operacao, "<ConsultarNfsePorFaixaResposta>" + mensagem("E010", "Consulta inválida.") +
                                    "</ConsultarNfsePorFaixaResposta>");
    }
    // Without a last number the range is the first number alone. Both ends belong to it: 3 to 5
    // takes 3, 4 and 5.
    const long long de = std::stoll(ini), ate = fim.empty() ? de : std::stoll(fim);
    std::string lista;
    for (const auto& [chave, n] : notas_) {
      const std::size_t a = n.nfse.find("<nNFSe>") + 7;
      const long long numero = std::stoll(n.nfse.substr(a, n.nfse.find("</nNFSe>") - a));
      if (numero >= de && numero <= ate) lista += comp(n);
    }
    if (lista.empty())
      return resposta(operacao, "<ConsultarNfsePorFaixaResposta>" + mensagem("E012", "Nenhuma NFS-e na faixa.") +
                                    "</ConsultarNfsePorFaixaResposta>");
    return resposta(operacao, "<ConsultarNfsePorFaixaResposta><ListaNfse>" + lista + "</ListaNfse></ConsultarNfsePorFaixaResposta>");
  }
  if (operacao == "ConsultarNfseDps" && raiz == "ConsultarNfseDpsEnvio") {
    pda::XmlElement ident = apisFilho(msg, "IdentificacaoDps");
    const std::string numero = apisTexto(ident, "NumDPS"), serie = apisTexto(ident, "SerieDPS");
    const std::string cnpj = apisTexto(apisFilho(msg, "Prestador"), "CNPJ");
    if (!apisDigitos(numero) || !apisDigitos(serie) || cnpj.size() != 14) {
      recusas_.push_back("consulta fora da forma");
      return resposta(operacao, "<ConsultarNfseDpsResposta>" + mensagem("E010", "Consulta inválida.") +
                                    "</ConsultarNfseDpsResposta>");
    }
    // Compares three parts of the DPS id: 14 digits of the inscription from position 11, 5 of the
    // series from 25 and 15 of the number from 30. Series and number may come without their zeros,
    // the CNPJ only in full.
    for (const auto& [chave, n] : notas_)
      if (n.idDps.substr(11, 14) == cnpj && n.idDps.substr(25, 5) == apisZeros(serie, 5) &&
          n.idDps.substr(30, 15) == apisZeros(numero, 15))
        return resposta(operacao, "<ConsultarNfseDpsResposta>" + comp(n) + "</ConsultarNfseDpsResposta>");
    return resposta(operacao,
                    "<ConsultarNfseDpsResposta>" + mensagem("E006", "DPS não encontrada.") + "</ConsultarNfseDpsResposta>");
  }
  if (operacao == "CancelarNfse" && raiz == "CancelarNfseEnvio") {
    // The signature is verified on the message taken out of the envelope and given a declaration,
    // with infPedReg as the signed element.
    const std::string doc = std::string(kDeclaracaoApis) + msg.standaloneXml();
    membros_.push_back(doc);
    std::string porque = apisAssinatura(doc, "infPedReg", config_.ca);
    pda::XmlElement inf = apisFilho(apisFilho(msg, "pedRegEvento"), "infPedReg");
    const std::string chave = apisTexto(inf, "chNFSe");
    const std::string id = inf.attribute("Id");
    auto it = notas_.find(chave);
    // This reason is what makes the later use of the iterator valid: an unknown key leaves through
    // the refusal before the event is added.
    if (porque.empty() && it == notas_.end()) porque = "NFS-e não encontrada";
    // Counts earlier cancellations by the code in the text. What this handler keeps is the
    // request, whose Id opens with "PRE", so apisTipoDoEvento, which looks for "EVT", would not
    // count it.
    int anteriores = 0;
    if (it != notas_.end())
      for (const std::string& e : it->second.eventos)
        if (e.find("101101") != std::string::npos) ++anteriores;
    const std::string seq = apisZeros(std::to_string(anteriores + 1), 3);
    // The first cancellation needs an Id ending in "101101001" and nPedRegEvento "001"; after one
    // is registered both must say "002".
    if (porque.empty() && (id != "PRE" + chave + "101101" + seq || apisTexto(inf, "nPedRegEvento") != seq))
      porque = "sequência do pedido " + id;
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(operacao, "<CancelarNfseResposta>" + mensagem("E003", "Pedido recusado: " + porque) +
                                    "</CancelarNfseResposta>");
    }
    it->second.eventos.push_back(doc);
    return resposta(operacao, "<CancelarNfseResposta><Evento Id=\"EVT" + chave + "101101" + seq +
                                  "\"><dhProc>2026-12-31T15:00:00-03:00</dhProc><nDFe>" +
                                  std::to_string(700 + it->second.eventos.size()) + "</nDFe><infEvento><verAplic>ISSNet"
                                  "</verAplic></infEvento></Evento></CancelarNfseResposta>");
  }
  recusas_.push_back("operação " + operacao + " com " + raiz);
  return resposta(operacao, "<Erro>" + mensagem("E001", "Operação não oferecida.") + "</Erro>");
}

// Takes the emission, the status of a protocol and the two kinds of event. The action and the
// body's element are both compared because their names are not the same for the emission:
// "RecepcionarDps" goes with "RecepcionarDpsEnvio", while in the other operations both end in
// "Envio".
nettest::Reply NationalInterface::atenderBetha(const nettest::ReceivedRequest& r) {
  const std::string ns = "http://www.betha.com.br/e-nota-dps";
  const std::string nacional = "http://www.sped.fazenda.gov.br/nfse";
  auto resposta = [&](const std::string& corpo) {
    return nettest::respond(200,
                            std::string(kDeclaracaoApis)
                                .append("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>")
                                .append(corpo)
                                .append("</soap:Body></soap:Envelope>"),
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  auto mensagens = [](const std::string& codigo, const std::string& texto) {
    return "<listaMensagens><mensagem><codigo>" + codigo + "</codigo><mensagem>" + apisEsc(texto) +
           "</mensagem><correcao></correcao></mensagem></listaMensagens>";
  };
  auto raiz = [&](const std::string& nome, const std::string& conteudo) {
    return "<ns2:" + nome + " xmlns:ns2=\"" + ns + "\">" + conteudo + "</ns2:" + nome + ">";
  };
  const std::string acao = r.header("SOAPAction").value_or("");
  const std::string base = ns + "/e-nota-dps-service/";
  // As in atenderISSNet, a quoted action does not match the expected beginning and is refused.
  if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0 || acao.rfind(base, 0) != 0) {
    recusas_.push_back("forma da chamada " + acao);
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  const std::string operacao = acao.substr(base.size());
  pda::XmlDocument env = pda::XmlDocument::parseUntrusted(r.body);
  pda::XmlElement corpo = apisFilho(env.root(), "Body");
  pda::XmlElement op = corpo ? corpo.firstChild() : pda::XmlElement();
  if (!op || op.namespaceUri() != ns) {
    recusas_.push_back("operação fora do namespace do serviço");
    return resposta(raiz("Erro", mensagens("E001", "Operação desconhecida.")));
  }
  const std::string nome = apisLocal(op.name());
  const std::string recebido = "<dhRecebimento>2026-12-31T15:00:00</dhRecebimento>";
  if (operacao == "RecepcionarDps" && nome == "RecepcionarDpsEnvio") {
    const std::string resp = "RecepcionarDpsResposta";
    // The DPS under Betha's namespace, version "1.0": the text between its tags is what
    // was signed under the national one, version "1.01".
    const std::string inicio = "<dps:DPS versao=\"1.0\">";
    // Works on the raw body, since the digest depends on the signed text and writing the parsed
    // element out again could change it. The opening tag has to match character for character,
    // prefix and version included.
    const std::size_t a = r.body.find(inicio);
    // When the opening tag is missing the end becomes npos too, so the test below covers both
    // cases.
    const std::size_t f = a == std::string::npos ? a : r.body.find("</dps:DPS>", a);
    pda::XmlElement dpsEl = apisFilho(op, "DPS");
    if (f == std::string::npos || !dpsEl || dpsEl.namespaceUri() != ns || f == a + inicio.size()) {
      recusas_.push_back("DPS fora da forma");
      return resposta(raiz(resp, mensagens("E002", "DPS não informada.")));
    }
    // Puts the same inner text under a root with the national namespace bound to "dps". Only the
    // opening tag changes, so the content of infDPS is verified exactly as it was sent.
    const std::string dps = std::string(kDeclaracaoApis) + "<dps:DPS xmlns:dps=\"" + nacional + "\" versao=\"1.01\">" +
                            r.body.substr(a + inicio.size(), f - a - inicio.size()) + "</dps:DPS>";
    // Kept here by hand, since conferirDps is not called for Betha's DPS.
    membros_.push_back(dps);
    std::string porque = apisAssinatura(dps, "infDPS", config_.ca);
    pda::XmlDocument d = pda::XmlDocument::parseUntrusted(dps);
    pda::XmlElement inf = apisFilho(d.root(), "infDPS");
    // Betha's order of the municipal taxation: the rate before the withholding.
    pda::XmlElement tribMun = apisFilho(apisFilho(apisFilho(inf, "valores"), "trib"), "tribMun");
    std::vector<std::string> ordem;
    for (pda::XmlElement c = tribMun.firstChild(); c; c = c.nextSibling()) ordem.push_back(apisLocal(c.name()));
    // Only the last place is fixed: tpRetISSQN must close the group and have at least one element
    // before it.
    if (porque.empty() && (ordem.size() < 2 || ordem.back() != "tpRetISSQN")) porque = "tribMun fora da ordem";
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(raiz(resp, mensagens("E003", "DPS recusada: " + porque)));
    }
    Recusa recusa;
    const std::string chave = autorizarDps(dps, recusa);
    if (chave.empty()) return resposta(raiz(resp, mensagens(recusa.codigo, recusa.descricao)));
    // The protocol leads to a single key here, without the comma that ends the keys of an ISSNet
    // batch.
    const std::string protocolo = std::to_string(40001 + porProtocolo_.size());
    porProtocolo_[protocolo] = chave;
    const Nota& n = notas_[chave];
    const std::string emissao = "<emissao><idDps>" + n.idDps + "</idDps><chaveAcesso>" + chave + "</chaveAcesso><numeroDps>" +
                                apisTexto(inf, "nDPS") + "</numeroDps><serieDps>" + apisTexto(inf, "serie") +
                                "</serieDps><numeroNotaFiscal>" + std::to_string(5000 + numero_) +
                                "</numeroNotaFiscal><linkPdf>https://e-gov.betha.test/dps/" + chave + ".pdf</linkPdf></emissao>";
    return resposta(raiz(resp, recebido + "<protocolo>" + protocolo + "</protocolo><status>PROCESSADO</status>" +
                                   mensagens("L000", "DPS processada com sucesso.") + emissao));
  }
  if (operacao == "ConsultarStatusDpsEnvio" && nome == "ConsultarStatusDpsEnvio") {
    const std::string tipo = apisTexto(op, "tipoIntegracao"), protocolo = apisTexto(op, "protocolo");
    // Accepts one environment, one municipality and three kinds of integration. The third is
    // matched exactly as spelled here, so correcting the word on one side only would break the
    // query.
    if (apisTexto(op, "tpAmb") != "2" || apisTexto(op, "codigoIbge") != "3550308" ||
        apisTexto(op, "cpfCnpjPrestador").size() != 14 ||
        (tipo != "EMISSAO" && tipo != "CANCELAMENTO" && tipo != "CANCELAMENTO_POR_SUBSTICAO")) {
      recusas_.push_back("consulta fora da forma");
      return resposta(raiz("ConsultarStatusDpsResposta", mensagens("E010", "Consulta inválida.")));
    }
    // A protocol the service lost track of: its bare failure element.
    if (protocolo == "49999") return resposta("<Falha><mensagem>Servico indisponivel</mensagem></Falha>");
    // Only emission protocols are in this map. The "EV1" sort given by the event operations is not
    // stored, so asking for one ends in "E011".
    auto it = porProtocolo_.find(protocolo);
    if (it == porProtocolo_.end())
      return resposta(raiz("ConsultarStatusDpsResposta", mensagens("E011", "Protocolo não encontrado.")));
    const Nota& n = notas_[it->second];
    // For the two event kinds the emission's protocol leads to the NFS-e, and the status tells
    // whether it has any event at all; the kind asked for is not compared with the event kept.
    if (tipo != "EMISSAO")
      return resposta(raiz("ConsultarStatusDpsResposta", "<protocolo>" + protocolo + "</protocolo><idDps>" + n.idDps +
                                                              "</idDps><statusProcessamento>" +
                                                              (n.eventos.empty() ? "NAO_PROCESSADO" : "PROCESSADO") +
                                                              "</statusProcessamento>"));
    return resposta(raiz("ConsultarStatusDpsEmissaoResposta",
                         "<protocolo>" + protocolo + "</protocolo><idDps>" + n.idDps +
                             "</idDps><statusProcessamento>PROCESSADO</statusProcessamento><dataHoraRecebimento>"
                             "2026-12-31T15:00:00</dataHoraRecebimento><emissao><idDps>" + n.idDps +
                             "</idDps><chaveAcesso>" + n.chave + "</chaveAcesso></emissao>"));
  }
  if ((operacao == "RecepcionarEventoCancelamentoEnvio" || operacao == "RecepcionarEventoSubstituicaoEnvio") &&
      nome == operacao) {
    const std::string resp = operacao == "RecepcionarEventoCancelamentoEnvio" ? "RecepcionarEventoCancelamentoResposta"
                                                                              : "RecepcionarEventoSubstituicaoResposta";
    pda::XmlElement evento = apisFilho(op, "evento");
    if (!evento || evento.namespaceUri() != ns) {
      recusas_.push_back("evento fora da forma");
      return resposta(raiz(resp, mensagens("E002", "Evento não informado.")));
    }
    // Betha's event is verified as it came, in the service's own namespace and with a lower-case
    // "id", hence the two extra arguments to apisAssinatura.
    const std::string doc = std::string(kDeclaracaoApis) + evento.standaloneXml();
    membros_.push_back(doc);
    const std::string porque = apisAssinatura(doc, "infEvento", config_.ca, ns, "id");
    pda::XmlElement inf = apisFilho(evento, "infEvento");
    pda::XmlElement infPed = apisFilho(apisFilho(inf, "pedRegEvento"), "infPedReg");
    const std::string chave = apisTexto(infPed, "chNFSe");
    const std::string seis = (operacao == "RecepcionarEventoCancelamentoEnvio") ? "101101" : "105102";
    // These ids end with the event code and carry no sequence: "EVT", the key and "101101". The
    // request must also hold the element of the same code, "e101101" or "e105102", which ties the
    // operation to its content.
    if (!porque.empty() || inf.attribute("id") != "EVT" + chave + seis || infPed.attribute("id") != "PRE" + chave + seis ||
        !apisFilho(infPed, "e" + seis)) {
      recusas_.push_back(porque.empty() ? "evento " + inf.attribute("id") + " em " + operacao : porque);
      return resposta(raiz(resp, mensagens("E003", "Evento recusado.")));
    }
    auto it = notas_.find(chave);
    if (it == notas_.end()) return resposta(raiz(resp, mensagens("E005", "NFS-e não encontrada.")));
    // No earlier event is looked for, so a repeated one is added again and gets the next "EV"
    // number.
    it->second.eventos.push_back(doc);
    return resposta(raiz(resp, recebido + "<protocolo>EV" + std::to_string(it->second.eventos.size()) +
                                   "</protocolo><status>PROCESSADO</status>"));
  }
  recusas_.push_back("operação " + operacao + " com " + nome);
  return resposta(raiz("Erro", mensagens("E001", "Operação não oferecida.")));
}

// The message travels as a document inside CDATA and the answer as an escaped document inside
// "return", with a declaration of its own. The emission takes a complete NFS-e rather than a DPS,
// so this handler numbers and stores it itself instead of calling autorizarDps.
nettest::Reply NationalInterface::atenderSilTecnologia(const nettest::ReceivedRequest& r) {
  const std::string ns = "http://nfse.siltecnologia.com.br/nacional";
  auto resposta = [&](const std::string& operacao, const std::string& retorno) {
    return nettest::respond(200,
                            std::string(kDeclaracaoApis) + "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
                            "envelope/\"><soap:Body><ns1:" + operacao + "Response xmlns:ns1=\"" + ns + "\"><return>" +
                                apisEsc(std::string(kDeclaracaoApis) + "<Retorno>" + retorno + "</Retorno>") +
                                "</return></ns1:" + operacao + "Response></soap:Body></soap:Envelope>",
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  };
  auto mensagem = [](const std::string& codigo, const std::string& texto) {
    return "<listaMensagens><mensagem><codigo>" + codigo + "</codigo><mensagem>" + apisEsc(texto) +
           "</mensagem><correcao></correcao></mensagem></listaMensagens>";
  };
  const auto acao = r.header("SOAPAction");
  // The action header must be there and be empty, either bare or as a pair of quotation marks.
  // Leaving it out is refused.
  if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0 || !acao ||
      !(acao->empty() || *acao == "\"\"")) {
    recusas_.push_back("forma da chamada");
    return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  pda::XmlDocument env = pda::XmlDocument::parseUntrusted(r.body);
  pda::XmlElement corpo = apisFilho(env.root(), "Body");
  pda::XmlElement op = corpo ? corpo.firstChild() : pda::XmlElement();
  if (!op || op.namespaceUri() != ns) {
    recusas_.push_back("operação fora do namespace do serviço");
    return resposta("Erro", mensagem("E001", "Operação desconhecida."));
  }
  const std::string nome = apisLocal(op.name());
  const std::string doc = apisTexto(op, "xml");
  // The parsed text is the same for CDATA and for escaped characters, so the raw body is searched
  // to tell them apart. The message must come without a declaration, because one is put before it
  // further on.
  if (doc.empty() || doc.rfind("<?", 0) == 0 || r.body.find("<xml><![CDATA[<") == std::string::npos) {
    recusas_.push_back("xml fora da forma em " + nome);
    return resposta(nome, mensagem("E002", "Mensagem inválida."));
  }
  membros_.push_back(doc);
  pda::XmlDocument d = pda::XmlDocument::parseUntrusted(doc);
  const std::string recebido = "<dhRecebimento>2026-12-31T15:00:00</dhRecebimento>";
  if (nome == "NotaFiscalNacionalGerar") {
    // The municipality gives the number: the document comes numbered 0, the rest as the
    // national schema has it, signed on infNFSe.
    std::string porque;
    std::string numerada = doc;
    const std::string zero = "<nNFSe>0</nNFSe>";
    if (apisLocal(d.root().name()) != "NFSe" || numerada.find(zero) == std::string::npos) {
      porque = "documento não é a NFS-e de número 0";
    } else {
      // The number is changed in a copy that serves the schema check. The signature is verified on
      // the text as received, since altering the signed number would break its digest.
      numerada.replace(numerada.find(zero), zero.size(), "<nNFSe>1</nNFSe>");
      pda::SchemaCheck c = pda::XmlSchema::load(config_.schemas / "NFSe_v1.01.xsd")->validate(numerada);
      if (!c.valid) porque = "schema: " + c.message;
      else porque = apisAssinatura(std::string(kDeclaracaoApis) + doc, "infNFSe", config_.ca);
    }
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(nome, mensagem("E003", "NFS-e recusada: " + porque));
    }
    pda::XmlElement inf = apisFilho(d.root(), "infNFSe");
    const std::string idDps = apisFilho(apisFilho(inf, "DPS"), "infDPS").attribute("Id");
    // Comes before the number is given and anything is stored, so a repeated DPS leaves the state
    // as it was.
    if (porDps_.count(idDps)) {
      recusas_.push_back("DPS repetida " + idDps);
      return resposta(nome, mensagem("E014", "DPS já recebida."));
    }
    // What the municipality issues is the document numbered and signed by itself.
    const std::string numero = std::to_string(5001 + notas_.size());
    // The 16 is the length of "<nNFSe>1</nNFSe>": 7 for the opening tag, 1 for the digit and 8 for
    // the closing tag. It must change if the interim number above does.
    numerada.replace(numerada.find("<nNFSe>1</nNFSe>"), 16, "<nNFSe>" + numero + "</nNFSe>");
    Nota n;
    // The key is the Id without its first three characters.
    n.chave = inf.attribute("Id").substr(3);
    n.idDps = idDps;
    // Signed only after the final number is in place, because the sender's signature covered the
    // number 0.
    n.nfse = assinada(std::string(kDeclaracaoApis) + numerada);
    // This map and porDps_ are written together: the first answers the queries, the second is what
    // refuses the same DPS next time.
    notas_[n.chave] = n;
    porDps_[idDps] = n.chave;
    const std::string protocolo = std::to_string(60001 + porProtocolo_.size());
    porProtocolo_[protocolo] = n.chave;
    return resposta(nome, recebido + "<protocolo>" + protocolo + "</protocolo><Status>1</Status><nNFSe>" + numero +
                              "</nNFSe><chaveAcesso>" + n.chave + "</chaveAcesso>" + mensagem("L000", "NFS-e recebida."));
  }
  if (nome == "NotaFiscalNacionalCancelar" || nome == "NotaFiscalNacionalSubstituir") {
    // The element's name is tested first; only an "evento" goes on to conferir, which gets it with
    // the declaration restored.
    const std::string porque = apisLocal(d.root().name()) != "evento"
                                   ? std::string("documento não é o evento")
                                   : conferir(std::string(kDeclaracaoApis) + doc, "evento_v1.01.xsd", "infEvento");
    if (!porque.empty()) {
      recusas_.push_back(porque);
      return resposta(nome, mensagem("E003", "Evento recusado: " + porque));
    }
    pda::XmlElement inf = apisFilho(d.root(), "infEvento");
    const std::string chave = apisTexto(apisFilho(apisFilho(inf, "pedRegEvento"), "infPedReg"), "chNFSe");
    const std::string id = inf.attribute("Id");
    const std::string seis = id.size() == 62 ? id.substr(53, 6) : std::string();
    // Compares two truths: code 105102 and the substitution operation must come together. Either
    // one without the other is refused, while the cancellation takes any other code.
    if ((seis == "105102") != (nome == "NotaFiscalNacionalSubstituir")) {
      recusas_.push_back("evento " + seis + " na operação " + nome);
      return resposta(nome, mensagem("E005", "Evento não corresponde à operação."));
    }
    auto it = notas_.find(chave);
    if (it == notas_.end()) return resposta(nome, mensagem("E006", "NFS-e não encontrada."));
    int anteriores = 0;
    for (const std::string& e : it->second.eventos)
      if (apisTipoDoEvento(e) == seis) ++anteriores;
    // The number at the end is one more than the events of this code already kept, in three
    // digits, so the first ends in "001".
    if (id != "EVT" + chave + seis + apisZeros(std::to_string(anteriores + 1), 3)) {
      recusas_.push_back("sequência do evento " + id);
      return resposta(nome, mensagem("E007", "Sequência do evento inválida."));
    }
    // Stored with its declaration, as a whole document, and with the "EVT" id that the count above
    // looks for.
    it->second.eventos.push_back(std::string(kDeclaracaoApis) + doc);
    return resposta(nome, recebido + "<protocolo>EV" + std::to_string(it->second.eventos.size()) +
                              "</protocolo><status>1</status>");
  }
  recusas_.push_back("operação " + nome);
  return resposta(nome, mensagem("E001", "Operação não oferecida."));
}

// One POST takes a batch of DPS and event requests, and three GET queries read what was stored.
// The content type is checked before either, so a query without it is refused too.
nettest::Reply NationalInterface::atenderPronim(const nettest::ReceivedRequest& r, const std::string& caminho) {
  const std::string tipo = r.header("Content-Type").value_or("");
  if (tipo.rfind("application/json", 0) != 0) {
    recusas_.push_back("content type " + tipo);
    return apisJson(415, jsona{{"Erros", apisErros("E0415", "Tipo de conteúdo não suportado.")}});
  }
  if (r.method == "POST" && caminho == "/EnviarSincrono") {
    jsona o = jsona::parse(r.body);
    // Writing the parsed body out again must give the same text, so only the compact form passes.
    // Spaces between members, or a base64 slash sent as "\/", make the two differ.
    if (!o.is_object() || o.size() != 1 || !o.contains("loteXmlGZipB64") || !o["loteXmlGZipB64"].is_array() ||
        o["loteXmlGZipB64"].empty() || o.dump() != r.body) {
      recusas_.push_back("corpo fora da forma: " + r.body.substr(0, 40));
      return apisJson(400, jsona{{"Erros", apisErros("E0001", "Corpo da requisição inválido.")}});
    }
    jsona lote = jsona::array();
    // Members are handled one after another and each gets its own item, so a refused one does not
    // stop the next and the status stays 200. One that cannot be decoded throws instead: the
    // request is answered 400, with the earlier members already registered.
    for (const jsona& m : o["loteXmlGZipB64"]) {
      const std::string doc = pda::gzipDecompress(pda::base64Decode(m.get<std::string>()));
      pda::XmlDocument d = pda::XmlDocument::parseUntrusted(doc);
      const std::string raiz = apisLocal(d.root().name());
      // Starts as a refusal does, with empty fields; success fills the three texts and leaves the
      // error list empty.
      jsona item{{"id", ""}, {"chaveAcesso", ""}, {"xmlGZipB64", ""}, {"Erros", jsona::array()}};
      Recusa recusa;
      if (raiz == "DPS") {
        const std::string porque = conferirDps(doc);
        if (!porque.empty()) {
          item["Erros"] = apisErros("E0003", "DPS recusada: " + porque);
        } else {
          // Reached only for a DPS conferirDps found sound. An empty key means refused, with the
          // code and description in recusa.
          const std::string chave = autorizarDps(doc, recusa);
          if (chave.empty()) {
            item["Erros"] = apisErros(recusa.codigo, recusa.descricao);
          } else {
            item["id"] = notas_[chave].idDps;
            item["chaveAcesso"] = chave;
            item["xmlGZipB64"] = apisPacote(notas_[chave].nfse);
          }
        }
      } else if (raiz == "pedRegEvento") {
        // The empty key makes the request's own count, as this address names none. No connection
        // certificate is passed, so the author is not compared with the connection's holder.
        const std::string evento = registrarPedido(doc, "", recusa);
        if (evento.empty()) {
          item["Erros"] = apisErros(recusa.codigo, recusa.descricao);
        } else {
          pda::XmlDocument ev = pda::XmlDocument::parseUntrusted(evento);
          // The id is read from the event the interface made, the key on the next line from the
          // request that was sent.
          item["id"] = apisFilho(ev.root(), "infEvento").attribute("Id");
          item["chaveAcesso"] = apisTexto(apisFilho(pda::XmlDocument::parseUntrusted(doc).root(), "infPedReg"), "chNFSe");
          item["xmlGZipB64"] = apisPacote(evento);
        }
      } else {
        recusas_.push_back("documento " + raiz);
        item["Erros"] = apisErros("E0002", "Documento não reconhecido.");
      }
      lote.push_back(item);
    }
    return apisJson(200, jsona{{"dataHoraProcessamento", kAgoraApis}, {"lote", lote}});
  }
  // The batch is the only POST, so one to any other path ends here with 405, not 404.
  if (r.method != "GET") return apisJson(405, jsona{{"Erros", apisErros("E0405", "Método não permitido.")}});
  // Recorded only; the query is still answered.
  if (!r.body.empty()) recusas_.push_back("GET com corpo");
  std::vector<std::string> v;
  for (std::size_t i = 1; i <= caminho.size();) {
    std::size_t f = caminho.find('/', i);
    if (f == std::string::npos) f = caminho.size();
    v.push_back(caminho.substr(i, f - i));
    i = f + 1;
  }
  // Starts at 1 because the first segment is the operation's name. The rest must be digits, which
  // also refuses the empty segment a trailing slash leaves.
  for (std::size_t i = 1; i < v.size(); ++i)
    if (!apisDigitos(v[i])) {
      recusas_.push_back("segmento " + v[i]);
      return apisJson(400, jsona{{"Erros", apisErros("E0007", "Parâmetro inválido.")}});
    }
  if (v.size() == 4 && v[0] == "ConsultarDPS") {
    jsona notas = jsona::array();
    // The three parts are padded to the widths they have in the DPS id, so series 1 finds "00001"
    // and an 11-digit inscription is compared with three zeros before it.
    for (const auto& [chave, n] : notas_)
      if (n.idDps.substr(11, 14) == apisZeros(v[1], 14) && n.idDps.substr(25, 5) == apisZeros(v[2], 5) &&
          n.idDps.substr(30, 15) == apisZeros(v[3], 15))
        notas.push_back(jsona{{"chave", chave}, {"xmlGZipB64", apisPacote(n.nfse)}});
    if (notas.empty())
      return apisJson(404, jsona{{"Erros", apisErros("E0006", "DPS não encontrada.")}, {"notas", notas}, {"total", 0}});
    return apisJson(200, jsona{{"notas", notas}, {"total", notas.size()}});
  }
  if (v.size() == 2 && v[0] == "ConsultarNFSe") {
    auto it = notas_.find(v[1]);
    if (it == notas_.end())
      return apisJson(404, jsona{{"Erros", apisErros("E0005", "NFS-e não encontrada.")}, {"notas", jsona::array()},
                                 {"total", 0}});
    // Any event counts, whatever its code, so an NFS-e with one of another kind is also reported
    // as "Cancelada".
    const bool cancelada = !it->second.eventos.empty();
    return apisJson(200, jsona{{"total", 1},
                               {"notas", jsona::array({jsona{{"xmlGZipB64", apisPacote(it->second.nfse)},
                                                             {"situacao", cancelada ? "Cancelada" : "Autorizada"}}})}});
  }
  // An unknown key and an NFS-e without events give the same answer: status 200 and an empty list,
  // not a 404 as in the two queries above.
  if (v.size() == 2 && v[0] == "ConsultarEventos") {
    auto it = notas_.find(v[1]);
    jsona lista = jsona::array();
    if (it != notas_.end())
      for (const std::string& e : it->second.eventos)
        lista.push_back(jsona{{"dataInclusao", kAgoraApis}, {"tipo", apisTipoDoEvento(e)}, {"xmlGZipB64", apisPacote(e)}});
    return nettest::respond(200, lista.dump(), {{"Content-Type", "application/json; charset=utf-8"}});
  }
  return apisJson(404, jsona{{"Erros", apisErros("E0404", "Recurso não encontrado.")}});
}

}  // namespace orvane::testkit
