// The commission recalculations of a period against the database: the plain
// one leaving the substitution receivable out, the one by value bands with
// the settlements' shares, each written through the balance service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/balances/model/balance_check.h"
#include "finance/titles/renegotiations/model/negociacao.h"
#include "finance/titles/renegotiations/orm/negociacao.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/recalculo/comissao.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Currency;
using orvane::core::Date;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

class ComissaoTest : public NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    produto(9500, "COMISSIONADO");
    exec("update produto set bocomissao = 'S', prcomissao = 9 where cdempresa = 1 and cdproduto = 9500");
    produto(9501, "SEM COMISSAO");
    exec("update produto set bocomissao = 'N' where cdempresa = 1 and cdproduto = 9501");
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, boduplicataicmsst) values (1, 9500, 'ST', "
         "'S', 'S')");
    for (int r = 1; r <= 3; ++r)
      exec("insert into representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante) values (1, :r, "
           "1, 'REP')",
           {{"r", 9500 + r}});
  }
  // An invoice issued on the 10th of `mes` of one item of `vltotal` by the
  // representative, with one receivable per amount (codes cdsaida*10 + 1,
  // 2, ...). Each test takes a month of its own.
  static void nota(int mes, std::int32_t cdsaida, std::int32_t cdrepresentante, const char* vltotal,
                   std::vector<const char*> titulos, std::int32_t cdproduto = 9500, const char* vlicmssubtrib = "0",
                   std::int32_t cdtpsaida = 0) {
    TSaida n;
    notaDb(n, cdsaida);
    n.dtemissao = Date::fromCivil(2026, mes, 10);
    n.cdrepresentante = cdrepresentante;
    n.cdtpsaida = cdtpsaida;
    n.vltotal = n.vlliquido = C(vltotal);
    n.vlicmssubtrib = C(vlicmssubtrib);
    TITSaida& it = itemDb(n, cdsaida * 10, cdproduto);
    it.vltotal = C(vltotal);
    std::int32_t i = 0;
    for (const char* v : titulos) {
      auto* d = n.duplicata.New();
      d->cdempresa = 1;
      d->cdduplicata = cdsaida * 10 + ++i;
      d->cdsaida = cdsaida;
      d->vlduplicata = d->vlsaldo = C(v);
      d->dtemissao = d->dtvencimento = n.dtemissao;
    }
    n.InsertTudo(false);
  }
  static Currency comissao(const char* tabela, const char* chave, std::int64_t codigo) {
    return orvane::persistence::TGetSQL::getCurr(std::string("select vlcomissao from ") + tabela +
                                                     " where cdempresa = 1 and " + chave + " = :c",
                                                 {{"c", codigo}});
  }
  static std::int32_t baixa(std::int32_t cdduplicata, const char* valor) {
    orvane::finance::TBaixa b;
    b.cdduplicata = cdduplicata;
    b.vlbaixa = b.vlliquido = C(valor);
    b.dtbaixa = Date::fromCivil(2026, 2, 20);
    orvane::finance::BalanceService::emTransacao([&](orvane::finance::BalanceService& s) { s.incluirBaixa(b); });
    return b.cdbaixa;
  }
};

TEST_F(ComissaoTest, PlainRecalculationLeavesTheSubstitutionReceivableOut) {
  nota(2, 9510, 9501, "1000", {"100", "450", "450"}, 9500, "50", 9500);
  nota(2, 9511, 9501, "200", {"200"}, 9501);
  const std::int32_t b = baixa(95102, "225");
  ASSERT_TRUE(TRecalcularComissao::Executar(Date::fromCivil(2026, 2, 1), Date::fromCivil(2026, 2, 28)));
  EXPECT_EQ(comissao("itsaida", "cditsaida", 95100), C("90"));
  EXPECT_EQ(comissao("saida", "cdsaida", 9510), C("90"));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95101), C("0"));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95102), C("45"));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95103), C("45"));
  // Half of the receivable settled: half of its commission.
  EXPECT_EQ(comissao("baixa", "cdbaixa", b), C("22.5"));
  // A product without commission zeroes its items.
  EXPECT_EQ(comissao("itsaida", "cditsaida", 95110), C("0"));
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cditsaida = 95110 and bocomissao = 'N'"), 1);
}

