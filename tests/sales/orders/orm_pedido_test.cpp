// The order and its items: the three roundings, the item taxes, the
// apportioning of freight, surcharge and discount (with the approval of a
// discount above an item's maximum), the totals of Calcular, the payment lines
// and change, the instalments and the records written to a real database.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "session/payment/orm/condpagto.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/orders/orm/pedido.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"
#include "tests/support/testsession.h"

namespace orvane::sales {
namespace {

using core::Currency;

Currency c(const char* s) { return Currency::parse(s); }

template <class F>
std::string recusa(F&& f) {
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return {};
}

class PedidoTest : public ::testing::Test {
 protected:
  void SetUp() override { s = std::make_unique<testkit::TestSession>("pedido"); }
  void TearDown() override {
    setAprovadorDesconto({});
    s.reset();
  }

  // An order of items of `qt` × `preco`, the last ones possibly cancelled.
  TPedido pedido(std::vector<std::pair<double, const char*>> itens) {
    TPedido p;
    p.cdpedido = 1;
    for (auto& [qt, preco] : itens) {
      TITPedido* i = p.itpedido.New();
      i->cditpedido = p.itpedido.Count();
      i->cdstitpedido = 1;
      i->qtitem = qt;
      i->vlunitario = c(preco);
      i->CalcularValores();
    }
    return p;
  }

