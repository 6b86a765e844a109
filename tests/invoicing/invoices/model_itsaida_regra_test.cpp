// An outgoing item filled from its product's tax rule: the rule line of the
// item's CFOP gives the situations and rates on the total less the discount;
// without a rule, or without a line for the CFOP, the session's situation for
// the product's and PIS/COFINS "99" with nothing to pay.
#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoices/model/itsaida.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "tests/fiscal/regrast_fixture.h"

namespace orvane::fiscal::teste {
namespace {

using core::Currency;
using invoicing::TITSaida;
using invoicing::TModelItSaida;

class ItemRegraTest : public RegraFixture {};

TEST_F(ItemRegraTest, TheRuleLineOfTheItemsCfopOrTheSessionsSituationFillsTheItem) {
  regra(51, {L{5102, "20", 0, 0, 12}});
  regra(52, {L{5102, "40", 0, 0, 0}});
  produto(53, 0, 0, "60");
  produto(54, 0, 0, "00");
  struct Caso {
    const char* nome;
    std::int32_t produto, cfop;
    const char* icms;
    double alicms;
    const char* baseicms;
    const char* vlicms;
    const char* pis;
    double alpis;
    const char* basepis;
    const char* vlpis;
    const char* cofins;
    const char* vlcofins;
  };
  const Caso casos[] = {
      {"rule line with a rate", 51, 5102, "20", 12, "90.00", "10.80", "01", 1, "90.00", "0.90", "01", "6.84"},
      {"rule line without an ICMS rate", 52, 5102, "40", 0, "0.00", "0.00", "01", 1, "90.00", "0.90", "01", "6.84"},
      {"rule without a line for the CFOP", 51, 6102, "00", 5, "7.00", "7.00", "99", 0, "0.00", "0.00", "99", "0.00"},
      {"no rule, substitution product", 53, 5102, "60", 5, "7.00", "7.00", "99", 0, "0.00", "0.00", "99", "0.00"},
      {"no rule, taxed product", 54, 5102, "00", 5, "7.00", "7.00", "99", 0, "0.00", "0.00", "99", "0.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TITSaida it;
    it.cdempresa = 1;
    it.cdproduto = c.produto;
    it.cdcfop = c.cfop;
    it.vltotal = Currency::parse("100.00");
    it.vldesconto = Currency::parse("10.00");
    // What the item held before: kept for ICMS without a rule, replaced otherwise.
    it.alicms = 5;
    it.vlbaseicms = it.vlicms = Currency::parse("7.00");
    it.alpis = it.alcofins = 3;
    it.vlbasepis = it.vlpis = it.vlbasecofins = it.vlcofins = Currency::parse("1.00");
    TModelItSaida::ConfigurarRegraST(it);
    EXPECT_EQ(it.nusticms, c.icms);
    EXPECT_DOUBLE_EQ(it.alicms, c.alicms);
    EXPECT_EQ(it.vlbaseicms, Currency::parse(c.baseicms));
    EXPECT_EQ(it.vlicms, Currency::parse(c.vlicms));
    EXPECT_EQ(it.nustpis, c.pis);
    EXPECT_DOUBLE_EQ(it.alpis, c.alpis);
    EXPECT_EQ(it.vlbasepis, Currency::parse(c.basepis));
    EXPECT_EQ(it.vlpis, Currency::parse(c.vlpis));
    EXPECT_EQ(it.nustcofins, c.cofins);
    EXPECT_EQ(it.vlbasecofins, Currency::parse(c.basepis));
    EXPECT_EQ(it.vlcofins, Currency::parse(c.vlcofins));
  }
}

}  // namespace
}  // namespace orvane::fiscal::teste
