/*
 * Fixes how numbers become masked text and how TXStr turns values into SQL literals, fixed-width
 * fields, filtered text and lists. Amounts are built from text by money and dates by dt, and the
 * results are compared with exact strings. A mask uses the comma for thousands and the dot for
 * decimals, while the formatted output uses the Brazilian marks, the other way round. Widths and
 * positions count characters and not bytes, which the accented cases hold in place.
 */
#include "session/rotina/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "session/rotina/numbermask.h"
#include "cases.h"
#include "core/text.h"

using orvane::app::formatNumber;
using orvane::app::TXStr;
using orvane::core::Currency;
using orvane::core::DateTime;
using orvane::core::Time;

TEST(NumberMask, RoundsHalfAwayFromZeroAndGroups) {
  // In a mask, 0 is a digit that is always written and # one that appears only when needed: 2
  // gives "2,0" with 0.0# but "2" with 0.##. The mask sets the rounding too, so 999.5 without
  // decimals becomes "1.000". The sign is decided after rounding: -0.004 prints "0,00", while
  // -0.005 prints "-0,01".
  expectAll({
      CASE(formatNumber("###,###,##0.00", money("1234.5")), "1.234,50"),
      CASE(formatNumber("########0.00", money("1234.5")), "1234,50"),
      CASE(formatNumber("###,###,##0.00", money("0")), "0,00"),
      CASE(formatNumber("###,###,##0.00", money("-1234567.891")), "-1.234.567,89"),
      CASE(formatNumber("###,###,##0.000", money("2.0005")), "2,001"),
      CASE(formatNumber("###,###,##0.00", money("2.005")), "2,01"),
      CASE(formatNumber("###,###,##0.00", money("-0.005")), "-0,01"),
      CASE(formatNumber("###,###,##0.00", money("-0.004")), "0,00"),
      CASE(formatNumber("###,###,##0.00", money("999999999.995")), "1.000.000.000,00"),
      CASE(formatNumber("###,###,##0", money("999.5")), "1.000"),
      CASE(formatNumber("00000", money("12")), "00012"),
      CASE(formatNumber("000,000", money("5")), "000.005"),
      CASE(formatNumber("0.##", money("2.5")), "2,5"),
      CASE(formatNumber("0.##", money("2")), "2"),
      CASE(formatNumber("0.0#", money("2.5")), "2,5"),
      CASE(formatNumber("0.0#", money("2")), "2,0"),
      CASE(formatNumber("0.0000", Currency::fromRaw(std::numeric_limits<std::int64_t>::max())),
           "922337203685477,5807"),
      CASE(formatNumber("#,##0.0000", Currency::fromRaw(std::numeric_limits<std::int64_t>::min())),
           "-922.337.203.685.477,5808"),
      // Floating values are read with 15 significant digits, so 2.675 is 2,675 and not 2,67499...
      CASE(formatNumber("0.00", 2.675), "2,68"),
      CASE(formatNumber("0.00", 1.005), "1,01"),
      CASE(formatNumber("0.00", 0.1 + 0.2), "0,30"),
      CASE(formatNumber("0.000", -0.0005), "-0,001"),
      CASE(formatNumber("###,###,##0", 1234567890123.0), "1.234.567.890.123"),
      CASE(formatNumber("0", 1e20), "100000000000000000000"),
      CASE(formatNumber("0.00", 1e-20), "0,00"),
      CASE(formatNumber("0.00", std::nan("")), "NAN"),
  });
  // Text such as a currency symbol is not allowed inside a mask; FormatarMoedaRs is the call whose
  // result carries the "R$".
  EXPECT_THROW(formatNumber("R$ 0.00", money("1")), std::invalid_argument);
}

