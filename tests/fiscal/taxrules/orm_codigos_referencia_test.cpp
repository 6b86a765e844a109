// The fiscal code rows every new database gets: the situation codes are the
// ones the electronic documents accept, and the rate lists hold the rates the
// other rules name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dfe/common/conversions.h"
#include "fiscal/taxrules/orm/aliquotas.h"
#include "fiscal/taxrules/orm/cstibscbs.h"
#include "fiscal/taxrules/orm/docfiscalicms.h"
#include "fiscal/taxrules/orm/sticms.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"

namespace {

namespace dfe = orvane::dfe;
using namespace orvane::fiscal;
using orvane::persistence::TGetSQL;

class ReferenciaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s = new orvane::testkit::TestSession("fiscal_referencia"); }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  static orvane::testkit::TestSession* s;
};
orvane::testkit::TestSession* ReferenciaTest::s = nullptr;

TEST_F(ReferenciaTest, IcmsSituationsAreDocumentCstsAndCsosns) {
  TsticmsList l;
  ASSERT_TRUE(l.Ler("", "", false));
  int csts = 0, csosns = 0;
  for (const auto& r : l) {
    SCOPED_TRACE(r->nusticms);
    EXPECT_FALSE(r->nmsticms.empty());
    if (r->nusticms.size() == 2) {
      ++csts;
      dfe::TCSTIcms v{};
      ASSERT_NO_THROW(v = dfe::StrToCSTICMS(r->nusticms));
      EXPECT_EQ(dfe::CSTICMSToStr(v), r->nusticms) << "a code the documents write";
    } else {
      ASSERT_EQ(r->nusticms.size(), 3u) << "a CST has two characters, a CSOSN three";
      ++csosns;
      bool ok = false;
      dfe::TCSOSNIcms v = dfe::StrToCSOSNIcms(ok, r->nusticms);
      EXPECT_TRUE(ok);
      EXPECT_NE(v, dfe::TCSOSNIcms::csosnVazio);
      EXPECT_NE(r->boentrada, "S") << "entries take the normal regime's codes";
    }
  }
  EXPECT_EQ(csts, 15);
  EXPECT_EQ(csosns, 10);
  // The codes the tax-rule engine relies on.
  EXPECT_TRUE(l.boicmssubtrib("10"));
  EXPECT_TRUE(l.boicmssubtrib("60"));
  EXPECT_TRUE(l.boicmssubtrib("500"));
  EXPECT_FALSE(l.boicmssubtrib("00"));
  EXPECT_TRUE(l.boaliquota("00"));
  EXPECT_TRUE(l.boredicms("20"));
  EXPECT_EQ(TGetSQL::getInt("select count(*) from sticms where bocte = 'S'"), 7) << "the CT-e ICMS groups' codes";
}

TEST_F(ReferenciaTest, IbsCbsSituationsAreExactlyTheDocumentCodes) {
  TcstibscbsList l;
  ASSERT_TRUE(l.Ler("", "", false));
  std::set<std::string> tabela, documentos;
  for (const auto& r : l) {
    SCOPED_TRACE(r->nucstibscbs);
    dfe::TCSTIBSCBS v{};
    ASSERT_NO_THROW(v = dfe::StrToCSTIBSCBS(r->nucstibscbs));
    EXPECT_NE(v, dfe::TCSTIBSCBS::cstNenhum);
    tabela.insert(r->nucstibscbs);
  }
  for (int i = static_cast<int>(dfe::TCSTIBSCBS::cst000); i <= static_cast<int>(dfe::TCSTIBSCBS::cst830); ++i)
    documentos.insert(dfe::CSTIBSCBSToStr(static_cast<dfe::TCSTIBSCBS>(i)));
  EXPECT_EQ(tabela, documentos);
  EXPECT_TRUE(l.bocalcular("000"));
  EXPECT_FALSE(l.bocalcular("410"));
  EXPECT_EQ(TGetSQL::getInt("select count(*) from cclasstrib"), 164);
}

