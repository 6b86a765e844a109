// The book's lists: assessments per CFOP, CFOP group and state, the two
// assessments of an assessment line, the C197 adjustment totals and the CIAP
// row arithmetic that needs no database.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "fiscal/books/orm/lp1a.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::fiscal;
using orvane::core::Currency;

// Inputs and expected amounts pass through the same conversion, so the comparisons below are
// between Currency values and need no tolerance.
Currency Rl(double v) { return Currency::fromDouble(v); }

// Builds one item of company 1 and book 202401. Base and tax default to zero, so a test gives only
// the amounts it checks.
TItLp1a item(std::int32_t imposto, std::int32_t cfop, const char* tp, double contabil, double base = 0,
             double imp = 0) {
  TItLp1a i;
  i.cdempresa = 1;
  i.cdlp1a = 202401;
  i.cdtpimposto = imposto;
  i.cdcfop = cfop;
  i.tpsaient = tp;
  i.vlcontabil = Rl(contabil);
  i.vlbase = Rl(base);
  i.vlimposto = Rl(imp);
  return i;
}

TEST(ListasDoLivro, OneCfopRowPerTaxAndCfopWhateverTheDirection) {
  TitapuracaoList l;
  std::int32_t contador = 7;
  // The counter is taken by reference and moves only when a row is created: three items make two
  // rows, so it goes from 7 to 9 and the first row gets code 7.
  l.Adicionaritapuracao(item(1, 1102, "E", 100, 80, 10), contador);
  // Same tax and CFOP as the entry, so the exit joins its row: 100 + 50 = 150 and tax 10 + 5 = 15,
  // while tpsaient stays that of the item that opened the row.
  l.Adicionaritapuracao(item(1, 1102, "S", 50, 50, 5), contador);
  l.Adicionaritapuracao(item(2, 1102, "E", 30), contador);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(contador, 9);
  EXPECT_EQ(l[0].cditapuracao, 7);
  EXPECT_EQ(l[0].vlcontabil, Rl(150));
  EXPECT_EQ(l[0].vlimposto, Rl(15));
  EXPECT_EQ(l[0].tpsaient, "E");
}

// The CIAP sums take the ICMS exits only, by what the CFOP counts for: exports beyond
// 7000 bring their whole value with the base, CFOP 7000 itself only its base.
TEST(ListasDoLivro, CiapExitSumsByTheKindOfTheirCfop) {
  TitapuracaoList l;
  std::int32_t contador = 1;
  for (const TItLp1a& i : {item(1, 5102, "S", 100, 80), item(1, 5949, "S", 40, 15), item(1, 7101, "S", 300, 200),
                           item(1, 7000, "S", 50, 30), item(1, 1102, "E", 500, 500), item(2, 5102, "S", 70, 70)})
    l.Adicionaritapuracao(i, contador);
  // Both predicates refuse 5949 and the second refuses 1102 as well, which is what makes the sums
  // below differ.
  const CfopCiapi cfop{.bosaidaciapi = [](std::int32_t c) { return c != 5949; },
                       .botributadaciapi = [](std::int32_t c) { return c != 5949 && c != 1102; }};
  // 5102 and 5949 of the same tax share no row: each CFOP has its own.
  EXPECT_EQ(l.vlcontabilSicms(cfop), Rl(100 + 300 + 50));
  // 80 of 5102, 200 + 300 of 7101 and 30 of 7000. The 15 of 5949 stays out because
  // botributadaciapi refuses it.
  EXPECT_EQ(l.vlbaseSicmsCIAPI(cfop), Rl(80 + 200 + 300 + 30));
  // The plain sum asks no predicate, so the 15 of 5949 comes in; the entry 1102 and the row of tax
  // 2 still do not.
  EXPECT_EQ(l.vlbaseSicms(), Rl(80 + 15 + 200 + 300 + 30));
  // Unset predicates let no row in: the sum is zero, not the total of all rows.
  EXPECT_EQ(l.vlbaseSicmsCIAPI(CfopCiapi{}), Rl(0));
}