  std::unique_ptr<testkit::TestSession> s;
};

TEST(Arredondamento, TheThreeRoundingsFollowTheirRules) {
  struct Caso {
    long double valor;
    const char* moeda;
    const char* centavo;
    const char* terceiroSobe;
    const char* terceiroDesce;
  } casos[] = {
      {3.335L, "3.335", "3.34", "3.34", "3.33"},        // a tie: to the even cent, up, down
      {3.345L, "3.345", "3.34", "3.35", "3.34"},
      {1.00005L, "1", "1", "1", "1"},                   // half of the fourth decimal to even
      {1.00015L, "1.0002", "1", "1", "1"},
      {3.3349L, "3.3349", "3.33", "3.33", "3.33"},       // digits after the third are ignored
      {3.336L, "3.336", "3.34", "3.34", "3.34"},
      {10.0L / 3.0L, "3.3333", "3.33", "3.33", "3.33"},
      {-3.335L, "-3.335", "-3.34", "-3.34", "-3.33"},   // below zero the same, mirrored
      {-3.3349L, "-3.3349", "-3.33", "-3.33", "-3.33"},
      {-0.00005L, "0", "0", "0", "0"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(static_cast<double>(k.valor)));
    EXPECT_EQ(moeda(k.valor), c(k.moeda));
    EXPECT_EQ(centavo(k.valor), c(k.centavo));
    EXPECT_EQ(terceiroDigito(k.valor, false), c(k.terceiroSobe));
    EXPECT_EQ(terceiroDigito(k.valor, true), c(k.terceiroDesce));
  }
}

TEST_F(PedidoTest, FreightIsApportionedWithTheRemainderOnTheLastItemThatCounts) {
  TPedido p = pedido({{1, "1.00"}, {1, "1.00"}, {1, "1.00"}});
  p.itpedido.RatearFrete(c("10.00"), p.itpedido.VlTotal());
  EXPECT_EQ(p.itpedido[0].vlfrete, c("3.33"));
  EXPECT_EQ(p.itpedido[1].vlfrete, c("3.33"));
  EXPECT_EQ(p.itpedido[2].vlfrete, c("3.34"));

  // The last item cancelled: the two others take all of it.
  TPedido q = pedido({{1, "1.00"}, {1, "1.00"}, {1, "1.00"}, {1, "1.00"}});
  q.itpedido[3].cdstitpedido = 4;
  q.itpedido.RatearFrete(c("10.00"), q.itpedido.VlTotal());
  EXPECT_EQ(q.itpedido[0].vlfrete + q.itpedido[1].vlfrete + q.itpedido[2].vlfrete, c("10.00"));
  EXPECT_EQ(q.itpedido[2].vlfrete, c("3.34"));
  EXPECT_EQ(q.itpedido[3].vlfrete, Currency());
  EXPECT_EQ(q.itpedido.VlFrete(), c("10.00"));
}

// The surcharge goes out in cents: what the rounding leaves over goes to the
// last item that took a share, and shares rounded above the surcharge are cut
// back so the items never add up to more than the header.
TEST_F(PedidoTest, SurchargeIsApportionedInCentsAndNeverAddsUpToMoreThanTheHeader) {
  struct Caso {
    const char* acrescimo;
    std::vector<const char*> partes;
  };
  for (const Caso& k : {Caso{"1.00", {"0.33", "0.33", "0.34"}}, Caso{"0.02", {"0.01", "0.01", "0.00"}}}) {
    SCOPED_TRACE(k.acrescimo);
    TPedido p = pedido({{1, "1.00"}, {1, "1.00"}, {1, "1.00"}});
    p.itpedido.RatearAcrescimo(p.itpedido.VlTotal(), c(k.acrescimo));
    for (std::size_t n = 0; n < k.partes.size(); ++n) EXPECT_EQ(p.itpedido[n].vlacrescimo, c(k.partes[n])) << n;
    EXPECT_EQ(p.itpedido.VlAcrescimo(), c(k.acrescimo));
  }
  // A cancelled last item takes no share; the remainder goes to the one before.
  TPedido q = pedido({{1, "1.00"}, {1, "1.00"}, {1, "1.00"}});
  q.itpedido[2].cdstitpedido = 4;
  q.itpedido.RatearAcrescimo(c("2.00"), c("1.00"));
  EXPECT_EQ(q.itpedido[0].vlacrescimo, c("0.50"));
  EXPECT_EQ(q.itpedido[1].vlacrescimo, c("0.50"));
  EXPECT_EQ(q.itpedido[2].vlacrescimo, Currency());
}

TEST_F(PedidoTest, DiscountIsApportionedAndAHeaderAmountWithoutRateIsRefused) {
  TPedido p = pedido({{1, "1.00"}, {1, "1.00"}, {1, "1.00"}});
  p.itpedido.RatearPRDesconto(c("1.00"), 33.333, "N");
  EXPECT_EQ(p.itpedido[0].vldesconto, c("0.33"));
  EXPECT_EQ(p.itpedido[2].vldesconto, c("0.34"));
  EXPECT_EQ(p.itpedido.VlDesconto(), c("1.00"));

  TPedido q = pedido({{1, "1.00"}, {1, "1.00"}});
  EXPECT_EQ(recusa([&] { q.itpedido.RatearPRDesconto(c("5.00"), 0, "N"); }), "Não foi possível ratear o desconto.");
  // Typed per item: nothing is touched.
  q.itpedido[0].vldesconto = c("0.10");
  q.itpedido.RatearPRDesconto(c("5.00"), 0, "S");
  EXPECT_EQ(q.itpedido[0].vldesconto, c("0.10"));
}

TEST_F(PedidoTest, ADiscountAboveTheMaximumAsksOnceAndStampsEveryItemThatNeedsIt) {
  TPedido p = pedido({{1, "10.00"}, {1, "10.00"}, {1, "10.00"}});
  p.itpedido[0].prdescontomaximo = 5;
  p.itpedido[1].prdescontomaximo = 5;
  p.itpedido[2].prdescontomaximo = 5;
  p.itpedido[2].prdescontoaprovado = 10;  // approved already at this rate
  int perguntas = 0;
  setAprovadorDesconto([&](const TITPedido& item, double rate) {
    ++perguntas;
    EXPECT_EQ(item.cditpedido, 1);
    EXPECT_EQ(rate, 10);
    return AprovacaoDesconto{true, 7, {}};
  });
  p.itpedido.RatearPRDesconto(Currency(), 10, "N");
  EXPECT_EQ(perguntas, 1);
  for (int i : {0, 1}) {
    EXPECT_EQ(p.itpedido[i].cdusuariodesconto, 7);
    EXPECT_EQ(p.itpedido[i].cdcomputadordesconto, 1);
    EXPECT_FALSE(p.itpedido[i].tsdesconto.isEmpty());
    EXPECT_EQ(p.itpedido[i].prdescontoaprovado, 10);
    EXPECT_EQ(p.itpedido[i].vldesconto, c("1.00"));
  }
  EXPECT_EQ(p.itpedido[2].cdusuariodesconto, 0);

  // Refused: the item's discount is cleared and the maximum named.
  TPedido q = pedido({{1, "10.00"}});
  q.itpedido[0].prdescontomaximo = 5;
  setAprovadorDesconto([](const TITPedido&, double) { return AprovacaoDesconto{}; });
  EXPECT_EQ(recusa([&] { q.itpedido.RatearPRDesconto(Currency(), 10, "N"); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (5,000 %).");
  EXPECT_EQ(q.itpedido[0].vldesconto, Currency());
  EXPECT_EQ(q.itpedido[0].prdesconto, 0);
}

TEST_F(PedidoTest, ItemTaxesFollowTheirBasesAndRates) {
  TITPedido i;
  i.qtitem = 2;
  i.vlunitario = c("50.00");
  i.CalcularValores();
  i.vlfrete = c("10.00");
  i.vldesconto = c("5.00");
  i.alipi = 10;
  i.boipibcicms = "S";
  i.alicms = 18;
  i.alicmsred = 10;
  i.CalcularIPI();
  EXPECT_EQ(i.vlipi, c("11.00"));  // (100 + 10) × 10%
  EXPECT_EQ(i.vltotalcipi, c("111.00"));
  i.CalcularICMS(false);
  EXPECT_EQ(i.vlbaseicms, c("104.40"));  // 100 + 10 - 5 + 11, less 10%
  EXPECT_EQ(i.vlicms, c("18.79"));        // 18.792
  i.CalcularICMS(true);                   // simplified regime: the base stays
  EXPECT_EQ(i.vlbaseicms, c("104.40"));
  EXPECT_EQ(i.vlicms, Currency());

  i.CalcularICMS(false);
  i.vfcpst = c("1.23");
  i.CalcularICMSSubTrib();  // no margin: nothing, the poverty fund stays
  EXPECT_EQ(i.vlicmssubtrib, Currency());
  EXPECT_EQ(i.vfcpst, c("1.23"));
  i.almva = 40;
  i.alicmssubtrib = 18;
  i.pfcpst = 2;
  i.CalcularICMSSubTrib();
  // base 146.16; 26.3088 - 18.79 = 7.5188 -> 7.52
  EXPECT_EQ(i.vlicmssubtrib, c("7.52"));
  EXPECT_EQ(i.vfcpst, c("2.92"));

  i.prcomissao = 5;
  i.bocomissao = "S";
  i.CalcularComissao("S");
  EXPECT_EQ(i.vlbasecomissao, c("95.00"));
  EXPECT_EQ(i.vlcomissao, c("4.75"));
  i.bocomissao = "N";
  i.CalcularComissao("S");
  EXPECT_EQ(i.vlcomissao, Currency());
}

TEST_F(PedidoTest, CalcularSumsTheItemsUnderTheTypeFlagsAndLeavesCancelledItemsOut) {
  TPedido p = pedido({{2, "10.00"}, {1, "30.00"}, {3, "5.00"}});
  p.itpedido[2].cdstitpedido = 4;
  p.itpedido[0].psbruto = 2;
  p.itpedido[2].psbruto = 9;
  p.itpedido[0].prcomissao = 10;
  p.itpedido[0].bocomissao = "S";
  p.vlfrete = c("5.00");
  p.prdesconto = 10;
  p.tppedido.bocomissao = "S";
  p.cdrepresentante = 3;
  p.Calcular(false);
  EXPECT_EQ(p.vlproduto, c("50.00"));
  EXPECT_EQ(p.vldesconto, c("5.00"));
  EXPECT_EQ(p.itpedido[0].vlfrete + p.itpedido[1].vlfrete, c("5.00"));
  EXPECT_EQ(p.vltotal, c("50.00"));  // 50 - 5 + 5
  EXPECT_EQ(p.qtitem, 3);
  EXPECT_EQ(p.qtcancelada, 3);
  EXPECT_EQ(p.psbruto, 2);
  EXPECT_EQ(p.vlcomissao, c("2.00"));

  // Freight outside the total; no representative: no commission at all.
  p.tppedido.bofretentotal = "S";
  p.cdrepresentante = 0;
  p.Calcular(false);
  EXPECT_EQ(p.vlfrete, c("5.00"));
  EXPECT_EQ(p.vltotal, c("45.00"));
  EXPECT_EQ(p.vlcomissao, Currency());
  EXPECT_EQ(p.itpedido[0].vlcomissao, Currency());

  // Freight typed per item: the new item freight counts in this very calculation.
  p.tppedido.bofretentotal = "N";
  p.bofreteitem = "S";
  p.itpedido[0].vlfrete = c("7.00");
  p.itpedido[1].vlfrete = c("1.00");
  p.Calcular(false);
  EXPECT_EQ(p.vlfrete, c("8.00"));
  EXPECT_EQ(p.vltotal, c("53.00"));
}

TEST_F(PedidoTest, PaymentLinesGiveChangeOnlyWithACashLine) {
  TPedido p = pedido({{1, "100.00"}});
  EXPECT_NO_THROW(p.CheckTpag());  // no lines
  TPedidoTPag* dinheiro = p.pedidotpag.New();
  dinheiro->cdtpag = 1;
  dinheiro->vlpedidotpag = c("55.00");
  TPedidoTPag* cartao = p.pedidotpag.New();
  cartao->cdtpag = 3;
  cartao->vlpedidotpag = c("50.00");
  p.Calcular(false);
  EXPECT_EQ(p.vltroco, c("5.00"));
  EXPECT_NO_THROW(p.CheckTpag());
  // The change never passes the cash handed over: a card paying above the
  // total gives no change and is refused.
  dinheiro->vlpedidotpag = c("0.01");
  cartao->vlpedidotpag = c("105.00");
  p.Calcular(false);
  EXPECT_EQ(p.vltroco, c("0.01"));
  EXPECT_EQ(recusa([&] { p.CheckTpag(); }), "Valor do Pagamento não pode ser maior do que o valor do Pedido.");
  // Cash in two lines, the first of them empty, is all cash handed over.
  dinheiro->vlpedidotpag = Currency();
  cartao->vlpedidotpag = c("95.00");
  TPedidoTPag* troco = p.pedidotpag.New();
  troco->cdtpag = 1;
  troco->vlpedidotpag = c("10.00");
  p.Calcular(false);
  EXPECT_EQ(p.vltroco, c("5.00"));
  EXPECT_NO_THROW(p.CheckTpag());
  p.pedidotpag.items.pop_back();
  dinheiro->vlpedidotpag = c("55.00");
  cartao->vlpedidotpag = c("50.00");

  dinheiro->cdtpag = 17;
  p.Calcular(false);
  EXPECT_EQ(p.vltroco, Currency());
  EXPECT_EQ(recusa([&] { p.CheckTpag(); }), "Valor do Pagamento não pode ser maior do que o valor do Pedido.");
  cartao->vlpedidotpag = c("40.00");
  EXPECT_EQ(recusa([&] { p.CheckTpag(); }), "Valor do Pagamento não pode ser menor do que o valor do Pedido.");
}

TEST_F(PedidoTest, InstalmentsCarryThePaymentMeansOrOther) {
  TPedido p = pedido({{1, "100.00"}});
  p.Calcular(false);
  p.cdcondpagto = 4;
  p.dtprventrega = core::Date::fromCivil(2026, 12, 1);
  p.condpagto().nuparcela = 2;
  for (int dias : {30, 60}) p.condpagto().itcondpagto.New()->nudias = dias;
  p.cdtpag = 0;
  p.gerarparcelas();
  ASSERT_EQ(p.pedidotpag.Count(), 2);
  EXPECT_EQ(p.pedidotpag[0].cdtpag, 99);
  EXPECT_EQ(p.pedidotpag[0].vlpedidotpag + p.pedidotpag[1].vlpedidotpag, c("100.00"));
  EXPECT_EQ(p.pedidotpag[1].dtprorrogacao, core::Date::fromCivil(2027, 1, 30));
  p.cdtpag = 3;
  p.gerarparcelas();
  EXPECT_EQ(p.pedidotpag[1].cdtpag, 3);
  p.cdcondpagto = 0;  // without terms: no lines
  p.gerarparcelas();
  EXPECT_EQ(p.pedidotpag.Count(), 0);
}

TEST_F(PedidoTest, AnOrderWithItsItemsIsWrittenAndReadBack) {
  TPedido p;
  p.ConfigurarPedido();
  EXPECT_EQ(p.cdstpedido, 1);
  EXPECT_EQ(p.cdtpfrete, "9");
  EXPECT_FALSE(p.nupedido.empty());
  TITPedido* i = p.itpedido.New();
  p.ConfigurarItPedido(*i);
  i->cdproduto = 5;
  i->cddigitado = "5";
  i->qtitem = 2.5;
  i->vlunitario = c("3.1234");
  i->CalcularValores();
  p.Calcular(false);
  p.Insert();
  p.itpedido.InserirDireto();

  TPedido lido;
  ASSERT_TRUE(lido.Select(1, p.cdpedido));
  EXPECT_EQ(lido.vltotal, c("7.8085"));
  EXPECT_EQ(lido.nupedido, p.nupedido);
  TITPedidoList itens;
  ASSERT_TRUE(itens.Ler(p.cdpedido));
  EXPECT_EQ(itens[0].qtitem, 2.5);
  EXPECT_EQ(itens[0].cdstitpedido, 1);

  // The statuses and item statuses every company has.
  TstpedidoList st;
  st.Ler("", "cdstpedido", false);
  ASSERT_EQ(st.Count(), 4);
  EXPECT_EQ(st[0].nmstpedido, "Aberto");
  EXPECT_EQ(st[0].bonovo, "S");
  EXPECT_EQ(st.Codigo("CANCELADO"), 4);
  EXPECT_EQ(persistence::TGetSQL::getInt("select count(*) from stitpedido where cdstitpedido in (1, 2, 4)"), 3);
}

// The orders of a billing run: monthly-fee orders built from their requests
// (the product's exit account and cost centre only when it has them), written
// by their statements and read back by run with their items; the product
// checks on the items in memory and with the missing items read; codes only
// listed; the statuses set in memory only; a plain insert writes no item.
TEST_F(PedidoTest, TheOrdersOfABillingRunAreBuiltWrittenAndReadBack) {
  auto n = [](const std::string& sql) { return persistence::TGetSQL::getInt(sql); };
  stock::TProduto taxa, consulta;
  taxa.cdproduto = 50;
  taxa.cdplcontasaida = 8;
  taxa.nuplcontasaida = "3.01";
  taxa.nucntcustosaida = "9.9";
  consulta.cdproduto = 60;
  consulta.cdcntcustosaida = 4;
  consulta.nucntcustosaida = "1.2";
  consulta.nuplcontasaida = "7.7";
  TPedidoList run;
  RGerarPedidoMensalidade r;
  r.cdfaturamento = 7;
  r.cdstpedido = r.cdstitpedido = 1;
  r.cdtppedidomensalidade = 6;
  r.tsinclusao = persistence::session().serverTimestamp();
  r.dtf = core::Date::fromCivil(2026, 12, 31);
  for (auto [pedido, cliente, produto, valor] : {std::tuple{901, 30, &taxa, "150.5"}, {900, 20, &consulta, "80"}}) {
    r.cdpedidogenerator = r.nupedidogenerator = pedido;
    r.cditpedidogenerator = pedido * 10;
    r.cdcliente = cliente;
    r.produto = produto;
    r.vlmensalidade = c(valor);
    run.GerarPedidoMensalidade(r);
  }
  const TPedido& o = run[0];
  EXPECT_EQ(o.cdempresa, 1);
  EXPECT_EQ(o.nupedido, "901");
  EXPECT_EQ(o.cdtppedido, 6);
  EXPECT_EQ(o.vltotal, c("150.5"));
  ASSERT_EQ(o.itpedido.Count(), 1);
  EXPECT_EQ(o.itpedido[0].cdpedido, 901);
  EXPECT_EQ(o.itpedido[0].cditpedido, 9010);
  EXPECT_EQ(o.itpedido[0].cddigitado, "50");
  EXPECT_EQ(o.itpedido[0].qtitem, 1);
  EXPECT_EQ(o.itpedido[0].vlunitario, c("150.5"));
  EXPECT_EQ(o.itpedido[0].vltotal, c("150.5"));
  persistence::TCmdSQLList script;
  run.GerarSQLInsert(script);
  EXPECT_EQ(script.Count(), 4);
  ASSERT_TRUE(script.ExecutaScript());

  TPedidoList outro;
  TPedido* x = outro.New();
  x->cdempresa = 1;
  x->cdpedido = 902;
  x->cdfaturamento = 8;
  x->cdcliente = 30;
  x->itpedido.New()->cditpedido = 9020;
  EXPECT_TRUE(outro.InserirRegistro());
  EXPECT_EQ(n("select count(*) from pedido where cdempresa=1 and cdpedido=902"), 1);
  EXPECT_EQ(n("select count(*) from itpedido where cdempresa=1 and cdpedido=902"), 0);

  TPedidoList lidos;
  EXPECT_FALSE(lidos.LoadFaturamento(99));
  ASSERT_TRUE(lidos.LoadFaturamento(7));
  ASSERT_EQ(lidos.Count(), 2);
  EXPECT_EQ(lidos[0].cdcliente, 20) << "by customer";
  ASSERT_EQ(lidos[0].itpedido.Count(), 1);
  EXPECT_EQ(lidos[0].itpedido[0].cdproduto, 60);
  EXPECT_EQ(lidos[0].itpedido[0].cdplconta, 0);
  EXPECT_EQ(lidos[0].itpedido[0].nuplconta, "");
  EXPECT_EQ(lidos[0].itpedido[0].cdcntcusto, 4);
  EXPECT_EQ(lidos[0].itpedido[0].nucntcusto, "1.2");
  ASSERT_EQ(lidos[1].itpedido.Count(), 1);
  EXPECT_EQ(lidos[1].itpedido[0].cdplconta, 8);
  EXPECT_EQ(lidos[1].itpedido[0].nuplconta, "3.01");
  EXPECT_EQ(lidos[1].itpedido[0].cdcntcusto, 0);
  EXPECT_EQ(lidos[1].itpedido[0].nucntcusto, "");
  lidos.AtualizarStatusPedido();
  for (const auto& p : lidos) {
    EXPECT_EQ(p->cdstpedido, 2);
    EXPECT_EQ(p->itpedido[0].cdstitpedido, 2);
  }
  EXPECT_EQ(n("select count(*) from pedido where cdempresa=1 and cdstpedido=2"), 0);
  EXPECT_EQ(n("select count(*) from itpedido where cdempresa=1 and cdstitpedido=2"), 0);

  TPedidoList cabecalhos;
  ASSERT_TRUE(cabecalhos.Select("select * from pedido where cdempresa=:e and cdcliente=:c order by cdpedido",
                                {{"e", 1}, {"c", 30}}));
  EXPECT_FALSE(cabecalhos.ExisteClienteProduto(30, 50)) << "the items were not read";
  EXPECT_TRUE(cabecalhos.pedido_campanha_ja_existe(30, 50));
  EXPECT_TRUE(cabecalhos.ExisteClienteProduto(30, 50));
  EXPECT_FALSE(cabecalhos.pedido_campanha_ja_existe(30, 60));
  EXPECT_FALSE(cabecalhos.pedido_campanha_ja_existe(20, 60)) << "the customer has no order in the list";
  EXPECT_TRUE(cabecalhos.AdicionarCodigoSenaoExistir(901));
  EXPECT_FALSE(cabecalhos.AdicionarCodigoSenaoExistir(555));
  EXPECT_TRUE(cabecalhos.AdicionarCodigoSenaoExistir(555));
  ASSERT_EQ(cabecalhos.Count(), 3);
  EXPECT_EQ(cabecalhos[2].cdpedido, 555);
  EXPECT_EQ(cabecalhos[2].cdcliente, 0);

  // Orders added by code: read once, a code that does not exist leaves the list as it was.
  TPedidoList porCodigo;
  EXPECT_EQ(porCodigo.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(porCodigo.AdicionarSeNaoExistir(777), -1);
  EXPECT_EQ(porCodigo.Count(), 0);
  EXPECT_EQ(porCodigo.AdicionarSeNaoExistir(900), 0);
  EXPECT_EQ(porCodigo.AdicionarSeNaoExistir(900), 0);
  EXPECT_EQ(porCodigo.AdicionarSeNaoExistirPedido(901).cdcliente, 30);
  EXPECT_THROW(porCodigo.AdicionarSeNaoExistirPedido(777), orvane::core::ValidationError);
  EXPECT_EQ(porCodigo.Count(), 2);
  EXPECT_EQ(porCodigo.IndiceCliente(30), 1);
  EXPECT_TRUE(porCodigo.ExistePedido(20, 6));
  EXPECT_FALSE(porCodigo.ExistePedido(20, 7));
}


// An order built from quotations keeps their customer unless its type allows
// another; the item quantity is shown by the production flags of the type, or
// once the order has a code.
TEST_F(PedidoTest, TheQuotationsCustomerStaysAndTheQuantityShowsByTheType) {
  auto exec = [&](const std::string& sql) { s->confire().execute(sql); };
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 7, 'CLIENTE SETE')");
  exec("insert into orcamento (cdempresa, cdorcamento, cdcliente, dtemissao, vltotal, vlproduto) values "
       "(1, 30, 7, current_date, 0, 0)");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, qtitem, vlunitario, vltotal) values "
       "(1, 31, 30, 1, 0, 0)");
  TPedido p = pedido({{1, "1"}, {1, "1"}});
  p.ConsistirClienteOrcamento(8);  // no item comes from a quotation
  p.itpedido[1].cditorcamento = 31;
  p.ConsistirClienteOrcamento(7);
  EXPECT_EQ(recusa([&] { p.ConsistirClienteOrcamento(8); }),
            "No orçamento está o cliente 7 - CLIENTE SETE\rnão pode alterar no pedido para um cliente diferente");
  p.tppedido.boclientediferente = "S";
  EXPECT_EQ(recusa([&] { p.ConsistirClienteOrcamento(8); }), "");

  struct Caso {
    const char* boordproducao;
    const char* boordproducaoqtitem;
    std::int32_t cdpedido;
    bool visivel;
  };
  for (const Caso& k : {Caso{"S", "S", 0, true}, Caso{"S", "N", 5, false}, Caso{"N", "S", 0, false},
                        Caso{"N", "N", 5, true}}) {
    TPedido q;
    q.tppedido.boordproducao = k.boordproducao;
    q.tppedido.boordproducaoqtitem = k.boordproducaoqtitem;
    q.cdpedido = k.cdpedido;
    EXPECT_EQ(q.VisivelQtitem(), k.visivel) << k.boordproducao << k.boordproducaoqtitem << k.cdpedido;
  }
}


// What the items answer of the stock and of their product: the stock check of
// an outgoing item in each unit, whether all are out of stock, the lines of
// what shipping cannot cover, and the answers of the whole list.
TEST_F(PedidoTest, TheItemsAnswerForTheStockOfTheirProducts) {
  auto exec = [&](const std::string& sql) { s->confire().execute(sql); };
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, 'MERCADORIA', "
       "'S', 'N')");
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 2, 'SERVICO', "
       "'N', 'S')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, prunidade, bodividir) values "
       "(1, 1, 'CAIXA', 1, 4, 'S')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, prunidade, bodividir) values "
       "(1, 2, 'PECA', 1, 4, 'N')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, 3, 'MONTAGEM', 2)");
  exec(testkit::comEstoque("update produto set qtestoque=10, qttransportedisponivel=3 where cdempresa=1 and "
                           "cdproduto=1"));
  exec(testkit::comEstoque("update produto set qtestoque=0, qttransportedisponivel=0 where cdempresa=1 and "
                           "cdproduto in (2, 3)"));
  stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);

