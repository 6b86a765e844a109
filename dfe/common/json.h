#pragma once
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "dfe/common/leitura.h"

namespace orvane::dfe::leitura {

namespace detalhe {

// The names met in each open object while a text is parsed: the first name an
// object gives twice is kept, for the text is then refused.
struct ChavesJson {
  std::vector<std::set<std::string>> abertos;
  std::string repetida;
  bool operator()(int, nlohmann::json::parse_event_t e, nlohmann::json& v) {
    using E = nlohmann::json::parse_event_t;
    if (e == E::object_start) {
      abertos.emplace_back();
    } else if (e == E::object_end) {
      if (!abertos.empty()) abertos.pop_back();
    } else if (e == E::key && !abertos.empty() && v.is_string()) {
      if (!abertos.back().insert(v.get<std::string>()).second && repetida.empty()) repetida = v.get<std::string>();
    }
    return true;
  }
};

}  // namespace detalhe

// A JSON text from outside (a document, a peer's answer), parsed once its groups are
// known to nest no deeper than kMaxNiveisJson (ConferirNiveisJson): the parser builds
// one value per level, and a text of brackets alone would take many times its size.
// A name given twice in one object (a status, a number, a key) says two values where
// the layout has one: the parser would keep the last without a word, so the text is
// refused naming it. With `excecoes` false, a text that is no JSON, one nested deeper
// or one with a name given twice comes back discarded instead of raising.
inline nlohmann::json Json(std::string_view texto, bool excecoes = true) {
  if (!excecoes) {
    try {
      ConferirNiveisJson(texto);
    } catch (const EZAZiException&) {
      return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    detalhe::ChavesJson chaves;
    nlohmann::json j = nlohmann::json::parse(texto, std::ref(chaves), false);
    if (!chaves.repetida.empty()) return nlohmann::json(nlohmann::json::value_t::discarded);
    return j;
  }
  ConferirNiveisJson(texto);
  detalhe::ChavesJson chaves;
  nlohmann::json j = nlohmann::json::parse(texto, std::ref(chaves));
  if (!chaves.repetida.empty())
    throw EZAZiException("Objeto JSON incorreto ou inválido: o nome \"" + chaves.repetida +
                         "\" aparece mais de uma vez no mesmo grupo; o texto não diz qual valor vale.");
  return j;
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