TEST_F(ComissaoTest, BandsByTheRepresentativesTotalAndTheSettlementsShares) {
  exec("delete from tpcomissaofaixa");
  exec("insert into tpcomissaofaixa (cdempresa, cdtpcomissaofaixa, vltotal, prcomissao) values (1, 1, 10000, 1)");
  exec("insert into tpcomissaofaixa (cdempresa, cdtpcomissaofaixa, vltotal, prcomissao) values (1, 2, 50000, 2)");
  nota(3, 9520, 9501, "10000", {"100"});
  nota(3, 9521, 9502, "10000.01", {"100", "9900.01"});
  nota(3, 9522, 9503, "60000", {"60000"});
  // 10,000.00 is within the first band (1 %), 10,000.01 within the second
  // (2 %), 60,000.00 above every band (none). The one receivable of 100.00
  // is the last and takes all of the 100.00 of commission.
  ASSERT_TRUE(TRecalcularComissaoFaixa::Executar(Date::fromCivil(2026, 3, 1), Date::fromCivil(2026, 3, 31)));
  auto pr = [&](std::int32_t cd) {
    return orvane::persistence::TGetSQL::getDouble("select prcomissao from saida where cdempresa = 1 and cdsaida = :s",
                                                   {{"s", cd}});
  };
  EXPECT_DOUBLE_EQ(pr(9520), 1);
  EXPECT_DOUBLE_EQ(pr(9521), 2);
  EXPECT_DOUBLE_EQ(pr(9522), 0);
  EXPECT_EQ(comissao("saida", "cdsaida", 9520), C("100"));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95201), C("100"));
}

TEST_F(ComissaoTest, BandSettlementsTakeTheirNetShareAndTheLastTheRest) {
  exec("delete from tpcomissaofaixa");
  exec("insert into tpcomissaofaixa (cdempresa, cdtpcomissaofaixa, vltotal, prcomissao) values (1, 3, 100000, 1)");
  // 1,000.00 at 1 %: 10.00 of commission on the one receivable of 100.00.
  nota(4, 9530, 9501, "1000", {"100"});
  const std::int32_t uma = baixa(95301, "50");
  nota(4, 9531, 9502, "1000", {"100"});
  const std::int32_t primeira = baixa(95311, "50");
  const std::int32_t segunda = baixa(95311, "50");
  ASSERT_TRUE(TRecalcularComissaoFaixa::Executar(Date::fromCivil(2026, 4, 1), Date::fromCivil(2026, 4, 30)));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95301), C("10"));
  EXPECT_EQ(comissao("baixa", "cdbaixa", uma), C("5"));
  EXPECT_EQ(comissao("baixa", "cdbaixa", primeira), C("5"));
  EXPECT_EQ(comissao("baixa", "cdbaixa", segunda), C("5"));
}

