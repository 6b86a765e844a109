/*
 * Checks the helpers that pull numbers out of phones, postal codes and typed text, the random
 * number, amounts written in Portuguese words, and the split of an amount into shares. The text
 * and amount cases compare static calls with fixed results; the random number can only be checked
 * by range and variety. The share test builds Currency values from text, passes them to
 * partilharTodas and compares share by share, so no binary fraction enters the amounts.
 */
#include "session/rotina/numero.h"
#include "session/rotina/partilha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cases.h"

using orvane::app::TNumero;

TEST(TNumero, DigitsPhonesAndPostalCodes) {
  // SomenteNumeros keeps digits only, while Nucep removes the hyphen and the outer spaces but
  // leaves a dot in place: " 89.201-100 " gives "89.201100".
  expectAll({
      CASE(TNumero::SomenteNumeros("(11) 98765-4321"), "11987654321"),
      CASE(TNumero::SomenteNumeros("ação"), ""),
      CASE(TNumero::Nucep("89201-100"), "89201100"),
      CASE(TNumero::Nucep(" 89.201-100 "), "89.201100"),
      CASE(TNumero::DDNumeroFone("(11) 98765-4321"), "11987654321"),
      CASE(TNumero::DDNumeroFone(""), ""),
  });

  struct Flag {
    const char* text;
    // The two answers differ on purpose in these rows. digits accepts a text of any length made of
    // 0 to 9, even an empty one. integer asks for a value that fits 32 bits and allows a leading
    // space or one sign, so 2147483648 is all digits but no integer, and -2147483648 is the
    // reverse.
    bool digits, integer;
  } flags[] = {
      {"", true, false},          {"123", true, true},          {"12a", false, false},
      {" 42", false, true},       {"4 2", false, false},        {"+7", false, true},
      {"-2147483648", false, true}, {"2147483648", true, false}, {"1.5", false, false},
      {"٣", false, false},         {"+-1", false, false},        {"99999999999999999999", true, false},
  };
  for (const Flag& f : flags) {
    EXPECT_EQ(TNumero::apenas_numero(f.text), f.digits) << f.text;
    EXPECT_EQ(TNumero::IsInteger(f.text), f.integer) << f.text;
  }

  struct Phone {
    const char* text;
    // The number without its area code. Ten or eleven digits are needed, the first two being the
    // area code: 8765-4321 alone gives 0, and so do the twelve digits of the last row.
    std::int64_t number;
  } phones[] = {
      {"(11) 98765-4321", 987654321}, {"(11) 8765-4321", 87654321}, {"8765-4321", 0},
      {"", 0},                        {"(11) 98765-43210", 0},
  };
  for (const Phone& p : phones) EXPECT_EQ(TNumero::NumeroFone(p.text), p.number) << p.text;

  EXPECT_EQ(TNumero::DDDFone("(47) 3333-4444"), 47);
  // Text without a digit gives 0, while text that has digits but no two-digit code in the second
  // and third characters throws.
  EXPECT_EQ(TNumero::DDDFone(""), 0);
  EXPECT_EQ(TNumero::DDDFone("sem fone"), 0);
  EXPECT_THROW(TNumero::DDDFone("47 3333-4444"), std::invalid_argument);  // characters 2-3 are "7 "
  EXPECT_THROW(TNumero::DDDFone("(4"), std::invalid_argument);
}

TEST(TNumero, RandomNumbersStayInRangeAndVary) {
  std::set<int> seen;
  // With even draws from 1000 values, 200 calls give about 181 different numbers, so the limit of
  // 100 below leaves wide room for chance.
  for (int i = 0; i < 200; ++i) {
    int n = TNumero::NumeroRandomico(1000);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 1000);
    seen.insert(n);
  }
  EXPECT_GT(seen.size(), 100u);  // calls in the same clock tick do not repeat the number
  // The upper limit is exclusive, so 1 leaves 0 as the only result; zero and negative limits also
  // give 0 instead of failing.
  EXPECT_EQ(TNumero::NumeroRandomico(1), 0);
  EXPECT_EQ(TNumero::NumeroRandomico(0), 0);
  EXPECT_EQ(TNumero::NumeroRandomico(-5), 0);
}

