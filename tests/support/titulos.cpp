/*
 * Judges titles by their characters alone, reporting the first fault found.
 */
#include "tests/support/titulos.h"

namespace orvane::testkit {

bool mostraCodigoNovo(std::string_view t) {
  // A hit counts only between spaces, parentheses or the text's ends: "-10 -1" fails at 0, then
  // matches at 4.
  for (std::size_t p = t.find("-1"); p != std::string_view::npos; p = t.find("-1", p + 1)) {
    const bool antes = p == 0 || t[p - 1] == ' ' || t[p - 1] == '(';
    const bool depois = p + 2 == t.size() || t[p + 2] == ' ' || t[p + 2] == ')';
    if (antes && depois) return true;
  }
  return false;
}

std::string tituloSemNome(std::string_view titulo) {
  const std::size_t inicio = titulo.find_first_not_of(" \t\r\n");
  if (inicio == std::string_view::npos) return "sem título";
  const std::string t(titulo.substr(inicio, titulo.find_last_not_of(" \t\r\n") - inicio + 1));
  if (t.find_first_not_of("-+0123456789.,/() ") == std::string::npos) return "só um número";
  if (mostraCodigoNovo(t)) return "o código de um registro novo";
  // After the trim, a missing first or last part shows as an edge hyphen; a missing middle one, "A
  // -  - B", leaves two spaces beside it.
  if (t.front() == '-' || t.back() == '-' || t.find("  -") != std::string::npos || t.find("-  ") != std::string::npos)
    return "uma parte vazia junto do \" - \"";
  return {};
}

}  // namespace orvane::testkit
