/*
 * Decides whether a state registration fits the rule of its state and answers with an empty text
 * or a message. The entry point settles the special cases, strips the mask into a list of digits
 * and hands that list to the rule of the state. The rules combine a few shared helpers: a weighted
 * sum, then a reduction to one check digit. The sums do not look at the size of the list, so a
 * rule has to test the length before it calls them.
 */
#include "platform/dfe/inscricaoestadual.h"

#include <initializer_list>
#include <vector>

#include "core/text.h"

namespace orvane::platform::dfe {

namespace {

// The digits of the registration as numbers.
using Digits = std::vector<int>;

// Stops at `count` or at the end of the weights, whichever comes first; `count` must not exceed
// the digits present.
int weighted(const Digits& d, std::size_t count, std::initializer_list<int> weights) {
  int sum = 0;
  std::size_t i = 0;
  for (int w : weights) {
    if (i >= count) break;
    sum += d[i++] * w;
  }
  return sum;
}

// Weights from `first` down to 2 over the first `count` digits.
int descending(const Digits& d, std::size_t count, int first) {
  int sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += d[i] * (first - static_cast<int>(i));
  return sum;
}

// The common rule: remainder of 11 below 2 gives 0, otherwise 11 minus the remainder.
int mod11(int sum) {
  // For 12345678 with weights 9 to 2 the sum is 156, which leaves 2, so the digit is 9.
  int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder; 10 and 11 become 0 and 1.
int mod11MenosDez(int sum) {
  // Differs from mod11 only when the sum is a multiple of 11: the digit is 1 here and 0 there.
  int dv = 11 - sum % 11;
  return dv >= 10 ? dv - 10 : dv;
}

// A list shorter than the prefix simply fails, so this may be called before the length is tested,
// as rn does.
bool prefixo(const Digits& d, std::initializer_list<int> prefix) {
  std::size_t i = 0;
  for (int p : prefix)
    if (i >= d.size() || d[i++] != p) return false;
  return true;
}

// Reads the first `count` digits as one number, for the rules that depend on number ranges;
// leading zeros vanish, so 03000001 is compared as 3000001.
std::int64_t numero(const Digits& d, std::size_t count) {
  std::int64_t n = 0;
  for (std::size_t i = 0; i < count; ++i) n = n * 10 + d[i];
  return n;
}

// Nine digits, weights 9 to 2, the common rule: CE, ES, MA, PA, PB, PI, SC, SE and the
// rule of several others once their prefixes are checked.
bool nove(const Digits& d) { return d.size() == 9 && mod11(descending(d, 8, 9)) == d[8]; }

bool ac(const Digits& d) {
  if (d.size() != 13 || !prefixo(d, {0, 1})) return false;
  int dv1 = mod11(weighted(d, 11, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  // The second sum runs over twelve digits and so takes in the first check digit.
  int dv2 = mod11(weighted(d, 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return dv1 == d[11] && dv2 == d[12];
}

bool al(const Digits& d) {
  if (d.size() != 9 || !prefixo(d, {2, 4})) return false;
  int tipo = d[2];
  if (tipo != 0 && tipo != 3 && tipo != 5 && tipo != 7 && tipo != 8) return false;
  return nove(d);
}

bool ap(const Digits& d) {
  if (d.size() != 9 || !prefixo(d, {0, 3})) return false;
  std::int64_t n = numero(d, 8);
  // p is added to the sum and dd replaces a result of 11; both depend on the range the number
  // falls in. For 03000001 the sum is 26, plus 5 gives 31, which leaves 9, so the digit is 2.
  int p = 0, dd = 0;
  if (n >= 3000001 && n <= 3017000) p = 5, dd = 0;
  else if (n >= 3017001 && n <= 3019022) p = 9, dd = 1;
  int dv = 11 - (p + descending(d, 8, 9)) % 11;
  if (dv == 10) dv = 0;
  else if (dv == 11) dv = dd;
  return dv == d[8];
}

bool am(const Digits& d) {
  if (d.size() != 9) return false;
  int sum = descending(d, 8, 9);
  // The separate case matters only for a sum of 0: eight zeros give 11, which no digit equals,
  // where mod11 would give 0 and accept them.
  int dv = sum < 11 ? 11 - sum : mod11(sum);
  return dv == d[8];
}

bool ba(const Digits& d) {
  if (d.size() != 8 && d.size() != 9) return false;
  std::size_t base = d.size() - 2;  // digits before the two check digits
  // This digit selects the modulus for both check digits: 6, 7 and 9 use 11, the others 10.
  int chave = d.size() == 8 ? d[0] : d[1];
  bool modulo10 = chave <= 5 || chave == 8;
  auto dv = [&](int sum) {
    if (modulo10) {
      int r = sum % 10;
      return r == 0 ? 0 : 10 - r;
    }
    return mod11(sum);
  };
  // The second check digit comes first, over the base digits alone.
  int w = static_cast<int>(base) + 1;
  int dv2 = dv(descending(d, base, w));
  Digits comDv2(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(base));
  comDv2.push_back(dv2);
  // The first check digit is computed over the base followed by the second one. For base 123456
  // the sum 77 gives 3, then 1234563 gives 104 and so 6: the registration is 12345663.
  int dv1 = dv(descending(comDv2, base + 1, w + 1));
  return dv1 == d[base] && dv2 == d[base + 1];
}

bool df(const Digits& d) {
  if (d.size() != 13 || !prefixo(d, {0, 7})) return false;
  int dv1 = mod11(weighted(d, 11, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  int dv2 = mod11(weighted(d, 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return dv1 == d[11] && dv2 == d[12];
}

bool go(const Digits& d) {
  if (d.size() != 9) return false;
  int p = d[0] * 10 + d[1];
  if (p != 10 && p != 11 && p != 15 && !(p >= 20 && p <= 29)) return false;
  std::int64_t n = numero(d, 8);
  // The weighted sum of this number is 111, which leaves 1, so the rule below would accept 0
  // alone; here 1 passes as well.
  if (n == 11094402) return d[8] == 0 || d[8] == 1;
  int r = descending(d, 8, 9) % 11;
  int dv;
  if (r == 0) dv = 0;
  else if (r == 1) dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
  else dv = 11 - r;
  return dv == d[8];
}

bool ma(const Digits& d) { return d.size() == 9 && prefixo(d, {1, 2}) && nove(d); }

// Takes its own copy because it pads the list. The upper length test must come first: 11 - size
// would wrap around for a longer list.
bool mt(Digits d) {
  if (d.size() > 11 || d.size() < 2) return false;
  d.insert(d.begin(), 11 - d.size(), 0);  // shorter registrations are read with zeros on the left
  return mod11(weighted(d, 10, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[10];
}

bool ms(const Digits& d) {
  return d.size() == 9 && (prefixo(d, {2, 8}) || prefixo(d, {5, 0})) && nove(d);
}

bool mg(const Digits& d) {
  if (d.size() != 13) return false;
  // First check digit: a zero goes after the municipality code; weights 1 and 2
  // alternate from the left and the digits of the products are added up.
  Digits e(d.begin(), d.begin() + 3);
  e.push_back(0);
  e.insert(e.end(), d.begin() + 3, d.begin() + 11);
  int sum = 0;
  for (std::size_t i = 0; i < e.size(); ++i) {
    int p = e[i] * (i % 2 == 0 ? 1 : 2);
    sum += p / 10 + p % 10;
  }
  // For 06230790400 the digits add up to 32, which gives 8; the outer remainder turns 10 into 0.
  int dv1 = (10 - sum % 10) % 10;
  int dv2 = mod11(weighted(d, 12, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return dv1 == d[11] && dv2 == d[12];
}

bool pa(const Digits& d) { return d.size() == 9 && prefixo(d, {1, 5}) && nove(d); }

bool pr(const Digits& d) {
  if (d.size() != 10) return false;
  int dv1 = mod11(weighted(d, 8, {3, 2, 7, 6, 5, 4, 3, 2}));
  int dv2 = mod11(weighted(d, 9, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
  return dv1 == d[8] && dv2 == d[9];
}

bool pe(const Digits& d) {
  if (d.size() == 9) {
    int dv1 = mod11(descending(d, 7, 8));
    int dv2 = mod11(descending(d, 8, 9));
    return dv1 == d[7] && dv2 == d[8];
  }
  if (d.size() == 14)  // the former registration of 14 digits
    return mod11MenosDez(weighted(d, 13, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) == d[13];
  return false;
}

bool rj(const Digits& d) {
  return d.size() == 8 && mod11(weighted(d, 7, {2, 7, 6, 5, 4, 3, 2})) == d[7];
}

bool rn(const Digits& d) {
  if (!prefixo(d, {2, 0})) return false;
  if (d.size() == 9) return mod11(descending(d, 8, 9)) == d[8];
  if (d.size() == 10) return mod11(descending(d, 9, 10)) == d[9];
  return false;
}

bool rs(const Digits& d) {
  return d.size() == 10 && mod11(weighted(d, 9, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[9];
}

bool ro(const Digits& d) {
  if (d.size() == 14) return mod11MenosDez(weighted(d, 13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[13];
  if (d.size() == 9) {  // the former registration: municipality (3), number (5), check digit
    // The municipality digits take no part; the five digits of the number weigh 6 down to 2.
    int sum = 0;
    for (std::size_t i = 3; i < 8; ++i) sum += d[i] * static_cast<int>(9 - i);
    return mod11MenosDez(sum) == d[8];
  }
  return false;
}

// The remainder of 9 is itself the check digit, so a registration ending in 9 never passes. For
// 24006628 the sum is 154, which leaves 1.
bool rr(const Digits& d) {
  if (d.size() != 9 || !prefixo(d, {2, 4})) return false;
  int sum = 0;
  for (std::size_t i = 0; i < 8; ++i) sum += d[i] * static_cast<int>(i + 1);
  return sum % 9 == d[8];
}

bool sp(const Digits& d, bool rural) {
  // Rural producers: "P", eight digits, the check digit and three more digits.
  if (rural) return d.size() == 12 && weighted(d, 8, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 == d[8];
  if (d.size() != 12) return false;
  // The remainder is used directly, with 10 read as 0: 11004249 sums to 164, which leaves 10, so
  // the ninth digit is 0.
  int dv1 = weighted(d, 8, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
  int dv2 = weighted(d, 11, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
  return dv1 == d[8] && dv2 == d[11];
}

bool to(const Digits& d) {
  if (d.size() == 9) return nove(d);
  if (d.size() == 11) {  // the former registration: the two type digits after the first two do not count
    int tipo = d[2] * 10 + d[3];
    if (tipo != 1 && tipo != 2 && tipo != 3 && tipo != 99) return false;
    // Once the type is known to be 01, 02, 03 or 99 it is dropped, and the nine digits left follow
    // the current rule.
    Digits e{d[0], d[1]};
    e.insert(e.end(), d.begin() + 4, d.end());
    return nove(e);
  }
  return false;
}

}  // namespace

// The order of the tests decides the answer: "EX" passes whatever the registration holds, and an
// unknown state is refused even with "ISENTO".
std::string validarInscricaoEstadual(std::string_view inscricao, std::string_view ufText) {
  std::string uf = core::upperAscii(core::trimControl(ufText));
  std::string ie = core::trimControl(inscricao);
  if (uf == "EX") return {};
  static constexpr const char* kUfs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                         "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                         "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  bool known = false;
  for (const char* u : kUfs) known = known || uf == u;
  if (!known) return "UF \"" + uf + "\" inválida para a validação da Inscrição Estadual.";
  if (ie.empty()) return "Inscrição Estadual não informada.";
  if (core::upperAscii(ie) == "ISENTO") return {};

  const std::string invalida = "Inscrição Estadual " + ie + " inválida para " + uf + ".";
  bool rural = false;
  Digits d;
  for (std::size_t i = 0; i < ie.size(); ++i) {
    char c = ie[i];
    if (c >= '0' && c <= '9') d.push_back(c - '0');
    else if (c == '.' || c == '-' || c == '/' || c == ' ') continue;
    else if ((c == 'P' || c == 'p') && uf == "SP" && d.empty() && !rural) rural = true;
    else return invalida;
  }
  if (d.empty()) return invalida;
  if (rural && uf != "SP") return invalida;

  bool ok = false;
  if (uf == "AC") ok = ac(d);
  else if (uf == "AL") ok = al(d);
  else if (uf == "AP") ok = ap(d);
  else if (uf == "AM") ok = am(d);
  else if (uf == "BA") ok = ba(d);
  else if (uf == "CE" || uf == "ES" || uf == "PB" || uf == "PI" || uf == "SC" || uf == "SE") ok = nove(d);
  else if (uf == "DF") ok = df(d);
  else if (uf == "GO") ok = go(d);
  else if (uf == "MA") ok = ma(d);
  else if (uf == "MT") ok = mt(d);
  else if (uf == "MS") ok = ms(d);
  else if (uf == "MG") ok = mg(d);
  else if (uf == "PA") ok = pa(d);
  else if (uf == "PR") ok = pr(d);
  else if (uf == "PE") ok = pe(d);
  else if (uf == "RJ") ok = rj(d);
  else if (uf == "RN") ok = rn(d);
  else if (uf == "RS") ok = rs(d);
  else if (uf == "RO") ok = ro(d);
  else if (uf == "RR") ok = rr(d);
  else if (uf == "SP") ok = sp(d, rural);
  else if (uf == "TO") ok = to(d);
  return ok ? std::string() : invalida;
}

}  // namespace orvane::platform::dfe
