/*
 * Answers HTTPS requests as a municipal NFS-e web service and keeps a list of what it refused. The
 * server hands each request to atender, which first plays any failure the test chose, then has
 * conferir unwrap the message and check its framing, action, schema and signatures. What passes is
 * judged against the provider's certificates and answered from the ledger inside juiz_. A schema
 * refusal follows the same path to the end, because it is answered in the layout's own form. The
 * mutex covers the ledger, the refusals and the counters, and conferir runs before it is taken.
 */
#include "tests/support/municipal_service.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <set>

#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace pd = orvane::platform::dfe;

namespace {

// Cuts at the first colon, so "nfse:InfRps" gives "InfRps" and a name without a prefix comes back
// whole. Elements are compared through this, so the prefix a client picks does not matter.
std::string local(std::string_view n) {
  std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

// Looks at direct children only and returns the first match, or an empty element that tests false.
pd::XmlElement filho(pd::XmlElement e, std::string_view nome) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (local(c.name()) == nome) return c;
  return {};
}

// Walks depth first, so matches are appended in document order. The element passed in is not
// tested itself, matches nested inside a match are collected too, and out is not cleared first.
void todos(pd::XmlElement e, std::string_view nome, std::vector<pd::XmlElement>& out) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    if (local(c.name()) == nome) out.push_back(c);
    todos(c, nome, out);
  }
}

// Takes the first match at any depth. An absent element and an empty one both give an empty
// string, so callers cannot tell them apart.
std::string texto(pd::XmlElement e, std::string_view nome) {
  std::vector<pd::XmlElement> v;
  todos(e, nome, v);
  return v.empty() ? std::string() : v.front().text();
}

// Goes character by character, so the ampersand of an entity just written is not escaped again.
// Quotes are left alone, which suits element text but not attribute values.
std::string escapar(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '&') r += "&amp;";
    else r += c;
  }
  return r;
}

// The body is inserted as it stands, so callers escape any text in it beforehand.
std::string soap(bool soap12, const std::string& corpo) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"") +
         (soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/") +
         "\"><s:Body>" + corpo + "</s:Body></s:Envelope>";
}

std::string mensagemRetorno(const std::string& codigo, const std::string& mensagem, const std::string& correcao) {
  return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + escapar(mensagem) +
         "</Mensagem><Correcao>" + escapar(correcao) + "</Correcao></MensagemRetorno></ListaMensagemRetorno>";
}

}  // namespace

// juiz_ reads config_.estado after config was moved from, which works because config_ is declared
// before juiz_ and is therefore already built.
MunicipalService::MunicipalService(MunicipalServiceConfig config)
    : config_(std::move(config)), juiz_(municipal::codigosAbrasf(), config_.estado) {
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  tls.clientCaFile = config_.clientCa;
  // Created last, once the state its callback uses exists. As the last member declared, server_ is
  // also destroyed first, before the mutex and the ledger.
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); },
                                                   tls);
}

// Defined here because the header only forward declares LocalServer, and unique_ptr needs the
// complete type to delete it.
MunicipalService::~MunicipalService() = default;

std::string MunicipalService::url(const std::string& path) const { return server_->url(path); }
std::filesystem::path MunicipalService::caDoServidor() { return nettest::pki().caCert; }

// Restarting the count makes the next query report the first entry of the new list. The list needs
// at least one entry, since the query indexes it up to size() - 1.
void MunicipalService::situacoes(std::vector<std::string> s) {
  std::lock_guard<std::mutex> l(mutex_);
  situacoes_ = std::move(s);
  consultas_ = 0;
}

// Comes from the server's own record, so it also holds requests that were refused or answered with
// a chosen failure.
std::vector<nettest::ReceivedRequest> MunicipalService::pedidos() const { return server_->requests(); }

std::vector<std::string> MunicipalService::recusas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return recusas_;
}

int MunicipalService::consultasSituacao() const {
  std::lock_guard<std::mutex> l(mutex_);
  return consultas_;
}

