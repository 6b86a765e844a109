/*
 * Checks and composes the codes of Brazilian fiscal documents: taxpayer numbers, access keys,
 * municipality, country and product codes. Most of the work is check-digit arithmetic on
 * characters, where a character counts as its ASCII code minus 48, so digits keep their value and
 * 'A' counts 17. The cleaning helpers strip punctuation first; the strict validators expect text
 * already cleaned and reject anything else. montarChaveAcesso and validarChaveAcesso share
 * modulo11, so they must change together. The functions keep no state between calls.
 */
#include "platform/dfe/checks.h"

#include <algorithm>
#include <array>

namespace orvane::platform::dfe {
namespace {

// Empty text is false, which lets callers skip a separate test for it.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allSame(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
}

// Writes exactly `width` digits: 5 in width 2 gives "05", and 2024 gives "24" because the high
// digits are cut. The sign is dropped.
void appendPadded(std::string& out, std::int64_t v, std::size_t width) {
  std::string d = std::to_string(v < 0 ? -v : v);
  if (d.size() > width) d = d.substr(d.size() - width);
  out.append(width - d.size(), '0');
  out += d;
}

}  // namespace

std::string onlyDigits(std::string_view s) {
  std::string d;
  d.reserve(s.size());
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// Upper-cases by ASCII arithmetic, independent of the locale; bytes outside the ASCII letters and
// digits, such as those of accented letters, are dropped.
std::string lettersAndDigits(std::string_view s) {
  std::string d;
  d.reserve(s.size());
  for (char c : s) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) d += c;
    else if (c >= 'a' && c <= 'z') d += static_cast<char>(c - 32);
  }
  return d;
}

// Drops the letters before the first digit, so "NFe35..." becomes "35...". Letters after that
// digit stay, since a key may carry an alphanumeric CNPJ. Text without a digit gives an empty
// string.
std::string chaveDoTexto(std::string_view s) {
  std::string d = lettersAndDigits(s);
  const std::size_t inicio = d.find_first_of("0123456789");
  return inicio == std::string::npos ? std::string() : d.substr(inicio);
}

