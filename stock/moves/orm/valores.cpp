/*
 * Reads column values into typed ones and does money arithmetic on raw ten-thousandths. Products,
 * quotients and conversions meet in deBrutos(), which rounds once at the end and refuses what the
 * currency cannot hold.
 */
#include "stock/moves/orm/valores.h"

#include <cmath>
#include <stdexcept>

#include "persistence/orm/persistentobject.h"

namespace orvane::stock {

namespace {
// Ten-thousandths to the nearest integer, ties to even (the default rounding mode).
core::Currency deBrutos(long double brutos) {
  // A 64-bit integer ends near 9.22e18, and casting a larger value, an infinity or a NaN to it is
  // undefined.
  if (!std::isfinite(brutos) || std::fabs(brutos) > 9.2e18L) throw std::overflow_error("valor fora do limite da moeda");
  return core::Currency::fromRaw(static_cast<std::int64_t>(std::nearbyint(brutos)));
}
}  // namespace

core::Currency moeda(const core::Value& v) {
  core::Currency c;
  persistence::detail::assignValue(c, v);
  return c;
}

double numero(const core::Value& v) {
  double d = 0;
  persistence::detail::assignValue(d, v);
  return d;
}

core::Date data(const core::Value& v) {
  core::Date d;
  persistence::detail::assignValue(d, v);
  return d;
}

core::DateTime instante(const core::Value& v) {
  core::DateTime d;
  persistence::detail::assignValue(d, v);
  return d;
}

core::Currency vezes(core::Currency valor, double fator) {
  // Only the money is scaled, so the product already is in ten-thousandths: 2.5000 times 3 is
  // 25000 * 3 = 75000, or 7.5000.
  return deBrutos(static_cast<long double>(valor.raw()) * static_cast<long double>(fator));
}

core::Currency dividir(core::Currency valor, double divisor) {
  if (divisor == 0) return {};
  return deBrutos(static_cast<long double>(valor.raw()) / static_cast<long double>(divisor));
}

core::Currency moedaDe(double valor) { return deBrutos(static_cast<long double>(valor) * 10000.0L); }

// For example, 2.34567 becomes 23456.7, then 23457, then 2.3457.
double quatroCasas(double qt) { return std::nearbyint(qt * 1e4) / 1e4; }

}  // namespace orvane::stock
