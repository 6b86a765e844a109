// The fiscal code lists on a fixture database: the lookups by code (a code
// missing from the list, an empty code), the reads in every form, and the rate
// checks the item screens run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "fiscal/taxrules/orm/aliquotas.h"
#include "fiscal/taxrules/orm/cstibscbs.h"
#include "fiscal/taxrules/orm/docfiscalicms.h"
#include "fiscal/taxrules/orm/sticms.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using namespace orvane::fiscal;

// The reference rows of a new database replaced by a few rows that show each case.
class CodigosTest : public ::testing::Test {
 protected:
  // One session and one set of rows serve every test of the suite, so a test that adds a row has
  // to take it out again: the others count rows and rely on their positions.
  static void SetUpTestSuite() {
    s = new orvane::testkit::TestSession("fiscal_codigos");
    db::runScript(s->confire(), R"(
      DELETE FROM cclasstrib;
      DELETE FROM cstibscbs;
      DELETE FROM sticms;
      DELETE FROM docfiscalicms;
      DELETE FROM sysalpis;
      DELETE FROM sysalcofins;
      DELETE FROM alicms2019;
      INSERT INTO sticms (nusticms, nmsticms, boentrada, bocte, boaliquota, boicmssubtrib, bocfopsubtrib, boredicms,
        boicmsaproveitamento) VALUES ('00', 'NORMAL', 'S', 'S', 'S', 'N', 'N', 'N', 'S');
      INSERT INTO sticms (nusticms, nmsticms, boentrada, bocte, boaliquota, boicmssubtrib, bocfopsubtrib, boredicms,
        boicmsaproveitamento) VALUES ('10', 'COM ST', 'S', 'N', 'S', 'S', 'S', 'N', 'S');
      INSERT INTO sticms (nusticms, nmsticms, boentrada, bocte, boaliquota, boicmssubtrib, bocfopsubtrib, boredicms,
        boicmsaproveitamento) VALUES ('102', 'SIMPLES', 'N', 'N', 'N', 'N', 'N', 'x', 'N');
      INSERT INTO sticms (nusticms, nmsticms, boentrada, bocte, boaliquota, boicmssubtrib, bocfopsubtrib, boredicms,
        boicmsaproveitamento) VALUES ('', 'SEM CODIGO', 'S', 'S', 'S', 'S', 'S', 'S', 'S');
      INSERT INTO cstibscbs (nucstibscbs, nmcstibscbs, bocalcular) VALUES ('000', 'INTEGRAL', 'S');
      INSERT INTO cstibscbs (nucstibscbs, nmcstibscbs, bocalcular) VALUES ('400', 'ISENCAO', 'N');
      INSERT INTO cstibscbs (nucstibscbs, nmcstibscbs, bocalcular) VALUES ('', 'SEM CODIGO', 'S');
      INSERT INTO docfiscalicms (nudocfiscalicms, nmdocfiscalicms, boativar, bodestinatario, nulimiteobservacao,
        boentrada, bonuchavenfe, bocte, boct, bonuserie) VALUES ('55', 'NF-E', 'S', 'S', 5000, 'S', 'S', 'N', 'N', 'S');
      INSERT INTO docfiscalicms (nudocfiscalicms, nmdocfiscalicms, boativar, bodestinatario, nulimiteobservacao,
        boentrada, bonuchavenfe, bocte, boct, bonuserie) VALUES ('57', 'CT-E', 'N', 'S', NULL, 'S', 'S', 'S', 'S', 'S');
      INSERT INTO sysalpis (cdsysalpis, alpis) VALUES (1, 1.65);
      INSERT INTO sysalpis (cdsysalpis, alpis) VALUES (2, 0.65);
      INSERT INTO sysalcofins (cdsysalcofins, alcofins) VALUES (1, 7.6);
      INSERT INTO sysalcofins (cdsysalcofins, alcofins) VALUES (2, 3);
      INSERT INTO alicms2019 (cdalicms2019, alicms) VALUES (1, 12);
      INSERT INTO alicms2019 (cdalicms2019, alicms) VALUES (2, 17.5);
    )");
  }
  // The pointer is cleared with the delete, so nothing is left pointing at the ended session.
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  // Runs on the shared session, so what the text changes is still there for the tests that run
  // afterwards.
  static void sql(const std::string& text) { db::runScript(s->confire(), text); }