// The framing and action of the request; the message inside it. Empty when sound,
// otherwise why it is refused.
std::string MunicipalService::conferir(const nettest::ReceivedRequest& r, std::string& mensagem,
                                       std::string& elemento, std::vector<std::string>& assinantes) {
  // The checks go from the outside in and the first failure is returned. The output parameters are
  // filled along the way: by the time the schema is checked, mensagem and elemento are set, and
  // atender relies on that to answer a schema refusal.
  if (r.method != "POST") return "método " + r.method;
  const std::string tipo = r.header("Content-Type").value_or("");
  std::string acao;
  switch (config_.enquadramento) {
    case Enquadramento::Soap11: {
      if (tipo.rfind("text/xml", 0) != 0) return "content type " + tipo;
      auto a = r.header("SOAPAction");
      if (!a) return "sem SOAPAction";
      // Kept as received, quotes included, so the entry in acoes must be written in that same
      // form.
      acao = *a;
      break;
    }
    case Enquadramento::Soap12: {
      if (r.header("SOAPAction")) return "SOAPAction em SOAP 1.2";
      const std::string marca = "application/soap+xml;action=\"";
      // The action must be the last parameter and end in a quote. The prefix has 29 characters, so
      // a header of 35 characters leaves 35 - 29 - 1 = 5 for the action.
      if (tipo.rfind(marca, 0) != 0 || tipo.back() != '"') return "content type " + tipo;
      acao = tipo.substr(marca.size(), tipo.size() - marca.size() - 1);
      break;
    }
    case Enquadramento::Multipart: {
      const std::string marca = "multipart/form-data; boundary=\"";
      if (tipo.rfind(marca, 0) != 0) return "content type " + tipo;
      std::string bound = tipo.substr(marca.size(), tipo.size() - marca.size() - 1);
      // The first blank line ends the headers of the part and the last closing delimiter ends its
      // content. With ini at 60 and fim at 200, the message is the 136 characters from 64 on.
      std::size_t ini = r.body.find("\r\n\r\n");
      std::size_t fim = r.body.rfind("\r\n--" + bound + "--\r\n");
      if (r.body.rfind("--" + bound + "\r\n", 0) != 0 || ini == std::string::npos || fim == std::string::npos)
        return "corpo multipart malformado";
      mensagem = r.body.substr(ini + 4, fim - ini - 4);
      break;
    }
  }
  if (config_.enquadramento != Enquadramento::Multipart) {
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return std::string("envelope ilegível: ") + e.what();
    }
    // Envelope and Body are matched by local name, so any prefix is accepted.
    pd::XmlElement body = filho(d.root(), "Body");
    if (local(d.root().name()) != "Envelope" || !body || !body.firstChild()) return "sem envelope SOAP";
    mensagem = body.firstChild().standaloneXml();
  }
  pd::XmlDocument m;
  try {
    m = pd::XmlDocument::parseUntrusted(mensagem);
  } catch (const std::exception& e) {
    return std::string("mensagem ilegível: ") + e.what();
  }
  elemento = local(m.root().name());
  if (config_.enquadramento != Enquadramento::Multipart) {
    // An element that acoes does not list leaves esperada empty and is refused whatever its
    // action. If an element is listed twice, the later entry counts.
    std::string esperada;
    for (const auto& [el, a] : config_.acoes)
      if (el == elemento) esperada = a;
    if (esperada.empty() || acao != esperada) return "ação \"" + acao + "\" para " + elemento;
  }
  // The "schema: " prefix is a contract with atender, which recognises this refusal by it and cuts
  // its 8 characters off before answering.
  if (!config_.schema.empty()) {
    pd::SchemaCheck c = pd::XmlSchema::load(config_.schema)->validate(mensagem);
    if (!c.valid) return "schema: " + c.message;
  }
  if (!config_.signerCa.empty()) {
    std::vector<pd::XmlElement> assinados;
    todos(m.root(), "Signature", assinados);
    std::vector<pd::XmlElement> elementos;
    todos(m.root(), config_.elementoAssinado, elementos);
    // Three signed elements need exactly three Signature elements. A message without that element,
    // such as a query, is not held to a count.
    if (!elementos.empty() && assinados.size() != elementos.size()) return "RPS sem assinatura";
    static std::atomic<int> seq{0};
    for (pd::XmlElement s : assinados) {
      // The parent of the Signature, for instance the RPS around InfRps, is written as a document
      // of its own for xmlsec1. The process id and the shared counter keep the file names apart.
      pd::XmlElement pai = s.parent();
      std::filesystem::path f = std::filesystem::temp_directory_path() /
                                ("orvane-nfse-assinado-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
      {
        // The inner scope closes the stream, so the whole document is on disk before xmlsec1 opens
        // it.
        std::ofstream o(f, std::ios::binary);
        o << pai.standaloneXml();
      }
      std::string saida;
      // The RPS element, and any other element of the signed part that carries an Id
      // (a query's or a cancellation's request), may be what a Reference names.
      std::vector<std::string> args{"xmlsec1", "--verify", "--id-attr:" + config_.atributoId, config_.elementoAssinado};
      std::set<std::string> comId;
      std::vector<pd::XmlElement> pilha{pai};
      while (!pilha.empty()) {
        pd::XmlElement e = pilha.back();
        pilha.pop_back();
        // insert().second is true only the first time a name is seen, so two elements of the same
        // name give one --id-attr pair.
        if (!e.attribute(config_.atributoId).empty() && local(e.name()) != config_.elementoAssinado &&
            comId.insert(local(e.name())).second) {
          args.push_back("--id-attr:" + config_.atributoId);
          args.push_back(local(e.name()));
        }
        for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) pilha.push_back(c);
      }
      args.insert(args.end(), {"--trusted-pem", config_.signerCa.string(), f.string()});
      bool ok = verificarComoXmlsec1(args, &saida);
      // Removed before the result is looked at, so a refused signature leaves no file behind
      // either.
      std::filesystem::remove(f);
      if (!ok) return "assinatura recusada pelo xmlsec1: " + saida;
      // Reached only for a verified signature; atender then compares this certificate with the
      // provider.
      assinantes.push_back(municipal::derDoAssinante(s));
    }
  }
  return {};
}

