// The average-cost history taken from the production book, and the history
// of stock held by suppliers or for customers.
#include "core/errors.h"
#include "stock/cost/recalculo/custo_medio_livro_producao.h"
#include "stock/cost/recalculo/estoque_terceiro.h"
#include "tests/stock/moves/estoque_fixture.h"

namespace orvane::stock::teste {
namespace {

// ================================================================ production book

class LivroProducao : public EstoqueFixture {
 protected:
  // The expected histories below rest on these rows. Group 1 costs 2 from 20/02 and 3 from 05/03;
  // its 9 of 20/04 lies after the March runs and must not reach them. Product 30 sits in group 5,
  // which gets no cost row. Product 20 gets neither book rows nor history.
  void SetUp() override {
    EstoqueFixture::SetUp();
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 5, 'OUTRO', '5')");
    produto(10, "A");
    produto(20, "B");
    TProduto outro = novo(30, "C");
    outro.cdgrupo = 5;
    gravar(outro);
    produto(40, "D");
    exec("insert into livro (cdempresa, cdlivro, dtinicio) values (1, 1, '2026-03-01')");
    exec("insert into livro (cdempresa, cdlivro, dtinicio) values (1, 2, '2026-02-01')");
    custo(1, dia(20, 2), 2);
    custo(1, dia(5), 3);
    custo(1, dia(20, 4), 9);
    linha(1, 1, 10, dia(3), 5);
    linha(2, 1, 10, dia(3), 4);  // the day's last row
    linha(3, 1, 10, dia(5), 7);
    linha(4, 1, 10, dia(7), 6);
    linha(5, 1, 10, dia(7), 99, "SALD");
    // This row comes after the 6 on the same day, so its 99 would win as the day's last row if the
    // kind SALD counted.
    linha(6, 1, 30, dia(4), 2);
    linha(7, 2, 10, dia(2, 2), 1);  // a book that starts before the period
    historico(10, dia(28, 2), 1, 1, 1);
    // Day 04/03 has no book row for product 10, so a March run that covers the product must drop
    // this history. The row of 28/02 lies before the period and must survive.
    historico(10, dia(4), 8, 8, 64);
    historico(40, dia(6), 3, 3, 9);
  }
  void custo(std::int32_t grupo, core::Date d, double valor) {
    exec("insert into hcustoproducao (cdempresa, cdgrupo, dthistorico, vlcustoproducao) values (1, :g, :d, :v)",
         {{"g", grupo}, {"d", d}, {"v", valor}});
  }
  void linha(std::int32_t cd, std::int32_t livro, std::int32_t p, core::Date d, double qt,
             const std::string& especie = "NF") {
    exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cdproduto, dtsaida, qtestoque, dsespecie) values "
         "(1, :c, :l, :p, :d, :q, :e)",
         {{"c", cd}, {"l", livro}, {"p", p}, {"d", d}, {"q", qt}, {"e", especie}});
  }
};

TEST_F(LivroProducao, UmaLinhaPorProdutoEDiaAoCustoDoGrupoNaqueleDia) {
  // Empty lists set no limit on products or groups. For product 10 the value is quantity times the
  // group's cost: 4 x 2 = 8 on 03/03, 7 x 3 = 21 on 05/03 and 6 x 3 = 18 on 07/03.
  EXPECT_TRUE(TCustoMedioLivroProducao::Executar({}, {}, dia(1), dia(31)));
  // Three days, the last included; the day's last row; the group's latest
  // cost on or before the day, carried forward; balance rows left out.
  EXPECT_EQ(historicoDe(10), "28/02 1 1 1 | 03/03 4 2 8 | 05/03 7 3 21 | 07/03 6 3 18");
  // The missing cost counts as 0 and does not suppress the row: the quantity 2 is still recorded.
  EXPECT_EQ(historicoDe(30), "04/03 2 0 0");  // a group without production cost
  EXPECT_EQ(historicoDe(20), "");
  EXPECT_EQ(historicoDe(40), "06/03 3 3 9");  // no book rows: its history stays
}

