/*
 * Pins the results of CPF, CNPJ, PIS and e-mail handling, of codes built level by level from a
 * mask, and of rounding to cents. Rows of input and expected value go either through expectAll or
 * through a loop over a local table. The document and rounding routines are called without an
 * object. TListaMascaraNIvel holds state instead: CarregarLista has to fill its levels before
 * FormatarNunivel can take widths from them. Conversion errors belong to its contract and are
 * checked by exception type.
 */
#include <gtest/gtest.h>

#include "session/rotina/classe_interna.h"
#include "session/rotina/rotinas.h"
#include "session/rotina/tipo.h"
#include "session/rotina/validadocumento.h"
#include "cases.h"

using orvane::app::MascaraCPFCNPJ;
using orvane::app::TCheckDocument;
using orvane::app::TListaMascaraNIvel;
using orvane::app::TXRotinas;

TEST(TCheckDocument, DocumentFormats) {
  // Formatacnpj drops the punctuation, then fills with zeros on the left or cuts on the right to
  // 14 characters: 2345678000195 has 13 and becomes 02.345.678/0001-95, while an input of 18
  // digits loses its last four. formatarcnpjcpf gives a shorter key: from 12.345.678/0001-95 it
  // keeps 12345678 and the last two branch characters, 01, without the check digits; from a CPF it
  // keeps the first nine digits.
  expectAll({
      CASE(TCheckDocument::Formatacnpj("12345678000195"), "12.345.678/0001-95"),
      CASE(TCheckDocument::Formatacnpj("2345678000195"), "02.345.678/0001-95"),
      CASE(TCheckDocument::Formatacnpj("12.345.678/0001-95"), "12.345.678/0001-95"),
      CASE(TCheckDocument::Formatacnpj("123456780001951234"), "12.345.678/0001-95"),
      CASE(TCheckDocument::Formatacnpj(""), "00.000.000/0000-00"),
      CASE(TCheckDocument::Formatacnpj("çã"), "00.000.000/0000-00"),
      // The alphanumeric CNPJ keeps its letters, upper-cased.
      CASE(TCheckDocument::Formatacnpj("12ABC34501DE35"), "12.ABC.345/01DE-35"),
      CASE(TCheckDocument::Formatacnpj("12.abc.345/01de-35"), "12.ABC.345/01DE-35"),
      CASE(TCheckDocument::SemMascara("12.abc.345/01de-35"), "12ABC34501DE35"),
      CASE(TCheckDocument::SemMascara(" 11.222.333/0001-81 "), "11222333000181"),
      CASE(TCheckDocument::SemMascara("çã"), ""),
      CASE(TCheckDocument::Formatacpf("12345678909"), "123.456.789-09"),
      CASE(TCheckDocument::Formatacpf("2345678909"), "023.456.789-09"),
      CASE(TCheckDocument::Formatacpf("123.456.789-09"), "123.456.789-09"),
      CASE(TCheckDocument::Formatacpf(""), "000.000.000-00"),
      CASE(TCheckDocument::formatarcnpjcpf("12.345.678/0001-95"), "1234567801"),
      CASE(TCheckDocument::formatarcnpjcpf("123.456.789-09"), "123456789"),
      CASE(TCheckDocument::formatarcnpjcpf(""), ""),
      CASE(TCheckDocument::formatarcnpjcpf("12.ABC.345/01DE-35"), "12ABC345DE"),
      CASE(MascaraCPFCNPJ("CPF"), "999.999.999-99;1;_"),
      CASE(MascaraCPFCNPJ("cpf"), "999.999.999-99;1;_"),
      CASE(MascaraCPFCNPJ("cnpj"), "99.999.999/9999-99;1;_"),
      CASE(MascaraCPFCNPJ("CnPj"), "99.999.999/9999-99;1;_"),
      CASE(MascaraCPFCNPJ("rg"), ""),
      CASE(MascaraCPFCNPJ(""), ""),
  });
  // A person's code from its document: digits only; a CNPJ with letters gives 0
  // (the generator's code) instead of a number made of some of its characters.
  struct Codigo {
    const char* documento;
    // Needs 64 bits, as 11222333000181 is far above 2147483647. A leading zero is lost in the
    // number, so 012.345.678-90 gives 1234567890. The 19 digits of the last row would still fit
    // the type, yet they give 0.
    std::int64_t codigo;
  } codigos[] = {
      {"11.222.333/0001-81", 11222333000181}, {"11222333000181", 11222333000181},
      {"012.345.678-90", 1234567890},         {"12.ABC.345/01DE-35", 0},
      {"12abc34501de35", 0},                  {"AB123456000110", 0},
      {"", 0},                                {" . . / -", 0},
      {"1234567890123456789", 0},
  };
  for (const Codigo& c : codigos) EXPECT_EQ(TCheckDocument::CodigoDoDocumento(c.documento), c.codigo) << c.documento;
  // Blank means the punctuation and spaces of one of these layouts. The next loop shows that an
  // empty text, or the longer layout with one space fewer at its end, does not count as blank.
  for (const char* empty : {" . . - ", "   .   .   -  "}) EXPECT_TRUE(TCheckDocument::CPFVazio(empty)) << empty;
  for (const char* filled : {"", "123.456.789-09", "   .   .   - "}) EXPECT_FALSE(TCheckDocument::CPFVazio(filled));
}