// The null variants write null for an empty text, a zero number or an empty date, so a stored zero
// cannot be told from a missing value. Where zero matters, getcurrencys, getfloats, GethrBanco and
// GettsBanco write it out.
TEST(TXStr, SqlLiterals) {
  // get_aspas only doubles the quotes inside; the outer quotes come from getnull and
  // GetNullString. getnull compares its type in exact case: "string" quotes the text, but "String"
  // returns x bare. Dates are written month first, so 5 March is '03/05/2024', and GetNullDate
  // leaves out the time of day.
  expectAll({
      CASE(TXStr::get_aspas("O'Brien"), "O''Brien"),
      CASE(TXStr::get_aspas(""), ""),
      CASE(TXStr::getnull("", "string"), "null"),
      CASE(TXStr::getnull("", "integer"), "null"),
      CASE(TXStr::getnull("12", "integer"), "12"),
      CASE(TXStr::getnull("a'b", "string"), "'a''b'"),
      CASE(TXStr::getnull("x", "String"), "x"),
      CASE(TXStr::GetNullString(""), "null"),
      CASE(TXStr::GetNullString("São"), "'São'"),
      CASE(TXStr::getNullBlob(""), "''"),
      CASE(TXStr::getNullInteger(0), "null"),
      CASE(TXStr::getNullInteger(-42), "-42"),
      CASE(TXStr::getNullDouble(0.0), "null"),
      CASE(TXStr::getNullDouble(12.5), "12.5"),
      CASE(TXStr::getNullDouble(1e20), "1E20"),
      CASE(TXStr::getNullDouble(std::nan("")), "null"),
      CASE(TXStr::getcurrencys(money("1234,5")), "1234.5"),
      CASE(TXStr::getcurrencys(money("0")), "0"),
      CASE(TXStr::getnullcurrencys(money("0")), "null"),
      CASE(TXStr::getnullcurrencys(money("-0,0001")), "-0.0001"),
      CASE(TXStr::getfloats(0.1), "0.1"),
      CASE(TXStr::getfloats(0.0), "0"),
      CASE(TXStr::getbooleans(true), "'S'"),
      CASE(TXStr::getbooleans(false), "'N'"),
      CASE(TXStr::GetNullDate(DateTime()), "null"),
      CASE(TXStr::GetNullDate(dt(2024, 3, 5, 14, 30)), "'03/05/2024'"),
      CASE(TXStr::GetNullts(DateTime()), "null"),
      CASE(TXStr::GetNullts(dt(2024, 3, 5, 14, 30, 15)), "'03/05/2024 14:30:15'"),
      CASE(TXStr::GetNullTime(Time::fromCivil(0, 0, 0)), "null"),
      CASE(TXStr::GetNullTime(Time::fromCivil(8, 5, 9)), "'08:05:09'"),
      CASE(TXStr::GethrBanco(Time::fromCivil(0, 0, 0)), "'00:00:00'"),
      CASE(TXStr::GettsBanco(DateTime()), "'12/30/1899 00:00:00'"),
      CASE(TXStr::BooleanToStr(true), "S"),
      CASE(TXStr::BooleanToStr(false), "N"),
  });
  EXPECT_TRUE(TXStr::StrToBoolean("S"));
  // Only a capital S alone is true; lower case, a longer word or a leading space gives false
  // without an error.
  for (const char* no : {"s", "N", "", "SIM", " S"}) EXPECT_FALSE(TXStr::StrToBoolean(no)) << no;
}