TEST_F(LivroProducao, EscolhaDeProdutosEGrupos) {
  // The first list picks products and the second groups. This run must leave product 10 with its
  // old 04/03 row, which the run for group 1 then replaces.
  EXPECT_TRUE(TCustoMedioLivroProducao::Executar({"30"}, {}, dia(1), dia(31)));
  EXPECT_EQ(historicoDe(30), "04/03 2 0 0");
  EXPECT_EQ(historicoDe(10), "28/02 1 1 1 | 04/03 8 8 64");
  EXPECT_TRUE(TCustoMedioLivroProducao::Executar({}, {"1"}, dia(1), dia(31)));
  EXPECT_EQ(historicoDe(10), "28/02 1 1 1 | 03/03 4 2 8 | 05/03 7 3 21 | 07/03 6 3 18");
}

TEST_F(LivroProducao, SemLinhasNoPeriodoNadaMuda) {
  // The result is false when the period holds no book row, and in that case existing history is
  // left as it was.
  EXPECT_FALSE(TCustoMedioLivroProducao::Executar({}, {}, dia(1, 4), dia(30, 4)));
  EXPECT_EQ(historicoDe(10), "28/02 1 1 1 | 04/03 8 8 64");
}

// The history of days a fiscal book covers is rewritten only as the
// average-cost recalculation may rewrite it: with the company's leave and the
// user's right.
TEST_F(LivroProducao, DentroDoLivroFiscalSoComAPermissaoDoRecalculo) {
  empresa("bolivrofiscal='S'");
  // The book covers days up to 10/03, so 11/03 is the first day open to a run and the date both
  // refusals quote.
  livroFiscal(1, dia(10));
  const std::string antes = historicoDe(10);
  // Without the company's leave the refusal is general: it gives the first open day but neither
  // the requested date nor the products.
  EXPECT_EQ(recusa([&] { TCustoMedioLivroProducao::Executar({}, {}, dia(1), dia(31)); }),
            "Não pode rodar o recálculo do custo médio com data retroativa a 11/03/2026.\rAltere a data para poder "
            "continuar.");
  empresa("borecalculocustomedioslp1a='S'");
  // With the company's leave the user's right decides, and the message now names the start date
  // and the product. Starting on 10/03, the book's last day, is still refused.
  EXPECT_EQ(recusa([&] { TCustoMedioLivroProducao::Executar({"10"}, {}, dia(10), dia(31)); }),
            "Não pode rodar o recálculo do custo médio com data (10/03/2026) retroativa a 11/03/2026.\rAltere a "
            "data para poder continuar.\rProduto(s): \r10 - A");
  // Both refusals must come before any write, so the history still equals the copy taken at the
  // start.
  EXPECT_EQ(historicoDe(10), antes);
  EXPECT_FALSE(TCustoMedioLivroProducao::Executar({}, {}, dia(11), dia(31)));  // after the book: no rows there
  // The user's right completes the pair of permissions, and the same period that was refused above
  // now runs to the usual result.
  exec("update usuario set borecalculoretroativo='S' where cdusuario=1");
  EXPECT_TRUE(TCustoMedioLivroProducao::Executar({}, {}, dia(1), dia(31)));
  EXPECT_EQ(historicoDe(10), "28/02 1 1 1 | 03/03 4 2 8 | 05/03 7 3 21 | 07/03 6 3 18");
}

// ================================================================ stock of other parties

