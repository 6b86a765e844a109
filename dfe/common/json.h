#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "dfe/common/leitura.h"

namespace orvane::dfe::leitura {

// A JSON text from outside (a document, a peer's answer), parsed once its groups are
// known to nest no deeper than kMaxNiveisJson (ConferirNiveisJson): the parser builds
// one value per level, and a text of brackets alone would take many times its size.
// An object naming one member twice (two "status", two "numero") says two things of
// it, and the parser would keep the later copy unsaid: such a text is refused naming
// the member ("Objeto JSON incorreto ou inválido: a chave "<nome>" aparece mais de uma
// vez no mesmo grupo."). With `excecoes` false, a text that is no JSON, one nested
// deeper or one naming a member twice comes back discarded instead of raising.
inline nlohmann::json Json(std::string_view texto, bool excecoes = true) {
  using E = nlohmann::json::parse_event_t;
  // The member names of each object still open, innermost last.
  std::vector<std::set<std::string>> abertos;
  std::string repetida;
  bool achou = false;
  auto conferir = [&](int, E e, nlohmann::json& v) {
    if (e == E::object_start) {
      abertos.emplace_back();
    } else if (e == E::object_end) {
      if (!abertos.empty()) abertos.pop_back();
    } else if (e == E::key && !abertos.empty() && !achou && v.is_string()) {
      const std::string& nome = v.get_ref<const std::string&>();
      if (!abertos.back().insert(nome).second) {
        achou = true;
        repetida = nome;
      }
    }
    return true;
  };
  if (!excecoes) {
    try {
      ConferirNiveisJson(texto);
    } catch (const EZAZiException&) {
      return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    nlohmann::json j = nlohmann::json::parse(texto, conferir, false);
    return achou ? nlohmann::json(nlohmann::json::value_t::discarded) : j;
  }
  ConferirNiveisJson(texto);
  nlohmann::json j = nlohmann::json::parse(texto, conferir);
  if (achou)
    throw EZAZiException("Objeto JSON incorreto ou inválido: a chave \"" + ValorMostrado(repetida) +
                         "\" aparece mais de uma vez no mesmo grupo.");
  return j;
}

// A member of an answer's object that names something (a note's number, a code, a
// status): a text as it is, a whole number as its digits; absent or null is empty. A
// group, a list, a true or false or a fraction names nothing: it refuses the answer
// naming the member ("Conteúdo inválido para um texto ou número inteiro em <membro>:
// <valor>"), never read as the text of its JSON.
inline std::string TextoDoMembro(const nlohmann::json& o, const char* membro) {
  if (!o.is_object()) return {};
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
  throw EZAZiException("Conteúdo inválido para um texto ou número inteiro em " + std::string(membro) + ": " +
                       ValorMostrado(*it));
}

}  // namespace orvane::dfe::leitura
