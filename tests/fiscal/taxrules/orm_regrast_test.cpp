// Tax rules, their lines and ST rows: the CFOP kinds of a line, the line
// lookups (where a state, regime or CFOP of 0 never matches), and rules saved
// and read back whole, in key order, within the session's company.
#include <gtest/gtest.h>

#include <vector>

#include "fiscal/taxrules/orm/regrast.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
using namespace orvane::fiscal;
using orvane::persistence::TGetSQL;

// Sets the three values that the line lookups compare. The defaults of 0 mean any state and any
// regime.
TItRegraST& linha(TItRegraST& l, std::int32_t cdcfop, std::int32_t cduf = 0, std::int32_t regime = 0) {
  l.cdcfop = cdcfop;
  l.cduf = cduf;
  l.cdtpregimeitregrast = regime;
  return l;
}

// New puts the line at the end of the list, so the order of the calls gives the positions that the
// tests expect.
void adicionar(TitregrastList& l, std::int32_t cdcfop, std::int32_t cduf = 0, std::int32_t regime = 0) {
  linha(*l.New(), cdcfop, cduf, regime);
}

TEST(RegraSTLinhas, TheFirstDigitOfTheCfopGivesTheKindOfOperation) {
  struct Case {
    std::int32_t cfop;
    bool dentro, fora, exterior;
  };
  // Values at the edges, such as 1999 and 2000, show that only the thousands digit counts: 1 and 5
  // give the first flag, 2 and 6 the second. The third flag is false for 3 and 7 and true for the
  // rest, including 0 and 9999, which have neither of the others.
  const Case cases[] = {{1102, true, false, true},  {1999, true, false, true},  {2000, false, true, true},
                        {2102, false, true, true},  {3101, false, false, false}, {3999, false, false, false},
                        {4000, false, false, true}, {5102, true, false, true},  {6101, false, true, true},
                        {7101, false, false, false}, {9999, false, false, true}, {0, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfop);
    TItRegraST l;
    linha(l, c.cfop);
    EXPECT_EQ(l.CFOPDentroUf(), c.dentro);
    EXPECT_EQ(l.CFOPForaUF(), c.fora);
    EXPECT_EQ(l.CFOPExterior(), c.exterior);
  }
}

