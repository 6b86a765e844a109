/*
 * Splits amounts into cent-rounded shares and lays out monthly due dates, with pure functions that
 * keep no state; rounding differences end up in the last row written.
 */
#include "finance/titles/instalments/model/parcelas.h"

#include <stdexcept>

#include "core/text.h"
#include "finance/titles/payables/orm/valores.h"

namespace orvane::finance::parcelas {

using core::Currency;

std::string Letra(std::size_t p) {
  std::string s;
  core::appendUtf8(s, static_cast<char32_t>(65 + p));
  return s;
}

// The raw value is divided as a long double and brought to currency units by kScale, so rounding
// happens once, in centavos.
Currency Parcela(Currency total, int n) {
  if (n < 1) throw std::invalid_argument("número de parcelas menor que 1");
  return centavos(static_cast<long double>(total.raw()) / n / Currency::kScale);
}

// 100.00 in 3 gives 33.33, 33.33 and 33.34. With 0.02 in 3 the share is 0.01 and the first two
// already reach the total, so the last stays 0.01 and the sum is 0.03; plano::Gerar refuses such a
// split beforehand.
std::vector<Currency> DividirIgual(Currency total, int n) {
  const Currency v = Parcela(total, n);
  std::vector<Currency> out(static_cast<std::size_t>(n), v);
  const Currency anteriores = v * (n - 1);
  if (total > anteriores) out.back() = total - anteriores;
  return out;
}

bool PrimeirasAlcancamTotal(Currency total, int n) { return n > 1 && Parcela(total, n) * (n - 1) >= total; }

// Stops at 28, which every month has: day 31 in February 2023 goes down to 28.
core::Date DiaDoMes(int ano, int mes, int dia) {
  while (dia > 28 && !core::isValidDate(ano, mes, dia)) --dia;
  return core::Date::fromCivil(ano, mes, dia);
}

void ProximoMes(int& ano, int& mes) {
  if (++mes > 12) {
    mes = 1;
    ++ano;
  }
}

std::vector<core::Date> Vencimentos(int ano, int mes, int dia, int n) {
  std::vector<core::Date> out;
  for (int i = 0; i < n; ++i) {
    // `dia` itself is never lowered, so day 31 gives 31 January, 28 or 29 February, then 31 March
    // again.
    out.push_back(DiaDoMes(ano, mes, dia));
    ProximoMes(ano, mes);
  }
  return out;
}

core::Date MaisDias(core::Date d, int dias) { return core::Date(d.dateTime().addDays(dias)); }

std::vector<core::Date> VencimentosAposEmissao(core::Date emissao, int dia, int n) {
  const core::CivilDateTime e = emissao.civil();
  int ano = e.year, mes = e.month;
  // Issued on the 10th, day 10 starts next month and day 15 still this month.
  if (dia <= e.day) ProximoMes(ano, mes);
  return Vencimentos(ano, mes, dia, n);
}

bool Rebalancear(std::vector<Currency>& v, int k, Currency total) {
  const int n = static_cast<int>(v.size());
  if (n == 0 || k < 1 || k > n) return false;
  Currency soma;
  for (Currency x : v) soma += x;
  // Rows adding up to nothing, or already to the total, are left alone.
  if (soma <= Currency() || soma == total) return false;
  if (n == 1) {
    v[0] = total;
    return true;
  }
  Currency fixo;
  if (k == 1) fixo = v[0];
  else if (k == n) fixo = v[static_cast<std::size_t>(n - 1)];
  else
    for (int i = 0; i < k; ++i) fixo += v[static_cast<std::size_t>(i)];
  // The row at `k` keeps its value, as do those before it unless it is the last. Total 110.00 with
  // 10.00 in the first of four rows leaves 100.00, written as 33.33, 33.33 and 33.34.
  Currency resto = total - fixo;
  if (k == n) {
    const Currency parte = Parcela(resto, n - 1);
    for (int i = 0; i < n - 1; ++i) {
      // The last row written takes what is left, so the sum is exact despite rounding.
      const Currency x = i == n - 2 ? resto : parte;
      v[static_cast<std::size_t>(i)] = x;
      resto -= x;
    }
  } else {
    const Currency parte = Parcela(resto, n - k);
    for (int i = k; i < n; ++i) {
      const Currency x = i == n - 1 ? resto : parte;
      v[static_cast<std::size_t>(i)] = x;
      resto -= x;
    }
  }
  return true;
}

}  // namespace orvane::finance::parcelas
