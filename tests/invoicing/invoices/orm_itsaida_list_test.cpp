// The item list: the spreads of discount, freight, other expenses and weights
// (each share rounded, the last item taking the difference), the return
// control and the free-text service table.
#include <gtest/gtest.h>

#include <vector>

#include "core/text.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Currency;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

// Items of the given totals (quantity 1, unit price the total).
void itens(TItsaidaList& l, const std::vector<const char*>& totais) {
  for (const char* t : totais) {
    TITSaida* it = l.New();
    it->qtitem = 1;
    it->vltotal = C(t);
    it->vlunitario = it->vltotal.toDouble();
  }
}

TEST(ItsaidaList, DiscountSpreadsByValueAndTheLastItemTakesTheDifference) {
  struct Caso {
    std::vector<const char*> totais;
    const char* total;
    std::vector<const char*> esperado;
  };
  const std::vector<Caso> casos = {
      {{"100", "100", "100"}, "300", {"3.33", "3.33", "3.34"}},
      {{"100", "0"}, "100", {"10", "0"}},
      // No invoice total: every share is 0 and the discount lands on the item
      // before a last one without value.
      {{"50", "0"}, "0", {"10", "0"}},
  };
  for (const Caso& c : casos) {
    TItsaidaList l;
    itens(l, c.totais);
    l.DistribuicaoDescontoItem(Currency(), C(c.total), C(c.total), C("10"));
    for (std::size_t i = 0; i < c.esperado.size(); ++i) EXPECT_EQ(l[i].vldesconto, C(c.esperado[i])) << i;
    EXPECT_EQ(l.vldesconto(), C("10"));
  }
}

TEST(ItsaidaList, FreightGoesByProductValueAndOtherExpensesByBoth) {
  TItsaidaList l;
  itens(l, {"100", "50"});
  l.DistribuicaoFreteItem("N", C("10"), C("100"));
  EXPECT_EQ(l[0].vlfrete, C("10"));
  EXPECT_EQ(l[1].vlfrete, C("0"));
  // A large service item before the product: the shares (30 and 10) exceed the
  // freight by more than the last item holds; no item goes below zero and the
  // freight still adds up.
  TItsaidaList s;
  itens(s, {"300", "100"});
  s.DistribuicaoFreteItem("N", C("10"), C("100"));
  EXPECT_EQ(s[1].vlfrete, C("0"));
  EXPECT_EQ(s[0].vlfrete, C("10"));
  EXPECT_EQ(s.vlfrete(), C("10"));

  TItsaidaList d;
  itens(d, {"100", "100", "100"});
  d.distribuicaooutdespesaitem("S", C("10"), Currency(), C("300"), C("300"));
  EXPECT_EQ(d[0].vloutdespesa, C("3.33"));
  EXPECT_EQ(d[2].vloutdespesa, C("3.34"));
  d.distribuicaoSeguroitem("S", C("0.02"), Currency(), C("300"), C("300"));
  EXPECT_EQ(d.soma(&TITSaida::vlseguro), C("0.02"));
}

TEST(ItsaidaList, WeightsSpreadByQuantityAddUpExactly) {
  TItsaidaList l;
  l.New()->qtitem = 1;
  l.New()->qtitem = 2;
  l.DistribuicaoPSBruto(10);
  EXPECT_DOUBLE_EQ(l[0].psbruto, 10.0 / 3);
  EXPECT_EQ(l[0].psbruto + l[1].psbruto, 10.0);
  l.DistribuicaoPsLiquido(0);
  EXPECT_EQ(l[0].psliquido, 0);
  EXPECT_FALSE(l.PesoPreenchido());
}

class ItsaidaListDbTest : public NotaFixture {};

TEST_F(ItsaidaListDbTest, ReturnControlFollowsTheReturnCfops) {
  flagCfop(5949, "boretorno", "S");
  TItsaidaList l;
  EXPECT_EQ(l.boretorno(), "");
  TITSaida* a = l.New();
  a->cdcfop = 5102;
  EXPECT_EQ(l.boretorno(), "");
  TITSaida* b = l.New();
  b->cdcfop = 5949;
  b->qtitem = 2;
  b->qtentrada = 1;
  EXPECT_EQ(l.boretorno(), "N");
  b->qtentrada = 2;
  EXPECT_EQ(l.boretorno(), "S");
}

TEST_F(ItsaidaListDbTest, FreeTextTableHasItsWidths) {
  produto(9201, std::string(70, 'X'));
  TItsaidaList l;
  TITSaida* it = l.New();
  it->cdproduto = 9201;
  it->qtitem = 1234567.89;
  it->vlunitario = 2;
  it->vltotal = C("2469135.78");
  const std::string texto = l.gerarTextoLivre();
  const auto linhas = orvane::core::split(orvane::core::replaceAll(texto, "\r\n", "\n"), '\n');
  ASSERT_GE(linhas.size(), 4u);
  // A figure wider than its column keeps every digit; the name is cut to 60.
  EXPECT_EQ(linhas[1], "1.234.567,89 " + std::string(60, 'X') + " " + "      2,00" + " " + "   2.469.135,78");
  EXPECT_EQ(linhas[2], std::string(98, '-'));
  EXPECT_EQ(linhas[3], std::string(71, ' ') + "Valor Total " + "   2.469.135,78");

  TItsaidaList vazia;
  EXPECT_EQ(orvane::core::split(orvane::core::replaceAll(vazia.gerarTextoLivre(), "\r\n", "\n"), '\n')[2],
            std::string(71, ' ') + "Valor Total " + "           0,00");
}

}  // namespace
