// The tax-rule engine's choices on a fixture database: the rule a product
// follows through its groups, the CFOP of a request, the situation code of one
// tax and the rule data of a product and CFOP. The filling of items is in
// model_regrast_aplicacao_test.cpp.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fiscal/taxrules/model/regrast.h"
#include "tests/fiscal/regrast_fixture.h"

namespace {

using namespace orvane::fiscal;
using orvane::fiscal::teste::L;
using orvane::fiscal::teste::St;
using orvane::fiscal::teste::pedido;
namespace db = orvane::platform::db;

// Pins down how the engine goes from a product to its tax data: first the rule the product
// follows, then the CFOP, then the situation codes and the rates kept on the rule's lines. Each
// test fills the fixture database through grupo, produto and regra before it calls the static
// methods of TModelRegraSt. The company's regime and state come from the shared session and not
// from arguments, so a test that depends on the regime sets it before the call. Numbers such as 0
// and 99 are part of the cases: state 0 stands for the company's own state, 35, and state 99 for
// abroad.
class MotorTest : public orvane::fiscal::teste::RegraFixture {};

TEST_F(MotorTest, AProductFollowsItsOwnRuleElseItsGroupsUpToTheGrandparent) {
  grupo(1, 0, 0);   // no rule, top
  grupo(2, 1, 7);   // grandparent with rule 7
  grupo(3, 2, 0);   // parent
  grupo(4, 3, 0);   // the product's group
  grupo(5, 4, 0);   // a fourth level: its great-grandparent's rule is never read
  grupo(6, 0, 8);
  grupo(7, 6, 9);
  // The arguments are the product, its group and its own rule, with 0 for none, so product 14 has
  // neither group nor rule.
  produto(10, 4, 0);
  produto(11, 4, 5);
  produto(12, 7, 0);
  produto(13, 5, 0);
  produto(14, 0, 0);
  struct Case {
    std::int32_t produto;
    std::int32_t regra;
    const char* texto;
  };
  // Product 10 climbs from group 4 through 3 to 2 and gets rule 7. Product 13 starts one level
  // lower, so its climb ends at group 3 and gives 0. Product 12 takes 9 from its own group
  // although the parent has 8.
  const Case cases[] = {
      {10, 7, "7"}, {11, 5, "5"}, {12, 9, "9"}, {13, 0, ""}, {14, 0, ""}, {99, 0, ""}, {0, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TModelRegraSt::ObterCdRegraST(c.produto), c.regra) << "product " << c.produto;
    // The text form gives an empty string for no rule, not "0".
    EXPECT_EQ(TModelRegraSt::get_cdregrast(c.produto), c.texto) << "product " << c.produto;
  }
  // The text is compared whole, letter case included. Left joins keep the row of a product without
  // a group, each join also matches the company, and the three group levels set the limit tested
  // above.
  EXPECT_EQ(TModelRegraSt::MakesqlRegraST(10),
            "select P.cdregrast,g.cdregrast,g1.cdregrast,g2.cdregrast from produto P LEFT JOIN GRUPO G ON "
            "G.CDGRUPO=p.cdgrupo and g.cdempresa=p.cdempresa left join grupo g1 on g1.cdgrupo=g.cdgrupopai and "
            "g1.cdempresa=g.cdempresa left join grupo g2 on g2.cdgrupo=g1.cdgrupopai and g2.cdempresa=g1.cdempresa "
            "where p.cdempresa=1 and P.cdproduto=10");
}

TEST_F(MotorTest, TheCfopOfARequestByStateAndByWhichCfopsAreFilled) {
  EXPECT_EQ(TModelRegraSt::ObterCdUF(0), 35);
  EXPECT_EQ(TModelRegraSt::ObterCdUF(33), 33);
  struct II {
    std::int32_t uf, want;
  };
  // The CFOPs are passed in the order own state, abroad, other state; 35 gives the same 5102 as 0.
  for (const II& c : {II{0, 5102}, II{35, 5102}, II{99, 7102}, II{33, 6102}})
    EXPECT_EQ(TModelRegraSt::ObterCFOPII(c.uf, 5102, 7102, 6102), c.want) << "state " << c.uf;

  // Rule 20: a line restricted to state 33 with code "10" and CFOP 6403.
  regra(20, {L{5102, "00"}, L{6403, "10", 33}});
  // Starts filled, so a call that leaves the out code untouched shows up.
  std::string cst = "x";
  EXPECT_EQ(TModelRegraSt::ObterCFOPdeAcordoUF(20, 33, cst), 6403);
  EXPECT_EQ(cst, "10");
  // The out code still holds "10" from the call before, which is what makes the next check tell
  // something.
  EXPECT_EQ(TModelRegraSt::ObterCFOPdeAcordoUF(20, 41, cst), 0);
  EXPECT_EQ(cst, "") << "the out code is emptied";
  // State 0 does not match the 5102 line, which names no state: this lookup takes lines written
  // for the state asked for.
  EXPECT_EQ(TModelRegraSt::ObterCFOPdeAcordoUF(20, 0, cst), 0);
  EXPECT_EQ(TModelRegraSt::ObterCFOPdeAcordoUF(0, 33, cst), 0);
  EXPECT_EQ(TModelRegraSt::ObterCFOPdeAcordoUF(77, 33, cst), 0);

  struct Case {
    const char* what;
    TRegistroRegraST r;
    std::string icmsProduto;
    std::int32_t want;
    std::string devolvido;
  };
  // After the state and one more figure, pedido takes the normal CFOPs for the own and another
  // state, the substitution CFOPs in the same order, then those for abroad. In the mixed case of
  // state 33, rule 20 gives 6403 and code "10", ahead of the request's own 6404. State 41 has no
  // line there, so 6404 stands and no code is returned.
  const Case cases[] = {
      {"none filled (abroad CFOPs are not looked at)", pedido("S", "saida", 99, 0, 0, 0, 0, 0, 7101, 7401), "00", 0, ""},
      {"only normal, own state", pedido("S", "saida", 0, 0, 5102, 6102), "10", 5102, ""},
      {"only normal, other state", pedido("S", "saida", 33, 0, 5102, 6102), "10", 6102, ""},
      {"only normal, abroad", pedido("S", "saida", 99, 0, 5102, 6102, 0, 0, 7101), "00", 7101, ""},
      {"only substitution", pedido("S", "saida", 33, 0, 0, 0, 5405, 6403), "00", 6403, ""},
      {"only the own-state normal CFOP: mixed, product without ST", pedido("S", "saida", 33, 0, 5102), "00", 0, ""},
      {"mixed, product with ST, rule line of the state", pedido("S", "saida", 33, 0, 5102, 6102, 5405, 6404), "10",
       6403, "10"},
      {"mixed, product with ST, no line of the state: substitution CFOP", pedido("S", "saida", 41, 0, 5102, 6102, 5405, 6404),
       "10", 6404, ""},
      {"mixed, product with ST, no substitution CFOP, normal CFOP with its own ICMS code",
       pedido("S", "saida", 0, 0, 5102, 6102, 0, 6404), "60", 5102, ""},
      {"mixed, product with ST, no substitution CFOP, normal CFOP without ICMS code",
       pedido("S", "saida", 41, 0, 5102, 6102, 5405, 0), "60", 0, ""},
      {"mixed, product without ST", pedido("S", "saida", 33, 0, 5102, 6102, 5405, 6404), "00", 6102, ""},
  };
  for (const Case& c : cases) {
    std::string devolvido = "x";
    EXPECT_EQ(TModelRegraSt::ObterCFOP(c.r, 20, c.icmsProduto, devolvido), c.want) << c.what;
    EXPECT_EQ(devolvido, c.devolvido) << c.what;
  }
  // One normal CFOP is not enough to count as "only normal"; the own-state and the other-state one
  // must both be filled.
  EXPECT_FALSE(TModelRegraSt::SomenteCFOPNormalPreenchido(pedido("S", "saida", 0, 0, 5102)));
  EXPECT_FALSE(TModelRegraSt::AlgumCFOPPreenchido(pedido("S", "saida", 0, 0, 0, 0, 0, 0, 7101, 7401)));
}

TEST_F(MotorTest, TheSituationCodeOfOneTaxFromTheProductOrFromTheRule) {
  regra(30, {L{5102, "20"}, L{1102, "00"}});
  produto(31, 0, 30, "102");
  produto(32, 0, 30, "500");
  produto(33, 0, 30, "00");
  produto(34, 0, 30, "60");
  struct Case {
    const char* tabela;
    std::int32_t produto, cfop;
    const char* tipo;
    bool simples;
    std::string want;
  };
  // Entries turn a Simples code into one of the normal regime: "102" becomes "90" and "500"
  // becomes "60". Sales under Simples turn "60" into "500". Product 30 has no code of its own, so
  // its "20" comes from the 5102 line of rule 30, and with 6102, which has no line, the result is
  // empty.
  const Case cases[] = {
      {"entrada", 31, 1102, "icms", false, "90"},  {"entrada", 32, 1102, "icms", false, "60"},
      {"entrada", 33, 1102, "icms", false, "00"},  {"saida", 34, 5102, "icms", true, "500"},
      {"saida", 34, 5102, "icms", false, "60"},    {"saida", 31, 5102, "icms", true, "102"},
      {"outra", 32, 5102, "icms", true, "500"},    {"entrada", 31, 1102, "ipi", false, ""},
      {"entrada", 30, 1102, "ipi", false, ""},     {"saida", 31, 5102, "ipi", false, "50"},
      {"entrada", 31, 1102, "pis", false, "01"},   {"saida", 30, 5102, "icms", false, "20"},
      {"saida", 30, 6102, "icms", false, ""},      {"saida", 0, 5102, "icms", false, ""},
      {"saida", 31, 0, "icms", false, ""},         {"saida", 31, 5102, "", false, ""},
  };
  for (const Case& c : cases) {
    // The regime is read from the session at the call, 1 for Simples and 3 for normal. The last
    // case leaves 3, and set_st below runs under it.
    sessao->empresa.cdtpregime = c.simples ? 1 : 3;
    EXPECT_EQ(TModelRegraSt::GetST(c.tabela, c.produto, c.cfop, c.tipo), c.want)
        << c.tabela << " " << c.produto << " " << c.cfop << " " << c.tipo << (c.simples ? " simples" : "");
  }
  // Text that is no tax name raises an exception, while the empty name in the cases above just
  // gives an empty code.
  EXPECT_THROW(TModelRegraSt::GetST("saida", 31, 5102, "icms from itregrast; --"), std::invalid_argument);
  EXPECT_EQ(TModelRegraSt::EncontrouRegraST(5102, 0, "icms"), "");

  TaxItem item;
  item.cdproduto = 30;
  item.cdcfop = 5102;
  item.nustpis = "99";
  item.nustcofins = "keep";
  // 3001 is the first line of rule 30, the one for CFOP 5102. With its COFINS code null, the
  // item's "keep" has to survive, while the "99" of PIS is overwritten with "01".
  conn.execute("UPDATE itregrast SET nustcofins = NULL WHERE cditregrast = 3001");
  TModelRegraSt::set_st(item);
  EXPECT_EQ(item.nusticms, "20");
  EXPECT_EQ(item.nustipi, "50");
  EXPECT_EQ(item.nustpis, "01");
  EXPECT_EQ(item.nustcofins, "keep") << "an empty code leaves the item's";
}

TEST_F(MotorTest, RuleDataOfAProductAndCfopPrefersRegimeThreeAmongSeveralLines) {
  regra(40, {L{5102, "00", 0, 1, 12, {St{33, 1, 1, 1}, St{35, 18, 40, 2}}}});
  regra(41, {L{5102, "00", 0, 1, 12}, L{5102, "20", 0, 3, 7}, L{6102, "00"}});
  regra(42, {L{5102, "00", 0, 1}, L{5102, "20", 0, 2}});
  struct Case {
    std::int32_t produto, cfop;
    bool want;
    std::string cst;
    double alicms, alicmssubtrib, mva, fcp;
  };
  // Product 40 has a single line, taken although its regime is 1, and its substitution figures are
  // those of state 35, not 33. Product 41 has two lines for 5102 and gets the regime 3 one, "20"
  // at 7. Product 42 has regimes 1 and 2, so nothing is chosen and the result is false.
  const Case cases[] = {
      {40, 5102, true, "00", 12, 18, 40, 2}, {41, 5102, true, "20", 7, -1, -1, -1}, {42, 5102, false, "", -1, -1, -1, -1},
      {40, 6102, false, "", -1, -1, -1, -1}, {40, 0, false, "", -1, -1, -1, -1},     {0, 5102, false, "", -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    TRegrastRecord rec;
    // -1 marks fields the call must leave alone: all of them when no line is found, and the
    // substitution ones when the line has no state figures, as for product 41.
    rec.alicms = rec.alicmssubtrib = rec.prmrgvladicionadoicmssubtrib = rec.pfcpst = -1;
    EXPECT_EQ(TModelRegraSt::Set_RegraST(c.produto, c.cfop, rec), c.want) << c.produto << " " << c.cfop;
    EXPECT_EQ(rec.nusticms, c.cst) << c.produto;
    EXPECT_DOUBLE_EQ(rec.alicms, c.alicms) << c.produto;
    EXPECT_DOUBLE_EQ(rec.alicmssubtrib, c.alicmssubtrib) << c.produto;
    EXPECT_DOUBLE_EQ(rec.prmrgvladicionadoicmssubtrib, c.mva) << c.produto;
    EXPECT_DOUBLE_EQ(rec.pfcpst, c.fcp) << c.produto;
    if (c.want) {
      EXPECT_EQ(rec.nustipi, "50");
      EXPECT_DOUBLE_EQ(rec.alcofins, 7.6);
    }
  }
}

}  // namespace
