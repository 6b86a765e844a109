#pragma once
#include <string>
#include <string_view>

#include "platform/dfe/inscricaoestadual.h"

namespace orvane::masterdata {

// The state-registration check of master data is the one of the electronic
// documents, which lives with the other document checks
// (platform/dfe/inscricaoestadual.h): the empty text when the registration is valid
// for the state, otherwise the text to show the person.
inline std::string ValidarInscricaoEstadual(std::string_view inscricao, std::string_view uf) {
  return platform::dfe::validarInscricaoEstadual(inscricao, uf);
}

inline bool InscricaoEstadualValida(std::string_view inscricao, std::string_view uf) {
  return platform::dfe::inscricaoEstadualValida(inscricao, uf);
}

}  // namespace orvane::masterdata