nettest::Reply MunicipalService::atender(const nettest::ReceivedRequest& r) {
  const bool soap12 = config_.enquadramento == Enquadramento::Soap12;
  // These answers are given before any check, so they leave the ledger and the refusals untouched.
  switch (falha_) {
    case FalhaMunicipal::FalhaSoap:
      return nettest::respond(500, soap(false, "<s:Fault><faultcode></faultcode><faultstring>Serviço indisponível"
                                               "</faultstring></s:Fault>"),
                              {{"Content-Type", "text/xml; charset=utf-8"}});
    case FalhaMunicipal::Vazia: return nettest::respond(200, "");
    case FalhaMunicipal::PaginaHtml:
      return nettest::respond(500, "<html><body><h1>500 Internal Server Error</h1></body></html>",
                              {{"Content-Type", "text/html"}});
    case FalhaMunicipal::Ilegivel: return nettest::respond(200, "lote recebido", {{"Content-Type", "text/plain"}});
    // soap() still closes Body and Envelope, but Protocolo and the elements around it stay open,
    // so the answer is not well formed.
    case FalhaMunicipal::Truncada:
      return nettest::respond(200, soap(false, "<RecepcionarResponse><EnviarLoteRpsResposta><Protocolo>12"),
                              {{"Content-Type", "text/xml; charset=utf-8"}});
    case FalhaMunicipal::Nenhuma: break;
  }
  if (config_.enquadramento != Enquadramento::Multipart)
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty()) {
      std::lock_guard<std::mutex> l(mutex_);
      recusas_.push_back(ilegivel);
      return municipal::falhaSoap(soap12, "Requisição inválida: " + ilegivel);
    }
  std::string mensagem, elemento;
  std::vector<std::string> assinantes;
  std::string porque = conferir(r, mensagem, elemento, assinantes);
  std::lock_guard<std::mutex> l(mutex_);
  if (!porque.empty()) {
    recusas_.push_back(porque);
    // Other refusals end here with an HTML page. A schema refusal goes on, and parsing mensagem
    // again works because conferir already parsed the same text.
    if (porque.rfind("schema: ", 0) != 0)
      return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  pd::XmlDocument m = pd::XmlDocument::parseUntrusted(mensagem);
  municipal::LivroMunicipal& livro = juiz_.livro();
  std::string corpo;
  // "EnviarLoteRpsEnvio" has 18 characters; dropping the last 5 and adding "Resposta" gives
  // "EnviarLoteRpsResposta". A name of 5 characters or fewer becomes plain "Resposta".
  const std::string nomeResposta =
      elemento.size() > 5 ? elemento.substr(0, elemento.size() - 5) + "Resposta" : std::string("Resposta");
  // Records the refusal as well as building its answer, so it must run with the mutex held, as it
  // does here.
  auto recusa = [&](const municipal::Recusa& x, const std::string& correcao = {}) {
    recusas_.push_back(x.codigo + " " + x.mensagem);
    return "<" + nomeResposta + ">" + mensagemRetorno(x.codigo, x.mensagem, correcao) + "</" + nomeResposta + ">";
  };
  // The provider the message names; a situation query names none: the batch's.
  std::string prestador = texto(m.root(), "Cnpj");
  std::vector<municipal::NotaEmitida> doProtocolo;
  if (elemento == "ConsultarSituacaoLoteRpsEnvio") {
    doProtocolo = livro.doProtocolo(texto(m.root(), "Protocolo"));
    if (!doProtocolo.empty()) prestador = doProtocolo.front().prestador;
  }
  std::optional<municipal::Recusa> deOutro;
  // The signers come before the TLS certificate and the first refusal found is the one answered.
  for (const std::string& der : assinantes)
    if (const municipal::Recusa x = juiz_.certificados(prestador, der, {}); x && !deOutro) deOutro = x;
  if (const municipal::Recusa x = juiz_.certificados(prestador, {}, r.clientCertificate); x && !deOutro) deOutro = x;
  // The NFS-e of an RPS as the queries answer it: its number, verification code, key and date.
  auto compNfse = [&](const municipal::NotaEmitida& n) {
    // The key is "3", the provider's CNPJ (14) and the number padded to 35, 50 digits in all:
    // number "7" gets 34 zeros. The min keeps the unsigned subtraction from wrapping when a number
    // is longer than 35.
    const std::string chave = "3" + n.prestador + std::string(35 - std::min<std::size_t>(35, n.numero.size()), '0') + n.numero;
    return "<CompNfse><Nfse><InfNfse><Numero>" + n.numero + "</Numero><CodigoVerificacao>" + n.codigoVerificacao +
           "</CodigoVerificacao><ChaveAcesso>" + chave + "</ChaveAcesso><DataEmissao>" + n.data +
           "</DataEmissao><IdentificacaoRps><Numero>" + n.rps + "</Numero><Serie>" + escapar(n.serie) +
           "</Serie></IdentificacaoRps></InfNfse></Nfse></CompNfse>";
  };
  if (!porque.empty()) {
    // What the schema refuses is answered by the layout's message.
    corpo = recusa({municipal::kForaDoSchema, "Arquivo em desacordo com o XML Schema: " + porque.substr(8)});
  } else if (deOutro) {
    corpo = recusa(*deOutro);
  } else if (elemento == "EnviarLoteRpsEnvio") {
    const std::string lote = texto(m.root(), "NumeroLote");
    std::vector<pd::XmlElement> rps;
    todos(m.root(), "InfRps", rps);
    std::vector<std::pair<std::string, std::string>> numeros;
    // texto takes the first Serie and Numero inside InfRps, so the RPS's own identification has to
    // come before any other Numero, such as that of an address.
    for (pd::XmlElement i : rps) numeros.emplace_back(texto(i, "Serie"), texto(i, "Numero"));
    const municipal::Recusa x = juiz_.envio(prestador, lote, numeros);
    if (lote.empty()) {
      corpo = recusa({"E69", "Número do lote não informado."});
    } else if (x && x.codigo == municipal::kLoteJaInformado) {
      recusas_.push_back("lote repetido " + lote);
      corpo = recusa(x, "Informe um número de lote ainda não usado.");
    } else if (x) {
      recusas_.push_back("RPS repetido");
      corpo = recusa(x,
                     "Para essa Inscrição Municipal/CNPJ já existe um RPS informado com o mesmo número, série e tipo.");
    } else {
      // The batch number is taken and the notes are issued only here, after the whole batch
      // passed. A refused batch therefore reaches neither call.
      livro.tomarLote(prestador, lote);
      // Ledger protocol 12 with two RPS becomes "12" + "000000" + "2", that is 120000002.
      const std::string protocolo =
          municipal::semZeros(livro.novoProtocolo()) + std::string(6, '0') + std::to_string(rps.size());
      for (pd::XmlElement i : rps) {
        const municipal::NotaEmitida n =
            livro.emitir(prestador, texto(i, "Serie"), texto(i, "Numero"), protocolo, "2024-03-15T10:00:00");
        // The queries return this stored text as it is, so the note is rendered once, when it is
        // issued.
        livro.guardarDocumento(n.numero, compNfse(n));
      }
      corpo = "<EnviarLoteRpsResposta><NumeroLote>" + escapar(lote) +
              "</NumeroLote><DataRecebimento>2024-03-15T10:00:00</DataRecebimento><Protocolo>" + protocolo +
              "</Protocolo></EnviarLoteRpsResposta>";
    }
  } else if (elemento == "ConsultarNfseRpsEnvio") {
    // The NFS-e the RPS gave, the one and only.
    const auto n = livro.doRps(prestador, texto(m.root(), "Serie"), texto(m.root(), "Numero"));
    corpo = n ? "<ConsultarNfseRpsResposta>" + n->documento + "</ConsultarNfseRpsResposta>"
              : recusa(juiz_.naoEncontrada("RPS"));
  } else if (elemento == "ConsultarSituacaoLoteRpsEnvio") {
    // Only a protocol it gave; the processing goes as the test said.
    if (doProtocolo.empty()) {
      corpo = recusa({"E86", "Número do protocolo de recebimento do lote inexistente na base de dados."});
    } else {
      // With the list {"2", "4"}, the first query reports 2, the second 4, and the third takes
      // min(2, 1) = 1 and reports 4 again. A query with an unknown protocol does not advance the
      // count.
      std::string s = situacoes_[std::min<std::size_t>(consultas_, situacoes_.size() - 1)];
      ++consultas_;
      corpo = "<ConsultarSituacaoLoteRpsResposta><NumeroLote>" + escapar(texto(m.root(), "Protocolo")) +
              "</NumeroLote><Situacao>" + s + "</Situacao></ConsultarSituacaoLoteRpsResposta>";
    }
  } else if (elemento == "GerarTokenEnvio") {
    const std::string usuario = texto(m.root(), "Usuario");
    // The counter makes each token of this service different, even for the same user.
    corpo = usuario.empty() || texto(m.root(), "Senha").empty()
                ? recusa({"E401", "Usuário ou senha não informados."})
                : "<GerarTokenResposta><Token>tok-" + escapar(usuario) + "-" + std::to_string(++tokens_) +
                      "</Token></GerarTokenResposta>";
  } else if (elemento.rfind("ConsultarNfse", 0) == 0 && elemento.size() > 5 &&
             elemento.compare(elemento.size() - 5, 5, "Envio") == 0) {
    // An NFS-e query: the provider's notes of the numbers, the period or the key asked;
    // the services taken are the notes whose taker asks, which these RPS never name.
    const std::string inicial = texto(m.root(), "NumeroInicial"), final_ = texto(m.root(), "NumeroFinal"),
                      de = texto(m.root(), "DataInicial"), ate = texto(m.root(), "DataFinal"),
                      chave = texto(m.root(), "Chave");
    std::string lista;
    // The query for services taken skips the search, so it ends in the E92 refusal.
    if (elemento != "ConsultarNfseServicoTomadoEnvio")
      for (const municipal::NotaEmitida& n : livro.todas()) {
        const std::int64_t x = kit::toInt(n.numero);
        const std::string dia = n.data.substr(0, 10);
        if (n.prestador != prestador) continue;
        // An empty filter does not restrict. Numbers are compared as integers without their
        // leading zeros. With only an initial number, that number is also the upper bound, so
        // asking from 5 returns note 5 alone.
        if (!inicial.empty() && x < kit::toInt(municipal::semZeros(inicial))) continue;
        if (!(final_.empty() ? inicial : final_).empty() &&
            x > kit::toInt(municipal::semZeros(final_.empty() ? inicial : final_)))
          continue;
        // Dates in year, month, day order compare correctly as text, and both ends are included.
        if ((!de.empty() && dia < de) || (!ate.empty() && dia > ate)) continue;
        if (!chave.empty() && n.documento.find("<ChaveAcesso>" + chave + "</ChaveAcesso>") == std::string::npos) continue;
        lista += n.documento;
      }
    corpo = lista.empty() ? recusa({"E92", "Nenhuma NFS-e encontrada."})
                          : "<" + nomeResposta + "><ListaNfse>" + lista + "</ListaNfse></" + nomeResposta + ">";
  } else {
    corpo = recusa({"E1", "Serviço " + elemento + " desconhecido."});
  }
  // Each answer is wrapped as the service's result element.
  const std::string resp = elemento + "Response";
  // The multipart framing has no envelope, so the result goes out as a plain XML document.
  if (config_.enquadramento == Enquadramento::Multipart)
    return nettest::respond(200, "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + corpo,
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  return nettest::respond(200, soap(soap12, "<" + resp + ">" + corpo + "</" + resp + ">"),
                          {{"Content-Type", soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8"}});
}

}  // namespace orvane::testkit
