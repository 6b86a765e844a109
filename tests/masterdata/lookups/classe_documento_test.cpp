// Check digits of the state registrations of the 27 states, CPF and CNPJ, with
// the registrations each state publishes as its examples, and the stored forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/lookups/classe/documento.h"
#include "masterdata/lookups/classe/inscricao_estadual.h"

namespace {

using orvane::masterdata::FormatarCNPJ;
using orvane::masterdata::FormatarCPF;
using orvane::masterdata::InscricaoEstadualValida;
using orvane::masterdata::ValidarCNPJ;
using orvane::masterdata::ValidarCPF;
using orvane::masterdata::ValidarInscricaoEstadual;

// One state's row of the table below: every text in validas must bring the empty message for uf,
// every text in invalidas some message. The pointers refer to string literals, which live as long
// as the program, so a row owns no text.
struct Caso {
  const char* uf;
  std::vector<const char*> validas;
  std::vector<const char*> invalidas;
};

// Valid: the published examples of each state (masks as they are usually typed).
// Invalid: the same with a wrong check digit, a wrong prefix or length.
const std::vector<Caso> kCasos = {
    {"AC", {"01.004.823/001-12", "0100482300112"}, {"01.004.823/001-13", "01.004.823/001-02", "0200482300112"}},
    {"AL", {"24000004-8", "240000048"}, {"240000049", "250000048", "241000048"}},
    {"AP", {"03012345-9", "030123459"}, {"030123458", "040123459"}},
    {"AM", {"04.210.000-3", "999999990"}, {"042100004", "04210000"}},
    {"BA", {"123456-63", "612345-57", "1000003-06"}, {"123456-64", "123456-73", "612345-58", "1000003-07"}},
    {"CE", {"06000001-5", "060000015"}, {"060000016", "06000001"}},
    {"DF", {"07300001001-09", "0730000100109"}, {"0730000100108", "0730000100119", "0830000100109"}},
    {"ES", {"08256067-6"}, {"082560677", "0825606761"}},
    {"GO", {"10.987.654-7", "110944020", "110944021"}, {"109876548", "129876547"}},
    {"MA", {"12000038-5", "120000385"}, {"120000386", "130000385"}},
    {"MT", {"0013000001-9", "130000019"}, {"00130000018", "001300000190"}},
    {"MS", {"28312301-0", "283123010"}, {"283123011", "293123010"}},
    {"MG", {"062.307.904/0081", "0623079040081"}, {"0623079040082", "0623079040091", "623079040081"}},
    {"PA", {"15-999999-5", "159999995"}, {"159999996", "169999995"}},
    {"PB", {"06000001-5", "060000015"}, {"060000016"}},
    {"PR", {"123.45678-50", "1234567850"}, {"1234567851", "1234567840"}},
    {"PE", {"0321418-40", "032141840", "18.1.001.0000004-9"}, {"032141841", "032141850", "18100100000048"}},
    {"PI", {"012345679"}, {"012345678", "12345679"}},
    {"RJ", {"99.999.99-3", "99999993"}, {"99999994", "999999930"}},
    {"RN", {"20.040.040-1", "20.0.040.040-0"}, {"200400402", "2000400401", "210400401"}},
    {"RS", {"224/3658792", "2243658792"}, {"2243658793", "224365879"}},
    {"RO", {"0000000062521-3", "101.62521-3"}, {"00000000625214", "101625214"}},
    {"RR", {"24006628-1", "240066281"}, {"240066282", "250066281"}},
    {"SC", {"251.040.852", "251040852"}, {"251040853", "25104085"}},
    {"SP", {"110.042.490.114", "110042490114", "P-01100424.3/002"}, {"110042490115", "110042491114", "P-01100424.4/002"}},
    {"SE", {"27123456-3", "271234563"}, {"271234564", "2712345634"}},
    {"TO", {"29.01.022783-6", "29010227836", "290227836"}, {"29010227837", "29040227836", "290227837"}},
};

// The count is asserted first, so a row dropped from the table stops the test instead of passing
// unnoticed. The loops use EXPECT, so one run reports every number that fails, with its state.
TEST(InscricaoEstadual, EveryStateAcceptsItsPublishedExamplesAndRefusesWrongDigits) {
  ASSERT_EQ(kCasos.size(), 27u);
  for (const Caso& c : kCasos) {
    // The validator answers with a message, and the empty string means accepted.
    for (const char* ie : c.validas) EXPECT_EQ(ValidarInscricaoEstadual(ie, c.uf), "") << c.uf << " " << ie;
    for (const char* ie : c.invalidas) EXPECT_NE(ValidarInscricaoEstadual(ie, c.uf), "") << c.uf << " " << ie;
  }
}

// InscricaoEstadualValida is the yes-or-no form of the check. The same digits are tried under two
// states, since length and weights differ: SP's example has 12 digits and MG's has 13.
TEST(InscricaoEstadual, ARegistrationBelongsToItsOwnStateOnly) {
  EXPECT_TRUE(InscricaoEstadualValida("110.042.490.114", "SP"));
  EXPECT_FALSE(InscricaoEstadualValida("110.042.490.114", "MG"));
  EXPECT_FALSE(InscricaoEstadualValida("0623079040081", "SP"));
  // Lower-case abbreviations and blanks around them are the same state.
  EXPECT_TRUE(InscricaoEstadualValida("0623079040081", " mg "));
}

// ISENTO passes in any letter case, and abroad ("EX") any text passes. An unknown or empty state
// is refused even with a number that is valid for SP.
TEST(InscricaoEstadual, ExemptAbroadUnknownStateEmptyAndForeignCharacters) {
  EXPECT_EQ(ValidarInscricaoEstadual("ISENTO", "SP"), "");
  EXPECT_EQ(ValidarInscricaoEstadual("Isento", "RJ"), "");
  EXPECT_EQ(ValidarInscricaoEstadual("qualquer coisa", "EX"), "");
  EXPECT_NE(ValidarInscricaoEstadual("110042490114", "XX"), "");
  EXPECT_NE(ValidarInscricaoEstadual("110042490114", ""), "");
  EXPECT_NE(ValidarInscricaoEstadual("", "SP"), "");
  // Twelve characters, as SP expects, but the last is a letter: it must be refused, not dropped.
  EXPECT_NE(ValidarInscricaoEstadual("11004249011A", "SP"), "");
  // The rural producer's "P" belongs to São Paulo only.
  EXPECT_NE(ValidarInscricaoEstadual("P240000048", "AL"), "");
  // A check that only counted digits would take these.
  EXPECT_NE(ValidarInscricaoEstadual("110042490113", "SP"), "");
  // With weights 9 down to 2, 12345678 sums to 156, which leaves 2 over 11, so the digit would be
  // 11 - 2 = 9, not 0.
  EXPECT_NE(ValidarInscricaoEstadual("123456780", "SC"), "");
}

TEST(DocumentoCPFCNPJ, ValidAndInvalidDocumentsWithAndWithoutMasks) {
  for (const char* cpf : {"529.982.247-25", "52998224725", "111.444.777-35"}) EXPECT_EQ(ValidarCPF(cpf), "") << cpf;
  // 111.111.111-11 and the zeros satisfy the check-digit sums, so they need a rule of their own.
  // 1234567890 would be a valid CPF with a zero in front, so its refusal shows that the validator
  // does not pad.
  for (const char* cpf : {"529.982.247-24", "111.111.111-11", "1234567890", "52998224A25", "", "000.000.000-00"})
    EXPECT_NE(ValidarCPF(cpf), "") << cpf;
  // Letters count as their ASCII code minus 48 (A is 17). 12ABC34501DE sums to 459, remainder 8,
  // digit 3; the second sum is 424, remainder 6, digit 5.
  for (const char* cnpj : {"11.222.333/0001-81", "11222333000181", "12.ABC.345/01DE-35", "12abc34501de35"})
    EXPECT_EQ(ValidarCNPJ(cnpj), "") << cnpj;
  // The all-zero number has correct check digits too and is refused all the same.
  for (const char* cnpj : {"11.222.333/0001-82", "00.000.000/0000-00", "11.222.333/0001", "12.ABC.345/01DE-36", ""})
    EXPECT_NE(ValidarCNPJ(cnpj), "") << cnpj;
}

TEST(DocumentoCPFCNPJ, StoredFormsPadWithZeros) {
  EXPECT_EQ(FormatarCPF("52998224725"), "529.982.247-25");
  EXPECT_EQ(FormatarCPF("529.982.247-25"), "529.982.247-25");
  // Padding is on the left up to 11 digits, and the check digits are not verified: this result is
  // not a valid CPF.
  EXPECT_EQ(FormatarCPF("123"), "000.000.001-23");
  // Empty input gives the all-zero form, which ValidarCNPJ refuses.
  EXPECT_EQ(FormatarCNPJ(""), "00.000.000/0000-00");
  EXPECT_EQ(FormatarCNPJ("11222333000181"), "11.222.333/0001-81");
  // Letters are stored in upper case, so both spellings of a number end as one.
  EXPECT_EQ(FormatarCNPJ("12abc34501de35"), "12.ABC.345/01DE-35");
}

}  // namespace
