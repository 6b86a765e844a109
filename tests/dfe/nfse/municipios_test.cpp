#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "dfe/nfse/codes/municipios.h"

using namespace orvane::dfe::nfse;

TEST(NfseMunicipios, TellingRowsBothWays) {
  const std::pair<int, const char*> linhas[] = {
      {1100015, "0033"}, {5101837, "0000"}, {5003157, "9997"}, {5300108, "9701"}, {2201919, "2287"},
      {2201988, "0284"}, {2202251, "2247"}, {2611533, "2637"}, {3117836, "0590"}, {3152131, "0692"},
      {4305871, "6055"}, {5203939, "0063"}, {5203962, "0061"},
  };
  for (const auto& [ibge, tom] : linhas) {
    EXPECT_EQ(CodIBGEToCodTOM(ibge), tom) << ibge;
    EXPECT_EQ(CodTOMToCodIBGE(tom), std::to_string(ibge)) << tom;
  }
}

TEST(NfseMunicipios, CodesWithoutRowAndTextsThatAreNoNumber) {
  const std::pair<int, const char*> ibge[] = {
      {1, "1"},   {42, "42"},      {9999, "9999"}, {0, ""},       {-5, ""},
      {10000, ""}, {1100014, ""}, {9999999, ""},  {5300109, ""},
  };
  for (const auto& [codigo, esperado] : ibge) EXPECT_EQ(CodIBGEToCodTOM(codigo), esperado) << codigo;
  const std::pair<const char*, const char*> tom[] = {
      {"33", "1100015"},   {"033", "1100015"}, {" 33", "1100015"}, {"+33", "1100015"}, {"0000", "5101837"},
      {"0", "5101837"},    {"-0", "5101837"},  {"0319", "-1"},     {"9996", "-1"},     {"9998", "-1"},
      {"-5", "-1"},        {"1100015", "-1"},  {"", "-1"},         {"abc", "-1"},      {"33 ", "-1"},
      {"33.0", "-1"},      {"3a", "-1"},       {"-", "-1"},        {"  ", "-1"},
      {"99999999999999999999999", "-1"},
  };
  for (const auto& [codigo, esperado] : tom) EXPECT_EQ(CodTOMToCodIBGE(codigo), esperado) << "\"" << codigo << "\"";
}

namespace {

// The state counts of the published table; Goiás has one row less: Porteirão
// (5218052) has no TOM code that can be trusted and is left out.
const std::map<int, int> kMunicipiosPorUF = {
    {11, 52},  {12, 22},  {13, 62},  {14, 15},  {15, 144}, {16, 16},  {17, 139}, {21, 217}, {22, 224},
    {23, 184}, {24, 167}, {25, 223}, {26, 185}, {27, 102}, {28, 75},  {29, 417}, {31, 853}, {32, 78},
    {33, 92},  {35, 645}, {41, 399}, {42, 295}, {43, 497}, {50, 79},  {51, 142}, {52, 245}, {53, 1},
};

}  // namespace

// Every municipality of the IBGE table has its TOM code but Porteirão, which
// has none (its own code comes back empty, so a layout that needs one can say
// so), and the row of TOM 0000 stays.
TEST(NfseMunicipios, FullPublishedTable) {
  auto t = tabelaMunicipiosTOM();
  ASSERT_EQ(t.size(), 5570u);
  EXPECT_EQ(CodIBGEToCodTOM(5218052), "");
  EXPECT_EQ(CodIBGEToCodTOM(5218102), "9557");
  EXPECT_EQ(CodIBGEToCodTOM(3550308), "7107");
  std::map<int, int> porUF;
  std::set<int> ibge;
  for (const auto& m : t) {
    ++porUF[m.ibge / 100000];
    ibge.insert(m.ibge);
    std::string tom = CodIBGEToCodTOM(m.ibge);
    ASSERT_EQ(tom.size(), 4u) << m.ibge;
    EXPECT_EQ(CodTOMToCodIBGE(tom), std::to_string(m.ibge));
  }
  EXPECT_EQ(porUF, kMunicipiosPorUF);
  std::ifstream in(ORVANE_IBGE_MUNICIPIOS_CSV);
  ASSERT_TRUE(in) << ORVANE_IBGE_MUNICIPIOS_CSV;
  std::set<int> publicados{5101837};
  std::string linha;
  std::getline(in, linha);
  while (std::getline(in, linha))
    if (!linha.empty()) publicados.insert(std::stoi(linha.substr(0, linha.find(';'))));
  publicados.erase(5218052);
  publicados.erase(9999999);  // the database's row for abroad
  EXPECT_EQ(ibge, publicados);
}
