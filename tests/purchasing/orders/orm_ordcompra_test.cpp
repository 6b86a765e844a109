// The purchase-order record's arithmetic (item values, header totals, the
// apportioning of header amounts over the items) and the order type's lots
// and unit-value mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "platform/db/retry.h"
#include "platform/db/script.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "purchasing/orders/orm/tpordcompra.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using core::Currency;
using orvane::purchasing::TITordcompra;
using orvane::purchasing::TOrdCompra;
using orvane::purchasing::TTpOrdCompra;

Currency R(const char* v) { return Currency::parse(v); }

// Adds one item to the order and hands back a reference to it. Callers may hold that reference
// while adding further items, so New must not move items already in the list.
TITordcompra& item(TOrdCompra& o, double qt, double vlunitario = 10) {
  TITordcompra& i = *o.ItOrdCompra.New();
  i.qtitem = qt;
  i.vlunitario = vlunitario;
  return i;
}

// Runs gravartotais and returns the refusal text, or an empty string when the order is accepted.
// Only ValidationError is caught; another exception type escapes and fails the test.
std::string mensagem(TOrdCompra& o) {
  try {
    o.gravartotais();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return {};
}

TEST(OrdCompraCalculo, HeaderAmountsSpreadOverTheItemsAddUpExactly) {
  struct Caso {
    const char* nome;
    // Pointers to members pair a header amount with its item counterpart, so one loop can check
    // discount, freight and insurance alike.
    Currency TOrdCompra::*cabecalho;
    Currency TITordcompra::*item;
    const char* valor;
    // Expected shares in item order. Discount is cut to two decimals, freight and insurance to
    // four, and the last item takes what is left: 100 - 33.33 - 33.33 = 33.34.
    std::vector<const char*> partes;
  } casos[] = {
      {"desconto 100", &TOrdCompra::vldesconto, &TITordcompra::vldesconto, "100", {"33.33", "33.33", "33.34"}},
      {"frete 100", &TOrdCompra::vlfrete, &TITordcompra::vlfrete, "100", {"33.3333", "33.3333", "33.3334"}},
      {"desconto 10", &TOrdCompra::vldesconto, &TITordcompra::vldesconto, "10", {"3.33", "3.33", "3.34"}},
      {"seguro 10", &TOrdCompra::vlseguro, &TITordcompra::vlseguro, "10", {"3.3333", "3.3333", "3.3334"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TOrdCompra o;
    for (int k = 0; k < 3; ++k) item(o, 1);
    o.*c.cabecalho = R(c.valor);
    o.gravartotais();
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(o.ItOrdCompra[k].*c.item, R(c.partes[k])) << k;
    EXPECT_EQ(o.*c.cabecalho, R(c.valor));
  }
}

TEST(OrdCompraCalculo, PiecesGiveQuantityAndUnitValueAndTheTotalFollows) {
  TOrdCompra o;
  // Quantity and unit value start at 0, so both must come from the pieces: 4 x 2.5 = 10 units, and
  // 4 pieces at 10 make 40, which over 10 units gives 4 each.
  TITordcompra& i = item(o, 0, 0);
  i.qtpeca = 4;
  i.qtpesounitario = 2.5;
  i.vlpeca = R("10");
  item(o, 2, 5).alipi = 10;
  o.vldesconto = R("6");
  o.gravartotais();
  EXPECT_DOUBLE_EQ(i.qtitem, 10);
  EXPECT_DOUBLE_EQ(i.vlunitario, 4);
  EXPECT_EQ(i.vltotal, R("40"));
  EXPECT_EQ(i.vlpeca, R("10"));
  EXPECT_EQ(o.ItOrdCompra[1].vlipi, R("1"));
  // 40 + 10 + 1 of IPI, less the discount.
  EXPECT_EQ(o.vltotal, R("45"));
  EXPECT_DOUBLE_EQ(o.qtitem, 12);
}

TEST(OrdCompraCalculo, NoFreightClearsTheCarriersAndTheTypeCanLeaveUnpricedItemsOut) {
  TOrdCompra o;
  // Both items start with freight of their own, so the zero checked below proves that the items
  // are cleared along with the header.
  item(o, 2).vlfrete = R("5");
  item(o, 2, 0).vlfrete = R("5");
  o.cdtpfrete = "9";
  o.bofreteitem = "S";
  o.cdtransportadora = 7;
  o.cdfornecedortransportadora = 8;
  o.cdtransportadorafornecedor = 9;
  o.vlfrete = R("10");
  o.vldesconto = R("4");
  o.tpordcompra.boqtitemvlunitario = "S";
  o.gravartotais();
  EXPECT_TRUE(o.vlfrete.isZero());
  EXPECT_TRUE(o.ItOrdCompra.vlfrete().isZero());
  EXPECT_EQ(o.cdtransportadora + o.cdfornecedortransportadora + o.cdtransportadorafornecedor, 0);
  EXPECT_EQ(o.bofreteitem, "");
  // The zero-priced item takes its half of the discount but not a part of the quantity.
  EXPECT_EQ(o.ItOrdCompra[1].vldesconto, R("2"));
  EXPECT_DOUBLE_EQ(o.qtitem, 2);
  // Only the first item has value: 2 x 10 = 20, less the discount of 4. The header freight of 10
  // must not enter.
  EXPECT_EQ(o.vltotal, R("16"));
}

TEST(OrdCompraCalculo, NegativeQuantitiesAndQuantitiesAddingUpToZeroAreRefused) {
  TOrdCompra negativo;
  item(negativo, -1);
  EXPECT_EQ(mensagem(negativo), "Quantidade do item não pode ser negativo.");

  // A negative price would give the order and the receipt made from it a
  // negative value.
  TOrdCompra precoNegativo;
  item(precoNegativo, 2);
  // The first item is valid, so the refusal has to come from checking the second one too.
  item(precoNegativo, 2, -5);
  EXPECT_EQ(mensagem(precoNegativo), "Valor unitário do item não pode ser negativo.");

  TOrdCompra zero;
  item(zero, 0);
  item(zero, 0);
  // The discount is spread by quantity, and two items of 0 give no base for dividing it.
  zero.vldesconto = R("10");
  const std::string m = mensagem(zero);
  EXPECT_NE(m.find("desconto"), std::string::npos) << m;
  EXPECT_NE(m.find("soma das quantidades é 0"), std::string::npos) << m;

  TOrdCompra semValor;  // nothing to spread: no refusal
  item(semValor, 0);
  EXPECT_EQ(mensagem(semValor), "");
}

TEST(OrdCompraStatus, OnlyAnOpenOrderMayBeApprovedAndReceiptsGiveStatusThree) {
  TOrdCompra o;
  o.cdordcompra = 12;
  o.cdstordcompra = 5;
  try {
    o.VerificarSePodeAprovar();
    ADD_FAILURE() << "approved in status 5";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não pode aprovar a ordem de compra 12 se status for diferente de \"Aberto\".");
  }
  o.cdstordcompra = 1;
  EXPECT_NO_THROW(o.VerificarSePodeAprovar());
  item(o, 2);
  EXPECT_EQ(o.statusAtendimento(), 1);
  // One unit of two received is enough for status 3, yet the order still counts as not completely
  // received.
  o.ItOrdCompra[0].qtatendida = 1;
  EXPECT_EQ(o.statusAtendimento(), 3);
  EXPECT_TRUE(o.ordcompraNaoAtendidoCompletamente());
}

// The received quantity is the running sum of the receipts' quantities: ten
// receipts of 0.1 receive an item of 1 in full, and what was given back in
// full leaves nothing received.
TEST(OrdCompraStatus, AReceivedQuantitySummedFromReceiptsIsTakenToAMillionth) {
  double dez = 0;
  // In binary floating point this sum ends just below 1, and 0.7 + 0.1 just below 0.8, while the
  // returned case leaves a tiny positive rest. Exact comparisons would give the wrong result in
  // all three.
  for (int k = 0; k < 10; ++k) dez += 0.1;
  const struct {
    const char* nome;
    double qtitem, qtatendida;
    bool recebido;
    int status;
  } casos[] = {
      {"dez de 0,1", 1, dez, true, 3},
      {"0,7 e 0,1", 0.8, 0.7 + 0.1, true, 3},
      {"devolvido", 1, 0.1 + 0.2 - 0.1 - 0.2, false, 1},
      {"metade", 1, 0.5, false, 3},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TOrdCompra o;
    item(o, c.qtitem);
    o.ItOrdCompra[0].qtatendida = c.qtatendida;
    EXPECT_EQ(o.ordcompraNaoAtendidoCompletamente(), !c.recebido);
    EXPECT_EQ(o.statusAtendimento(), c.status);
    // Comes last because it removes the fully received items from the list that the two checks
    // above depend on.
    o.ItOrdCompra.ExcluirItensJaAtendidos();
    EXPECT_EQ(o.ItOrdCompra.Count(), c.recebido ? 0 : 1);
  }
}

TEST(TpOrdCompra, UnitValueMask) {
  TTpOrdCompra t;
  EXPECT_EQ(t.DisplayFormat(), "R$ ,0;-R$ ,0");
  t.nuitemcasadecimal = 3;
  EXPECT_EQ(t.DisplayFormat(), "R$ ,0.000;-R$ ,0.000");
}

class LoteTest : public ::testing::Test {
 protected:
  void tipo(std::int64_t nulote) {
    s.confire().execute("INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, nulote) "
                        "VALUES (1, 3, 'PESAGEM', :n)",
                        {{"n", nulote}});
    t.cdempresa = 1;
    t.cdtpordcompra = 3;
  }
  // Reads the committed number from the table, independently of the copy held in t.
  std::int64_t gravado() {
    db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nulote from tpordcompra where cdempresa=1 and cdtpordcompra=3");
    st.execute();
    EXPECT_TRUE(st.fetch());
    const std::int64_t v = st.asInt64(0);
    tr.commit();
    return v;
  }
  orvane::testkit::TestSession s{"lote_ordcompra"};
  TTpOrdCompra t;
};

TEST_F(LoteTest, EachYearRunsItsOwnSeriesAndAnEarlierYearNeverResetsIt) {
  tipo(0);
  EXPECT_EQ(t.GerarNumeroLote(2025), 202500001);
  // Changes the row without touching t, which still holds 202500001. Getting 42 next shows that
  // the number is drawn from the table.
  s.confire().execute("update tpordcompra set nulote = 202500041 where cdempresa=1 and cdtpordcompra=3");
  EXPECT_EQ(t.GerarNumeroLote(2025), 202500042);
  // The stored number is already above the 2024 range, so the series continues. Starting again at
  // 202400001 would lead to repeating 2025 numbers later.
  EXPECT_EQ(t.GerarNumeroLote(2024), 202500043);
  EXPECT_EQ(t.GerarNumeroLote(2026), 202600001);
  EXPECT_EQ(gravado(), 202600001);
  EXPECT_EQ(t.nulote, 202600001);
}

TEST_F(LoteTest, TwoWorkstationsNeverDrawTheSameLot) {
  tipo(202500041);
  std::vector<std::int64_t> lotes[2];
  // Each thread has its own connection and record and writes only to its own vector, so the
  // vectors need no lock.
  auto estacao = [&](int e) {
    db::Connection con;
    con.open(orvane::testkit::settingsFor(s.file()));
    TTpOrdCompra tipo;
    tipo.cdempresa = 1;
    tipo.cdtpordcompra = 3;
    db::RetryPolicy politica;
    politica.attempts = 500;
    politica.delay = std::chrono::milliseconds(1);
    for (int k = 0; k < 50; ++k)
      lotes[e].push_back(db::retryOnConflict(
          [&] {
            // The transaction is opened inside the retried function, so every attempt starts
            // afresh, and a number is kept only once its commit has succeeded.
            db::Transaction tr(con);
            const std::int64_t n = tipo.GerarNumeroLote(tr, 2025);
            tr.commit();
            return n;
          },
          politica));
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
  std::set<std::int64_t> todos(lotes[0].begin(), lotes[0].end());
  todos.insert(lotes[1].begin(), lotes[1].end());
  EXPECT_EQ(todos.size(), 100u);
  // 41 + 100 draws = 141, so conflicts and retries left no gap either.
  EXPECT_EQ(*todos.rbegin(), 202500141);
  EXPECT_EQ(gravado(), 202500141);
}

}  // namespace