// The formatters differ in what happens when the text is wider than the field. FormatarMoeda and
// FormatarMoedaSPonto_ return it whole, while FormatarMoeda2 cuts it on the right: 123456,78 in
// four places gives "1234".
TEST(TXStr, AmountsForScreensAndFiles) {
  // For amounts "E" puts the filler on the left, in either case of the letter, and FormatarMoeda
  // treats other letters like "D". In FormatarMoedaSPonto_ the sign uses one place, so -12,5 in
  // ten gives "-000001250", while FormatarMoeda2 drops it. FormatarDecimal3sponto removes only the
  // decimal comma, so 1234,5 gives "1.234500". A date on day zero, 30/12/1899, counts as empty
  // even with a time and leaves only filler.
  expectAll({
      CASE(TXStr::getmoeda(money("1234,5")), "1.234,50"),
      CASE(TXStr::FormatarMoeda(money("1234,5"), 12, "E"), "    1.234,50"),
      CASE(TXStr::FormatarMoeda(money("1234,5"), 12, "e"), "    1.234,50"),
      CASE(TXStr::FormatarMoeda(money("1234,5"), 12, "D"), "1.234,50    "),
      CASE(TXStr::FormatarMoeda(money("1234,5"), 12, "X"), "1.234,50    "),
      CASE(TXStr::FormatarMoeda(money("1234567,89"), 5, "E"), "1.234.567,89"),
      CASE(TXStr::FormatarMoedaRs(money("12,5"), 10, "E"), "  R$ 12,50"),
      CASE(TXStr::FormatarMoedaA(money("1234,5"), 0, "E"), "1234.50"),
      CASE(TXStr::FormatarMoedaA(money("1234,5"), 10, "E"), "   1234.50"),
      CASE(TXStr::FormatarMoedaA(money("1234,5"), 10, "D"), "1234.50   "),
      CASE(TXStr::FormatarMoedaSPonto_(money("12,5"), 10), "0000001250"),
      CASE(TXStr::FormatarMoedaSPonto_(money("0"), 5), "00000"),
      CASE(TXStr::FormatarMoedaSPonto_(money("12,345"), 6), "001235"),
      CASE(TXStr::FormatarMoedaSPonto_(money("123456789,12"), 5), "12345678912"),
      CASE(TXStr::FormatarMoedaSPonto_(money("-12,5"), 10), "-000001250"),
      CASE(TXStr::FormatarMoeda2(money("12,5"), 10), "0000001250"),
      CASE(TXStr::FormatarMoeda2(money("-12,5"), 6), "001250"),
      CASE(TXStr::FormatarMoeda2(money("123456,78"), 4), "1234"),
      CASE(TXStr::Formatarinteiro(money("1234,5"), 8), "   1.235"),
      CASE(TXStr::Formatarinteiro(money("-0,5"), 3), " -1"),
      CASE(TXStr::FormatarDecimal(money("1234,5"), 12, "E"), "   1.234,500"),
      CASE(TXStr::FormatarDecimal2(money("1234,5"), 10, "D", "*"), "1.234,50  "),
      CASE(TXStr::FormatarDecimal3(2.5, 6), "002500"),
      CASE(TXStr::FormatarDecimal3(9876.5432, 10), "0009876543"),
      CASE(TXStr::FormatarDecimal3(0.0005, 4), "0001"),
      CASE(TXStr::FormatarDecimal3(1234567.0, 3), "1234567000"),
      CASE(TXStr::FormatarDecimal3(-2.5, 6), "-02500"),
      CASE(TXStr::FormatarDecimal3sponto(money("1234,5"), 0, "E", "0"), "1.234500"),
      CASE(TXStr::FormatarDecimal3sponto(money("12,5"), 8, "E", "0"), "00012500"),
      CASE(TXStr::FormatarDecimal3sponto(money("12,5"), 8, "D", "*"), "12500***"),
      CASE(TXStr::FormatarDataAbreviada(dt(2024, 3, 5), 12, "E", " "), "  05/03/2024"),
      CASE(TXStr::FormatarDataAbreviada(dt(2024, 3, 5, 10), 11, "D", "*"), "05/03/2024*"),
      CASE(TXStr::FormatarDataAbreviada(DateTime(), 3, "D", "-"), "---"),
      CASE(TXStr::FormatarDataAbreviada(DateTime(), 0, "E", "*"), "*"),
      CASE(TXStr::FormatarDataAbreviada(dt(1899, 12, 30, 10), 2, "E", "."), ".."),
  });
}

