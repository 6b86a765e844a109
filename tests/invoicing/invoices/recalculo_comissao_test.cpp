// The commission recalculations of a period against the database: the plain
// one leaving the substitution receivable out, the one by value bands with
// the settlements' shares, each written through the balance service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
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

TEST_F(ComissaoTest, APeriodWithoutInvoicesWritesNothing) {
  EXPECT_TRUE(TRecalcularComissao::Executar(Date::fromCivil(2020, 1, 1), Date::fromCivil(2020, 1, 31)));
  EXPECT_TRUE(TRecalcularComissaoFaixa::Executar(Date::fromCivil(2020, 1, 1), Date::fromCivil(2020, 1, 31)));
}

}  // namespace