// The invoice's titles carry their open commission from the start; the
// renegotiation of a title takes what is open of it, and after the commission
// recalculation every title's open commission follows its commission.
TEST_F(ComissaoTest, TheOpenCommissionIsWrittenWithTheCommissionAndRenegotiated) {
  namespace fin = orvane::finance;
  TSaida n;
  notaDb(n, 9540);
  n.dtemissao = Date::fromCivil(2026, 5, 10);
  n.cdrepresentante = 9501;
  n.cdcliente = 10;
  n.vltotal = n.vlliquido = C("1000");
  n.vlcomissao = C("90");
  itemDb(n, 95400, 9500).vltotal = C("1000");
  for (int i = 1; i <= 2; ++i) {
    auto* d = n.duplicata.New();
    d->cdempresa = 1;
    d->cdduplicata = 95400 + i;
    d->nuduplicata = "9540/" + std::to_string(i);
    d->cdsaida = 9540;
    d->cdcliente = 10;
    d->cdrepresentante = 9501;
    d->vlduplicata = d->vlsaldo = C(i == 1 ? "400" : "600");
    d->dtemissao = d->dtvencimento = d->dtprorrogacao = n.dtemissao;
  }
  TModelSaida::DistribuicaoComissaoDuplicata(n);
  n.InsertTudo(false);
  auto aberta = [](std::int64_t cd) {
    return orvane::persistence::TGetSQL::getCurr(
        "select vlcomissaoaberta from duplicata where cdempresa = 1 and cdduplicata = :c", {{"c", cd}});
  };
  // The new titles of a renegotiation: "commission/open commission", by code.
  auto saidas = [](std::int32_t cdnegociacao) {
    return orvane::persistence::TGetSQL::getStr(
        "select list(x, ' ') from (select d.vlcomissao || '/' || d.vlcomissaoaberta x from duplicata d join "
        "negociacaosaida s on s.cdempresa = d.cdempresa and s.cdnegociacaosaida = d.cdnegociacaosaida where "
        "s.cdnegociacao = :n order by d.cdduplicata)",
        {{"n", cdnegociacao}});
  };
  // By hand: 90.00 spread 45.00 and 45.00 over the two titles; 100.00 of the
  // 400.00 received leaves 300/400 of 45.00 open, 33.75, in three instalments
  // of 11.25; the other title, unsettled, 45.00 in two of 22.50.
  struct Caso {
    std::int32_t titulo;
    const char* recebido;
    const char* aberta;
    std::int32_t negociacao, parcelas;
    const char* novos;
  };
  const Caso casos[] = {
      {95401, "100", "33.75", 9541, 3, "11.2500/11.2500 11.2500/11.2500 11.2500/11.2500"},
      {95402, nullptr, "45", 9542, 2, "22.5000/22.5000 22.5000/22.5000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    EXPECT_EQ(aberta(c.titulo), C("45"));
    if (c.recebido) baixa(c.titulo, c.recebido);
    EXPECT_EQ(aberta(c.titulo), C(c.aberta));
    const fin::negociacao::TituloEntrada t = fin::negociacao::ConferirEntrada(c.titulo, false);
    fin::TNegociacao ng;
    ng.cdempresa = 1;
    ng.cdnegociacao = c.negociacao;
    ng.cdcliente = 10;
    ng.cdstnegociacao = 1;
    ng.dtemissao = Date::fromCivil(2026, 5, 20);
    ng.nuparcela = c.parcelas;
    ng.nudiavencimento = 10;
    fin::TNegociacaoEntrada* e = ng.negociacaoentrada.New();
    e->cdduplicata = c.titulo;
    e->nuduplicata = t.nuduplicata;
    e->vlduplicata = e->vltotal = t.vlsaldo;
    e->vlcomissao = t.vlcomissaoaberta;
    fin::negociacao::GravarTotais(ng);
    fin::negociacao::Gerar(ng);
    fin::negociacao::Gravar(ng);
    fin::negociacao::Processar(ng);
    EXPECT_EQ(saidas(c.negociacao), c.novos);
    EXPECT_EQ(aberta(c.titulo), C("0")) << "settled by the renegotiation";
  }
  // 9 % of 1000.00 is 90.00 again, now by value: 36.00 and 54.00; each
  // renegotiation takes its title's whole commission, every new title's open
  // commission with it.
  ASSERT_TRUE(TRecalcularComissao::Executar(Date::fromCivil(2026, 5, 1), Date::fromCivil(2026, 5, 31)));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95401), C("36"));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95402), C("54"));
  EXPECT_EQ(saidas(9541), "12.0000/12.0000 12.0000/12.0000 12.0000/12.0000");
  EXPECT_EQ(saidas(9542), "27.0000/27.0000 27.0000/27.0000");
  EXPECT_TRUE(orvane::finance::BalanceCheck::Verificar(1).empty());
}

// The cent of a commission is that of the decimal amount: 9 % of 11.50 is
// the tie 1.035, which goes to the even cent 1.04 (its binary product lies
// just below the tie).
TEST_F(ComissaoTest, TheCommissionsCentIsThatOfTheDecimalAmount) {
  nota(7, 9570, 9501, "11.50", {"11.50"});
  ASSERT_TRUE(TRecalcularComissao::Executar(Date::fromCivil(2026, 7, 1), Date::fromCivil(2026, 7, 31)));
  EXPECT_EQ(comissao("itsaida", "cditsaida", 95700), C("1.04"));
  EXPECT_EQ(comissao("saida", "cdsaida", 9570), C("1.04"));
  EXPECT_EQ(comissao("duplicata", "cdduplicata", 95701), C("1.04"));
}

TEST_F(ComissaoTest, APeriodWithoutInvoicesWritesNothing) {
  EXPECT_TRUE(TRecalcularComissao::Executar(Date::fromCivil(2020, 1, 1), Date::fromCivil(2020, 1, 31)));
  EXPECT_TRUE(TRecalcularComissaoFaixa::Executar(Date::fromCivil(2020, 1, 1), Date::fromCivil(2020, 1, 31)));
}

}  // namespace