class EstoqueTerceiro : public EstoqueFixture {
 protected:
  void SetUp() override {
    EstoqueFixture::SetUp();
    produto(10, "A");
  }
  // The kind of party names both the table and its key column: "fornecedor" gives
  // hestoquefornecedor and cdfornecedor. It is joined into the SQL as text, and the product is
  // fixed at 10.
  void terceiro(const std::string& tipo, std::int64_t parte, core::Date d, double qt) {
    exec("insert into hestoque" + tipo + " (cdempresa, cd" + tipo +
             ", cdproduto, dthistorico, qtestoque) values (1, :c, 10, :d, :q)",
         {{"c", parte}, {"d", d}, {"q", qt}});
  }
  // The date's text form is year-month-day, so positions 9 and 6 pick day and month. The cast to
  // two decimals fixes the text of the quantity, as in "5.00".
  std::string rows(const std::string& tipo, std::int64_t parte) {
    return linhas("select substring(cast(dthistorico as varchar(10)) from 9 for 2) || '/' || "
                  "substring(cast(dthistorico as varchar(10)) from 6 for 2) || ' ' || cast(qtestoque as "
                  "numeric(18,2)) from hestoque" +
                      tipo + " where cdempresa=1 and cd" + tipo + "=:c and cdproduto=10 order by dthistorico",
                  {{"c", parte}});
  }
  // The supplier 7's goods of March and April, with documents of supplier 8
  // and documents that are not replayed.
  void documentosFornecedor() {
    entrada(1, dia(3), {{1, 10, 5, 0, kCfopTerceiro}}, 7);
    entrada(2, dia(4), {{2, 10, 100, 0, kCfopEstoque}}, 7);  // not stock of others
    entrada(3, dia(4), {{3, 10, 50, 0, kCfopTerceiro}}, 8);
    entrada(4, dia(8), {{4, 10, 2, 0, kCfopTerceiro}}, 7);
    entrada(5, dia(2, 4), {{5, 10, 1, 0, kCfopTerceiro}}, 7);
    saida(1, "S", dia(5), {{1, 10, 2, 0, kCfopTerceiro}}, "", 0, 7);
    saida(2, "S", dia(6), {{2, 10, 1, 0, kCfopTerceiro}}, "nustdocumento='02'", 0, 7);  // cancelled
    // The type outweighs the "S" of the document: 4 is added and the balance goes from 3 to 7.
    saida(3, "S", dia(7), {{3, 10, 4, 0, kCfopTerceiro}}, "", 0, 7, 2);  // its type says entry
    // Shares its day with an entry of 2, so 08/03 gets a single row: 7 + 2 - 3 = 6.
    saida(4, "S", dia(8), {{4, 10, 3, 0, kCfopTerceiro}}, "", 0, 7);
    exec("insert into tpsaida (cdempresa, cdtpsaida, tpentsai) values (1, 3, 'X')");
    // The 30 moves nothing, yet the day still gets a row that repeats the balance of 6.
    saida(5, "S", dia(9), {{5, 10, 30, 0, kCfopTerceiro}}, "", 0, 7, 3);  // neither kind
  }
};

TEST_F(EstoqueTerceiro, SemHistoricoAnteriorComecaDoZero) {
  documentosFornecedor();
  terceiro("fornecedor", 7, dia(10), 55);  // rewritten
  terceiro("fornecedor", 8, dia(1), 40);   // another party's history neither starts nor goes
  terceiro("fornecedor", 8, dia(10), 41);
  // The balance starts at 0 because supplier 7 has no row before 02/03; starting from supplier 8's
  // 40 would give 45 on 03/03. The 55 of 10/03 goes without a successor, as no document falls on
  // that day.
  EXPECT_TRUE(TRecalculoEstoqueTerceiro::Processar("fornecedor", "7", "10", dia(2), dia(30, 4), false));
  EXPECT_EQ(rows("fornecedor", 7), "03/03 5.00 05/03 3.00 07/03 7.00 08/03 6.00 09/03 6.00 02/04 7.00");
  EXPECT_EQ(rows("fornecedor", 8), "01/03 40.00 10/03 41.00");
  EXPECT_EQ(mensagens(), "");
}

TEST_F(EstoqueTerceiro, MesAMesDaOMesmoResultado) {
  documentosFornecedor();
  // The last argument selects the run by month. The balance has to cross the month's end: March
  // closes at 6, so 02/04 shows 7.00, where a fresh start in April would show 1.00.
  EXPECT_TRUE(TRecalculoEstoqueTerceiro::Processar("fornecedor", "7", "10", dia(2), dia(15, 4), true));
  EXPECT_EQ(rows("fornecedor", 7), "03/03 5.00 05/03 3.00 07/03 7.00 08/03 6.00 09/03 6.00 02/04 7.00");
}

