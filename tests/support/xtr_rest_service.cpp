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
    case 'n': return v.is_number();
    case 'a': return v.is_array();
  }
  return false;
}

std::string recusaXtr(const std::string& motivo) { return ojson{{"message", "400"}, {"dados", motivo}}.dump(); }

}  // namespace

XtrRestService::XtrRestService(XtrRestConfig config) : config_(std::move(config)) {
  const nettest::Pki& pki = nettest::pki();
  nettest::ServerTls tls;
  tls.certFile = pki.serverCert;
  tls.keyFile = pki.serverKey;
  // Asked for, never required: what a client sends is recorded.
  tls.clientCaFile = pki.caCert;
  tls.clientCertOptional = true;
  server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return atender(r); },
                                                   tls);
}

XtrRestService::~XtrRestService() = default;

std::string XtrRestService::url() const { return server_->url(kCaminhoXtr); }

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

std::string XtrRestService::ultimaResposta() const {
  std::lock_guard<std::mutex> l(mutex_);
  return ultima_;
}

std::string XtrRestService::conferir(const nettest::ReceivedRequest& r, bool& consulta, bool& cancelamento) const {
  const std::string tipo = r.header("Content-Type").value_or("");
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
    const std::size_t igual = q.find('=');
    const std::string nome = q.substr(0, igual), valor = igual == std::string::npos ? "" : q.substr(igual + 1);
    if (nome != "NumeroRps" && nome != "NumeroNfse") return "parâmetro " + nome;
    if (valor.empty() || valor.find_first_not_of("0123456789") != std::string::npos) return "número " + valor;
    return {};
  }
  if (r.target != base) return "caminho " + r.target;
  if (r.method != "POST") return "método " + r.method;
  const ojson o = ojson::parse(r.body, nullptr, false);
  if (!o.is_object()) return "corpo que não é um objeto JSON";
  if (o.contains("DadosNota")) {
    cancelamento = true;
    const ojson& d = o["DadosNota"];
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
  if (o.size() != std::size(kMembrosXtr)) return "quantidade de membros " + std::to_string(o.size());
  std::size_t i = 0;
  for (auto it = o.begin(); it != o.end(); ++it, ++i) {
    if (it.key() != kMembrosXtr[i].nome) return "membro " + std::to_string(i + 1) + " " + it.key();
    if (!tipoXtr(*it, kMembrosXtr[i].tipo)) return std::string("tipo do membro ") + kMembrosXtr[i].nome;
  }
  if (o["userid"] != config_.usuario) return "userid inválido";
  if (o["token"] != config_.token) return "token inválido";
  if (o["mes"] < 1 || o["mes"] > 12 || o["ano"] < 2000) return "competência inválida";
  static const char* const item[] = {"item", "descricao", "valor_total", "tributavel"};
  for (const ojson& e : o["itens"]) {
    if (!e.is_object() || e.size() != 4) return "item: membros";
    std::size_t k = 0;
    for (auto it = e.begin(); it != e.end(); ++it, ++k)
      if (it.key() != item[k]) return "item: membro " + it.key();
    if (e["tributavel"] != "S" && e["tributavel"] != "N") return "item: tributavel";
  }
  return {};
}

std::string XtrRestService::responderXtr(bool consulta, bool cancelamento) {
  const std::string numero = std::to_string(++numero_);
  switch (resposta_) {
    case RespostaXtr::Erro: return ojson{{"message", "E12"}, {"dados", "Inscrição do prestador não encontrada."}}.dump();
    case RespostaXtr::SemDados: return ojson{{"status", "ok"}}.dump();
    case RespostaXtr::Vazia: return "";
    case RespostaXtr::NaoJson: return "Servico indisponivel";
    default: break;
  }
  if (consulta) {
    const bool cancelada = resposta_ != RespostaXtr::Normal;
    ojson d{{"NumeroNfse", "880"},
            {"Rps", ojson{{"Numero", "15"}, {"Serie", "1"}, {"DataEmissao", "2024-08-20"}}},
            {"DataEmissao", "2024-08-20T10:00:00"},
            {"Competencia", "2024-08-01"},
            {"LinkNfse", "https://nfse.test/v?n=880&amp;c=CV880"},
            {"CodigoValidacao", "CV880"},
            {"SituacaoNfse", cancelada ? "2" : "1"},
            {"Valores", ojson{{"ValorServicos", 21}, {"ValorIss", 0.42}}},
            {"Servicos", ojson::array({ojson{{"Descricao", "Consultoria"}, {"Quantidade", 2}, {"ValorUnitario", 10.5}}})}};
    if (cancelada) d["Cancelamento"] = ojson{{"Data", "2024-09-01"}};
    return ojson{{"DadosNfse", d}}.dump();
  }
  if (cancelamento) return ojson{{"DadosNfse", ojson{{"Numero", "880"}, {"DataCancelamento", "2024-09-01"}}}}.dump();
  switch (resposta_) {
    case RespostaXtr::AmbienteTeste:
      return ojson{{"DadosNfse", ojson{{"Numero", numero}, {"Mensagem", "NFS-e gerada em AMBIENTE DE TESTE."}}}}.dump();
    case RespostaXtr::FechoQuebrado:
      return "{\"DadosNfse\":{\"Numero\":\"" + numero + "\",\"Mensagem\":\"ok\"}\"}";
    default: break;
  }
  return ojson{{"DadosNfse", ojson{{"Numero", numero}, {"Mensagem", "NFS-e gerada com sucesso."}}}}.dump();
}

nettest::Reply XtrRestService::atender(const nettest::ReceivedRequest& r) {
  std::lock_guard<std::mutex> l(mutex_);
  PedidoRest p;
  p.method = r.method;
  p.target = r.target;
  p.contentType = r.header("Content-Type").value_or("");
  p.body = r.body;
  auto a = r.header("Authorization");
  p.comAuthorization = a.has_value();
  p.authorization = a.value_or("");
  p.comCertificado = !r.clientCertificate.empty();
  bool consulta = false, cancelamento = false;
  const std::string motivo = conferir(r, consulta, cancelamento);
  pedidos_.push_back(p);
  if (!motivo.empty()) {
    recusas_.push_back(motivo);
    ultima_ = recusaXtr(motivo);
    return nettest::respond(400, ultima_, {{"Content-Type", "application/json"}});
  }
  ultima_ = responderXtr(consulta, cancelamento);
  return nettest::respond(200, ultima_,
                          {{"Content-Type", resposta_ == RespostaXtr::NaoJson ? "text/plain" : "application/json"}});
}

}  // namespace orvane::testkit
