#include "session/rotina/partilha.h"

#include <cstdint>

namespace orvane::accounting {

namespace {

// `n` ÷ `d` to the nearest integer, an exact half going to the even one.
std::int64_t dividirPar(__int128 n, __int128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const bool negativo = n < 0;
  if (negativo) n = -n;
  __int128 q = n / d;
  const __int128 r = n % d;
  if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
  return static_cast<std::int64_t>(negativo ? -q : q);
}

}  // namespace

core::Currency partilhar(core::Currency valor, core::Currency base, core::Currency parte, Casas casas) {
  if (base.raw() == 0) return {};
  // In units of the fourth decimal: valor × parte ÷ base; for cents, ÷ 100 more.
  const __int128 n = static_cast<__int128>(valor.raw()) * parte.raw();
  if (casas == Casas::Quatro) return core::Currency::fromRaw(dividirPar(n, base.raw()));
  return core::Currency::fromRaw(dividirPar(n, static_cast<__int128>(base.raw()) * 100) * 100);
}

void fecharResto(const std::vector<core::Currency*>& partes, core::Currency total) {
  if (partes.empty()) return;
  core::Currency soma;
  for (const core::Currency* p : partes) soma += *p;
  if (soma <= core::Currency()) return;
  if (soma < total) {
    *partes.back() += total - soma;
  } else if (soma > total && soma - total <= core::Currency::fromRaw(50) * static_cast<std::int64_t>(partes.size())) {
    // Shares rounded up (a third of 100.01 is 33.34) pass the amount by at
    // most half a cent each: the last row gives the excess back.
    *partes.back() -= soma - total;
  }
}

std::vector<core::Currency> partilharTodas(core::Currency valor, core::Currency base,
                                           const std::vector<core::Currency>& partes, Casas casas) {
  std::vector<core::Currency> r;
  r.reserve(partes.size());
  for (const core::Currency& p : partes) r.push_back(partilhar(valor, base, p, casas));
  std::vector<core::Currency*> todas;
  for (core::Currency& v : r) todas.push_back(&v);
  fecharResto(todas, valor);
  return r;
}

}  // namespace orvane::accounting
