/*
 * Answers each HTTPS request in three steps: atender records it, conferir checks its form and
 * tells a query or a cancellation from a new RPS, and responderXtr builds the JSON from the ledger
 * in juiz_. A request refused for its form gets a 400 and never reaches the ledger. One mutex
 * covers the chosen answer, the records and the ledger; it is held for the whole of a request, so
 * requests are handled one at a time.
 */
#include "tests/support/xtr_rest_service.h"

#include <nlohmann/json.hpp>

#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace {

using ojson = nlohmann::ordered_json;

constexpr const char* kCaminhoXtr = "/nfse/api";

// The RPS members in order and their JSON kind: s string, n number, i integer, a array.
struct MembroXtr {
  const char* nome;
  char tipo;
};
// The order of this table is the order conferir demands, and its length is the member count it
// demands, so a member moved, added or removed here changes which bodies are accepted. The check
// works only because ordered_json keeps the members as they came; plain nlohmann::json would sort
// them by name.
const MembroXtr kMembrosXtr[] = {
    {"userid", 's'},       {"token", 's'},         {"id", 'i'},           {"nr_nota", 'i'},
    {"ano", 'i'},          {"mes", 'i'},           {"data_emissao", 's'}, {"valor_nota", 'n'},
    {"obs", 's'},          {"cod_issqn", 's'},     {"cod_cnae", 's'},     {"modalidade", 's'},
    {"nrrps", 'i'},        {"nrnotasub", 's'},     {"local", 's'},        {"nome_tomador", 's'},
    {"tinscricao", 's'},   {"tcnpjcpf", 's'},      {"tlogradouro", 's'},  {"tnumero", 's'},
    {"tcomplemento", 's'}, {"tbairro", 's'},       {"tcidade", 's'},      {"tuf", 's'},
    {"tcep", 'i'},         {"temail", 's'},        {"tfone", 's'},        {"valor_base", 'n'},
    {"valor_desc", 'n'},   {"valor_desci", 'n'},   {"aliquota_iss", 'n'}, {"valor_iss", 'n'},
    {"valor_outros", 'n'}, {"valor_inss", 'n'},    {"valor_ir", 'n'},     {"valor_pis", 'n'},
    {"valor_cofins", 'n'}, {"valor_csll", 'n'},    {"valor_materiais", 'i'}, {"codigo_obra", 's'},
    {"nr_art", 's'},       {"motivo_canc", 's'},   {"itens", 'a'}};

bool tipoXtr(const ojson& v, char t) {
  switch (t) {
    case 's': return v.is_string();
    case 'i': return v.is_number_integer();
    // Wider than 'i': 100 and 100.5 both pass as 'n', while 100.0 is refused as 'i' because it
    // parses as a floating-point number.
    case 'n': return v.is_number();
    case 'a': return v.is_array();
  }
  return false;
}

// The "400" here is text inside the body; atender sets the HTTP status apart from it.
std::string recusaXtr(const std::string& motivo) { return ojson{{"message", "400"}, {"dados", motivo}}.dump(); }

}  // namespace

XtrRestService::XtrRestService(XtrRestConfig config, std::filesystem::path estado)
    : config_(std::move(config)), juiz_(municipal::CodigosFamilia{}, std::move(estado)) {
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  // Asked for, never required: what a client sends is recorded.
  tls.clientCaFile = pki.caCert;
  tls.clientCertOptional = true;
  // Made last, since its handler uses this object: config_ and juiz_ are already built when the
  // first request can come.
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); },
                                                   tls);
}

// server_ is the last member declared, so it is destroyed first, while the mutex, the records and
// the ledger its handler uses still exist.
XtrRestService::~XtrRestService() = default;

std::string XtrRestService::url() const { return server_->url(kCaminhoXtr); }

// Stays in force until the next call; a request already being handled keeps the answer it began
// with, as both take the mutex.
void XtrRestService::responder(RespostaXtr r) {
  std::lock_guard<std::mutex> l(mutex_);
  resposta_ = r;
}