// The whole text has to match, so a leading space or a final line break fails even around a good
// address. Empty or all-space text passes, which leaves a mandatory field for the caller to
// enforce. The last part of the domain takes letters only and more than one of them: c0m and c
// both fail.
TEST(TCheckDocument, EmailAddresses) {
  struct Row {
    const char* address;
    bool want;
  } rows[] = {
      {"a@b.com", true},
      {"nome.sobrenome+tag@empresa.com.br", true},
      {"x_y%z-w@sub-dominio.example.org", true},
      {"vendas@loja.online", true},  // top-level domains longer than four letters
      {"contato@empresa.technology", true},
      {"", true},  // an empty field is not checked
      {"   ", true},
      {"x@y.c", false},
      {"x@y", false},
      {"@y.com", false},
      {"a@@b.com", false},
      {"a b@c.com", false},
      {"joão@x.com", false},
      {"a@b.com\n", false},
      {" a@b.com", false},
      {"a@.com", false},
      {"a@b.c0m", false},
      {"a@b.com.", false},
  };
  for (const Row& r : rows) EXPECT_EQ(TCheckDocument::IsValidEmail(r.address), r.want) << r.address;
}

// The eleventh digit is derived from the first ten. For 17000000005 the sum is 1*3 + 7*2 = 17, the
// remainder by 11 is 6, and 11 - 6 gives the final 5. Outer spaces are ignored, but dots and a
// hyphen inside make the number invalid even when its digits are right.
TEST(TCheckDocument, PisCheckDigit) {
  struct Row {
    const char* pis;
    bool want;
  } rows[] = {
      {"12034567899", true},   // weights 3,2,9,8,7,6,5,4,3,2: sum 79, remainder 2, digit 9
      {"12034567896", false},  // the digit of weights taken the other way round
      {"17000000005", true},
      {"12345678900", true},   // remainder 0: only 0 is accepted
      {"10000000130", true},   // remainder 1: 11 - 1 = 10 becomes 0
      {"10000000131", false},
      {" 12034567899 ", true},
      {"", false},
      {"   ", false},
      {"1203456789", false},
      {"120345678990", false},
      {"120 4567899", false},
      {"1203456789a", false},
      {"120.34567.89-9", false},
      {"ação", false},
  };
  for (const Row& r : rows) EXPECT_EQ(TCheckDocument::ValidaPis(r.pis), r.want) << r.pis;
}

