#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "dfe/common/leitura.h"

namespace orvane::dfe::leitura {

// A JSON text from outside (a document, a peer's answer), parsed once its groups are
// known to nest no deeper than kMaxNiveisJson (ConferirNiveisJson): the parser builds
// one value per level, and a text of brackets alone would take many times its size.
// With `excecoes` false, a text that is no JSON, or one nested deeper, comes back
// discarded instead of raising.
// A member given twice in one object ({"cStat": 100, "cStat": 217}) says two things:
// the parser would keep the last, so the text is refused instead, naming the member
// ("Objeto JSON incorreto ou inválido: o membro \"cStat\" aparece mais de uma vez no
// mesmo objeto.").
inline nlohmann::json JsonSemMembrosRepetidos(std::string_view texto) {
  using Evento = nlohmann::json::parse_event_t;
  std::vector<std::unordered_set<std::string>> membros;
  return nlohmann::json::parse(texto, [&](int, Evento ev, nlohmann::json& v) {
    if (ev == Evento::object_start) membros.emplace_back();
    else if (ev == Evento::object_end && !membros.empty()) membros.pop_back();
    else if (ev == Evento::key && !membros.empty() && !membros.back().insert(v.get<std::string>()).second)
      throw EZAZiException("Objeto JSON incorreto ou inválido: o membro " + ValorMostrado("\"" + v.get<std::string>() + "\"") +
                           " aparece mais de uma vez no mesmo objeto.");
    return true;
  });
}

inline nlohmann::json Json(std::string_view texto, bool excecoes = true) {
  if (!excecoes) {
    try {
      ConferirNiveisJson(texto);
      return JsonSemMembrosRepetidos(texto);
    } catch (const std::exception&) {
      return nlohmann::json(nlohmann::json::value_t::discarded);
    }
  }
  ConferirNiveisJson(texto);
  return JsonSemMembrosRepetidos(texto);
}

}  // namespace orvane::dfe::leitura
