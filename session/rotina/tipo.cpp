/*
 * Compares the lower-cased kind with two literals; any other kind gives an empty mask.
 */
#include "session/rotina/tipo.h"

#include "core/text.h"

namespace orvane::app {

std::string MascaraCPFCNPJ(std::string_view tipo) {
  std::string t = core::lowerAscii(tipo);
  if (t == "cpf") return "999.999.999-99;1;_";
  if (t == "cnpj") return "99.999.999/9999-99;1;_";
  return {};
}

}  // namespace orvane::app
