/*
 * Pins the exact results of the core value helpers: fixed-point money, decimal scaling, dates and
 * text. The tests call the functions directly, mostly over tables of input and expected output,
 * and need no database or fixture. They can run in any order; the one piece of process-wide state
 * touched is the numeric locale, which its test puts back.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/text.h"

using namespace orvane::core;

TEST(Currency, ConversionsRoundHalfAwayFromZero) {
  struct {
    double in;
    const char* out;
  } cases[] = {{2.675, "2.675"}, {0.00005, "0.0001"}, {-0.00005, "-0.0001"}, {1234.56785, "1234.5679"},
               {0.1 + 0.2, "0.3"}, {-2.5, "-2.5"}, {1e14, "100000000000000"}};
  for (auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.in).toString(), c.out) << c.in;
  EXPECT_EQ(Currency::parse("1234,56785").toString(), "1234.5679");
  // A negative amount that rounds to nothing prints without its sign.
  EXPECT_EQ(Currency::parse("-0.00004").toString(), "0");
  EXPECT_THROW(Currency::parse("12a"), std::invalid_argument);
  EXPECT_THROW(Currency::fromDouble(1e30), std::overflow_error);
  // Addition past the 64-bit limit must throw, not wrap round to a negative amount.
  EXPECT_THROW(Currency::fromRaw(INT64_MAX) + Currency::fromRaw(1), std::overflow_error);
  EXPECT_EQ(Currency::parse("10").times(0.333).toString(), "3.33");
}

TEST(Currency, IndependentOfTheNumericLocale) {
  // A locale with ',' as decimal separator must not change any text.
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  std::string keep = saved ? saved : "C";
  // A failed setlocale changes nothing, so skipping when neither locale is installed leaves
  // nothing to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "pt_BR.UTF-8")) GTEST_SKIP();
  EXPECT_EQ(formatDouble(1234.5), "1234.5");
  EXPECT_EQ(Currency::fromDouble(2.675).toString(), "2.675");
  std::setlocale(LC_NUMERIC, keep.c_str());
}

// The result is the number times ten to the scale, rounded half away from zero: "2.675" at scale 2
// is 267.5, so 268, and "1.25e-2" at scale 4 is 125. Working from the text matters, as the double
// nearest 2.675 lies just below the tie.
TEST(ScaleDecimal, Cases) {
  struct {
    const char* text;
    int scale;
    bool ok;
    std::int64_t out;
  } cases[] = {{"2.675", 2, true, 268},   {"2.674", 2, true, 267}, {"-2.675", 2, true, -268}, {"1,5", 0, true, 2},
               {"1.25E+3", 1, true, 12500}, {"1.25e-2", 4, true, 125}, {"0.00005", 4, true, 1},  {"abc", 2, false, 0},
               {"", 2, false, 0},          {"99999999999999999999", 0, false, 0}};
  for (auto& c : cases) {
    std::int64_t v = 0;
    EXPECT_EQ(scaleDecimal(c.text, c.scale, v), c.ok) << c.text;
    // On refusal only the return value is checked; the content of `v` is not part of the contract.
    if (c.ok) {
      EXPECT_EQ(v, c.out) << c.text;
    }
  }
}

TEST(DateTime, CivilRoundTripAndTexts) {
  DateTime dt = DateTime::fromCivil(2026, 12, 14, 23, 51, 53);
  CivilDateTime c = dt.civil();
  EXPECT_EQ(c.year, 2026);
  EXPECT_EQ(c.day, 14);
  EXPECT_EQ(c.second, 53);
  // The count of milliseconds starts at 30 December 1899, which is also what a default DateTime
  // holds.
  EXPECT_EQ(DateTime::fromCivil(1899, 12, 30).ms(), 0);
  EXPECT_EQ(DateTime::fromCivil(1899, 12, 29).civil().day, 29);  // before the epoch
  EXPECT_EQ(sqlTimestamp(dt), "12/14/2026 23:51:53");
  // Display text is day first and drops a midnight time, while sqlTimestamp is month first: 1
  // March is 01/03 here and 03/01 there.
  EXPECT_EQ(displayDateTime(DateTime::fromCivil(2026, 3, 1)), "01/03/2026");
  EXPECT_EQ(displayDateTime(DateTime()), "30/12/1899");
  EXPECT_THROW(DateTime::fromCivil(2026, 2, 29), std::invalid_argument);
  Date d;
  EXPECT_TRUE(parseDateText("29/02/2024", d));
  EXPECT_FALSE(parseDateText("29/02/2025", d));
  DateTime p;
  EXPECT_TRUE(parseDateTimeText("01/03/2026 08:05", p));
  EXPECT_EQ(sqlTimestamp(p), "03/01/2026 08:05:00");
}

TEST(Text, Utf8AndCase) {
  EXPECT_EQ(utf8Length("São"), 3u);
  EXPECT_EQ(upperLatin("ação é"), "AÇÃO É");
  EXPECT_TRUE(equalsIgnoreCase("SÃO", "são"));
  EXPECT_TRUE(equalsIgnoreCase("CdProduto", "CDPRODUTO"));
  EXPECT_TRUE(equalsIgnoreCase("NOTA AÇÃO", "nota ação"));
  EXPECT_FALSE(equalsIgnoreCase("cdproduto", "cdprodutx"));
  // '@' and '`' differ by 0x20, just as 'A' and 'a' do, so folding case by that bit without a
  // range check would make them equal.
  EXPECT_FALSE(equalsIgnoreCase("A@", "a`"));  // neighbours of the letters are not letters
  EXPECT_FALSE(equalsIgnoreCase("ação", "acao"));
  EXPECT_EQ(cp1252ToUtf8("\xE7\xE3o"), "ção");
  EXPECT_EQ(utf8ToCp1252("ção€"), "\xE7\xE3o\x80");
  EXPECT_EQ(decodeLegacyText("S\xE3o"), "São");
  EXPECT_EQ(quoteSql("O'Brien"), "'O''Brien'");
  EXPECT_TRUE(isSqlIdentifier("cdcliente"));
  EXPECT_FALSE(isSqlIdentifier("x; drop table y"));
  EXPECT_EQ(trimControl("\t abc \r\n"), "abc");
  EXPECT_EQ(formatDouble(1234.5, ','), "1234,5");
  EXPECT_EQ(formatDouble(1e20), "1E20");
  // A replacement that holds what it replaces is not searched again (a password of
  // asterisks masked in a server's reply).
  EXPECT_EQ(replaceAll("a**b**", "**", "****"), "a****b****");
  // An empty search text would match at every position, so the input comes back unchanged.
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(replaceAll("<br><br/>x<br>", "<br>", " "), " <br/>x ");
  // A long text of many matches is one pass over it, whatever their number.
  std::string muitos;
  for (int i = 0; i < 400000; ++i) muitos += "a<br>";
  const std::string trocado = replaceAll(muitos, "<br>", "");
  EXPECT_EQ(trocado.size(), 400000u);
  EXPECT_EQ(trocado.find_first_not_of('a'), std::string::npos);
}

// Outside input reaches quantities, weights and prices through parseDouble: only a
// finite number written as one is read.
TEST(Text, ParseDoubleReadsOnlyFiniteNumbers) {
  const std::pair<const char*, double> lidos[] = {{"1,5", 1.5}, {" +2.25 ", 2.25}, {"-3", -3}, {"1.25E+3", 1250}};
  for (const auto& [texto, valor] : lidos) EXPECT_DOUBLE_EQ(parseDouble(texto), valor) << texto;
  // The C function strtod reads "nan", "inf" and "0x1A" as numbers, so these forms need their own
  // refusal; 1e400 is beyond the range of a double.
  for (const char* texto : {"NaN", "nan", "-nan", "inf", "-inf", "Infinity", "+INF", "1e400", "0x1A", "12a", "", "1,2,3"})
    EXPECT_THROW(parseDouble(texto), std::invalid_argument) << texto;
}
