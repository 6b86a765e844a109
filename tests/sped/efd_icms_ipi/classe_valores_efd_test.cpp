// The value forms of the EFD ICMS/IPI lines, the participant document and the
// adjustment line, as tables of cases.
#include <gtest/gtest.h>

#include "core/currency.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace {

using namespace orvane::sped;
using orvane::core::Currency;

// Fractional zeros are dropped and the comma is the separator, so 12.30 gives 12,3 and 12.00 gives
// 12. Rounding to two decimals comes first: 0.004 falls to 0, while 0.005 rises to 0,01. Thousands
// take no separator.
TEST(ValoresEfd, TrimmedTwoDecimals) {
  const struct {
    double v;
    const char* zero;
    const char* texto;
  } casos[] = {{12.30, "", "12,3"}, {12.00, "", "12"},   {12.35, "", "12,35"}, {-7.10, "", "-7,1"},
               {0, "", "0"},        {0, "00", ""},       {0.5, "", "0,5"},     {1234.5, "", "1234,5"},
               {0.004, "", "0"},    {0.005, "", "0,01"}, {-150, "", "-150"},   {1000000.25, "", "1000000,25"}};
  for (const auto& c : casos) EXPECT_EQ(SetZero(Currency::fromDouble(c.v), c.zero), c.texto) << c.v;
}

TEST(ValoresEfd, FixedAndShortestDecimals) {
  EXPECT_EQ(DecimalFixo(12.5, 3), "12,500") << "K200";
  EXPECT_EQ(DecimalCurto(12.5), "12,5") << "K230";
  // The caller rounds before formatting: 0.6666666 times 1e6 is 666666.6, nearbyint makes it
  // 666667, and dividing gives the six decimals expected.
  EXPECT_EQ(DecimalCurto(std::nearbyint(0.6666666 * 1e6) / 1e6), "0,666667") << "K235";
  EXPECT_EQ(DecimalCurto(std::round(0.5000000049 * 1e8) / 1e8), "0,5") << "IND_PER_SAI";
  // 3.3333 times 2.5 is 8.33325, which two fixed decimals cut to 8,33.
  EXPECT_EQ(DecimalFixo(2.5, 3) + "|" + DecimalFixo(3.3333, 6) + "|" +
                DecimalFixo(Currency::fromDouble(3.3333).times(2.5).toDouble(), 2),
            "2,500|3,333300|8,33")
      << "H010";
  EXPECT_EQ(DecimalCurto(0), "0");
  EXPECT_EQ(DecimalCurto(1234), "1234");
  // In binary the sum is 0.30000000000000004; the shortest form must not let that tail reach the
  // file.
  EXPECT_EQ(DecimalCurto(0.1 + 0.2), "0,3");
}

TEST(ValoresEfd, LinesTakeNoBarOrLineBreakInsideAField) {
  // A bar or a line break is removed outright, since either would split the record, while a tab or
  // another control byte becomes a space.
  EXPECT_EQ(LinhaEfd("0150", {"A|B", "linha\r\nnova", ""}), "|0150|AB|linhanova||");
  // The length 5 is given because a plain literal would end at its NUL byte.
  EXPECT_EQ(LinhaEfd("0200", {"PARAFUSO\tM6", std::string("A\0B\x1F\x7F", 5)}), "|0200|PARAFUSO M6|A B  |");
  EXPECT_EQ(DataEfd(orvane::core::Date::fromCivil(2024, 4, 9)), "09042024");
  EXPECT_EQ(DataEfd({}), "");
}

// A document made of zeros counts as absent, so the CPF is tried next, and then a letter for the
// table with the code: fornecedor 15 gives F15. Letters in a CNPJ are kept in upper case.
TEST(ValoresEfd, ParticipantDocuments) {
  const struct {
    const char* cnpj;
    const char* cpf;
    const char* tabela;
    std::int64_t codigo;
    const char* cod;
  } casos[] = {{"12.345.678/0001-95", "", "cliente", 9, "12345678000195"},
               {"12.abc.678/0001-95", "", "cliente", 9, "12ABC678000195"},
               {"00.000.000/0000-00", "123.456.789-09", "cliente", 9, "12345678909"},
               {"00000000000000", "", "fornecedor", 15, "F15"},
               {"", "", "cliente", 15, "C15"},
               {" 12 345 678 0001 95", "", "cliente", 9, "12345678000195"},
               {"", "", "", 0, ""}};
  for (const auto& c : casos) EXPECT_EQ(CodigoParticipante(c.cnpj, c.cpf, c.tabela, c.codigo), c.cod) << c.cnpj;
}

TEST(ValoresEfd, TheDocumentAdjustmentLine) {
  TC197 a;
  a.nuspedc197ajuste = "SP10090718";
  a.nmspedc197ajuste = "Crédito";
  a.vlbaseicmsajuste = Currency::fromDouble(1000);
  a.alicmsajuste = 18;
  a.vlicmsajuste = Currency::fromDouble(180);
  EXPECT_EQ(a.GerarTxt("C197"), "|C197|SP10090718|Crédito||1000|18|180||");
  // Only the product changes here: its field was empty before and now holds 7. The register name
  // comes from the argument.
  a.cdproduto = 7;
  EXPECT_EQ(a.GerarTxt("D197"), "|D197|SP10090718|Crédito|7|1000|18|180||");
}

TEST(ValoresEfd, Latin1WithMissingCharactersReplaced) {
  EXPECT_EQ(ParaLatin1("Sped Fiscal \xC3\xA7\xC3\xA3o"), "Sped Fiscal \xE7\xE3o");
  EXPECT_EQ(ParaLatin1("\xE2\x82\xAC 5"), "? 5") << "the euro sign is not in ISO-8859-1";
  // The literal is split because b is a hexadecimal digit and would otherwise join the \xFF
  // escape.
  EXPECT_EQ(ParaLatin1("a\xFF"
                       "b"),
            "a?b")
      << "a byte that is no UTF-8";
}

}  // namespace
