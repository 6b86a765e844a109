#pragma once
#include <string>
#include <string_view>

// Countries by the central bank's code (BACEN), by ISO 3166-1 alpha-2 and numeric
// codes, and currencies by the BACEN and the ISO 4217 numeric codes. Each search takes
// the first row that matches; a code without a row gives the empty text or 0.
namespace orvane::dfe::nfse {

std::string CodPaisToSiglaISO2(int codigo);
std::string CodPaisToNomePais(int codigo);
// Compared exactly: "br" is not "BR".
int SiglaISO2ToCodPais(std::string_view sigla);
int CodPaisToCodISO(int codigo);
int CodISOToCodPais(int codigo);
int CodMoedaToCodISO(int codigo);

}  // namespace orvane::dfe::nfse
