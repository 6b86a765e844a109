#include "tests/support/municipal_service.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <set>

#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace pd = orvane::platform::dfe;

namespace {

std::string local(std::string_view n) {
  std::size_t c = n.find(':');
  return std::string(c == std::string_view::npos ? n : n.substr(c + 1));
}

pd::XmlElement filho(pd::XmlElement e, std::string_view nome) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (local(c.name()) == nome) return c;
  return {};
}

void todos(pd::XmlElement e, std::string_view nome, std::vector<pd::XmlElement>& out) {
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    if (local(c.name()) == nome) out.push_back(c);
    todos(c, nome, out);
  }
}

std::string texto(pd::XmlElement e, std::string_view nome) {
  std::vector<pd::XmlElement> v;
  todos(e, nome, v);
  return v.empty() ? std::string() : v.front().text();
}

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

MunicipalService::MunicipalService(MunicipalServiceConfig config) : config_(std::move(config)) {
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  tls.clientCaFile = config_.clientCa;
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); },
                                                   tls);
}

MunicipalService::~MunicipalService() = default;

std::string MunicipalService::url(const std::string& path) const { return server_->url(path); }
std::filesystem::path MunicipalService::caDoServidor() { return nettest::pki().caCert; }

void MunicipalService::situacoes(std::vector<std::string> s) {
  std::lock_guard<std::mutex> l(mutex_);
  situacoes_ = std::move(s);
  consultas_ = 0;
}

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
                                       std::string& elemento) {
  if (r.method != "POST") return "método " + r.method;
  const std::string tipo = r.header("Content-Type").value_or("");
  std::string acao;
  switch (config_.enquadramento) {
    case Enquadramento::Soap11: {
      if (tipo.rfind("text/xml", 0) != 0) return "content type " + tipo;
      auto a = r.header("SOAPAction");
      if (!a) return "sem SOAPAction";
      acao = *a;
      break;
    }
    case Enquadramento::Soap12: {
      if (r.header("SOAPAction")) return "SOAPAction em SOAP 1.2";
      const std::string marca = "application/soap+xml;action=\"";
      if (tipo.rfind(marca, 0) != 0 || tipo.back() != '"') return "content type " + tipo;
      acao = tipo.substr(marca.size(), tipo.size() - marca.size() - 1);
      break;
    }
    case Enquadramento::Multipart: {
      const std::string marca = "multipart/form-data; boundary=\"";
      if (tipo.rfind(marca, 0) != 0) return "content type " + tipo;
      std::string bound = tipo.substr(marca.size(), tipo.size() - marca.size() - 1);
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
    std::string esperada;
    for (const auto& [el, a] : config_.acoes)
      if (el == elemento) esperada = a;
    if (esperada.empty() || acao != esperada) return "ação \"" + acao + "\" para " + elemento;
  }
  if (!config_.schema.empty()) {
    pd::SchemaCheck c = pd::XmlSchema::load(config_.schema)->validate(mensagem);
    if (!c.valid) return "schema: " + c.message;
  }
  if (!config_.signerCa.empty()) {
    std::vector<pd::XmlElement> assinados;
    todos(m.root(), "Signature", assinados);
    std::vector<pd::XmlElement> elementos;
    todos(m.root(), config_.elementoAssinado, elementos);
    if (!elementos.empty() && assinados.size() != elementos.size()) return "RPS sem assinatura";
    static std::atomic<int> seq{0};
    for (pd::XmlElement s : assinados) {
      pd::XmlElement pai = s.parent();
      std::filesystem::path f = std::filesystem::temp_directory_path() /
                                ("orvane-nfse-assinado-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
      {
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
        if (!e.attribute(config_.atributoId).empty() && local(e.name()) != config_.elementoAssinado &&
            comId.insert(local(e.name())).second) {
          args.push_back("--id-attr:" + config_.atributoId);
          args.push_back(local(e.name()));
        }
        for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) pilha.push_back(c);
      }
      args.insert(args.end(), {"--trusted-pem", config_.signerCa.string(), f.string()});
      bool ok = nettest::runProgram(args, &saida);
      std::filesystem::remove(f);
      if (!ok) return "assinatura recusada pelo xmlsec1: " + saida;
    }
  }
  return {};
}

nettest::Reply MunicipalService::atender(const nettest::ReceivedRequest& r) {
  const bool soap12 = config_.enquadramento == Enquadramento::Soap12;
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
  std::string porque = conferir(r, mensagem, elemento);
  std::lock_guard<std::mutex> l(mutex_);
  if (!porque.empty()) {
    recusas_.push_back(porque);
    if (porque.rfind("schema: ", 0) != 0)
      return nettest::respond(400, "<html><body>Bad Request</body></html>", {{"Content-Type", "text/html"}});
  }
  pd::XmlDocument m = pd::XmlDocument::parseUntrusted(mensagem);
  std::string corpo;
  const std::string prestador = texto(m.root(), "Cnpj");
  if (!porque.empty()) {
    // What the schema refuses is answered by the layout's message.
    const std::string nome = elemento.size() > 5 ? elemento.substr(0, elemento.size() - 5) + "Resposta" : "Resposta";
    corpo = "<" + nome + ">" +
            mensagemRetorno(municipal::kForaDoSchema, "Arquivo em desacordo com o XML Schema: " + porque.substr(8), "") +
            "</" + nome + ">";
  } else if (elemento == "EnviarLoteRpsEnvio") {
    const std::string lote = texto(m.root(), "NumeroLote");
    std::vector<pd::XmlElement> rps;
    todos(m.root(), "InfRps", rps);
    // A batch number or an RPS of this provider already sent.
    std::string repetido;
    std::set<std::string> neste;
    for (pd::XmlElement i : rps) {
      const std::string serie = texto(i, "Serie"), numero = texto(i, "Numero");
      if (!livro_.nfseDoRps(prestador, serie, numero).empty() || !neste.insert(serie + "|" + municipal::semZeros(numero)).second)
        repetido = "série " + serie + ", número " + numero;
    }
    if (lote.empty()) {
      corpo = "<EnviarLoteRpsResposta>" + mensagemRetorno("E69", "Número do lote não informado.", "") +
              "</EnviarLoteRpsResposta>";
    } else if (livro_.tomado(prestador, lote)) {
      recusas_.push_back("lote repetido " + lote);
      corpo = "<EnviarLoteRpsResposta>" +
              mensagemRetorno(municipal::kLoteJaInformado, "O número do lote " + lote + " já foi utilizado por este prestador.",
                              "Informe um número de lote ainda não usado.") +
              "</EnviarLoteRpsResposta>";
    } else if (!repetido.empty()) {
      recusas_.push_back("RPS repetido " + repetido);
      corpo = "<EnviarLoteRpsResposta>" +
              mensagemRetorno(municipal::kRpsJaInformado, "RPS já informado: " + repetido + ".",
                              "Para essa Inscrição Municipal/CNPJ já existe um RPS informado com o mesmo número, série e "
                              "tipo.") +
              "</EnviarLoteRpsResposta>";
    } else {
      livro_.tomarLote(prestador, lote);
      for (pd::XmlElement i : rps) livro_.registrar(prestador, texto(i, "Serie"), texto(i, "Numero"), std::to_string(++nfse_));
      corpo = "<EnviarLoteRpsResposta><NumeroLote>" + escapar(lote) +
              "</NumeroLote><DataRecebimento>2024-03-15T10:00:00</DataRecebimento><Protocolo>" +
              std::to_string(++protocolo_) + std::string(6, '0') + std::to_string(rps.size()) +
              "</Protocolo></EnviarLoteRpsResposta>";
    }
  } else if (elemento == "ConsultarNfseRpsEnvio") {
    // The NFS-e the RPS gave, the one and only.
    const std::string numero = livro_.nfseDoRps(prestador, texto(m.root(), "Serie"), texto(m.root(), "Numero"));
    corpo = numero.empty()
                ? "<ConsultarNfseRpsResposta>" + mensagemRetorno("E92", "RPS não encontrado.", "") + "</ConsultarNfseRpsResposta>"
                : "<ConsultarNfseRpsResposta><CompNfse><Nfse><InfNfse><Numero>" + numero +
                      "</Numero></InfNfse></Nfse></CompNfse></ConsultarNfseRpsResposta>";
  } else if (elemento == "ConsultarSituacaoLoteRpsEnvio") {
    std::string s = situacoes_[std::min<std::size_t>(consultas_, situacoes_.size() - 1)];
    ++consultas_;
    corpo = "<ConsultarSituacaoLoteRpsResposta><NumeroLote>" + escapar(texto(m.root(), "Protocolo")) +
            "</NumeroLote><Situacao>" + s + "</Situacao></ConsultarSituacaoLoteRpsResposta>";
  } else if (elemento == "GerarTokenEnvio") {
    const std::string usuario = texto(m.root(), "Usuario");
    corpo = usuario.empty() || texto(m.root(), "Senha").empty()
                ? "<GerarTokenResposta>" + mensagemRetorno("E401", "Usuário ou senha não informados.", "") +
                      "</GerarTokenResposta>"
                : "<GerarTokenResposta><Token>tok-" + escapar(usuario) + "-" + std::to_string(++protocolo_) +
                      "</Token></GerarTokenResposta>";
  } else if (elemento.rfind("ConsultarNfse", 0) == 0 && elemento.size() > 5 &&
             elemento.compare(elemento.size() - 5, 5, "Envio") == 0) {
    // An NFS-e query: the note asked for, by its first number or its key.
    const std::string nome = elemento.substr(0, elemento.size() - 5) + "Resposta";
    const std::string numero = texto(m.root(), "NumeroInicial"), chave = texto(m.root(), "Chave");
    corpo = "<" + nome + "><ListaNfse><CompNfse><Nfse><InfNfse><Numero>" + escapar(numero.empty() ? "1" : numero) +
            "</Numero><ChaveAcesso>" + escapar(chave) + "</ChaveAcesso><DataInicial>" +
            escapar(texto(m.root(), "DataInicial")) + "</DataInicial></InfNfse></Nfse></CompNfse></ListaNfse></" +
            nome + ">";
  } else {
    corpo = "<Resposta>" + mensagemRetorno("E1", "Serviço " + elemento + " desconhecido.", "") + "</Resposta>";
  }
  // Each answer is wrapped as the service's result element.
  const std::string resp = elemento + "Response";
  if (config_.enquadramento == Enquadramento::Multipart)
    return nettest::respond(200, "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + corpo,
                            {{"Content-Type", "text/xml; charset=utf-8"}});
  return nettest::respond(200, soap(soap12, "<" + resp + ">" + corpo + "</" + resp + ">"),
                          {{"Content-Type", soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8"}});
}

}  // namespace orvane::testkit