// The amount is rounded to two decimals first and zeros at the end of the decimals are removed
// afterwards: 12,345 becomes 12,35, and 12,00 loses its comma as well. Zeros of the integer part
// stay, so 100 is still 100.
TEST(TXStr, SetZeroTrimsZeroDecimals) {
  struct Row {
    const char* amount;
    // With "00" here a zero amount gives an empty text. The test for zero comes after the
    // rounding, so 0,004 is empty too.
    const char* vldefault;
    const char* want;
  } rows[] = {
      {"12,50", "", "12,5"},  {"12,00", "", "12"},   {"12,05", "", "12,05"}, {"0,50", "", "0,5"},
      {"-3,00", "", "-3"},    {"0", "", "0"},        {"0", "00", ""},        {"0,004", "00", ""},
      {"12,345", "", "12,35"}, {"100", "", "100"},   {"10", "", "10"},       {"0,10", "", "0,1"},
      {"1234567,8", "", "1234567,8"},
  };
  for (const Row& r : rows) EXPECT_EQ(TXStr::set_zero(money(r.amount), r.vldefault), r.want) << r.amount;
}

// Longer text is cut to the width from the left end, except by CentralizarString, which returns it
// whole. When the filler cannot be shared equally, the extra character goes to the right: "ab" in
// five places is "*ab**".
TEST(TXStr, FillingCuttingAndAlignmentCountCharacters) {
  // Esquerda and Direita name the side that is filled, and only the first character of the filler
  // is used: "0x" fills 7 to "007". FormatarTexto reads its letter as the side of the text, so "E"
  // gives "ab--", the opposite of "E" in FormatarMoeda. An unknown letter gives an empty result.
  expectAll({
      CASE(TXStr::FormatarTextoEsquerda("São", 5, " "), "  São"),
      CASE(TXStr::FormatarTextoEsquerda("abcdef", 3, "0"), "abc"),
      CASE(TXStr::FormatarTextoEsquerda("ab", 5, ""), "ab"),
      CASE(TXStr::FormatarTextoEsquerda("ab", -1, "0"), ""),
      CASE(TXStr::FormatarTextoEsquerda("7", 3, "0x"), "007"),
      CASE(TXStr::FormatarTextoDireita("São", 5, "."), "São.."),
      CASE(TXStr::FormatarTextoDireita("ação", 2, " "), "aç"),
      CASE(TXStr::FormatarTextoCentralizado("abcdef", 4, "*"), "abcd"),
      CASE(TXStr::FormatarTextoCentralizado("ab", 5, "*"), "*ab**"),
      CASE(TXStr::CentralizarString("abc", 8, "*"), "**abc***"),
      CASE(TXStr::CentralizarString("abcdef", 3, "*"), "abcdef"),
      CASE(TXStr::CentralizarString("ção", 6, "·"), "·ção··"),
      CASE(TXStr::FormatarTexto("ab", "E", 4, "-"), "ab--"),
      CASE(TXStr::FormatarTexto("ab", "d", 4, "-"), "--ab"),
      CASE(TXStr::FormatarTexto("ab", "C", 4, "-"), "-ab-"),
      CASE(TXStr::FormatarTexto("ab", "X", 4, "-"), ""),
      CASE(TXStr::FormatarTexto("ab", "", 4, "-"), ""),
      CASE(TXStr::LeftVazio("12", 4), "  12"),
      CASE(TXStr::RightVazio("12", 4), "12  "),
      CASE(TXStr::LeftZerado("12", 4), "0012"),
      CASE(TXStr::RightZerado("12", 4), "1200"),
      CASE(TXStr::LeftZerado("12345", 3), "123"),
      CASE(TXStr::RightVazio("Conceição", 12), "Conceição   "),
      CASE(TXStr::espaco(3), "   "),
      CASE(TXStr::espaco(0), ""),
      CASE(TXStr::espaco(-2), ""),
      CASE(TXStr::fSpace(2), "  "),
  });
}