TEST_F(EstoqueTerceiro, ComecaDoHistoricoDaParteConferidoComOCustoMedio) {
  terceiro("fornecedor", 7, dia(1), 4);
  // The average-cost history holds the same 4 as the supplier's row, so the run starts from 4
  // without a message and reaches 4 + 5 = 9.
  historico(10, dia(1), 4);
  entrada(1, dia(3), {{1, 10, 5, 0, kCfopTerceiro}}, 7);
  TRecalculoEstoqueTerceiro::Processar("fornecedor", "7", "10", dia(2), dia(31), false);
  EXPECT_EQ(rows("fornecedor", 7), "01/03 4.00 03/03 9.00");
  EXPECT_EQ(mensagens(), "");

  // Now the two starting balances differ. The run reports both and goes on from the average-cost
  // figure: 6.5 + 5 = 11.50. The supplier's own row of 01/03 is before the period and keeps its
  // 4.00.
  exec("update hcustomedio set qtestoque=6.5 where cdempresa=1");
  TRecalculoEstoqueTerceiro::Processar("fornecedor", "7", "10", dia(2), dia(31), false);
  EXPECT_EQ(mensagens(), "Produto: 10\rqtestoque: 4\rhistorico: 6,5|");
  EXPECT_EQ(rows("fornecedor", 7), "01/03 4.00 03/03 11.50");
}

// For a customer the signs are the same as for a supplier: 0 - 5 = -5, then -5 + 2 = -3, then -3 +
// 4 = 1. Customer 8's output would bring the last day to 0.00 if it were counted.
TEST_F(EstoqueTerceiro, ClienteENegativoDepoisDeNotaDeEntrada) {
  saida(1, "S", dia(3), {{1, 10, 5, 0, kCfopTerceiro}}, "", 9);
  saida(2, "E", dia(4), {{2, 10, 2, 0, kCfopTerceiro}}, "", 9);
  entrada(1, dia(5), {{1, 10, 4, 0, kCfopTerceiro}}, 0, 9);
  saida(3, "S", dia(5), {{3, 10, 1, 0, kCfopTerceiro}}, "", 8);  // another customer
  EXPECT_TRUE(TRecalculoEstoqueTerceiro::Processar("cliente", "9", "10", dia(1), dia(31), false));
  EXPECT_EQ(rows("cliente", 9), "03/03 -5.00 04/03 -3.00 05/03 1.00");
  // A negative balance is reported but does not stop the run, whose rows are written in full. Two
  // days end below zero, yet one message is expected.
  EXPECT_EQ(mensagens(), "O produto 10 está negativo.\rVerifique a data das notas de entrada e saída.|");
}

TEST_F(EstoqueTerceiro, ProdutoInexistenteSoExcluiETipoInvalidoRecusado) {
  exec("insert into hestoquefornecedor (cdempresa, cdfornecedor, cdproduto, dthistorico, qtestoque) values "
       "(1, 7, 999, '2026-03-05', 3)");
  // A document of product 10 for the same supplier, which a run for product 999 must not replay.
  entrada(1, dia(3), {{1, 10, 5, 0, kCfopTerceiro}}, 7);
  EXPECT_TRUE(TRecalculoEstoqueTerceiro::Processar("fornecedor", "7", "999", dia(2), dia(31), false));
  // Counts the whole table, so it shows both that the old row of 999 is gone and that no row was
  // written for product 10.
  EXPECT_EQ(num("select count(*) from hestoquefornecedor"), 0);
  // The kind is checked by the run itself: "produto" raises a ValidationError, whose text recusa
  // returns.
  EXPECT_EQ(recusa([&] { TRecalculoEstoqueTerceiro::Processar("produto", "7", "10", dia(2), dia(31), false); }),
            "Tipo de terceiro produto inválido.");
}

}  // namespace
}  // namespace orvane::stock::teste
