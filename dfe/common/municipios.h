#pragma once
// The IBGE municipality table the writers use to complete an address, and the address
// rules every family shares.
#include <string>

#include "dfe/common/xmlwriter.h"

namespace orvane::dfe {

struct Endereco {
  int cMun;
  std::string xMun;
  std::string UF;
};

// The municipality written for an address: abroad (a country other than 0 and 1058)
// 9999999, "EXTERIOR", "EX"; with NormatizarMunicipios a missing code is found by name
// and state, and a missing name by code, in the table of PathArquivoMunicipios (lines
// "code;state code;abbreviation;state name;municipality", read once per file).
Endereco normalizarMunicipio(const ZERUdOveRuzizeOptions& o, int cPais, int cMun, const std::string& xMun,
                             const std::string& uf);
// The street number trimmed; with AjustarTagNro one or two digits become three.
std::string numeroLogradouro(const ZERUdOveRuzizeOptions& o, const std::string& nro);

}  // namespace orvane::dfe