TEST(TXStr, MontarLinhaWritesFixedWidthSegments) {
  // An empty text gives no segment at all, unlike an empty line below, which gives a blank one.
  EXPECT_EQ(TXStr::MontarLinha(""), "");
  EXPECT_EQ(TXStr::MontarLinha("abc"), "abc" + std::string(56, ' '));
  EXPECT_EQ(TXStr::MontarLinha("\r\n"), std::string(59, ' '));  // an empty line is one blank segment
  // Four characters but six bytes: filling by bytes would add 53 spaces instead of 55.
  EXPECT_EQ(TXStr::MontarLinha("ação"), "ação" + std::string(55, ' '));

  // 130 characters: two full segments of 59 and the rest padded.
  std::string longLine(130, 'x');
  // 130 = 59 + 59 + 12, so the third segment gets 47 spaces and the total is 177.
  EXPECT_EQ(TXStr::MontarLinha(longLine), longLine + std::string(3 * 59 - 130, ' '));

  // From the ninth segment on, a new line gets 125 characters.
  std::string eight;
  // Eight short lines use up the eight narrow segments, so the next line starts as the ninth.
  for (int i = 0; i < 8; ++i) eight += "a\r\n";
  std::string out = TXStr::MontarLinha(eight + "b");
  // The size is asserted first because substr throws when its start lies beyond the end of the
  // text.
  ASSERT_EQ(out.size(), 8u * 59 + 125);
  EXPECT_EQ(out.substr(8 * 59), "b" + std::string(124, ' '));

  // The width is chosen when a line starts: a long first line stays in 59-character segments.
  std::string first(600, 'y');
  out = TXStr::MontarLinha(first + "\nz");
  // 600 characters need eleven segments, 11 * 59 = 649, which leaves 49 spaces. The line after
  // them starts past the eighth segment and is therefore 125 wide.
  ASSERT_EQ(out.size(), 11u * 59 + 125);
  EXPECT_EQ(out.substr(0, 600), first);
  EXPECT_EQ(out.substr(600, 49), std::string(49, ' '));
  EXPECT_EQ(out.substr(11 * 59), "z" + std::string(124, ' '));
}

// Despite their similar names, removechar keeps only digits, removernumeros drops only digits, and
// RemoverChar removes the given character everywhere.
TEST(TXStr, RemovingAndFiltering) {
  // RemoveCharInicio stops at the first other character, so the final zero of 000120 stays.
  // RemoverEspacosVazios takes out spaces but not tabs. RetiraAcentos also trims the left side and
  // drops the pipe, and its flag removes apostrophes too; letters outside its set, such as Ñ, pass
  // unchanged. The bytes in the RemoverPipe case are an en dash, which becomes a hyphen.
  expectAll({
      CASE(TXStr::removechar("(11) 98765-4321"), "11987654321"),
      CASE(TXStr::removechar("São 12"), "12"),
      CASE(TXStr::removechar(""), ""),
      CASE(TXStr::removernumeros("a1b2ç3"), "abç"),
      CASE(TXStr::RemoverChar("1.234.567", "."), "1234567"),
      CASE(TXStr::RemoverChar("ação", "ç"), "aão"),
      CASE(TXStr::RemoverChar("abc", ""), "abc"),
      CASE(TXStr::RemoveCharInicio("000120", "0"), "120"),
      CASE(TXStr::RemoveCharInicio("çça", "ç"), "a"),
      CASE(TXStr::RemoverEspacosVazios(" a b\tc "), "ab\tc"),
      CASE(TXStr::RemoverEspacosVaziosInicio("  a b "), "a b "),
      CASE(TXStr::RetiraAcentos("São João", false), "Sao Joao"),
      CASE(TXStr::RetiraAcentos("  São João|d'Oeste ", false), "Sao Joaod'Oeste "),
      CASE(TXStr::RetiraAcentos("  São João|d'Oeste ", true), "Sao JoaodOeste "),
      CASE(TXStr::RetiraAcentos("ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ àáâãä ç èéêë ìíîï òóôõö ùúûü", false),
           "AAAAA C EEEE IIII OOOOO UUUU aaaaa c eeee iiii ooooo uuuu"),
      CASE(TXStr::RetiraAcentos("Ñ ñ Å å Ý ý ×", false), "Ñ ñ Å å Ý ý ×"),
      CASE(TXStr::RemoverPipe("a \xE2\x80\x93 b"), "a - b"),
  });

  struct Key {
    char32_t in;
    // 0 means the key was refused. Backspace (8) and Enter (13) must pass, or the user could not
    // correct or confirm an entry.
    char32_t out;
  } keys[] = {{U' ', 0},   {U'ç', 0},   {U',', 0},   {U'é', 0},   {U'-', U'-'}, {U'/', U'/'},
              {U'.', U'.'}, {U'7', U'7'}, {U'z', U'z'}, {U'Q', U'Q'}, {8, 8},       {13, 13}};
  for (const Key& k : keys) {
    // The call changes its argument in place, so it works on a copy of the table's value.
    char32_t key = k.in;
    TXStr::ApenasCaracteresAlfaNumericos(key);
    EXPECT_EQ(key, k.out) << static_cast<std::uint32_t>(k.in);
  }
}

