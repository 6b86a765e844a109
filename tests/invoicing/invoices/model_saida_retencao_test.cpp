// The spread of an invoice's retentions and tax values over its receivables and
// their settlements, against the database: the shares with the remainder on
// the last receivable, the settlements' shares, the refusals, and nothing
// written when a refusal or a failure stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "invoicing/invoices/orm/saida.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "invoicing/invoices/model/saida.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Currency;
using orvane::finance::BalanceService;
using orvane::finance::TBaixa;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;

class RetencaoTest : public NotaFixture {
 protected:
  // It hides the method of NotaFixture, so the base set-up is called here by hand before the
  // product is inserted.
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    produto(9361, "PINO");
    }
  // A stored invoice of one item with `vlliquido` and `vlipi`, and one open
  // receivable of each amount in `titulos` (codes cdsaida*10 + 1, 2, ...).
  static void nota(std::int32_t cdsaida, const char* vlliquido, const char* vlipi, std::vector<const char*> titulos,
                   bool comItem = true) {
    // The net value serves as total and as PIS base too, so one amount drives both the shares and
    // the 0.65 % retention. `comItem` false leaves an invoice that has receivables but no item.
    TSaida n;
    notaDb(n, cdsaida);
    n.vlliquido = n.vltotal = C(vlliquido);
    n.vlipi = C(vlipi);
    n.vlbasepis = C(vlliquido);
    n.boretencaopis = "S";
    n.alpisretencao = 0.65;
    if (comItem) itemDb(n, cdsaida * 10, 9361);
    std::int32_t i = 0;
    for (const char* v : titulos) {
      orvane::finance::TDuplicata* d = n.duplicata.New();
      d->cdempresa = 1;
      // The counter goes up before it is added, so invoice 9361 gets receivables 93611, 93612 and
      // 93613.
      d->cdduplicata = cdsaida * 10 + ++i;
      d->cdsaida = cdsaida;
      // A balance equal to the amount leaves the receivable open in full.
      d->vlduplicata = d->vlsaldo = C(v);
      d->dtemissao = d->dtvencimento = n.dtemissao;
    }
    n.InsertTudo(false);
  }
  // A column name cannot be bound as a parameter, so it is joined into the text; the callers pass
  // literals.
  static Currency valor(const std::string& coluna, std::int32_t cdduplicata) {
    return orvane::persistence::TGetSQL::getCurr(
        "select " + coluna + " from duplicata where cdempresa = 1 and cdduplicata = :d", {{"d", cdduplicata}});
  }
  // Returns the invoice so that the call can be chained. A failed load is reported, yet the test
  // goes on.
  static TSaida& ler(TSaida& n, std::int32_t cdsaida) {
    EXPECT_TRUE(n.LerDados(cdsaida));
    return n;
  }
};

TEST_F(RetencaoTest, SharesFollowTheReceivablesAndTheLastTakesTheRemainder) {
  struct Caso {
    std::int32_t cdsaida;
    const char* vlliquido;
    const char* vlipi;
    std::vector<const char*> titulos;
    std::vector<const char*> ipi;
  };
  // In the first row each share is 10 x 100 / 300 = 3.33, and the last takes 10 - 6.66 = 3.34. In
  // the second, 10.01 x 60 / 100 = 6.006 becomes 6.01 and leaves 4.00.
  const std::vector<Caso> casos = {
      {9361, "300", "10", {"100", "100", "100"}, {"3.33", "3.33", "3.34"}},
      {9362, "100", "10.01", {"60", "40"}, {"6.01", "4.00"}},
      // Shares rounding up (0.005 each) add up above the invoice: the last gives it back.
      {9363, "3", "0.03", {"1.5", "1.5"}, {"0.02", "0.01"}},
  };
  for (const Caso& c : casos) {
    nota(c.cdsaida, c.vlliquido, c.vlipi, c.titulos);
    TSaida n;
    // The invoice is read back from the database before the spread, and the shares are checked
    // there as well, not in `n`.
    ler(n, c.cdsaida).DistribuirRetencao();
    for (std::size_t i = 0; i < c.ipi.size(); ++i)
      EXPECT_EQ(valor("vlipi", c.cdsaida * 10 + static_cast<std::int32_t>(i) + 1), C(c.ipi[i]))
          << c.cdsaida << " title " << i + 1;
  }
  // PIS retention 0.65 % of 300.00 = 1.95, in thirds without remainder correction.
  EXPECT_EQ(valor("vlretencaopis", 93611), C("0.65"));
  // PIS is the one retention switched on, so the total retained on the receivable equals its PIS
  // share.
  EXPECT_EQ(valor("vlretencao", 93613), C("0.65"));
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = 9361 and vlretencaopis = 1.95"), 1);
}