TEST(RegraSTLinhas, LookupsTakeTheFirstLineAndNeverMatchAZeroArgument) {
  TitregrastList l;
  adicionar(l, 0, 0, 1);
  adicionar(l, 5102, 35, 0);
  adicionar(l, 6102, 35, 1);
  adicionar(l, 5102, 33, 2);
  adicionar(l, 6102, 35, 1);
  struct Case {
    const char* what;
    int got, want;
  };
  const Case cases[] = {
      {"state 0 with regime 1 (line 0 has both)", l.IndiceUfTPRegimeitregrast(0, 1), -1},
      {"state 35 with regime 0 (line 1 has both)", l.IndiceUfTPRegimeitregrast(35, 0), -1},
      {"state 35, regime 1", l.IndiceUfTPRegimeitregrast(35, 1), 2},
      {"state 33, regime 2", l.IndiceUfTPRegimeitregrast(33, 2), 3},
      {"state 33, regime 1", l.IndiceUfTPRegimeitregrast(33, 1), -1},
      {"state, regime and CFOP", l.IndiceUfTPRegimeitregrast(35, 1, 6102), 2},
      {"state and regime of another CFOP", l.IndiceUfTPRegimeitregrast(35, 1, 5102), -1},
      {"state 0 with regime and CFOP 0", l.IndiceUfTPRegimeitregrast(0, 1, 0), -1},
      {"regime 0 with state and CFOP", l.IndiceUfTPRegimeitregrast(35, 0, 5102), -1},
      {"CFOP 0 (line 0 has it)", l.IndiceCFOP(0), -1},
      {"CFOP 5102", l.IndiceCFOP(5102), 1},
      {"CFOP of no line", l.IndiceCFOP(1102), -1},
      {"state 0 (line 0 has it)", l.IndiceUf(0), -1},
      {"state 35", l.IndiceUf(35), 1},
      {"state -1", l.IndiceUf(-1), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_TRUE(l.RestricaoUF());
  EXPECT_TRUE(l.RestricaoTpRegimeitregrast());

  // The two answers are independent: no line here has a state, but the second has regime 3.
  TitregrastList geral;
  adicionar(geral, 5102);
  adicionar(geral, 6102, 0, 3);
  EXPECT_FALSE(geral.RestricaoUF());
  EXPECT_TRUE(geral.RestricaoTpRegimeitregrast());
  TitregrastList vazia;
  EXPECT_FALSE(vazia.RestricaoUF()) << "a rule without lines";
  EXPECT_FALSE(vazia.RestricaoTpRegimeitregrast());

  // ST rows: a state of 0 is a state like any other.
  TitregrastmvaList mva;
  // The second 35 is there to show that the first match wins, at position 1.
  mva.New()->cduf = 0;
  mva.New()->cduf = 35;
  mva.New()->cduf = 35;
  EXPECT_EQ(mva.indicecduf(0), 0);
  EXPECT_EQ(mva.indicecduf(35), 1);
  EXPECT_EQ(mva.indicecduf(33), -1);
}

class RegraSTTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rule 12 of company 1 with three lines saved out of key order and ST
    // rows on two of them; rule 13 with one line; company 2 has a rule 12 whose
    // line and ST row reuse company 1's codes.
    regra(12, "Venda SP");
    linhaSalva(3, 12, 6102, 33, 1, "00");
    linhaSalva(1, 12, 5102, 0, 0, "102");
    linhaSalva(2, 12, 5102, 35, 3, "20");
    st(11, 1, 35, 18, 40, 2);
    st(10, 1, 0, 17, 30, 0);
    st(12, 3, 33, 20, 50, 1);
    regra(13, "Compra");
    linhaSalva(4, 13, 1102, 0, 0, "00");
    db::runScript(s.confire(), R"(
      INSERT INTO regrast (cdempresa, cdregrast, nmregrast) VALUES (2, 12, 'OUTRA EMPRESA');
      INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop) VALUES (2, 1, 12, 5405);
      INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop) VALUES (2, 9, 12, 5405);
      INSERT INTO itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf) VALUES (2, 13, 1, 41);
    )");
  }
  // No company is set here; reading the rule back shows that it was saved under company 1.
  void regra(std::int32_t cd, const char* nome) {
    TRegraST r;
    r.cdregrast = cd;
    r.nmregrast = nome;
    r.Insert();
  }
  // Saves the line alone. Its ST rows are saved separately by st, which links them through the
  // line's code.
  void linhaSalva(std::int32_t cd, std::int32_t cdregrast, std::int32_t cfop, std::int32_t uf, std::int32_t regime,
                  const char* nusticms) {
    TItRegraST l;
    linha(l, cfop, uf, regime);
    l.cditregrast = cd;
    l.cdregrast = cdregrast;
    l.nusticms = nusticms;
    l.nustipi = "50";
    l.alicms = 18;
    l.borecuperaicms = "S";
    l.Insert();
  }
  // A uf of 0 is stored as NULL and comes back as 0.
  void st(std::int32_t cd, std::int32_t cditregrast, std::int32_t uf, double aliq, double mva, double fcp) {
    TItRegraStMVA r;
    r.cditregrastmva = cd;
    r.cditregrast = cditregrast;
    r.cduf = uf;
    r.alicmssubtrib = aliq;
    r.almva = mva;
    r.pfcpst = fcp;
    r.Insert();
  }
  // Gives the keys in list order, so a single comparison covers which rows were read, how many and
  // in what order. The overload below does the same for ST rows.
  static std::vector<std::int32_t> codigos(const TitregrastList& l) {
    std::vector<std::int32_t> out;
    for (const auto& x : l) out.push_back(x->cditregrast);
    return out;
  }
  static std::vector<std::int32_t> codigos(const TitregrastmvaList& l) {
    std::vector<std::int32_t> out;
    for (const auto& x : l) out.push_back(x->cditregrastmva);
    return out;
  }

  // A plain member, not a static one: each test has its own session, opened before SetUp saves
  // through it.
  orvane::testkit::TestSession s{"fiscal_regrast"};
};