TEST_F(ReferenciaTest, DocumentModelsAndRateLists) {
  TdocfiscalicmsList m;
  ASSERT_TRUE(m.Ler("", "", false));
  for (const char* model : {"55", "65", "57", "67", "62", "98"}) EXPECT_TRUE(m.boativar(model)) << model;
  EXPECT_EQ(m.nulimiteobservacao("55"), 5000);
  EXPECT_TRUE(m.bodestinatario("55"));
  EXPECT_FALSE(m.bodestinatario("65"));
  EXPECT_TRUE(m.bocte("57"));
  EXPECT_FALSE(m.bocte("55"));
  EXPECT_TRUE(m.boentrada("55"));
  EXPECT_FALSE(m.boentrada("65"));

  // An item at any rate the law gives is accepted, 0 (an item whose situation
  // takes none) included; a rate no law gives is refused.
  TsysalpisList pis;
  TsysalcofinsList cofins;
  ASSERT_TRUE(pis.Ler(""));
  ASSERT_TRUE(cofins.Ler(""));
  std::set<double> alpis, alcofins;
  for (const auto& r : pis) alpis.insert(r->alpis);
  for (const auto& r : cofins) alcofins.insert(r->alcofins);
  const struct {
    double pis, cofins;
    const char* regime;
  } legais[] = {
      {0, 0, "zero rate, suspension, exemption"},
      {0.65, 3, "cumulative regime; Free Trade Zone sales to its own companies"},
      {0.65, 4, "banks and other financial institutions"},
      {1.65, 7.6, "non-cumulative regime; car parts sold to makers"},
      {1, 4.6, "Free Trade Zone goods of regional raw materials"},
      {1.3, 6, "Free Trade Zone goods sold outside it"},
      {2, 9.6, "machines and vehicles, maker or importer"},
      {2, 9.5, "tyres and inner tubes"},
      {2.1, 9.65, "imports"},
      {2.1, 10.65, "imports with the additional COFINS"},
      {2.1, 9.9, "medicines, single-phase"},
      {2.2, 10.3, "perfumes and toiletries, single-phase"},
      {2.3, 10.8, "car parts sold to trade"},
  };
  for (const auto& c : legais) {
    SCOPED_TRACE(c.regime);
    EXPECT_TRUE(alpis.count(c.pis)) << c.pis;
    EXPECT_TRUE(alcofins.count(c.cofins)) << c.cofins;
  }
  for (double v : {0.5, 1.5, 7.0}) {
    EXPECT_FALSE(alpis.count(v)) << v;
    EXPECT_FALSE(alcofins.count(v)) << v;
  }

  // Every interstate rate of the state table is an ICMS rate of 2019.
  Talicms2019List icms;
  ASSERT_TRUE(icms.Ler("", "", false));
  orvane::platform::db::Transaction tr(s->confire(), orvane::platform::db::Transaction::Mode::ReadOnly);
  orvane::platform::db::Statement st(tr, "select distinct alicms from uforigemdestino");
  st.execute();
  int taxas = 0;
  while (st.fetch()) {
    ++taxas;
    EXPECT_NO_THROW(icms.Consistir(st.asDouble(0))) << st.asDouble(0);
  }
  tr.commit();
  EXPECT_GT(taxas, 0);
  EXPECT_NO_THROW(icms.Consistir(4)) << "imported goods between states";
}

// The asset register's kind, origin and use of a fixed asset choose from the
// codes of the EFD-Contribuições layout (registers F120 and F130), every one.
TEST_F(ReferenciaTest, FixedAssetCodesAreTheContributionsFileCodes) {
  const struct {
    const char* tabela;
    const char* codigos;
  } listas[] = {{"piscofinsbemativo", "01,02,03,04,05,06,99"},
                {"piscofinsbemorigem", "0,1"},
                {"piscofinsbemutilizacao", "1,2,3,9"}};
  for (const auto& l : listas) {
    const std::string t = l.tabela;
    EXPECT_EQ(TGetSQL::getStr("select list(cd" + t + ", ',') from (select cd" + t + " from " + t + " order by cd" + t +
                              ")"),
              l.codigos)
        << t;
    EXPECT_EQ(TGetSQL::getInt("select count(*) from " + t + " where coalesce(nm" + t + ", '')=''"), 0) << t;
  }
  EXPECT_EQ(TGetSQL::getStr("select nmpiscofinsbemutilizacao from piscofinsbemutilizacao where "
                            "cdpiscofinsbemutilizacao=3"),
            "Locação a Terceiros");
}

}  // namespace