std::vector<PedidoRest> XtrRestService::pedidos() const {
  std::lock_guard<std::mutex> l(mutex_);
  return pedidos_;
}

std::vector<std::string> XtrRestService::recusas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return recusas_;
}

std::filesystem::path XtrRestService::estado() const { return juiz_.estado(); }

std::vector<municipal::NotaEmitida> XtrRestService::notas() const {
  std::lock_guard<std::mutex> l(mutex_);
  return juiz_.livro().todas();
}

std::string XtrRestService::ultimaResposta() const {
  std::lock_guard<std::mutex> l(mutex_);
  return ultima_;
}

// Returns an empty text when the form is accepted, else the reason. The two flags are set as soon
// as the kind of request is known, so they can be true on a refused one; atender uses them only
// after acceptance. Called with mutex_ held.
std::string XtrRestService::conferir(const nettest::ReceivedRequest& r, bool& consulta, bool& cancelamento) const {
  const std::string tipo = r.header("Content-Type").value_or("");
  // Compared as a prefix, so "application/json; charset=utf-8" passes. The queries need the header
  // too, though they have no body.
  if (tipo.rfind("application/json", 0) != 0) return "content type " + tipo;
  auto a = r.header("Authorization");
  if (!a) return "sem Authorization";
  if (*a != config_.autorizacao) return "Authorization " + *a;
  const std::string base = kCaminhoXtr;
  if (r.target.rfind(base + "?", 0) == 0) {
    consulta = true;
    if (r.method != "GET") return "método " + r.method;
    if (!r.body.empty()) return "GET com corpo";
    const std::string q = r.target.substr(base.size() + 1);
    // For "/nfse/api?NumeroRps=12", q is "NumeroRps=12", igual is 9 and valor is "12". Without an
    // "=" the whole text is the name and the value is empty, which is refused. A second parameter
    // would fall into valor and fail the digits check.
    const std::size_t igual = q.find('=');
    const std::string nome = q.substr(0, igual), valor = igual == std::string::npos ? "" : q.substr(igual + 1);
    if (nome != "NumeroRps" && nome != "NumeroNfse") return "parâmetro " + nome;
    if (valor.empty() || valor.find_first_not_of("0123456789") != std::string::npos) return "número " + valor;
    return {};
  }
  if (r.target != base) return "caminho " + r.target;
  if (r.method != "POST") return "método " + r.method;
  // Parsed without exceptions: malformed JSON gives a discarded value, which is not an object and
  // so is refused on the next line.
  const ojson o = ojson::parse(r.body, nullptr, false);
  if (!o.is_object()) return "corpo que não é um objeto JSON";
  if (o.contains("DadosNota")) {
    cancelamento = true;
    const ojson& d = o["DadosNota"];
    // The size of 3 also keeps the index into ordem within bounds in the loop below.
    if (o.size() != 1 || !d.is_object() || d.size() != 3) return "cancelamento: membros";
    static const char* const ordem[] = {"Numero", "Cancelamento", "Prestador"};
    std::size_t i = 0;
    for (auto it = d.begin(); it != d.end(); ++it, ++i)
      if (it.key() != ordem[i]) return "cancelamento: membro " + it.key();
    if (!d["Numero"].is_number_integer() || d["Numero"] == 0) return "cancelamento: Numero";
    if (!d["Cancelamento"].is_object() || d["Cancelamento"].size() != 1 || !d["Cancelamento"]["Motivo"].is_string())
      return "cancelamento: Motivo";
    if (!d["Prestador"].is_object() || !d["Prestador"]["InscricaoMunicipal"].is_number_integer())
      return "cancelamento: InscricaoMunicipal";
    return {};
  }
  // Checked before the loop so that i can't run past the end of kMembrosXtr.
  if (o.size() != std::size(kMembrosXtr)) return "quantidade de membros " + std::to_string(o.size());
  std::size_t i = 0;
  for (auto it = o.begin(); it != o.end(); ++it, ++i) {
    if (it.key() != kMembrosXtr[i].nome) return "membro " + std::to_string(i + 1) + " " + it.key();
    if (!tipoXtr(*it, kMembrosXtr[i].tipo)) return std::string("tipo do membro ") + kMembrosXtr[i].nome;
  }
  if (o["userid"] != config_.usuario) return "userid inválido";
  if (o["token"] != config_.token) return "token inválido";
  // The loop above has already proved both to be integers, so these comparisons are between
  // numbers.
  if (o["mes"] < 1 || o["mes"] > 12 || o["ano"] < 2000) return "competência inválida";
  static const char* const item[] = {"item", "descricao", "valor_total", "tributavel"};
  for (const ojson& e : o["itens"]) {
    // Exactly four members, so k stays inside item.
    if (!e.is_object() || e.size() != 4) return "item: membros";
    std::size_t k = 0;
    for (auto it = e.begin(); it != e.end(); ++it, ++k)
      if (it.key() != item[k]) return "item: membro " + it.key();
    if (e["tributavel"] != "S" && e["tributavel"] != "N") return "item: tributavel";
  }
  return {};
}

