// The rebuild of a product's lots from its documents, first in, first out.
#include "stock/lots/classe/calcular_itlote.h"
#include "tests/stock/moves/estoque_fixture.h"

namespace orvane::stock::teste {
namespace {

// Rebuilds the lots of hand-written receipts, invoices and moves, and checks what first in, first
// out leaves in each. A test sets up products and documents through the fixture, runs
// TCalcularItLote::Calcular up to a closing date, then reads itlote back through lotes() as one
// string. Dates come from dia(), which means March 2026 unless told otherwise. Exits, whether
// invoices or moves, are drawn from the lots in their order.
class Lote : public EstoqueFixture {
 protected:
  // The lots of a product, in code order: "estoque/entrada" each.
  std::string lotes(std::int32_t cdproduto) {
    std::string t;
    db::Transaction tr(conn, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select qtestoque, qtentrada from itlote where cdempresa=1 and cdproduto=:p order by cditlote");
    st.set("p", cdproduto);
    st.execute();
    while (st.fetch())
      t += (t.empty() ? "" : " ") + core::formatDouble(st.asDouble(0)) + "/" + core::formatDouble(st.asDouble(1));
    return t;
  }
};

// ================================================================ FIFO lots

TEST_F(Lote, FifoDezEntramQuatroETresSaemFicamTres) {
  produto(10);
  // The 50 is the cost of the whole item, so the lot's unit cost below is 50 / 10 = 5.
  entrada(1, dia(10), {{1, 10, 10, 50}});
  saida(1, "S", dia(11), {{1, 10, 4}});
  movto(1, 1, dia(12), {{1, 10, 3}});
  TCalcularItLote::Calcular({"10"}, dia(31));
  EXPECT_EQ(lotes(10), "3/10");
  EXPECT_DOUBLE_EQ(persistence::TGetSQL::getDouble("select vlcusto from itlote where cdempresa=1"), 5);
  EXPECT_EQ(mensagens(), "Cálculo de Lote concluído.|");
}

TEST_F(Lote, FifoCincoECincoEntramSeteSaemFicamZeroETres) {
  produto(10);
  entrada(1, dia(1), {{1, 10, 5, 10}});
  entrada(2, dia(2), {{2, 10, 5, 20}});
  saida(1, "S", dia(3), {{1, 10, 7}});
  // The 7 that leave take all 5 of the first lot and 2 of the second; the emptied lot keeps its
  // row, as 0/5.
  TCalcularItLote::Calcular({"10"}, dia(31));
  EXPECT_EQ(lotes(10), "0/5 3/5");
}

TEST_F(Lote, FifoExcessoDescartado) {
  produto(10);
  entrada(1, dia(1), {{1, 10, 2, 10}});
  saida(1, "S", dia(3), {{1, 10, 5}});
  movto(1, 1, dia(4), {{1, 10, 1}});
  // Exits add up to 6 against 2 received: the lot stops at 0 and the other 4 are dropped, not
  // carried as a negative.
  TCalcularItLote::Calcular({"10"}, dia(31));
  EXPECT_EQ(lotes(10), "0/2");
}

TEST_F(Lote, FifoEntradaPorMovimentoAntesDaCompraConsumidaDepois) {
  produto(10);
  movto(1, 2, dia(1), {{1, 10, 3, 4}});
  entrada(1, dia(5), {{1, 10, 4, 40}});
  saida(1, "E", dia(6), {{1, 10, 2, 8}});  // an entry invoice: a lot of its own, consumed last
  saida(2, "S", dia(7), {{2, 10, 5}});
  // The purchase goes first although the move is older: the 5 sold take its 4, then 1 of the
  // move's 3, and the entry invoice's 2 stay whole.
  TCalcularItLote::Calcular({"10"}, dia(31));
  EXPECT_EQ(lotes(10), "0/4 2/3 2/2");
}

TEST_F(Lote, FifoDocumentosPosterioresIgnoradosELotesAntigosSubstituidos) {
  produto(10);
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 900, 10, 'VELHO', 99)"));
  entrada(1, dia(1), {{1, 10, 6, 60}});
  entrada(2, dia(20), {{2, 10, 9, 90}});
  saida(1, "S", dia(16), {{1, 10, 5}});
  movto(1, 1, dia(15), {{1, 10, 1}});
  // The closing day itself counts: the move of the 15th leaves 6 - 1 = 5, while the invoice of the
  // 16th and the receipt of the 20th are left out.
  TCalcularItLote::Calcular({"10"}, dia(15));
  EXPECT_EQ(lotes(10), "5/6");
  // Without a date nothing is deleted.
  EXPECT_EQ(recusa([&] { TCalcularItLote::Calcular({"10"}, core::Date()); }), "Data é um campo obrigatório.");
  EXPECT_EQ(lotes(10), "5/6");
}

TEST_F(Lote, FifoEscolhaVaziaRecalculaTodosOsProdutos) {
  produto(10);
  produto(20);
  entrada(1, dia(1), {{1, 10, 6, 60}, {2, 20, 4, 8}});
  saida(1, "S", dia(2), {{1, 20, 1}});
  TCalcularItLote::Calcular({}, dia(31));
  EXPECT_EQ(lotes(10), "6/6");
  EXPECT_EQ(lotes(20), "3/4");
}

}  // namespace
}  // namespace orvane::stock::teste
