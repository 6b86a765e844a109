#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "dfe/common/leitura.h"

namespace orvane::dfe::leitura {

// A JSON text from outside (a document, a peer's answer), parsed once its groups are
// known to nest no deeper than kMaxNiveisJson (ConferirNiveisJson): the parser builds
// one value per level, and a text of brackets alone would take many times its size.
// With `excecoes` false, a text that is no JSON, or one nested deeper, comes back
// discarded instead of raising.
inline nlohmann::json Json(std::string_view texto, bool excecoes = true) {
  if (!excecoes) {
    try {
      ConferirNiveisJson(texto);
    } catch (const EZAZiException&) {
      return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return nlohmann::json::parse(texto, nullptr, false);
  }
  ConferirNiveisJson(texto);
  return nlohmann::json::parse(texto);
}

}  // namespace orvane::dfe::leitura