// The four answers of this switch return before the ledger is touched, so nothing is issued, found
// or cancelled under them. The other values go on, and AmbienteTeste and FechoQuebrado change only
// the reply to a new RPS. Needs a request conferir accepted, as the body's members are read here
// without another check.
std::string XtrRestService::responderXtr(const nettest::ReceivedRequest& r, bool consulta, bool cancelamento) {
  switch (resposta_) {
    case RespostaXtr::Erro: return ojson{{"message", "E12"}, {"dados", "Inscrição do prestador não encontrada."}}.dump();
    case RespostaXtr::SemDados: return ojson{{"status", "ok"}}.dump();
    case RespostaXtr::Vazia: return "";
    case RespostaXtr::NaoJson: return "Servico indisponivel";
    default: break;
  }
  auto recusa = [](const municipal::Recusa& x) { return ojson{{"message", x.codigo}, {"dados", x.mensagem}}.dump(); };
  // One account per service: its user is the provider every request is of.
  const std::string& prestador = config_.usuario;
  if (consulta) {
    const std::string q = r.target.substr(std::string(kCaminhoXtr).size() + 1);
    const std::size_t igual = q.find('=');
    const std::string nome = q.substr(0, igual), valor = q.substr(igual + 1);
    // The empty series matches the one given to envio and emitir below; the two must agree for an
    // issued RPS to be found.
    const std::optional<municipal::NotaEmitida> n =
        nome == "NumeroRps" ? juiz_.livro().doRps(prestador, "", valor) : juiz_.livro().daNfse(prestador, valor);
    if (!n) return recusa(juiz_.naoEncontrada(nome == "NumeroRps" ? "RPS " + valor : "NFS-e " + valor));
    // The stored document is the body of the RPS as received. If it doesn't parse to an object,
    // the month, year and amounts fall back to fixed values and the query is still answered.
    const ojson rps = ojson::parse(n->documento, nullptr, false);
    const std::string mes = rps.is_object() ? kit::padded(rps.value("mes", 1), 2) : std::string("01");
    const std::string ano = rps.is_object() ? std::to_string(rps.value("ano", 2024)) : std::string("2024");
    // The date under "Rps" is the first ten characters of the note's own date, not the
    // "data_emissao" the client sent.
    ojson d{{"NumeroNfse", n->numero},
            {"Rps", ojson{{"Numero", n->rps}, {"Serie", "1"}, {"DataEmissao", n->data.substr(0, 10)}}},
            {"DataEmissao", n->data},
            {"Competencia", ano + "-" + mes + "-01"},
            {"LinkNfse", "https://nfse.test/v?n=" + n->numero + "&amp;c=" + n->codigoVerificacao},
            {"CodigoValidacao", n->codigoVerificacao},
            {"SituacaoNfse", n->cancelada ? "2" : "1"},
            {"Valores", ojson{{"ValorServicos", rps.is_object() ? rps.value("valor_nota", 0.0) : 0.0},
                              {"ValorIss", rps.is_object() ? rps.value("valor_iss", 0.0) : 0.0}}},
            {"Servicos", ojson::array({ojson{{"Descricao", "Serviços da nota"},
                                             {"Quantidade", 1},
                                             {"ValorUnitario", rps.is_object() ? rps.value("valor_nota", 0.0) : 0.0}}})}};
    if (n->cancelada) d["Cancelamento"] = ojson{{"Data", n->data.substr(0, 10)}};
    return ojson{{"DadosNfse", d}}.dump();
  }
  const ojson o = ojson::parse(r.body, nullptr, false);
  if (cancelamento) {
    // dump() turns the integer into plain digits, so 15 becomes "15", the text form the ledger is
    // asked with.
    const std::string numero = o["DadosNota"]["Numero"].dump();
    if (const municipal::Recusa x = juiz_.cancelar(prestador, numero)) return recusa(x);
    return ojson{{"DadosNfse", ojson{{"Numero", numero}, {"DataCancelamento", kit::nowText().substr(0, 10)}}}}.dump();
  }
  // An RPS of the account already issued is refused; a new one is issued and kept.
  const std::string rps = o["nrrps"].dump();
  // Judged before emitir, so a refused RPS takes no number. The body is stored after issuing,
  // under the number just given, for later queries to read.
  if (const municipal::Recusa x = juiz_.envio(prestador, {}, {{"", rps}})) return recusa(x);
  const municipal::NotaEmitida n = juiz_.livro().emitir(prestador, "", rps);
  juiz_.livro().guardarDocumento(n.numero, r.body);
  switch (resposta_) {
    case RespostaXtr::AmbienteTeste:
      return ojson{{"DadosNfse", ojson{{"Numero", n.numero}, {"Mensagem", "NFS-e gerada em AMBIENTE DE TESTE."}}}}.dump();
    case RespostaXtr::FechoQuebrado:
      // Written by hand because dump() can only produce well-formed JSON. The note is in the
      // ledger all the same, so a client that can't read this answer can still find it by its RPS.
      return "{\"DadosNfse\":{\"Numero\":\"" + n.numero + "\",\"Mensagem\":\"ok\"}\"}";
    default: break;
  }
  return ojson{{"DadosNfse", ojson{{"Numero", n.numero}, {"Mensagem", "NFS-e gerada com sucesso."}}}}.dump();
}

