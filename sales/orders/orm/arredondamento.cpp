#include "sales/orders/orm/arredondamento.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::sales {

namespace {

constexpr long double kFolga = 1e-9L;

std::int64_t inteiro(long double v) {
  if (!(std::fabs(v) < static_cast<long double>(std::numeric_limits<std::int64_t>::max() / 2)))
    throw std::overflow_error("Valor fora do intervalo da moeda.");
  return static_cast<std::int64_t>(v);
}

// `valor` × 10^casas rounded to an integer, a tie to even. The floor is taken
// by truncating to an integer (a long double holds every int64 exactly):
// floorl costs several times more, and the markup rounds hundreds of times
// per item.
std::int64_t paraPar(long double valor, long double escala) {
  const long double x = valor * escala;
  std::int64_t n = inteiro(x);
  if (static_cast<long double>(n) > x) --n;
  const long double resto = x - static_cast<long double>(n);
  if (std::fabs(resto - 0.5L) <= kFolga * escala) return (n % 2 == 0) ? n : n + 1;
  return resto > 0.5L ? n + 1 : n;
}

}  // namespace

core::Currency moeda(long double valor) { return core::Currency::fromRaw(paraPar(valor, 10000.0L)); }

core::Currency centavo(long double valor) { return core::Currency::fromRaw(paraPar(valor, 100.0L) * 100); }

core::Currency terceiroDigito(long double valor, bool cincoDesce) {
  long double x = valor * 1000.0L;
  // A value a hair below a whole thousandth is that thousandth.
  x += x < 0 ? -kFolga * 1000.0L : kFolga * 1000.0L;
  std::int64_t t = inteiro(std::trunc(x));
  std::int64_t d = t % 10;
  if (d < 0) d = -d;
  std::int64_t c = t / 10;
  if (!(d < 5 || (d == 5 && cincoDesce))) c += (t < 0 ? -1 : 1);
  return core::Currency::fromRaw(c * 100);
}

}  // namespace orvane::sales
