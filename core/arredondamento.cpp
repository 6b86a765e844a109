/*
 * Rounds money in integer ten-thousandths, working on the magnitude and restoring the sign
 * afterwards, and spreads a difference over bounded shares. Doubles enter through moeda, so the
 * cent rules see only four-decimal values.
 */
#include "core/arredondamento.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace orvane::core {

Currency moeda(double valor) {
  if (!std::isfinite(valor)) throw std::overflow_error("valor monetário inválido");
  // The double's exact decimal expansion rounded at the fourth decimal (ties to
  // even on an exact tie), which valor * 10000 would already have rounded.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, 4);
  if (r.ec != std::errc()) throw std::overflow_error("valor monetário inválido");
  return Currency::parse(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

Currency arredondarTerceira(Currency valor) {
  const std::int64_t raw = valor.raw();
  const std::int64_t m = raw < 0 ? -raw : raw;
  std::int64_t cents = m / 100;
  // 1.2350 is raw 12350: 123 cents and third decimal 5 give 1.24. 1.2349 has a 4 there and stays
  // 1.23.
  if ((m / 10) % 10 >= 5) ++cents;
  return Currency::fromRaw((raw < 0 ? -cents : cents) * 100);
}

Currency arredondarPar(Currency valor) {
  const std::int64_t raw = valor.raw();
  const std::int64_t m = raw < 0 ? -raw : raw;
  std::int64_t cents = m / 100;
  const std::int64_t resto = m % 100;
  // A rest of 50 is an exact half: 1.2350 goes from 123 to 124 cents, while 1.2250 stays at 122.
  if (resto > 50 || (resto == 50 && cents % 2 != 0)) ++cents;
  return Currency::fromRaw((raw < 0 ? -cents : cents) * 100);
}

Currency espalharDoUltimo(const std::vector<Parcela>& parcelas, Currency diferenca) {
  std::vector<Currency> novos;
  for (const Parcela& p : parcelas) novos.push_back(*p.valor);
  // With shares 10.00 and 3.00 and a difference of -5.00, the last drops to 0, leaving -2.00, and
  // the first becomes 8.00.
  for (std::size_t i = parcelas.size(); i-- > 0 && !diferenca.isZero();) {
    const Currency teto = parcelas[i].limite > Currency() ? parcelas[i].limite : Currency();
    Currency novo = novos[i] + diferenca;
    if (novo < Currency()) novo = Currency();
    if (novo > teto) novo = teto;
    // A share already outside its bounds is not moved against the difference.
    if ((diferenca > Currency()) ? novo < novos[i] : novo > novos[i]) continue;
    diferenca -= novo - novos[i];
    novos[i] = novo;
  }
  if (diferenca.isZero())
    for (std::size_t i = 0; i < parcelas.size(); ++i) *parcelas[i].valor = novos[i];
  return diferenca;
}

}  // namespace orvane::core
