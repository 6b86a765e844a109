#pragma once
#include <string>
#include <string_view>

namespace orvane::platform::dfe {

// Check of a state registration (inscrição estadual) by the check-digit rule
// that each of the 27 states publishes. The registration may carry its mask
// (dots, dashes, slashes and blanks are ignored); "ISENTO" (any case) is the
// exempt registration and is accepted; state "EX" (abroad) has no
// registration to check. The answer is empty when the registration is valid,
// otherwise the text to show the person.
std::string validarInscricaoEstadual(std::string_view inscricao, std::string_view uf);

inline bool inscricaoEstadualValida(std::string_view inscricao, std::string_view uf) {
  return validarInscricaoEstadual(inscricao, uf).empty();
}

}  // namespace orvane::platform::dfe