  // A memory row with one rate field, as an item screen has it.
  static std::unique_ptr<db::Dataset> taxa(const std::string& campo, double valor) {
    // The dataset owns the field that the checks receive, so the caller has to keep the returned
    // pointer alive for as long as it uses the field.
    auto ds = std::make_unique<db::Dataset>();
    ds->defineFields({db::FieldDef::of(campo, db::FieldType::Double)});
    ds->open();
    ds->appendValues({valor});
    ds->first();
    return ds;
  }

  // Static because SetUpTestSuite runs before any fixture object exists.
  static orvane::testkit::TestSession* s;
};
orvane::testkit::TestSession* CodigosTest::s = nullptr;

// Reading in code order fixes the positions expected below: '' is 0, '00' is 1, '10' is 2 and
// '102' is 3. The codes sort as text, so '10' comes before '102'.
TEST_F(CodigosTest, IcmsSituationLookupsAnswerFalseForAMissingOrEmptyCode) {
  TsticmsList l;
  ASSERT_TRUE(l.Ler("", "nusticms", false));
  ASSERT_EQ(l.Count(), 4);
  // An indice of -1 stands for a code that is not in the list, and the flags expected with it are
  // all false.
  struct Case {
    const char* code;
    int indice;
    bool debitocredito, boaliquota, boicmssubtrib, bocfopsubtrib, boentrada, boicmsaproveitamento, boredicms;
  };
  // The row of the empty code has every flag set: an empty code answers false all the same.
  const Case cases[] = {
      {"00", 1, true, true, false, false, true, true, false},
      {"10", 2, true, true, true, true, true, true, false},
      {"102", 3, false, false, false, false, false, false, false},  // a flag other than "S" is no
      {"99", -1, false, false, false, false, false, false, false},
      {"", 0, false, false, false, false, false, false, false},
      {"0", -1, false, false, false, false, false, false, false},  // codes match exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(l.indice(c.code), c.indice);
    // Existence follows the position alone. The empty code sits at 0 and so exists, although each
    // flag lookup answers false for it.
    EXPECT_EQ(l.codigoExiste(c.code), c.indice >= 0);
    EXPECT_EQ(l.debitocredito(c.code), c.debitocredito);
    EXPECT_EQ(l.boaliquota(c.code), c.boaliquota);
    EXPECT_EQ(l.boicmssubtrib(c.code), c.boicmssubtrib);
    EXPECT_EQ(l.bocfopsubtrib(c.code), c.bocfopsubtrib);
    EXPECT_EQ(l.boentrada(c.code), c.boentrada);
    EXPECT_EQ(l.boicmsaproveitamento(c.code), c.boicmsaproveitamento);
    EXPECT_EQ(l.boredicms(c.code), c.boredicms);
  }
  // The row answers for itself here, without a lookup by code: position 1 is '00' and position 3
  // is '102'.
  EXPECT_TRUE(l[1].debitocredito());
  EXPECT_FALSE(l[3].debitocredito());
}

// Both lists are read in code order, so '400' is at 2 behind '' and '000', and '57' is at 1 behind
// '55'.
TEST_F(CodigosTest, IbsCbsAndDocumentModelLookups) {
  TcstibscbsList ibs;
  ASSERT_TRUE(ibs.Ler("", "nucstibscbs", false));
  EXPECT_EQ(ibs.indice("400"), 2);
  EXPECT_TRUE(ibs.codigoExiste("000"));
  EXPECT_FALSE(ibs.codigoExiste("010"));
  EXPECT_TRUE(ibs.bocalcular("000"));
  EXPECT_FALSE(ibs.bocalcular("400"));
  EXPECT_FALSE(ibs.bocalcular("010"));
  // The fixture stores a row with an empty code and bocalcular 'S'. The code is found, yet the
  // flag lookup still answers false.
  EXPECT_TRUE(ibs.codigoExiste(""));
  EXPECT_FALSE(ibs.bocalcular("")) << "an empty code is never computed";

  TdocfiscalicmsList m;
  ASSERT_TRUE(m.Ler("", "nudocfiscalicms", false));
  EXPECT_EQ(m.indice("57"), 1);
  EXPECT_EQ(m.indice("65"), -1);
  EXPECT_EQ(m.Nome("55"), "NF-E");
  EXPECT_EQ(m.Nome("65"), "");
  EXPECT_EQ(m.nulimiteobservacao("55"), 5000);
  // The row of '57' holds NULL, which reads as 0. A caller therefore can't tell "no limit" from
  // "model not listed" by this number and has to ask indice for that.
  EXPECT_EQ(m.nulimiteobservacao("57"), 0) << "no limit stored";
  EXPECT_EQ(m.nulimiteobservacao("65"), 0) << "a model missing from the list has no limit";
  EXPECT_TRUE(m.boativar("55"));
  EXPECT_FALSE(m.boativar("57"));
  EXPECT_FALSE(m.boativar("65"));
  EXPECT_TRUE(m.bocte("57"));
  EXPECT_FALSE(m.bocte("55"));
  EXPECT_TRUE(m.boct("57"));
  EXPECT_TRUE(m.bodestinatario("55"));
  EXPECT_TRUE(m.boentrada("55"));
  EXPECT_TRUE(m.bonuchavenfe("57"));
  EXPECT_TRUE(m.bonuserie("55"));
  EXPECT_FALSE(m.bonuserie("65"));
}

