#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"
#include "dfe/common/conversions.h"

// The two forms of code conversion as templates over constant tables; used by the
// conversion units of every document family.
namespace orvane::dfe::lookup {

template <class E>
struct Pair {
  std::string_view code;
  E value;
};

inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// List form, to code: the code of the last entry holding the value; empty when none.
template <class E, std::size_t N>
std::string toStr(E v, const Pair<E> (&list)[N]) {
  std::string_view r;
  for (const auto& p : list)
    if (p.value == v) r = p.code;
  return std::string(r);
}

// List form, from code: the value of the last entry whose code matches ignoring case;
// the first listed value with ok false when none matches.
template <class E, std::size_t N>
E fromStr(bool& ok, std::string_view s, const Pair<E> (&list)[N]) {
  ok = false;
  E r = list[0].value;
  for (const auto& p : list)
    if (sameIgnoringCase(p.code, s)) {
      r = p.value;
      ok = true;
    }
  return r;
}

// List form, from code, with letters compared by the shared case folding (accented
// letters too), for the families whose codes are compared without regard to case in
// any alphabet: the value of the last matching entry; the first listed value with ok
// false when none matches.
template <class E, std::size_t N>
E fromStrFolded(bool& ok, std::string_view s, const Pair<E> (&list)[N]) {
  ok = false;
  E r = list[0].value;
  for (const auto& p : list)
    if (core::equalsIgnoreCase(p.code, s)) {
      r = p.value;
      ok = true;
    }
  return r;
}

// Array form, to code: the entry at the value's ordinal.
template <class E, std::size_t N>
std::string arrayToStr(E v, const std::string_view (&codes)[N]) {
  auto i = static_cast<std::size_t>(v);
  return i < N ? std::string(codes[i]) : std::string();
}

// Array form, from code: the first entry equal to the text (exactly), else raises.
template <class E, std::size_t N>
E arrayFromStr(std::string_view s, const std::string_view (&codes)[N], std::string_view enumName) {
  for (std::size_t i = 0; i < N; ++i)
    if (codes[i] == s) return static_cast<E>(i);
  throw EZAZiException("Valor string inválido para " + std::string(enumName) + ": " + std::string(s));
}

}  // namespace orvane::dfe::lookup