  struct Caso {
    std::int32_t cdunidade;
    double qtitem;
    const char* recusa;  // empty: accepted
  };
  const Caso casos[] = {
      {0, 10, ""},
      {0, 11, "Produto 1 - CAIXA\rcom estoque 10,000.\rDigite um produto que tenha o estoque acima do pedido para continuar"},
      {5, 2.5, ""},  // 2.5 boxes of 4 are 10 units
      {5, 3, "Produto 1 - CAIXA\rcom estoque 2,500.\rDigite um produto que tenha o estoque acima do pedido para continuar"},
  };
  for (const Caso& k : casos) {
    TITPedido i;
    i.cdproduto = 1;
    i.cdunidade = k.cdunidade;
    i.qtitem = k.qtitem;
    EXPECT_EQ(recusa([&] { i.check_estoque_produto("S"); }), k.recusa) << k.cdunidade << " " << k.qtitem;
    EXPECT_EQ(recusa([&] { i.check_estoque_produto("E"); }), "") << "an entry is not checked";
  }
  TITPedido fora;
  fora.cdproduto = 2;
  fora.cdunidade = 5;
  fora.qtitem = 1;
  EXPECT_EQ(recusa([&] { fora.check_estoque_produto("S"); }),
            "Produto 2 - PECA\rcom estoque 0,000.\rDigite um produto que tenha o estoque acima do pedido para continuar");

