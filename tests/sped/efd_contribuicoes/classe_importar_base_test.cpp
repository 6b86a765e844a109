/*
 * Checks the reader that takes one line of the file, already split at the delimiter, and hands out
 * its fields one after another. AnalisaRegistro loads the pieces, and each ProximoCampo call moves
 * one field on and converts it to the type asked for. The position is shared by all these calls,
 * so they must be made in the order of the fields. An empty or missing field gives an empty or
 * zero value, while a text of the wrong type raises EConversaoErro.
 */
#include "sped/efd_contribuicoes/classe/importar_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/text.h"

namespace orvane::sped::contribuicoes {
namespace {

// Adds nothing of its own, so what the tests exercise is the base class.
class Leitor : public TZAZiSpedPCImportar_Base {};

// The text starts with the delimiter, so the split leaves an empty piece at 0, the record's code
// at 1 and the first field at 2.
Leitor linha(const std::string& texto) {
  Leitor l;
  l.AnalisaRegistro(core::split(texto, '|'));
  return l;
}

TEST(LeitorEfd, FieldsAreHandedOutInOrderAndMissingOnesAreEmpty) {
  Leitor l = linha("|C100|0|1||1234,5|31012024");
  EXPECT_EQ(l.CodigoRegistro(), "C100");
  EXPECT_EQ(l.ProximoCampoInteiro(), 0);
  EXPECT_EQ(l.ProximoCampo(), "1");
  // The optional number keeps an empty field apart from a zero, which the integer and currency
  // readings do not.
  EXPECT_EQ(l.ProximoCampoVariante(), std::nullopt);
  // Currency counts ten-thousandths, so 1234,5 is 12345000 raw.
  EXPECT_EQ(l.ProximoCampoValor(), core::Currency::fromRaw(12345000));
  EXPECT_EQ(l.ProximoCampoData(), core::Date::fromCivil(2024, 1, 31));
  // Indice is the position of the field last handed out: six fields were read here, counting the
  // code, and the date is piece 6.
  EXPECT_EQ(l.Indice, 6);
  // Past the end of the line.
  EXPECT_EQ(l.ProximoCampo(), "");
  EXPECT_TRUE(l.ProximoCampoData().isEmpty());
  EXPECT_EQ(l.ProximoCampoValor(), core::Currency());
  EXPECT_EQ(l.ProximoCampoInteiro(), 0);
}

TEST(LeitorEfd, NumbersReadWithTheDecimalComma) {
  Leitor l = linha("|X|1,23456|-2|0,5");
  // 1,23456 is 12345.6 ten-thousandths, which rounds to 12346 instead of being cut to 12345.
  EXPECT_EQ(l.ProximoCampoValor(), core::Currency::fromRaw(12346));  // four decimals
  EXPECT_EQ(l.ProximoCampoInteiro(), -2);
  EXPECT_DOUBLE_EQ(*l.ProximoCampoVariante(), 0.5);
}

// The numbers the reader converts itself give what the general conversions
// give, on both sides of the digit counts where it hands over to them.
TEST(LeitorEfd, NumbersGiveTheGeneralConversionsValue) {
  const char* numeros[] = {"0",
                           "-0",
                           "+7",
                           "1234,5678",
                           "1234,56789",
                           "1234,56785",
                           "-1234,56785",
                           "0,00004999",
                           "0,00005",
                           "-0,00005",
                           "0,1",
                           "2,675",
                           "99999999999999",
                           "99999999999999,9",
                           "12345678901234,56",
                           "123456789012345",
                           "1234567890123456",
                           "0,123456789012345678",
                           "0,1234567890123456789",
                           "999999999999999999",
                           "-922337203685477,5807"};
  for (const char* t : numeros) {
    std::int64_t raw = 0;
    // The text stands twice in the line because each reading uses up a field: the first copy goes
    // to the currency, the second to the optional number.
    Leitor v = linha(std::string("|X|") + t + "|" + t + "|");
    // scaleDecimal decides which outcome is right. 1234567890123456 times 10000 is about 1.2e19,
    // beyond the 9.2e18 of a 64-bit integer, so it must raise, while -922337203685477,5807 just
    // fits.
    if (core::scaleDecimal(std::string(t), 4, raw)) {
      EXPECT_EQ(v.ProximoCampoValor(), core::Currency::fromRaw(raw)) << t;
    } else {
      EXPECT_THROW(v.ProximoCampoValor(), EConversaoErro) << t;
    }
    const double d = core::parseDouble(t);
    const std::optional<double> lido = v.ProximoCampoVariante();
    ASSERT_TRUE(lido.has_value()) << t;
    // -0.0 and 0.0 compare equal, so the sign lost from "-0" would go unnoticed without this
    // check.
    EXPECT_EQ(std::signbit(*lido), std::signbit(d)) << t;
    EXPECT_EQ(*lido, d) << t;
    // A text with a comma is refused by the integer reading, so only the others are compared with
    // parseInt64.
    if (std::string(t).find(',') == std::string::npos) {
      Leitor i = linha(std::string("|X|") + t);
      EXPECT_EQ(i.ProximoCampoInteiro(), core::parseInt64(t)) << t;
    }
  }
  // Digits beyond what an integer holds, and forms without digits on a side.
  for (const char* t : {"99999999999999999999", "+", "-", ",5", "5,", "1,2,3", "1 ", "1e5", "1.5"}) {
    Leitor l = linha(std::string("|X|") + t + "|" + t + "|");
    EXPECT_THROW(l.ProximoCampoInteiro(), EConversaoErro) << t;
    if (std::string(t) == "99999999999999999999") continue;
    EXPECT_THROW(l.ProximoCampoValor(), EConversaoErro) << t;
  }
}

// The dates fail for different reasons: 31 February has the right shape but does not exist, the
// next is a digit short, and the last has letters. A dot for thousands is refused as well.
TEST(LeitorEfd, TextsOfAnotherTypeRaise) {
  struct Caso {
    const char* campo;
    std::function<void(Leitor&)> ler;
  } casos[] = {
      {"31022024", [](Leitor& l) { l.ProximoCampoData(); }},
      {"3102202", [](Leitor& l) { l.ProximoCampoData(); }},
      {"aa022024", [](Leitor& l) { l.ProximoCampoData(); }},
      {"12a", [](Leitor& l) { l.ProximoCampoInteiro(); }},
      {"1,5", [](Leitor& l) { l.ProximoCampoInteiro(); }},
      {"1.234,5", [](Leitor& l) { l.ProximoCampoValor(); }},
      {"abc", [](Leitor& l) { l.ProximoCampoVariante(); }},
  };
  for (auto& k : casos) {
    Leitor l = linha(std::string("|X|") + k.campo);
    EXPECT_THROW(k.ler(l), EConversaoErro) << k.campo;
  }
  Leitor bissexto = linha("|X|29022024");
  EXPECT_EQ(bissexto.ProximoCampoData(), core::Date::fromCivil(2024, 2, 29));
}

TEST(LeitorEfd, TheBeforeInsertHandlerSeesAndChangesEveryField) {
  Leitor l = linha("|C170|7|ABC");
  std::vector<int> posicoes;
  l.AntesInserirValor = [&](std::string& coluna, int i) {
    posicoes.push_back(i);
    // The handler gets the text by reference before it is converted, so clearing field 2 makes the
    // currency reading give zero in place of 7. Position 3 passes unchanged.
    if (i == 2) coluna.clear();
  };
  EXPECT_EQ(l.ProximoCampoValor(), core::Currency());
  EXPECT_EQ(l.ProximoCampo(), "ABC");
  EXPECT_EQ(posicoes, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace orvane::sped::contribuicoes
