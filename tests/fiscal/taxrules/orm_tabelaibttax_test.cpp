// The approximate-tax (IBPT) rows: the total rate of a row for national and
// imported goods, the lookup by state and NCM, and rows and versions saved and
// read back.
#include <gtest/gtest.h>

#include <tuple>

#include "fiscal/taxrules/orm/tabelaibttax.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::fiscal;

TEST(TabelaIBTTax, TotalRateOfNationalAndImportedGoods) {
  TTabelaIBTTax t;
  t.alnacional = 13.45;
  t.alimportado = 22.1;
  t.alestadual = 18;
  t.almunicipal = 0;
  EXPECT_NEAR(t.aliquota(true), 31.45, 1e-9);
  EXPECT_NEAR(t.aliquota(false), 40.1, 1e-9);
  t.almunicipal = 2;
  EXPECT_NEAR(t.aliquota(true), 33.45, 1e-9);
}

TEST(TabelaIBTTax, RowsAndVersionsAreSavedAndFoundByStateAndNcm) {
  orvane::testkit::TestSession s{"fiscal_ibpt"};
  for (auto [uf, ncm, nacional] : {std::tuple{35, 84713012, 13.45}, std::tuple{35, 22030000, 20.0},
                                   std::tuple{33, 84713012, 14.0}}) {
    TTabelaIBTTax t;
    t.cduf = uf;
    t.cdncm = ncm;
    t.alnacional = nacional;
    t.Insert();  // zero rates are written as 0: the columns are mandatory
  }
  TtabelaibttaxList l;
  ASSERT_TRUE(l.Ler("cduf=35 order by cdncm desc", false));
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.indice(35, 22030000), 1);
  EXPECT_EQ(l.indice(35, 84713012), 0);
  EXPECT_EQ(l.indice(33, 84713012), -1);
  EXPECT_DOUBLE_EQ(l[0].alnacional, 13.45);
  EXPECT_DOUBLE_EQ(l[0].alestadual, 0);

  TVersaoIbttax v;
  v.cdversaoibttax = 7;
  v.nmversaoibttax = "26.1.A";
  v.Insert();
  TVersaoIbttax lida;
  ASSERT_TRUE(lida.Select(std::int64_t{7}));
  EXPECT_EQ(lida.nmversaoibttax, "26.1.A");
}

}  // namespace