  TITPedidoList l;
  auto item = [&](std::int32_t produto, double qt, double atendida, std::int32_t status) {
    TITPedido* i = l.New();
    i->cdproduto = produto;
    i->cddigitado = std::to_string(produto);
    i->qtitem = qt;
    i->qtatendida = atendida;
    i->cdstitpedido = status;
  };
  EXPECT_TRUE(l.TodosComStatusCanceladoLiquidado());
  EXPECT_TRUE(l.cntcustopreenchido());
  EXPECT_FALSE(l.CheckQtitemQtAtendida());
  item(3, 1, 0, 1);  // a service decides nothing
  item(2, 2, 0, 1);
  EXPECT_FALSE(l.TodosSemEstoque(false));
  EXPECT_TRUE(l.TodosSemEstoque(true));
  item(1, 5, 1, 1);
  EXPECT_FALSE(l.TodosSemEstoque(true)) << "one product with stock";
  EXPECT_TRUE(l[2].itemparcial());
  EXPECT_FALSE(l[2].ItemAberto());
  EXPECT_TRUE(l[1].ItemAberto());
  std::string msg;
  l.CheckQtdDisponivel(msg);
  EXPECT_EQ(msg, "Quantidade disponível 1 insuficiente para o produto 3 - MONTAGEM\r"
                 "Quantidade disponível 2 insuficiente para o produto 2 - PECA\r"
                 "Quantidade disponível 4 insuficiente para o produto 1 - CAIXA");
  l[0].cdstitpedido = 4;
  l[1].cdstitpedido = 2;
  l[2].qtatendida = 5;
  l[2].cdstitpedido = 2;
  EXPECT_TRUE(l.TodosComStatusCanceladoLiquidado());
  EXPECT_TRUE(l.CheckQtitemQtAtendida()) << "the cancelled and settled items were not served in full";
  l.CheckQtdDisponivel(msg);
  EXPECT_EQ(msg, "Quantidade disponível 1 insuficiente para o produto 3 - MONTAGEM\r"
                 "Quantidade disponível 2 insuficiente para o produto 2 - PECA")
      << "every item counts whatever its status";
}