// Ler returns whether rows were read. In the three-argument form the last argument tells whether
// the first is a whole select (true) or just a condition (false); the two-argument form takes a
// field name and a code.
TEST_F(CodigosTest, ListsReadByWhereTextWholeSelectFieldCodeAndDataset) {
  TsticmsList l;
  // Two rows carry the flag, '10' and the one with the empty code. Descending order puts the empty
  // code last.
  EXPECT_TRUE(l.Ler("boicmssubtrib='S'", "nusticms desc", false));
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l[0].nusticms, "10");
  EXPECT_EQ(l[1].nusticms, "");
  EXPECT_TRUE(l.Ler("select * from sticms where nusticms = '102'", "", true));
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0].nmsticms, "SIMPLES");
  EXPECT_TRUE(l.Ler("nusticms", "10"));
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0].nmsticms, "COM ST");
  // The code is a bound value, never SQL text.
  EXPECT_FALSE(l.Ler("nusticms", "x' or '1'='1"));
  EXPECT_EQ(l.Count(), 0) << "a read empties the list first";
  // A field name can't be bound like a value, so a text that is not a plain name is refused with
  // an exception instead of a false result.
  EXPECT_THROW(l.Ler("nusticms; drop table sticms", "10"), std::invalid_argument);

  db::Query q(s->confire());
  // The list can also be filled from a query that the caller has already opened; all three rows
  // are expected, the empty code included.
  q.open("select * from cstibscbs order by nucstibscbs");
  TcstibscbsList ibs;
  EXPECT_TRUE(ibs.Ler(q));
  EXPECT_EQ(ibs.Count(), 3);
  EXPECT_TRUE(ibs.Ler("nucstibscbs", "400"));
  EXPECT_EQ(ibs.Count(), 1);

  TdocfiscalicmsList m;
  EXPECT_TRUE(m.Ler("nudocfiscalicms", "57"));
  ASSERT_EQ(m.Count(), 1);
  // The NULL limit of '57' is 0 in the row itself too, not just through the lookup by code.
  EXPECT_EQ(m[0].nulimiteobservacao, 0);
  EXPECT_FALSE(m.Ler("nudocfiscalicms", "99"));

  Talicms2019List icms;
  // The comparison is strict: 12 drops out and 17.5 is the one row left.
  EXPECT_TRUE(icms.Ler("alicms > 12", "", false));
  EXPECT_EQ(icms.Count(), 1);
}

TEST_F(CodigosTest, PisRateClauseAppendsAJoinAsItIsAndPutsWhereBeforeAPlainCondition) {
  TsysalpisList l;
  // The session is shared, so earlier reads may have counted already. The test compares with the
  // count taken here, and one read must add exactly one window.
  const int janelas = s->person.progressWindows();
  EXPECT_TRUE(l.Ler(""));
  EXPECT_EQ(l.Count(), 2) << "an empty clause reads the whole table";
  EXPECT_EQ(s->person.progressWindows(), janelas + 1);
  EXPECT_TRUE(l.Ler("alpis > 1"));
  ASSERT_EQ(l.Count(), 1);
  EXPECT_DOUBLE_EQ(l[0].alpis, 1.65);
  // A join is appended without "where" (with "where" before it the text would not run).
  EXPECT_TRUE(l.Ler("left join sysalcofins c on c.cdsysalcofins = sysalpis.cdsysalpis where c.alcofins = 3"));
  ASSERT_EQ(l.Count(), 1);
  EXPECT_DOUBLE_EQ(l[0].alpis, 0.65);
  // Keys 1 and 2 exist in both tables, so the inner join keeps both PIS rows.
  EXPECT_TRUE(l.Ler("inner join sysalcofins c on c.cdsysalcofins = sysalpis.cdsysalpis"));
  EXPECT_EQ(l.Count(), 2);
  EXPECT_FALSE(l.Ler("alpis > 5"));
  EXPECT_EQ(l.Count(), 0);

  TsysalcofinsList c;
  // The same rule from the other side: PIS 1.65 has key 1, which leads to COFINS 7.6.
  EXPECT_TRUE(c.Ler("left join sysalpis p on p.cdsysalpis = sysalcofins.cdsysalcofins where p.alpis = 1.65"));
  ASSERT_EQ(c.Count(), 1);
  EXPECT_DOUBLE_EQ(c[0].alcofins, 7.6);
}