// Holds the mutex throughout, and std::mutex isn't recursive: conferir and responderXtr must not
// lock it or call the getters that do.
nettest::Reply XtrRestService::atender(const nettest::ReceivedRequest& r) {
  std::lock_guard<std::mutex> l(mutex_);
  PedidoRest p;
  p.method = r.method;
  p.target = r.target;
  p.contentType = r.header("Content-Type").value_or("");
  p.body = r.body;
  auto a = r.header("Authorization");
  // Kept apart from the text so that a missing header can be told from an empty one.
  p.comAuthorization = a.has_value();
  p.authorization = a.value_or("");
  p.comCertificado = !r.clientCertificate.empty();
  bool consulta = false, cancelamento = false;
  const std::string motivo = conferir(r, consulta, cancelamento);
  // Recorded before the verdict is acted on, so refused requests are listed as well.
  pedidos_.push_back(p);
  if (!motivo.empty()) {
    recusas_.push_back(motivo);
    ultima_ = recusaXtr(motivo);
    return nettest::respond(400, ultima_, {{"Content-Type", "application/json"}});
  }
  ultima_ = responderXtr(r, consulta, cancelamento);
  // Refusals by the ledger and the scripted errors also go out with 200 and are not added to
  // recusas_; a client must read the body to tell them from success.
  return nettest::respond(200, ultima_,
                          {{"Content-Type", resposta_ == RespostaXtr::NaoJson ? "text/plain" : "application/json"}});
}

}  // namespace orvane::testkit