TEST(ListasDoLivro, CfopsAddToTheGroupOfTheirFirstDigit) {
  orvane::testkit::TestSession s("livro_grupos");
  TitapufList g;
  // The group rows must exist before an item is added, since an item without a row is refused.
  // Their order gives the indices 0 to 5 used below.
  for (auto [cfop, tp] : {std::pair{1000, "E"}, {2000, "E"}, {3000, "E"}, {5000, "S"}, {6000, "S"}, {7000, "S"}}) {
    TItApuf* r = g.New();
    r->cdtpimposto = 1;
    r->cdcfop = cfop;
    r->tpsaient = tp;
  }
  struct Caso {
    std::int32_t cfop;
    int grupo;
  };
  // Each item brings 10 of value and 1 of tax. 1102 and 1403 meet in group 1000, which reaches 20.
  // All are typed as "E", so the row is found by the CFOP and not by the item's direction.
  for (Caso c : {Caso{1102, 0}, Caso{1403, 0}, Caso{2102, 1}, Caso{7101, 5}})
    g.Adicionaritapuf(item(1, c.cfop, "E", 10, 0, 1));
  EXPECT_EQ(g[0].vlcontabil, Rl(20));
  EXPECT_EQ(g[1].vlcontabil, Rl(10));
  EXPECT_EQ(g[5].vlcontabil, Rl(10));
  EXPECT_EQ(g.vlimpostoEicms(), Rl(3));  // 7101 added to the exit group
  EXPECT_EQ(g.vlimpostoSicms(), Rl(1));
  // Only rows of tax 1 exist. The item of tax 2 finds none: the person is told the key that was
  // sought, and the addition throws.
  EXPECT_THROW(g.Adicionaritapuf(item(2, 1102, "E", 1)), orvane::core::ValidationError);
  ASSERT_EQ(s.person.messages().size(), 1u);
  EXPECT_EQ(s.person.messages()[0].text, "cdtpimposto: 2 cdcfop: 1102");
}

TEST(ListasDoLivro, ConsumerDocumentsWithoutStateAddToTheCompanyState) {
  Titufp1aList u;
  std::int32_t contador = 1;
  TItLp1a nfce = item(1, 5102, "S", 10);
  // None of the items names a state. Kind "65" takes the company's state, passed as 35, while the
  // items of kind "55" stay in state 0.
  nfce.nmespecie = "65";
  TItLp1a nfe = item(1, 5102, "S", 20);
  nfe.nmespecie = "55";
  TItLp1a ipi = item(2, 5102, "S", 5);
  ipi.nmespecie = "55";
  u.Adicionaritufp1a(nfce, contador, 35);
  u.Adicionaritufp1a(nfe, contador, 35);
  u.Adicionaritufp1a(ipi, contador, 35);
  TItLp1a icms = item(1, 5102, "S", 7);
  icms.nmespecie = "55";
  // Meets state 0, direction "S" and tax 1 again, so row 1 becomes 20 + 7 = 27 and the 5 of tax 2
  // keeps its own row.
  u.Adicionaritufp1a(icms, contador, 35);
  // Each tax kind of a state and direction has its own row: the NF-e's ICMS
  // and IPI of state 0 are never one figure.
  ASSERT_EQ(u.Count(), 3);
  EXPECT_EQ(u[0].cduf, 35);
  EXPECT_EQ(u[1].cduf, 0);
  EXPECT_EQ(u[1].vlcontabil, Rl(27));
  EXPECT_EQ(u[2].cdtpimposto, 2);
  EXPECT_EQ(u[2].vlcontabil, Rl(5));
  // The key of a row is state, direction and tax together; a key without a row gives -1.
  EXPECT_EQ(u.ObterIndice(0, "S", 1), 1);
  EXPECT_EQ(u.ObterIndice(0, "S", 2), 2);
  EXPECT_EQ(u.ObterIndice(0, "E", 1), -1);
}

TEST(ListasDoLivro, TheTwoAssessmentsOfALine) {
  TItRegApuracao a;
  a.vldebito = Rl(100);
  a.vldtotal = Rl(100);
  a.vlcredito = Rl(30);
  a.vlcsaldocredor = Rl(80);
  // Copied before CalcularLivro writes its results, so that Calcular starts from the same typed
  // amounts.
  TItRegApuracao b = a;
  // The earlier credit balance enters the subtotal here: 30 + 80 = 110. The balance 100 - 110 is
  // kept negative, the tax stops at zero and 10 is carried on as credit.
  a.CalcularLivro();
  EXPECT_EQ(a.vlcsubtotal, Rl(110));
  EXPECT_EQ(a.vlsaldodevedor, Rl(-10));
  EXPECT_EQ(a.vlimposto, Rl(0));
  EXPECT_EQ(a.vlsaldocredor, Rl(10));
  EXPECT_EQ(a.vlctotal, Rl(110));
  // Here the earlier balance stays out of the subtotal (30) and enters only the total (110), and
  // the debit balance stops at 0. The credit carried on is the same 10.
  b.Calcular();
  EXPECT_EQ(b.vldtotal, Rl(100));
  EXPECT_EQ(b.vlcsubtotal, Rl(30));
  EXPECT_EQ(b.vlctotal, Rl(110));
  EXPECT_EQ(b.vlsaldodevedor, Rl(0));
  EXPECT_EQ(b.vlsaldocredor, Rl(10));
  // Other debits on a line with debits 500 and credits 450.
  TItRegApuracao c;
  c.vldebito = Rl(500);
  c.vlcredito = Rl(450);
  c.vldoutros = Rl(100);
  // The debit total is computed, not read: 500 + 100 = 600, and 600 - 450 leaves 150 to pay.
  c.Calcular();
  EXPECT_EQ(c.vldtotal, Rl(600));
  EXPECT_EQ(c.vlsaldodevedor, Rl(150));
  EXPECT_EQ(c.vlimposto, Rl(150));
}