// Weights run 2 to 9 from the right and start over. For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the
// remainder 5 and the digit 6. Remainders 0 and 1 give 0, so the result is always one digit. The
// input must hold digits or upper-case letters.
int modulo11(std::string_view s) {
  int sum = 0, weight = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    sum += (static_cast<unsigned char>(*it) - 48) * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

// Takes 14 characters without punctuation and with letters in upper case; the first 12 may be
// letters, the last two must be digits.
bool validarCNPJ(std::string_view cnpj) {
  if (cnpj.size() != 14) return false;
  std::string_view base = cnpj.substr(0, 12);
  if (!std::all_of(base.begin(), base.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }))
    return false;
  // A repeated digit can satisfy the arithmetic, as fourteen zeros do, so it is refused
  // separately.
  if (!allDigits(cnpj.substr(12)) || allSame(cnpj)) return false;
  auto dv = [](std::string_view b) {
    static constexpr int w13[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The 12-character pass skips the leading 6, which keeps the last weight at 2 in both passes.
    // For 11222333000181 the sums are 102 and 120, the remainders 3 and 10, and the digits 8 and
    // 1.
    const int* w = b.size() == 12 ? w13 + 1 : w13;
    int sum = 0;
    for (std::size_t i = 0; i < b.size(); ++i) sum += (static_cast<unsigned char>(b[i]) - 48) * w[i];
    int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
  };
  int d1 = dv(cnpj.substr(0, 12));
  if (d1 != cnpj[12] - '0') return false;
  return dv(cnpj.substr(0, 13)) == cnpj[13] - '0';
}

bool validarCPF(std::string_view cpf) {
  // Eleven equal digits are refused here because 11111111111 would pass the sums below.
  if (cpf.size() != 11 || !allDigits(cpf) || allSame(cpf)) return false;
  for (int n = 9; n <= 10; ++n) {
    int sum = 0;
    // Weights fall from n + 1 to 2, and the second pass includes the first check digit. For
    // 11144477735 the sums are 162 and 204; times 10, modulo 11, they give 3 and 5.
    for (int i = 0; i < n; ++i) sum += (cpf[i] - '0') * (n + 1 - i);
    int d = (sum * 10) % 11;
    if (d == 10) d = 0;
    if (d != cpf[n] - '0') return false;
  }
  return true;
}

// Punctuation is removed before the length picks the rule: 11 characters are tried as a CPF, any
// other length as a CNPJ, which refuses all but 14.
bool validarCNPJouCPF(std::string_view doc) {
  std::string d = lettersAndDigits(doc);
  return d.size() == 11 ? validarCPF(d) : validarCNPJ(d);
}

// Joins fixed-width fields of 2+2+2+14+2+3+9+1+8 = 43 characters and adds the check digit as the
// 44th. Oversized numbers lose their high digits instead of failing, so callers must pass values
// that fit.
std::string montarChaveAcesso(int cUF, int ano2, int mes, std::string_view cnpjCpf, int modelo, int serie,
                              std::int64_t numero, int tpEmis, int cNF) {
  std::string k;
  k.reserve(44);
  appendPadded(k, cUF, 2);
  appendPadded(k, ano2, 2);
  appendPadded(k, mes, 2);
  std::string doc = lettersAndDigits(cnpjCpf);
  if (doc.size() > 14) doc = doc.substr(0, 14);
  // An 11-digit CPF is filled with three zeros on the left to take the 14 places of a CNPJ.
  k.append(14 - doc.size(), '0');
  k += doc;
  appendPadded(k, modelo, 2);
  appendPadded(k, serie, 3);
  appendPadded(k, numero, 9);
  appendPadded(k, tpEmis, 1);
  appendPadded(k, cNF, 8);
  // The digit covers the 43 characters already in place, so this has to be the last append.
  k += static_cast<char>('0' + modulo11(k));
  return k;
}

bool validarChaveAcesso(std::string_view chave) {
  if (chave.size() != 44) return false;
  for (std::size_t i = 0; i < 44; ++i) {
    char c = chave[i];
    bool digit = c >= '0' && c <= '9';
    // Positions 6 to 17 hold the first 12 characters of the CNPJ, where letters are allowed; its
    // two check digits at 18 and 19 must be numeric. Those digits are not recomputed here.
    bool cnpjPart = i >= 6 && i < 18;
    if (!digit && !(cnpjPart && c >= 'A' && c <= 'Z')) return false;
  }
  int uf = (chave[0] - '0') * 10 + (chave[1] - '0');
  if (!validarCodigoUF(uf)) return false;
  return modulo11(chave.substr(0, 43)) == chave[43] - '0';
}

bool validarCodigoUF(int cUF) {
  static constexpr std::array<int, 29> codes{11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28,
                                             29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53, 90, 91};
  return std::find(codes.begin(), codes.end(), cUF) != codes.end();
}

bool validarUF(std::string_view uf) {
  static constexpr std::array<std::string_view, 28> ufs{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                                        "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                                        "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
  return std::find(ufs.begin(), ufs.end(), uf) != ufs.end();
}

namespace {
// Municipalities whose published code does not follow the check digit.
constexpr std::array<int, 9> kExcecoesMunicipio{2201919, 2201988, 2202251, 2611533, 3117836,
                                                3152131, 4305871, 5203939, 5203962};
// The check digit of the first six digits: weights 1, 2, 1, 2, 1, 2, a two-digit product
// counting as the sum of its digits.
char digitoMunicipio(std::string_view seis) {
  int sum = 0;
  for (int i = 0; i < 6; ++i) {
    int p = (seis[i] - '0') * (i % 2 == 0 ? 1 : 2);
    sum += p / 10 + p % 10;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}
}  // namespace

bool validarCodigoMunicipio(int cMun) {
  // Accepted ahead of the state test, which would refuse its prefix 99.
  if (cMun == 9999999) return true;
  if (cMun < 1000000 || cMun > 9999999) return false;
  // validarCodigoUF also accepts 90 and 91, which cannot begin a municipality code here.
  if (!validarCodigoUF(cMun / 100000) || cMun / 100000 >= 90) return false;
  // Has to precede the check digit, which these codes fail: 220191 computes to 1, but the listed
  // code ends in 9.
  if (std::find(kExcecoesMunicipio.begin(), kExcecoesMunicipio.end(), cMun) != kExcecoesMunicipio.end()) return true;
  std::string d = std::to_string(cMun);
  return digitoMunicipio(d) == d[6];
}

// Recomputes the seventh digit from the first six, whatever follows them: "3550300" gives
// "3550308". Failure is reported as the text "Codigo Invalido", so callers must compare the result
// with it.
std::string completarCodigoMunicipio(std::string_view codigo) {
  if (codigo == "9999999") return std::string(codigo);
  if (!codigo.empty() && allDigits(codigo)) {
    // The exceptions are matched by their leading digits first, so "220191" yields 2201919 and not
    // the computed digit.
    for (int e : kExcecoesMunicipio) {
      const std::string x = std::to_string(e);
      if (codigo.size() <= x.size() && x.compare(0, codigo.size(), codigo) == 0) return x;
    }
  }
  if (codigo.size() < 6 || !allDigits(codigo.substr(0, 6)) || !validarCodigoUF(std::stoi(std::string(codigo.substr(0, 2)))) ||
      codigo.substr(2, 4) == "0000")
    return "Codigo Invalido";
  return std::string(codigo.substr(0, 6)) + digitoMunicipio(codigo);
}

// Weights 4, 3, 2 apply to the first three of four digits. For 1058 the sum is 4 + 0 + 10 = 14,
// the remainder 3 and the digit 8, which matches.
bool validarCodigoPais(int cPais) {
  if (cPais <= 0 || cPais > 9999) return false;
  int a = cPais / 1000, b = (cPais / 100) % 10, c = (cPais / 10) % 10;
  int r = (a * 4 + b * 3 + c * 2) % 11;
  int dv = r < 2 ? 0 : 11 - r;
  return dv == cPais % 10;
}

// Returns the error message, or an empty string when the number is valid.
std::string validarGTIN(std::string_view gtin) {
  if (!allDigits(gtin)) return "GTIN deve conter apenas dígitos";
  if (gtin.size() != 8 && gtin.size() != 12 && gtin.size() != 13 && gtin.size() != 14) return "Tamanho do GTIN inválido";
  int sum = 0;
  int n = static_cast<int>(gtin.size()) - 1;
  // Weights 3 and 1 alternate from the digit beside the check digit, so one loop fits each
  // accepted length. For 12345670 the sum is 60 and the digit 0.
  for (int i = 0; i < n; ++i) sum += (gtin[n - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  int dv = (10 - sum % 10) % 10;
  if (dv != gtin[n] - '0') return "Dígito verificador do GTIN inválido";
  return {};
}

// Looks at the prefix alone; the check digit is validarGTIN's job.
bool validarPrefixoGTIN(std::string_view gtin) {
  if (!allDigits(gtin)) return false;
  std::string g(gtin);
  // Brings the longer forms to 13 digits: 14 lose the leading one, 12 gain a zero, so the prefix
  // sits in the first three places.
  if (g.size() == 14) g = g.substr(1);
  else if (g.size() == 12) g = "0" + g;
  if (g.size() == 8) {
    // GTIN-8: the GS1 GTIN-8 prefixes (0 and 2 are restricted circulation).
    return g[0] != '0' && g[0] != '2';
  }
  if (g.size() != 13) return false;
  int p = (g[0] - '0') * 100 + (g[1] - '0') * 10 + (g[2] - '0');
  // Ranges [from, to] of the prefixes allocated to member organisations (and ISSN/ISBN).
  static constexpr std::pair<int, int> allocated[] = {
      {0, 19},    {30, 39},   {60, 139},  {300, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 390}, {400, 440},
      {450, 471}, {474, 489}, {490, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579},
      {590, 590}, {594, 594}, {599, 601}, {603, 609}, {611, 611}, {613, 613}, {615, 632}, {640, 649}, {680, 681},
      {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775}, {777, 780}, {784, 784},
      {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865}, {867, 881}, {883, 885}, {888, 888}, {890, 890},
      {893, 894}, {896, 896}, {899, 919}, {930, 949}, {950, 951}, {955, 955}, {958, 958}, {977, 979}};
  for (const auto& [a, b] : allocated)
    if (p >= a && p <= b) return true;
  return false;
}

// Refuses a code equal to the document number, as well as repeated and sequential patterns;
// 1234567 stands for 01234567 once padded to eight digits.
bool validarCodigoNumerico(int cNF, std::int64_t nNF) {
  static constexpr int forbidden[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                                      77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                                      56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
  if (cNF < 0 || cNF > 99999999 || cNF == nNF) return false;
  return std::find(std::begin(forbidden), std::end(forbidden), cNF) == std::end(forbidden);
}

bool validarSUFRAMA(std::string_view isuf) { return allDigits(isuf) && (isuf.size() == 8 || isuf.size() == 9); }

bool validarNVE(std::string_view nve) {
  return nve.size() == 6 && nve[0] >= 'A' && nve[0] <= 'Z' && nve[1] >= 'A' && nve[1] <= 'Z' && allDigits(nve.substr(2));
}

bool validarDrawback(std::string_view nDraw) { return allDigits(nDraw) && (nDraw.size() == 9 || nDraw.size() == 11); }
bool validarRE(std::string_view nRE) { return allDigits(nRE) && nRE.size() == 12; }
bool validarRECOPI(std::string_view nRECOPI) { return allDigits(nRECOPI) && nRECOPI.size() == 20; }

// The item is group times 100 plus sub-item: 1725 is group 17, sub-item 25, the last one allowed
// there, and 1726 fails. Index 0 of the table is a filler so that groups index it directly.
bool validarItemListaServico(int item) {
  // Number of sub-items of each group of the service list (group 1 to 40).
  static constexpr std::array<int, 41> last{0,  10, 1,  5,  23, 9,  6,  22, 2,  3,  10, 5,  17, 5,
                                            14, 19, 2,  25, 1,  1,  3,  1,  1,  1,  1,  5,  1,  1,
                                            1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1};
  int group = item / 100, sub = item % 100;
  // The group bounds are tested before last[group] is read, which keeps negative or large items
  // from indexing outside the table.
  if (group < 1 || group > 40 || sub < 1 || sub > last[group]) return false;
  if (group == 3 && sub == 1) return false;   // vetoed item 3.01
  if (group == 13 && sub == 1) return false;  // vetoed item 13.01
  return true;
}

}  // namespace orvane::platform::dfe
