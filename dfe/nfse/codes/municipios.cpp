/*
 * Looks up municipality codes in two built-in arrays that hold the same rows, one sorted by IBGE
 * code and one by TOM code. Each conversion runs a binary search on the array sorted by its own
 * input, so a row out of order could be missed.
 */
#include "dfe/nfse/codes/municipios.h"

#include <algorithm>
#include <charconv>

#include "dfe/nfse/codes/tabelas_dados.h"

namespace orvane::dfe::nfse {

std::span<const MunicipioTOM> tabelaMunicipiosTOM() { return {dados::municipiosPorIBGE, dados::quantidadeMunicipios}; }

std::string CodIBGEToCodTOM(std::int32_t codIBGE) {
  std::span<const MunicipioTOM> t = tabelaMunicipiosTOM();
  auto it = std::lower_bound(t.begin(), t.end(), codIBGE,
                             [](const MunicipioTOM& m, std::int32_t c) { return m.ibge < c; });
  if (it != t.end() && it->ibge == codIBGE) {
    std::string r = std::to_string(it->tom);
    // The cap at 4 keeps the unsigned subtraction from wrapping on a longer number; 33 has two
    // digits and becomes "0033".
    return std::string(4 - std::min<std::size_t>(4, r.size()), '0') + r;
  }
  if (codIBGE >= 1 && codIBGE <= 9999) return std::to_string(codIBGE);
  return {};
}

std::string CodTOMToCodIBGE(std::string_view codTOM) {
  std::size_t i = 0;
  while (i < codTOM.size() && codTOM[i] == ' ') ++i;
  std::string_view s = codTOM.substr(i);
  bool negativo = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negativo = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return "-1";
  std::size_t z = s.find_first_not_of('0');
  s = z == std::string_view::npos ? std::string_view("0") : s.substr(z);
  // "-0" still counts as zero here.
  if (negativo && s != "0") return "-1";
  // With at most four digits left, from_chars cannot overflow, so its result goes unchecked.
  if (s.size() > 4) return "-1";
  int numero = 0;
  std::from_chars(s.data(), s.data() + s.size(), numero);
  const MunicipioTOM* b = dados::municipiosPorTOM;
  const MunicipioTOM* e = dados::municipiosPorTOM + dados::quantidadeMunicipios;
  auto it = std::lower_bound(b, e, numero, [](const MunicipioTOM& m, int c) { return m.tom < c; });
  if (it != e && it->tom == numero) return std::to_string(it->ibge);
  return "-1";
}

}  // namespace orvane::dfe::nfse