TEST_F(RegraSTTest, ARuleIsReadWithItsLinesAndTheirStRowsInKeyOrder) {
  TRegraST r;
  ASSERT_TRUE(r.LerTudo(12));
  EXPECT_EQ(r.nmregrast, "Venda SP");
  EXPECT_EQ(r.cdempresa, 1);
  EXPECT_FALSE(r.tsinclusao.isEmpty()) << "saved with the audit columns";
  // Stops the test if the lines differ, since the positions 0 to 2 are used from here on.
  ASSERT_EQ(codigos(r.itregrast), (std::vector<std::int32_t>{1, 2, 3}));
  const TItRegraST& primeira = r.itregrast[0];
  EXPECT_EQ(primeira.cdcfop, 5102);
  EXPECT_EQ(primeira.cduf, 0);
  EXPECT_EQ(primeira.nusticms, "102");
  EXPECT_EQ(primeira.nustipi, "50");
  EXPECT_EQ(primeira.borecuperaicms, "S");
  EXPECT_DOUBLE_EQ(primeira.alicms, 18);
  EXPECT_EQ(codigos(primeira.itregrastmva), (std::vector<std::int32_t>{10, 11})) << "not the other company's row";
  EXPECT_EQ(primeira.itregrastmva.indicecduf(0), 0);
  EXPECT_DOUBLE_EQ(primeira.itregrastmva[1].almva, 40);
  EXPECT_TRUE(r.itregrast[1].itregrastmva.empty());
  EXPECT_EQ(codigos(r.itregrast[2].itregrastmva), (std::vector<std::int32_t>{12}));
  EXPECT_EQ(r.itregrast[2].cdtpregimeitregrast, 1);
  // "Any state" and "any regime" are stored as NULL.
  EXPECT_EQ(TGetSQL::getInt("select count(*) from itregrast where cdempresa = 1 and cduf is null"), 2);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from itregrastmva where cdempresa = 1 and cduf is null"), 1);

  // A code that does not exist leaves the rule empty, also after a rule was read.
  EXPECT_FALSE(r.LerTudo(99));
  EXPECT_EQ(r.cdregrast, 0);
  EXPECT_EQ(r.nmregrast, "");
  EXPECT_TRUE(r.itregrast.empty());
  // Company 2's rule 12 is not company 1's.
  ASSERT_TRUE(r.LerTudo(13));
  EXPECT_EQ(codigos(r.itregrast), (std::vector<std::int32_t>{4}));
}

TEST_F(RegraSTTest, LinesReadByFieldByWhereTextAndByWholeSelect) {
  TitregrastList l;
  EXPECT_TRUE(l.Ler("cdregrast", 12));
  EXPECT_EQ(codigos(l), (std::vector<std::int32_t>{1, 2, 3}));
  for (const auto& x : l) EXPECT_TRUE(x->itregrastmva.empty()) << "no ST rows by field";
  EXPECT_TRUE(l.Ler("cdregrast=12 and cdcfop=5102", "", false));
  EXPECT_EQ(codigos(l), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(l.Ler("cdregrast=12", "cditregrast desc", false));
  EXPECT_EQ(codigos(l), (std::vector<std::int32_t>{3, 2, 1}));
  // A whole select runs with its own conditions. It asks for company 2 and gets that company's
  // lines, so such a text has to name the company itself.
  EXPECT_TRUE(l.Ler("select * from itregrast where cdempresa=2 order by cditregrast", "", true));
  EXPECT_EQ(codigos(l), (std::vector<std::int32_t>{1, 9}));
  EXPECT_FALSE(l.Ler("cdregrast", 99));
  EXPECT_TRUE(l.empty());
  EXPECT_FALSE(l.LerTudo(99));

  TitregrastmvaList m;
  EXPECT_TRUE(m.Ler("cditregrast", 1));
  EXPECT_EQ(codigos(m), (std::vector<std::int32_t>{10, 11}));
  EXPECT_TRUE(m.Ler("cduf=33", "", false));
  EXPECT_EQ(codigos(m), (std::vector<std::int32_t>{12}));
}

TEST_F(RegraSTTest, RuleListsReadEveryRuleWholeAndLinesAreUpdatedByKey) {
  TregrastList l;
  // Of the three rules stored, the two of the session's company are read: 12 at position 0 and 13
  // at position 1.
  ASSERT_TRUE(l.Ler(""));
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.indice(13), 1);
  EXPECT_EQ(l.indice(14), -1);
  // The list brings each rule with its lines, and the lines with their ST rows, as LerTudo does
  // for a single rule.
  EXPECT_EQ(codigos(l[0].itregrast), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(codigos(l[0].itregrast[0].itregrastmva), (std::vector<std::int32_t>{10, 11}));
  ASSERT_TRUE(l.Ler("cdregrast=13"));
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0].itregrast.Count(), 1);
  EXPECT_FALSE(l.Ler("cdregrast=99"));

  TRegraST r;
  ASSERT_TRUE(r.LerTudo(12));
  // Refers to a line inside r, so it must not be used after the next LerTudo, which fills the
  // lines again.
  TItRegraST& linha3 = r.itregrast[2];
  linha3.alicms = 12;
  // An empty code is stored as NULL and reads back as empty text; the checks below look at both
  // sides.
  linha3.nusticms = "";
  linha3.Update();
  ASSERT_TRUE(r.LerTudo(12));
  EXPECT_DOUBLE_EQ(r.itregrast[2].alicms, 12);
  EXPECT_EQ(r.itregrast[2].nusticms, "");
  EXPECT_EQ(TGetSQL::getInt("select count(*) from itregrast where cditregrast = 3 and nusticms is null"), 1);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from itregrast where cdempresa = 2 and cditregrast = 1 and cdcfop = 5405"),
            1)
      << "the other company's line of the same code is untouched";
}

}  // namespace
