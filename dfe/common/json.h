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

// The keys of every object open while a JSON text is parsed, for the parser's
// callback: a key given twice in one object refuses the text, naming the key (the
// parser alone would keep the last and drop the first unseen). Works by the depth the
// parser reports, so objects the callback discards keep it right.
class ChavesUnicasJson {
 public:
  template <class J>
  void operator()(int nivel, typename J::parse_event_t evento, const J& lido) {
    if (nivel < 0) return;
    const auto n = static_cast<std::size_t>(nivel);
    if (evento == J::parse_event_t::object_start) {
      if (abertos_.size() < n + 2) abertos_.resize(n + 2);
      abertos_[n + 1].clear();
    } else if (evento == J::parse_event_t::key && lido.is_string()) {
      if (abertos_.size() < n + 1) abertos_.resize(n + 1);
      const std::string& chave = lido.template get_ref<const typename J::string_t&>();
      if (!abertos_[n].insert(chave).second)
        throw EZAZiException("Objeto JSON incorreto: a chave \"" + chave + "\" se repete no mesmo grupo.");
    }
  }

 private:
  std::vector<std::unordered_set<std::string>> abertos_;
};

}  // namespace orvane::dfe::leitura
