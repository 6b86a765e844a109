/*
 * Table-driven checks call the validators, formatters and encoders of the platform's dfe namespace
 * with fixed inputs and compare the results with known answers. The tests are independent of each
 * other and need no fixture. Most of them feed literals straight into free functions; the
 * municipality completion test also reads the shipped table from the source tree, so it depends on
 * an environment variable. The validators report in two ways, most with a bool and validarGTIN
 * with a text that is empty when the number is good.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/timezone.h"

namespace dfe = orvane::platform::dfe;
using orvane::core::DateTime;

// The check digits are computed modulo 11. For 123456780001 the weighted sum is 222, which leaves
// 2, so the first digit is 11 - 2 = 9; with that 9 appended the sum is 237, which leaves 6 and
// gives 5. Letters take part with their character code minus 48, so A counts 17. All zeros would
// satisfy the arithmetic and has to be refused by a rule of its own, and lower case letters are
// not folded to upper case.
TEST(DocumentChecks, CnpjIncludingAlphanumericForm) {
  struct Case {
    const char* cnpj;
    bool ok;
  } cases[] = {
      {"12345678000195", true}, {"11222333000181", true}, {"12345678000194", false}, {"00000000000000", false},
      {"1234567800019", false}, {"12ABC34501DE35", true},  {"12ABC34501DE36", false}, {"12abc34501DE35", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dfe::validarCNPJ(c.cnpj), c.ok) << c.cnpj;
}

// 11111111111 has arithmetically correct check digits, so only a rule against one repeated digit
// can refuse it. The either-form validator is the one given punctuated input here.
TEST(DocumentChecks, CpfAndEitherForm) {
  EXPECT_TRUE(dfe::validarCPF("11144477735"));
  EXPECT_FALSE(dfe::validarCPF("11144477736"));
  EXPECT_FALSE(dfe::validarCPF("11111111111"));
  EXPECT_TRUE(dfe::validarCNPJouCPF("111.444.777-35"));
  EXPECT_TRUE(dfe::validarCNPJouCPF("12.345.678/0001-95"));
  EXPECT_FALSE(dfe::validarCNPJouCPF("123"));
}

TEST(DocumentChecks, AccessKeyIsBuiltWithItsCheckDigitAndChecked) {
  // The parts are joined at fixed widths: 35, 2405, the 14 characters of the CNPJ without
  // punctuation, 55, 001, 000000123, 1, 12345678 and the check digit 6, which makes 44 characters.
  // Neither building nor checking a key applies the rules of validarCodigoNumerico, which refuses
  // 12345678.
  std::string key = dfe::montarChaveAcesso(35, 24, 5, "12.345.678/0001-95", 55, 1, 123, 1, 12345678);
  EXPECT_EQ(key, "35240512345678000195550010000001231123456786");
  EXPECT_TRUE(dfe::validarChaveAcesso(key));
  std::string wrong = key;
  // Index 43 is the last of the 44 characters, the check digit, so the rest of the key stays
  // correct.
  wrong[43] = '7';
  EXPECT_FALSE(dfe::validarChaveAcesso(wrong));
  EXPECT_FALSE(dfe::validarChaveAcesso(key.substr(0, 43)));
  // A CPF issuer is left-padded to 14 characters.
  std::string cpfKey = dfe::montarChaveAcesso(41, 25, 1, "11144477735", 55, 890, 1, 1, 1);
  // The issuer starts at position 6, after two digits of state and four of year and month.
  EXPECT_EQ(cpfKey.substr(6, 14), "00011144477735");
  EXPECT_TRUE(dfe::validarChaveAcesso(cpfKey));
  // A key with a state that does not exist is refused even with a matching digit.
  std::string badState = dfe::montarChaveAcesso(99, 24, 5, "12345678000195", 55, 1, 1, 1, 1);
  EXPECT_FALSE(dfe::validarChaveAcesso(badState));
}

TEST(DocumentChecks, StateMunicipalityAndCountryCodes) {
  EXPECT_TRUE(dfe::validarCodigoUF(35));
  EXPECT_TRUE(dfe::validarCodigoUF(91));
  EXPECT_FALSE(dfe::validarCodigoUF(34));
  EXPECT_TRUE(dfe::validarUF("EX"));
  EXPECT_FALSE(dfe::validarUF("XX"));
  EXPECT_TRUE(dfe::validarCodigoMunicipio(3550308));   // São Paulo
  // The digit comes from weights 1 and 2 in turn, adding the digits of each product: 355030 gives
  // 3 + 1 + 5 + 0 + 3 + 0 = 12, and 20 - 12 = 8. The same sum for 220191 is 19 and would give 1,
  // so 2201919 passes only as a listed exception.
  EXPECT_FALSE(dfe::validarCodigoMunicipio(3550309));
  EXPECT_TRUE(dfe::validarCodigoMunicipio(2201919));   // published with a non-conforming digit
  EXPECT_TRUE(dfe::validarCodigoMunicipio(9999999));
  EXPECT_FALSE(dfe::validarCodigoMunicipio(0));
  EXPECT_FALSE(dfe::validarCodigoMunicipio(9950308));
  EXPECT_TRUE(dfe::validarCodigoPais(1058));
  EXPECT_TRUE(dfe::validarCodigoPais(132));
  EXPECT_TRUE(dfe::validarCodigoPais(2496));
  EXPECT_FALSE(dfe::validarCodigoPais(1059));
  EXPECT_FALSE(dfe::validarCodigoPais(0));
}

// The completion of a municipality code an answer gave without its check digit (or with
// a wrong one); every code of the shipped municipality table comes back unchanged.
TEST(DocumentChecks, MunicipalityCodeCompletion) {
  // A wrong last digit is replaced, not refused, as 3550300 shows. Five digits are normally too
  // few, as with 35503; 52039 is completed as a special case. Six digits are not enough by
  // themselves either, since 350000 and 995030 are answered with the error text.
  const std::pair<const char*, const char*> casos[] = {
      {"355030", "3550308"},  {"3550300", "3550308"}, {"220191", "2201919"},        {"2201919", "2201919"},
      {"52039", "5203939"},   {"9999999", "9999999"}, {"35503", "Codigo Invalido"}, {"350000", "Codigo Invalido"},
      {"995030", "Codigo Invalido"}};
  for (const auto& [codigo, esperado] : casos) EXPECT_EQ(dfe::completarCodigoMunicipio(codigo), esperado) << codigo;
  const char* fonte = std::getenv("ORVANE_SOURCE_DIR");
  // This must be a fatal assertion, because building a std::string from a null pointer on the next
  // line is undefined behaviour.
  ASSERT_NE(fonte, nullptr);
  std::ifstream i(std::string(fonte) + "/database/data/04_masterdata/13_municipio.csv");
  ASSERT_TRUE(i.good());
  std::string linha;
  // The first line of the table is read and dropped, so it is neither checked nor counted.
  std::getline(i, linha);
  int lidos = 0;
  while (std::getline(i, linha)) {
    const std::string codigo = linha.substr(0, linha.find(';'));
    if (codigo.empty()) continue;
    ++lidos;
    EXPECT_EQ(dfe::completarCodigoMunicipio(codigo), codigo);
  }
  // Without a lower bound, a truncated or empty table would let the loop pass having checked
  // nothing.
  EXPECT_GT(lidos, 5000);
}

TEST(DocumentChecks, GtinAndSmallRegistrations) {
  // An empty text means accepted. For 789100031550 the weights 1 and 3 in turn give 73, and 80 -
  // 73 = 7 is the last digit.
  EXPECT_EQ(dfe::validarGTIN("7891000315507"), "");
  EXPECT_EQ(dfe::validarGTIN("78910003"), "");
  EXPECT_EQ(dfe::validarGTIN("00123456789012"), "");
  EXPECT_NE(dfe::validarGTIN("7891000315508"), "");
  EXPECT_NE(dfe::validarGTIN("789100031550"), "");  // 12 digits with a wrong digit
  EXPECT_NE(dfe::validarGTIN("78910A0315507"), "");
  EXPECT_TRUE(dfe::validarNVE("AA0001"));
  EXPECT_FALSE(dfe::validarNVE("A00001"));
  EXPECT_TRUE(dfe::validarItemListaServico(1401));
  // 1499 shares its first two digits with the accepted 1401, so the whole number decides and not
  // just its group.
  EXPECT_FALSE(dfe::validarItemListaServico(1499));
  EXPECT_FALSE(dfe::validarItemListaServico(301));
}

TEST(StateTimeZones, FixedOffsetsAndOverrides) {
  DateTime t = DateTime::fromCivil(2024, 5, 2, 14, 30, 0);
  dfe::TimeZoneConf conf;
  // The clock time stays 14:30 in every result; the offset of the state is appended and no
  // conversion takes place.
  EXPECT_EQ(dfe::formatDateTimeWithZone(t, "SP", conf), "2024-05-02T14:30:00-03:00");
  EXPECT_EQ(dfe::formatDateTimeWithZone(t, "AM", conf), "2024-05-02T14:30:00-04:00");
  EXPECT_EQ(dfe::formatDateTimeWithZone(t, "AC", conf), "2024-05-02T14:30:00-05:00");
  EXPECT_EQ(dfe::formatDateTimeWithZone(t, "SV", conf), "2024-05-02T14:30:00-03:00");
  // State offsets are signed minutes, so -120 reads as -02:00, and an entry here takes the place
  // of the built-in one.
  conf.stateMinutes["PE"] = -120;
  EXPECT_EQ(conf.offsetText("PE"), "-02:00");
  conf.mode = dfe::TimeZoneConf::Mode::Manual;
  conf.manualOffset = "+01:30";
  // In manual mode the configured text wins over the -05:00 that AC had above.
  EXPECT_EQ(conf.offsetText("AC"), "+01:30");
  // The hour needs two digits. The error type is the standard one, unlike the DfeError of the
  // decoder tested below.
  EXPECT_THROW(dfe::parseUtcOffset("-3:00"), std::invalid_argument);
}

TEST(Encodings, Base64AndHexRoundTrip) {
  // 16 bytes leave one over after five groups of three, hence two padding characters; the 17 bytes
  // of the next case need one. Decoding tolerates the closing line break but not a character
  // outside the alphabet.
  EXPECT_EQ(dfe::base64Encode("any carnal pleas"), "YW55IGNhcm5hbCBwbGVhcw==");
  EXPECT_EQ(dfe::base64Decode("YW55IGNhcm5hbCBwbGVhc3U=\n"), "any carnal pleasu");
  EXPECT_THROW(dfe::base64Decode("YW5*"), dfe::DfeError);
  EXPECT_EQ(dfe::hexUpper(dfe::sha1("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST(Checks, GtinPrefixAndNumericCodeOfTheKey) {
  struct Case {
    const char* gtin;
    bool ok;
  } cases[] = {
      {"7891000315507", true},   // Brazil
      {"4006381333931", true},   // Germany
      {"9788535902778", true},   // ISBN
      {"2000000000015", false},  // restricted circulation
      {"0212345678907", false},  // restricted circulation
      {"9990000000000", false},  // coupons
      {"17891000315504", true},  // GTIN-14: the indicator is skipped
      {"036000291452", true},    // UPC-A
      {"20123451", false},       // GTIN-8 of restricted circulation
      {"789A000315507", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dfe::validarPrefixoGTIN(c.gtin), c.ok) << c.gtin;
  EXPECT_TRUE(dfe::validarCodigoNumerico(10203040, 1234));
  EXPECT_FALSE(dfe::validarCodigoNumerico(1234, 1234));
  // The document number is 1 here, so none of these is refused for being equal to it. 1234567
  // stands for 01234567 once padded to eight digits, and 100000000 has nine.
  for (int forbidden : {0, 11111111, 12345678, 1234567, -1, 100000000}) EXPECT_FALSE(dfe::validarCodigoNumerico(forbidden, 1));
}