// Each part of the mask is one level and its length is the width of that level's numbers. The
// number of parts in the parent code selects the level that a new number belongs to.
TEST(TListaMascaraNIvel, LevelsOfHierarchicalCodes) {
  TListaMascaraNIvel lista;
  lista.CarregarLista("0.00.000");
  // Stops the test when the mask is not split into three levels, because the next lines index into
  // the list.
  ASSERT_EQ(lista.Lista().size(), 3u);
  EXPECT_EQ(lista.Lista()[0].nunivel, "0");
  // nufaixa equals the count of numbers of that width without a leading zero: 10 to 99 are 90, and
  // 100 to 999 are 900.
  EXPECT_EQ(lista.Lista()[1].nufaixa, 90);
  EXPECT_EQ(lista.Lista()[2].nufaixa, 900);

  // "1.02" has two parts, so the new number goes to the third level, three wide, and 7 becomes
  // 007. An empty parent gives a root code with no dot in front.
  expectAll({
      CASE(lista.FormatarNunivel("1.02", 7), "1.02.007"),
      CASE(lista.FormatarNunivel("", 3), "3"),
      CASE(lista.FormatarNunivel("1", 5), "1.05"),
      CASE(lista.FormatarNunivel("1", 123), "1.12"),  // cut to the level's width
  });
  // The parent already uses all three levels, so there is no width for a child.
  EXPECT_THROW(lista.FormatarNunivel("1.02.003", 1), std::out_of_range);
  EXPECT_EQ(lista.ObterItemdoNivel("1.02.003"), 3);
  EXPECT_EQ(lista.ObterItemdoNivel("7"), 7);
  // A final dot leaves an empty last part, which is an error here, whereas CarregarLista accepts
  // such a dot in a mask.
  EXPECT_THROW(lista.ObterItemdoNivel("1.02."), std::invalid_argument);
  EXPECT_THROW(lista.ObterItemdoNivel("1.ab"), std::invalid_argument);
  // The index starts at 0, so three parts give 2; an empty code gives 0 rather than an error.
  EXPECT_EQ(TListaMascaraNIvel::IndicedoNivel("1.02.003"), 2u);
  EXPECT_EQ(TListaMascaraNIvel::IndicedoNivel(""), 0u);
  EXPECT_FALSE(TListaMascaraNIvel::PodeColar("1", "2", "1"));

  TListaMascaraNIvel trailing;
  trailing.CarregarLista("0.00.");
  EXPECT_EQ(trailing.Lista().size(), 2u);
  TListaMascaraNIvel empty;
  empty.CarregarLista("");
  EXPECT_TRUE(empty.Lista().empty());
  // Without levels even a root code has no width, so the call fails instead of returning an
  // unpadded number.
  EXPECT_THROW(empty.FormatarNunivel("", 1), std::out_of_range);
  for (const char* bad : {"0..00", ".0", "0.A", "0.ação"}) {
    // A new list for each mask keeps anything left by a refused one out of the next check.
    TListaMascaraNIvel l;
    EXPECT_THROW(l.CarregarLista(bad), std::invalid_argument) << bad;
  }
}

TEST(TXRotinas, Roundzv) {
  struct Row {
    double value;
    // round selects the decimal rule and lower changes what a 5 in the third decimal does. With
    // both set, 2.675 goes down to 2.67 and 1.2351 also stays at 1.23, since the digits after the
    // 5 do not lift it, while 1.236 still goes up to 1.24.
    bool round, lower;
    double want;
  } rows[] = {
      {2.675, true, false, 2.68},
      {2.675, true, true, 2.67},
      {2.675, false, false, 2.67},  // half to even on the binary value, which is below 2.675
      {0.125, false, false, 0.12},  // an exact tie goes to the even cent
      {0.375, false, false, 0.38},
      {1.005, false, false, 1.0},   // stored as 1.00499999...
      {0.005, false, false, 0.01},  // stored as 0.00500000...01
      {0.005, true, false, 0.01},
      {0.004, true, false, 0.0},
      {1.2349, true, false, 1.23},
      {1.2350, true, false, 1.24},
      {1.2350, true, true, 1.23},
      {1.2351, true, true, 1.23},
      {1.236, true, true, 1.24},
      {1.2399, true, false, 1.24},
      {3 * 0.145, true, false, 0.44},  // the decimal 0.435, whose binary product lies below it
      {3 * 1.115, true, false, 3.35},
      {3 * 1.115, true, true, 3.34},
      {123456789.435, true, false, 123456789.44},
      {100.0, true, false, 100.0},
      {0.0, true, false, 0.0},
      {-2.675, true, false, -2.68},  // negative amounts round as their magnitude
      {-2.675, true, true, -2.67},
      {1e300, true, false, 1e300},
      {1e300, false, false, 1e300},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last binary place. For the amounts with cents in
  // this table that is far below one cent, so a wrong rounding still fails.
  for (const Row& r : rows)
    EXPECT_DOUBLE_EQ(TXRotinas::roundzv(r.value, r.round, r.lower), r.want)
        << r.value << " round " << r.round << " lower " << r.lower;
}