// Groups of three digits are joined by "e" or by a comma: 1100 reads "Hum mil e cem", but 1234
// reads "Hum mil, duzentos e trinta e quatro". "de" comes before the currency when the amount ends
// at millions or billions. The value is rounded to cents first, so 1.999 reads as two.
TEST(TNumero, ExtensoWritesAmountsInWords) {
  struct Row {
    double value;
    // With money set, a leading one is "Hum" and the units are named. Without it, 1 is "Um" and
    // the cents follow as a bare number: 12.5 gives "Doze e cinquenta".
    bool money;
    // Number of "* " marks added after the text: 3 gives "* * * ", while 256 adds none.
    int filler;
    const char* want;
  } rows[] = {
      {1, true, 0, "Hum Real "},
      {1234.56, true, 0, "Hum mil, duzentos e trinta e quatro Reais  e cinquenta e seis Centavos "},
      {2500, true, 0, "Dois mil e quinhentos Reais "},
      {1000000, true, 0, "Hum milhao de Reais "},
      {0.50, true, 0, "Cinquenta Centavos "},
      {100, true, 0, "Cem Reais "},
      {101, true, 0, "Cento e um Reais "},
      {110, true, 0, "Cento e dez Reais "},
      {115, true, 0, "Cento e quinze Reais "},
      {1001, true, 0, "Hum mil e um Reais "},
      {1000001, true, 0, "Hum milhao e um Reais "},
      {2000000.10, true, 0, "Dois milhoes de Reais  e dez Centavos "},
      {1002000000, true, 0, "Hum bilhao e dois milhoes de Reais "},
      {1000000000, true, 0, "Hum bilhao de Reais "},
      {2001000, true, 0, "Dois milhoes e um mil Reais "},
      {1000, true, 0, "Hum mil Reais "},
      {1100, true, 0, "Hum mil e cem Reais "},
      {21, true, 0, "Vinte e um Reais "},
      {3, true, 0, "Tres Reais "},
      {23.03, true, 0, "Vinte e tres Reais  e tres Centavos "},
      {19.01, true, 0, "Dezenove Reais  e um Centavo "},
      {0.01, true, 0, "Hum Centavo "},
      {0.005, true, 0, "Hum Centavo "},
      {1.999, true, 0, "Dois Reais "},
      {10.25, true, 3, "Dez Reais  e vinte e cinco Centavos * * * "},
      {5, true, 256, "Cinco Reais "},
      {999999999999.99, true, 0,
       "Novecentos e noventa e nove bilhoes, novecentos e noventa e nove milhoes, novecentos e noventa e nove mil, "
       "novecentos e noventa e nove Reais  e noventa e nove Centavos "},
      {12.5, false, 0, "Doze e cinquenta"},
      {1, false, 0, "Um"},
      {0.5, false, 0, "Cinquenta"},
      {300, false, 0, "Trezentos"},
      // Zero, amounts that round to zero cents and amounts outside the twelve digits give nothing.
      {0, true, 0, ""},
      {0.004, true, 0, ""},
      {1e12, true, 0, ""},
      {-5, true, 0, ""},
      {std::nan(""), true, 0, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(TNumero::Extenso(r.value, r.money, r.filler), r.want) << r.value;
}

// An amount shared over the parts of a base adds up to the amount: the
// rounding's shortfall or excess (at most half a cent a part) goes to the
// last part.
TEST(Partilha, TheSharesAddUpToTheAmount) {
  using orvane::accounting::partilharTodas;
  using orvane::core::Currency;
  // Parses from text, so amounts such as 100.01 never pass through a double.
  auto c = [](const char* t) { return Currency::parse(t); };
  struct Caso {
    const char* valor;
    const char* base;
    std::vector<const char*> partes;
    std::vector<const char*> esperado;
  };
  // 100.01 / 3 is 33.3367, so the first two shares are 33.34 and the last takes what remains:
  // 100.01 - 66.68 = 33.33. In the last case 0.05 / 2 is a tie at 0.025; the first share goes to
  // 0.02 and the last becomes 0.03.
  for (const Caso& k : {Caso{"100.01", "3", {"1", "1", "1"}, {"33.34", "33.34", "33.33"}},
                        Caso{"100.00", "3", {"1", "1", "1"}, {"33.33", "33.33", "33.34"}},
                        Caso{"10.00", "100", {"60", "40"}, {"6.00", "4.00"}},
                        Caso{"0.05", "2", {"1", "1"}, {"0.02", "0.03"}}}) {
    SCOPED_TRACE(k.valor);
    std::vector<Currency> partes;
    for (const char* p : k.partes) partes.push_back(c(p));
    const std::vector<Currency> r = partilharTodas(c(k.valor), c(k.base), partes);
    // The sizes must agree before the loop, which uses the index of r to read k.esperado.
    ASSERT_EQ(r.size(), k.esperado.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i], c(k.esperado[i])) << i;
  }
}
