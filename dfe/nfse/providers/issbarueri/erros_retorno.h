#pragma once
// The error codes of a returned ISSBarueri remessa file: each rejected line carries, after
// its layout length, the codes of its errors separated by ";".
#include <string>
#include <string_view>

namespace orvane::dfe::nfse::barueri {

// A line whose codes start at the character after this count.
constexpr std::size_t kTamanhoLinhaErro = 1971;

// The code's place in the municipal table (letter case aside); 133 ("999") for a text
// that is no code.
int StrToCodigoErro(std::string_view codigo);
// The description and the correction of an index; "Desconhecido" outside 0 to 132.
std::string CodigoErroToDescricao(int indice);
std::string CodigoErroToCorrecao(int indice);
// A line longer than 1,971 characters starting with a record type ("1" to "5", "9").
bool LinhaComErro(std::string_view linha);

}  // namespace orvane::dfe::nfse::barueri
