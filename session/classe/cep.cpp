#include "session/classe/cep.h"

#include <set>

#include <nlohmann/json.hpp>

#include "session/rotina/numero.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"

namespace orvane::app {

namespace net = platform::net;
using nlohmann::json;

namespace {

constexpr const char* kViaCep = "wsViaCep";
constexpr const char* kOpenCep = "wsOpenCep";

std::string member(const json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return {};
  return core::trimBlanks(it->get<std::string>());
}

// ViaCEP answers an unknown code with {"erro": true} (older answers: "true"),
// OpenCEP with status 404 or an "error" member.
bool unknownCode(const json& j) {
  if (auto it = j.find("erro"); it != j.end())
    return (it->is_boolean() && it->get<bool>()) || (it->is_string() && it->get<std::string>() == "true");
  return j.contains("error");
}

// The member of an answer that cannot be taken, empty when every one can: a
// value that is neither a text nor null, a municipality code that is not seven
// digits, a state abbreviation that names no state, or a municipality code of
// another state than the one answered.
std::string campoInvalido(const json& j) {
  for (const char* n : {"logradouro", "complemento", "bairro", "localidade", "ibge", "uf"})
    if (auto it = j.find(n); it != j.end() && !it->is_string() && !it->is_null()) return n;
  const std::string ibge = member(j, "ibge"), uf = member(j, "uf");
  if (!ibge.empty() && (ibge.size() != 7 || ibge.find_first_not_of("0123456789") != std::string::npos)) return "ibge";
  if (!uf.empty() && TCep::CodigoUF(uf).empty()) return "uf";
  if (!ibge.empty() && !uf.empty() && ibge.compare(0, 2, TCep::CodigoUF(uf)) != 0) return "ibge";
  return {};
}

net::HttpSettings lookupSettings() {
  net::HttpSettings s;
  s.connectTimeout = std::chrono::seconds(10);
  s.timeout = std::chrono::seconds(20);
  s.maxResponseSize = 1 << 20;
  return s;
}

}  // namespace

std::string TCepEndereco::Texto() const {
  return "CEP: " + nucep + "\r" + "Logradouro: " + dsendereco + "\r" + "Complemento: " + dscomplemento + "\r" +
         "Bairro: " + nmbairro + "\r" + "Código Município: " + cdmunicipio + " Nome Municipio: " + nmmunicipio +
         "\r" + "Código UF: " + cduf + " Sigla UF: " + sguf;
}

void TCepEndereco::ToString(core::Interaction& person) const { person.inform(Texto()); }

TCep::TCep()
    : TCep(persistence::installationSetting(kSettingCepViaCep), persistence::installationSetting(kSettingCepOpenCep),
           persistence::session().interaction(), lookupSettings()) {}

TCep::TCep(std::string viaCepAddress, std::string openCepAddress, core::Interaction& person,
           net::HttpSettings http)
    : person_(&person), http_(std::make_unique<net::HttpClient>(std::move(http))) {
  services_.push_back({kViaCep, core::trimBlanks(viaCepAddress)});
  services_.push_back({kOpenCep, core::trimBlanks(openCepAddress)});
}

TCep::~TCep() = default;

std::string TCep::FormatarCep(std::string_view nucep) {
  std::size_t end = 0;
  for (std::size_t n = 0; end < nucep.size() && n < 9; ++n) {
    ++end;
    while (end < nucep.size() && (static_cast<unsigned char>(nucep[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(nucep.substr(0, end));
}

std::string TCep::CodigoUF(std::string_view sguf) {
  static const char* const table[][2] = {
      {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
      {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
      {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
      {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
  };
  const std::string up = core::upperAscii(sguf);
  for (const auto& row : table)
    if (up == row[0]) return row[1];
  return {};
}

bool TCep::BuscarCep() {
  fboencontrou = false;
  const std::string notFound = "Cep " + fcependereco.nucep + " não encontrado.";
  // Only the eight digits of a postal code ever reach a service's address.
  const std::string digits = TNumero::SomenteNumeros(fcependereco.nucep);
  bool configured = false;
  for (const Service& s : services_) configured = configured || !s.address.empty();
  if (!configured) {
    // Said once per session with where to set it, not at every postal code typed.
    if (!persistence::hasSession() || persistence::session().primeiraVez("cep.naoconfigurado"))
      person_->inform("Serviço de consulta de CEP não configurado.\rPara consultar os CEPs, " +
                      persistence::comoConfigurarInstalacao(kSettingCepViaCep,
                                                            "o endereço do serviço de CEP da sua empresa") +
                      "\r(Um serviço no formato do OpenCEP vai no ajuste " + std::string(kSettingCepOpenCep) +
                      ".)\rEste aviso não se repete nesta sessão.");
    return false;
  }
  if (digits.size() != 8) {
    person_->inform(notFound);
    return false;
  }
  for (const Service& s : services_) {
    if (s.address.empty()) continue;
    if (search(s, digits)) break;
  }
  return fboencontrou;
}

namespace {
std::string invalidAnswer(const std::string& service) { return "Resposta inválida do serviço de CEP (" + service + ")."; }
}  // namespace

bool TCep::search(const Service& service, const std::string& digits) {
  const std::string notFound = "Cep " + fcependereco.nucep + " não encontrado.";
  std::string url = service.address;
  if (url.back() != '/') url += '/';
  url += digits;
  if (service.name == kViaCep) url += "/json/";
  try {
    net::HttpResponse r = http_->get(url, {{"Accept", "application/json"}});
    if (r.status == 404) {
      person_->inform(notFound);
      return false;
    }
    r.raiseForStatus();
    // The answer is one flat object: a member given twice is read from
    // neither copy, and groups nested past a few levels are not read at all.
    std::string repetido;
    std::set<std::string> membros;
    bool fundo = false;
    json j = json::parse(r.body, [&](int nivel, json::parse_event_t ev, json& v) {
      if ((ev == json::parse_event_t::object_start || ev == json::parse_event_t::array_start) && nivel > 8) {
        fundo = true;
        return false;  // not kept: the parser only counts its levels
      }
      if (ev == json::parse_event_t::key && nivel == 1 && !membros.insert(v.get<std::string>()).second &&
          repetido.empty())
        repetido = v.get<std::string>();
      return true;
    });
    if (fundo) {
      person_->inform(invalidAnswer(service.name));
      return false;
    }
    if (!repetido.empty()) {
      person_->inform("Resposta inválida do serviço de CEP (" + service.name + "): campo " + repetido +
                      " repetido.");
      return false;
    }
    if (!j.is_object()) {
      person_->inform(invalidAnswer(service.name));
      return false;
    }
    if (unknownCode(j)) {
      person_->inform(notFound);
      return false;
    }
    // A damaged answer fills nothing: the address stays as it was. An answer
    // about another postal code than the one asked is no answer to it.
    std::string campo = campoInvalido(j);
    if (campo.empty() && j.contains("cep") &&
        (!j["cep"].is_string() || TNumero::SomenteNumeros(member(j, "cep")) != digits))
      campo = "cep";
    if (!campo.empty()) {
      person_->inform("Resposta inválida do serviço de CEP (" + service.name + "): campo " + campo + ".");
      return false;
    }
    TCepEndereco& a = fcependereco;
    a.dsendereco = member(j, "logradouro");
    a.dscomplemento = member(j, "complemento");
    a.nmbairro = member(j, "bairro");
    a.nmmunicipio = member(j, "localidade");
    a.cdmunicipio = member(j, "ibge");
    a.sguf = member(j, "uf");
    a.cduf = CodigoUF(a.sguf);
    if (a.cduf.empty() && a.cdmunicipio.size() >= 2) a.cduf = a.cdmunicipio.substr(0, 2);
    fboencontrou = true;
    return true;
  } catch (const net::NetError& e) {
    person_->inform(e.what());
  } catch (const json::exception&) {
    person_->inform(invalidAnswer(service.name));
  }
  return false;
}

}  // namespace orvane::app