// Each rate is checked against both lists, so a rate valid for one tax must still be refused by
// the other: 7.6 passes for COFINS and fails for PIS.
TEST_F(CodigosTest, PisAndCofinsRatesMustBeListedZeroIncluded) {
  TsysalpisList pis;
  TsysalcofinsList cofins;
  ASSERT_TRUE(pis.Ler(""));
  ASSERT_TRUE(cofins.Ler(""));
  struct Case {
    double rate;
    bool pisOk, cofinsOk;
  };
  // The comparison allows a tiny difference: 1.6500001 passes as 1.65, while 1.6 is 0.05 away and
  // fails. 0 fails in both lists because neither table has a row for it.
  const Case cases[] = {{1.65, true, false}, {0.65, true, false}, {7.6, false, true}, {3, false, true},
                        {0, false, false},   {1.6, false, false}, {1.6500001, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    auto p = taxa("alpis", c.rate);
    if (c.pisOk) {
      // Check receives the field, not just its number, so that the error can name the field at
      // fault.
      EXPECT_NO_THROW(pis.Check(p->field("alpis")));
    } else {
      try {
        pis.Check(p->field("alpis"));
        // Reached only if Check returned without throwing. It records the failure and lets the
        // loop go on to the next rate.
        ADD_FAILURE() << "accepted";
      } catch (const core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Alíquota PIS inválida.");
        EXPECT_EQ(e.field(), "alpis");
      }
    }
    auto f = taxa("alcofins", c.rate);
    if (c.cofinsOk) {
      EXPECT_NO_THROW(cofins.Check(f->field("alcofins")));
    } else {
      try {
        cofins.Check(f->field("alcofins"));
        ADD_FAILURE() << "accepted";
      } catch (const core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Alíquota COFINS inválida.");
        EXPECT_EQ(e.field(), "alcofins");
      }
    }
  }
  // Once 0 is listed, it passes.
  sql("INSERT INTO sysalpis (cdsysalpis, alpis) VALUES (3, 0)");
  // The list holds the rows of its last read, so the new rate counts only after reading again.
  ASSERT_TRUE(pis.Ler(""));
  // The temporary dataset lives until the end of the whole statement, long enough for Check to use
  // its field.
  EXPECT_NO_THROW(pis.Check(taxa("alpis", 0)->field("alpis")));
  // Restores the two PIS rows that the test of the rate clause counts.
  sql("DELETE FROM sysalpis WHERE cdsysalpis = 3");
}

// Unlike the PIS and COFINS checks, this one takes a plain number and lets 0 through, though the
// table lists just 12 and 17.5.
TEST_F(CodigosTest, IcmsRateOf2019AcceptsZeroAndTheListedRatesOnly) {
  Talicms2019List l;
  ASSERT_TRUE(l.Ler("", "", false));
  for (double ok : {0.0, 12.0, 17.5}) EXPECT_NO_THROW(l.Consistir(ok)) << ok;
  // Each value misses in its own way: 17 is half a point from 17.5, and -12 differs from a listed
  // rate only by its sign.
  for (double bad : {17.0, 18.0, 4.0, -12.0}) {
    try {
      l.Consistir(bad);
      ADD_FAILURE() << bad << " accepted";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "Alíquota de ICMS não está no ICMS 2019.");
    }
  }
  // Never read, so it holds no rates: 0 must pass without a match in the list, and any other rate
  // has nothing to match.
  Talicms2019List vazia;
  EXPECT_NO_THROW(vazia.Consistir(0)) << "0 passes without any listed rate";
  EXPECT_THROW(vazia.Consistir(12), core::ValidationError);
}

}  // namespace