// Positions start at 1 and 0 means not found, so a result must be reduced by one before it is used
// as a C++ index. In "açaí ç" the last ç is character 6, though its byte offset is higher.
TEST(TXStr, SearchingGivesCharacterPositions) {
  // get_ultima_posicao looks for a single character and gives 0 for "an"; LastPos accepts longer
  // text. An empty search gives 0 in both.
  struct Row {
    std::size_t got, want;
    const char* call;
  } rows[] = {
      {TXStr::get_ultima_posicao("a", "banana"), 6, "last a"},
      {TXStr::get_ultima_posicao("x", "banana"), 0, "absent"},
      {TXStr::get_ultima_posicao("an", "banana"), 0, "two characters"},
      {TXStr::get_ultima_posicao("", "banana"), 0, "empty"},
      {TXStr::get_ultima_posicao("ç", "açaí ç"), 6, "accented"},
      {TXStr::LastPos("na", "banana"), 5, "at the very end"},
      {TXStr::LastPos("banana", "banana"), 1, "same length, equal"},
      {TXStr::LastPos("bananb", "banana"), 0, "same length, different"},
      {TXStr::LastPos("bananas", "banana"), 0, "longer"},
      {TXStr::LastPos("x", ""), 0, "empty text"},
      {TXStr::LastPos("", "abc"), 0, "empty search"},
      {TXStr::LastPos("ão", "São Ão ão"), 8, "accented"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.call;
  EXPECT_TRUE(TXStr::ExisteString("abc", "b"));
  EXPECT_TRUE(TXStr::ExisteString("ação", "ç"));
  // An empty search text is reported as absent, whereas std::string::find would report a match at
  // 0.
  EXPECT_FALSE(TXStr::ExisteString("abc", ""));
  EXPECT_FALSE(TXStr::ExisteString("", "a"));
}

TEST(TXStr, ListsAndLines) {
  // A separator at the end or two in a row produce an empty item, but an empty text adds no item.
  struct Split {
    const char* nm;
    const char* id;
    std::vector<std::string> want;
  } splits[] = {
      {"a;b;", ";", {"first", "a", "b", ""}},
      {"a;;b", ";", {"first", "a", "", "b"}},
      {"", ";", {"first"}},
      {"abc", ";", {"first", "abc"}},
      {"x·y", "·", {"first", "x", "y"}},
  };
  for (const Split& s : splits) {
    // Starts with an entry to show that prepararlista appends to the list it is given.
    std::vector<std::string> lst{"first"};
    TXStr::prepararlista(lst, s.nm, s.id);
    EXPECT_EQ(lst, s.want) << s.nm;
  }
  // The calls use different line ends: SepararLista puts a bare \r between items, and
  // set_criterio_report closes each item with \r\n. TratarInformacaoAdicional skips a break at the
  // start but keeps an empty line in the middle as ";;". Retornar1Linha leaves a single line with
  // its final break unchanged. The sort follows character codes, so "B" comes before "a".
  expectAll({
      CASE(TXStr::SepararLista("a;b;c", ";"), "a\rb\rc"),
      CASE(TXStr::set_criterio_report("Cliente: X|Periodo: Y"), "Cliente: X\r\nPeriodo: Y\r\n"),
      CASE(TXStr::set_criterio_report(""), ""),
      CASE(TXStr::TratarInformacaoAdicional("a\r\nb\nc"), "a;b;c"),
      CASE(TXStr::TratarInformacaoAdicional("\r\nx"), "x"),
      CASE(TXStr::TratarInformacaoAdicional("a\r\n\r\nb"), "a;;b"),
      CASE(TXStr::TratarInformacaoAdicional(""), ""),
      CASE(TXStr::Retornar1Linha("a\r\nb\rc"), "a b c"),
      CASE(TXStr::Retornar1Linha("abc"), "abc"),
      CASE(TXStr::Retornar1Linha("a\r\n"), "a\r\n"),
      CASE(TXStr::Retornar1Linha("\r\nb"), "b"),
      CASE(TXStr::ClassificarTextoCrescente("b\r\na\r\nB"), "B\r\na\r\nb\r\n"),
      CASE(TXStr::ClassificarTextoCrescente(""), ""),
  });
}

// StringParametro has two forms. Without a name it replaces each parameter with the same value;
// with a name it touches only that one, and an empty name changes nothing.
TEST(TXStr, ProperCaseParametersAndDocuments) {
  // Maiuscula keeps da, de, dos and das in lower case only when a space follows, so "maria da"
  // ends in "Da". Inserted values are not searched again: ":z" stays as text, and a value with
  // quotes is doubled when the flag is set. formatarCNPJ completes 12 or 13 digits with zeros but
  // cuts a much shorter text by position, giving "12../-", where TCheckDocument::Formatacnpj would
  // fill up to 14.
  expectAll({
      CASE(TXStr::Maiuscula("CASA DA PRAIA"), "Casa da Praia"),
      CASE(TXStr::Maiuscula("RUA DOS ANJOS"), "Rua dos Anjos"),
      CASE(TXStr::Maiuscula("PAO E VINHO"), "Pao E Vinho"),
      CASE(TXStr::Maiuscula("porto de areia"), "Porto de Areia"),
      CASE(TXStr::Maiuscula("de areia"), "de Areia"),
      CASE(TXStr::Maiuscula("maria da"), "Maria Da"),
      CASE(TXStr::Maiuscula(""), ""),
      CASE(TXStr::Maiuscula(" casa"), "  Casa"),
      CASE(TXStr::Maiuscula("casa  praia"), "Casa   Praia"),
      CASE(TXStr::Maiuscula("casa "), "Casa "),
      CASE(TXStr::Maiuscula("SÃO JOÃO DAS ÁGUAS"), "São João das Águas"),

      CASE(TXStr::StringParametro("where a = :x and b = :y", "5", false), "where a = 5 and b = 5"),
      CASE(TXStr::StringParametro("where a = :x and b = :y", "O'B", true), "where a = 'O''B' and b = 'O''B'"),
      CASE(TXStr::StringParametro("sem parametros", "5", false), "sem parametros"),
      CASE(TXStr::StringParametro("a = :x", "5", false), "a = 5"),
      CASE(TXStr::StringParametro("a = :x\rb", "5", false), "a = 5\rb"),
      CASE(TXStr::StringParametro("in (:x, :y)", "5", false), "in (5 5"),
      CASE(TXStr::StringParametro("a = :x and b = :y", ":z", false), "a = :z and b = :z"),
      CASE(TXStr::StringParametro("from t :WHERE2 and c = :y", "where d = 1", ":WHERE2", false),
           "from t where d = 1 and c = :y"),
      CASE(TXStr::StringParametro("a :x", "5", "", false), "a :x"),

      CASE(TXStr::formatarCNPJ("12345678000195"), "12.345.678/0001-95"),
      CASE(TXStr::formatarCNPJ("2345678000195"), "02.345.678/0001-95"),
      CASE(TXStr::formatarCNPJ("345678000195"), "00.345.678/0001-95"),
      CASE(TXStr::formatarCNPJ(""), "../-"),
      CASE(TXStr::formatarCNPJ("12"), "12../-"),
      CASE(TXStr::formatarCPF("12345678909"), "123.456.789-09"),
      CASE(TXStr::formatarCPF("123"), "123..-"),
      CASE(TXStr::qUTF8Encode("ação"), "ação"),
  });
}