// The settlement pays 40 of a receivable of 100, so it takes 40 / 100 of the 10 of IPI, which is
// 4, while the receivable keeps the full 10.
TEST_F(RetencaoTest, SettlementsOfAReceivableTakeTheirShare) {
  nota(9371, "100", "10", {"100"});
  TBaixa b;
  b.cdduplicata = 93711;
  b.vlbaixa = b.vlliquido = C("40");
  b.dtbaixa = orvane::core::Date::fromCivil(2026, 3, 12);
  // The settlement has to exist before the spread. The service also gives it the code that the
  // query below looks up through `b.cdbaixa`.
  BalanceService::emTransacao([&](BalanceService& s) { s.incluirBaixa(b); });
  TSaida n;
  ler(n, 9371).DistribuirRetencao();
  EXPECT_EQ(valor("vlipi", 93711), C("10"));
  EXPECT_EQ(orvane::persistence::TGetSQL::getCurr("select vlipi from baixa where cdempresa = 1 and cdbaixa = :b",
                                                  {{"b", b.cdbaixa}}),
            C("4"));
}

// The run picks invoices through settlements dated inside the period, and its end date comes
// first. February holds none, so it answers false and writes nothing; March includes the 12th and
// spreads the 10.
TEST_F(RetencaoTest, APeriodRunSpreadsTheInvoicesOfItsSettlements) {
  nota(9391, "100", "10", {"100"});
  TBaixa b;
  b.cdduplicata = 93911;
  b.vlbaixa = b.vlliquido = C("40");
  b.dtbaixa = b.dtapuracao = orvane::core::Date::fromCivil(2026, 3, 12);
  BalanceService::emTransacao([&](BalanceService& s) { s.incluirBaixa(b); });
  EXPECT_FALSE(orvane::invoicing::TModelSaida::DistribuirRetencao(orvane::core::Date::fromCivil(2026, 2, 28),
                                                                  orvane::core::Date::fromCivil(2026, 2, 1)));
  EXPECT_EQ(valor("vlipi", 93911), C("0"));
  EXPECT_TRUE(orvane::invoicing::TModelSaida::DistribuirRetencao(orvane::core::Date::fromCivil(2026, 3, 31),
                                                                 orvane::core::Date::fromCivil(2026, 3, 1)));
  EXPECT_EQ(valor("vlipi", 93911), C("10"));
}

TEST_F(RetencaoTest, InvoicesThatCannotBeSpreadAreRefusedAndNothingIsWritten) {
  nota(9381, "100", "10", {"100"}, false);
  TSaida semItens;
  EXPECT_EQ(recusa([&] { ler(semItens, 9381).DistribuirRetencao(); }),
            "Nota fiscal 9381 não tem item mas tem contas a recebert.\rFavor corrigir para continuar.");
  // The shares are fractions of the net value, so a net value of zero leaves nothing to divide by
  // and is refused.
  nota(9382, "0", "10", {"100"});
  TSaida semLiquido;
  EXPECT_EQ(recusa([&] { ler(semLiquido, 9382).DistribuirRetencao(); }),
            "Nota fiscal 9382 tem valor líquido zero: as retenções não podem ser distribuídas nas contas a "
            "receber.\rFavor corrigir para continuar.");
  // Both refusals must come before the first write: neither the receivables nor, in the next
  // check, the invoice rows may carry any value.
  for (std::int32_t cd : {93811, 93821}) EXPECT_EQ(valor("vlipi", cd), Currency()) << cd;
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida in (9381, 9382) and vlretencaopis > 0"),
            0);

  // The last receivable is held by another workstation: the invoice row and
  // the first receivable, written before it, stay as they were.
  nota(9383, "100", "10", {"60", "40"});
  // A second connection is needed, as a lock held by the session's own connection would not stand
  // in the way of its own update.
  orvane::platform::db::Connection outra;
  outra.open(s->confire().settings());
  {
    // The update is left uncommitted, which keeps row 93832 locked while the spread runs and makes
    // its write fail with a DbError.
    orvane::platform::db::Transaction trava(outra);
    trava.execute("update duplicata set dshistorico = 'EM USO' where cdempresa = 1 and cdduplicata = 93832");
    TSaida falha;
    EXPECT_THROW(ler(falha, 9383).DistribuirRetencao(), orvane::platform::db::DbError);
    // Gives up the lock and the changed text before the checks read the tables.
    trava.rollback();
  }
  outra.close();
  // The invoice row and receivable 93831 had been written when 93832 failed, so finding no values
  // on them shows that one transaction covers the whole spread.
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = 9383 and vlretencaopis > 0"), 0);
  EXPECT_EQ(valor("vlipi", 93831), Currency());
}

}  // namespace