TEST(ListasDoLivro, AdjustmentTotalsByTheKindOfTheirCode) {
  Tspedc197AjusteList codigos;
  // Kind 1 counts as credit and kind 2 as debit; st "S" marks a debit of tax substitution.
  auto codigo = [&](std::int32_t cd, std::int32_t tp, const char* st) {
    TSpedC197Ajuste* c = codigos.New();
    c->cdspedc197ajuste = cd;
    c->cdtpspedc197ajuste = tp;
    c->boicmssubtrib = st;
  };
  codigo(1, 1, "N");
  codigo(2, 2, "N");
  codigo(3, 2, "S");
  TItemAjusteICMSList itens;
  // Each amount doubles the one before, so a sum tells which rows it took. Code 9 is not in the
  // code list and its 80 reaches none of the sums.
  for (auto [cd, v] : {std::pair{1, 10.0}, {2, 20.0}, {3, 40.0}, {9, 80.0}}) {
    TItemAjusteICMS& i = itens.New();
    i.cdspedc197ajuste = cd;
    i.vlicmsajuste = Rl(v);
  }
  EXPECT_EQ(itens.vlicmsajusteCredito(codigos), Rl(10));
  // With true the tax substitution debits are left out; with false they come in, 20 + 40 = 60.
  EXPECT_EQ(itens.vlicmsajusteDebito(codigos, true), Rl(20));
  EXPECT_EQ(itens.vlicmsajusteDebito(codigos, false), Rl(60));
  EXPECT_EQ(itens.vlicmsajusteDebitost(codigos), Rl(40));
  TEntradaAjusteICMSList compras;
  // Code 0 has no entry in the code list, so its 5 is neither credit nor debit.
  for (auto [cd, v] : {std::pair{0, 5.0}, {1, 7.0}, {2, 9.0}}) {
    TEntradaAjusteICMS* a = compras.New();
    a->cdspedc197ajuste = cd;
    a->vlicmsajuste = Rl(v);
  }
  EXPECT_EQ(compras.vlicmsajusteCredito(codigos), Rl(7));
  EXPECT_EQ(compras.vlicmsajusteDebito(codigos), Rl(9));
}

TEST(ListasDoLivro, CiapRowsRefuseARepeatedProductOfOneKind) {
  TLp1aCiapiList l;
  // Product 10 comes twice but with kinds 2 and 1. The check looks at product and kind together,
  // so it passes.
  for (auto [produto, tipo] : {std::pair{10, 2}, {10, 1}, {11, 2}}) {
    TLp1aCiapi* r = l.New();
    r->cdproduto = produto;
    r->cdtpciapi = tipo;
    r->cditentrada = 5;
    r->nudocumento = 44;
    r->dtemissao = orvane::core::Date::fromCivil(2024, 3, 2);
    r->vlicms = Rl(100);
  }
  EXPECT_NO_THROW(l.VerificarRepetido());
  // Only the row of kind 1 enters the earlier balance; the two of kind 2 would make 200.
  EXPECT_EQ(l.SaldoAnterior(), Rl(100));
  // Row 2 now repeats product 10 with kind 2, as row 0 has it. Both rows hold the same document
  // and date, so the message names that purchase twice.
  l[2].cdproduto = 10;
  try {
    l.VerificarRepetido();
    FAIL();
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(),
                 "Não é permitido produto repetido no CIAPI.\rO Produto 10 da compra 44 (data de emissão 02/03/2024)"
                 "\restá repetido na\rcompra 44 (data de emissão 02/03/2024).");
  }
}

}  // namespace