// The status and type lists of the company and the lot rows of an item.
TEST_F(PedidoTest, StatusTypeAndLotListsAnswerByCodeAndName) {
  auto exec = [&](const std::string& sql) { s->confire().execute(sql); };
  exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, boestoquedisponivel, bogerarsaida) values (1, 5, "
       "'RETIDO', 'S', 'N')");
  exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, bogerarsaida) values (1, 6, 'RETIDO', 'S')");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido) values (1, 3, 'BALCAO')");
  TstpedidoList st;
  ASSERT_TRUE(st.Ler("", "cdstpedido", false));
  EXPECT_EQ(st.Codigo("RETIDO"), 6) << "the later of two statuses of one name";
  EXPECT_EQ(st.Codigo("retido"), -1) << "names compare exactly";
  EXPECT_TRUE(st.boestoquedisponivel(5));
  EXPECT_FALSE(st.bogerarsaida(5));
  EXPECT_TRUE(st.bogerarsaida(6));
  EXPECT_FALSE(st.bogerarinfo(99));
  std::string nome = "antes";
  st.Nome(99, nome);
  EXPECT_EQ(nome, "antes");
  st.Nome(5, nome);
  EXPECT_EQ(nome, "RETIDO");

  TtppedidoList tipos;
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(9), -1);
  EXPECT_EQ(tipos.Count(), 0) << "a type that does not exist leaves the list as it was";
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(3), 0);
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(3), 0);
  EXPECT_EQ(tipos.AdicionarSeNaoExistirTpPedido(3).nmtppedido, "BALCAO");
  EXPECT_EQ(tipos.Count(), 1);
  // A type that does not exist is refused to the person, the list as it was.
  try {
    tipos.AdicionarSeNaoExistirTpPedido(9);
    ADD_FAILURE() << "accepted";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Tipo de pedido 9 inexistente.");
  }
  EXPECT_EQ(tipos.Count(), 1);

  TitlotepedidoList lotes;
  EXPECT_EQ(lotes.qtitem(), 0);
  lotes.New()->qtitem = 1.5;
  lotes.New()->qtitem = 2;
  EXPECT_EQ(lotes.qtitem(), 3.5);
}

}  // namespace
}  // namespace orvane::sales
