// The stock and cost of a product at a date; the zero-stock move and the
// by-product moves of invoices.
#include <stdexcept>
#include <vector>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/classe/baixa_subproduto.h"
#include "stock/moves/classe/zerar_estoque.h"
#include "stock/products/controller/produto.h"
#include "tests/stock/moves/estoque_fixture.h"
#include "tests/support/testkit.h"

namespace orvane::stock::teste {
namespace {

using Ctrl = TControllerProduto;

// Checks the stock and cost figures TControllerProduto gives for a date, then two routines that
// write moves: TZerarEstoque, which takes out the stock held before a date, and
// TGerarBaixaEstoqueSubProduto, which turns invoices of a product into moves of its by-products.
// History rows are the base for the figures at a date, and documents after the row are added to or
// taken from it. The writers are checked through the rows they leave in movto and itmovto, the
// products' current stock, the messages shown and the texts of refusals, after which no new move
// may remain.
class Estoque : public EstoqueFixture {};

// ================================================================ stock and cost at a date

TEST_F(Estoque, EstoqueNoDiaAntesDoPrimeiroHistoricoEZero) {
  produto(10);
  historico(10, dia(5), 10);
  // More decimals than the result keeps: it is read back below as 7.1235, rounded to four places.
  historico(10, dia(8), 7.123456);
  // Starts with a real date so that the isEmpty check proves the call clears it when no history
  // row is found.
  core::Date d = dia(1);
  EXPECT_DOUBLE_EQ(Ctrl::QtEstoqueNoDia(10, dia(4), d), 0);
  EXPECT_TRUE(d.isEmpty());
  // The 7th has no row of its own, so the row of the 5th answers and its date comes back in d.
  EXPECT_DOUBLE_EQ(Ctrl::QtEstoqueNaData(10, dia(7), d), 10);
  EXPECT_EQ(d, dia(5));
  EXPECT_DOUBLE_EQ(Ctrl::QtEstoqueNaData(10, dia(30)), 7.1235);
  EXPECT_EQ(Ctrl::QtEstoqueNoDia(10, dia(8)).toString(), core::Currency::parse("7.1235").toString());
}

TEST_F(Estoque, EstoqueRealNoDiaDoHistoricoNaoLeDocumentos) {
  produto(10);
  historico(10, dia(8), 7);
  entrada(1, dia(8), {{1, 10, 100, 100}});  // the history's day already holds it
  EXPECT_EQ(Ctrl::EstoqueRealNaData(10, dia(8)), core::Currency::fromUnits(7));
  EXPECT_EQ(Ctrl::EstoqueRealNaData(10, dia(7)), core::Currency());

  entrada(2, dia(9), {{2, 10, 5, 5}, {3, 10, 50, 50, kCfopSemEstoque}});
  saida(1, "S", dia(10), {{1, 10, 2}, {2, 10, 30, 0, kCfopSemEstoque}});
  saida(2, "E", dia(10), {{3, 10, 1}});
  movto(1, 2, dia(10), {{1, 10, 4}});
  movto(2, 1, dia(10), {{2, 10, 3}});
  movto(3, 1, dia(11), {{3, 10, 100}});
  // The sum starts at the history's 7 and takes the receipt, both invoices and the two moves of
  // the 10th, giving 12. The items of 50 and 30 stay out because their CFOP moves no stock, and
  // the move of the 11th because it is later than the date asked.
  EXPECT_EQ(Ctrl::EstoqueRealNaData(10, dia(10)), core::Currency::fromUnits(7 + 5 - 2 + 1 + 4 - 3));
}

TEST_F(Estoque, EstoqueParaBaixaNuncaPassaDoEstoqueAtual) {
  produto(10);  // the moves below leave its current stock at 3
  historico(10, dia(8), 7);
  movto(1, 2, dia(9), {{1, 10, 4}});
  movto(2, 1, dia(9), {{2, 10, 1}});
  EXPECT_DOUBLE_EQ(qtestoque(10), 3);
  EXPECT_EQ(Ctrl::EstoqueRealParabaixa(10, dia(9)), core::Currency::fromUnits(3));  // 10, held at 3
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=50 where cdempresa=1 and cdproduto=10"));
  // With the current stock raised to 50 the limit no longer bites, and the day's own figure shows:
  // 7 + 4 - 1 = 10.
  EXPECT_EQ(Ctrl::EstoqueRealParabaixa(10, dia(9)), core::Currency::fromUnits(10));
  // Receipts count whatever their CFOP.
  entrada(1, dia(9), {{1, 10, 5, 5, kCfopSemEstoque}});
  // 10 + 5 = 15, although EstoqueRealNaData leaves out items with this CFOP; the two figures must
  // not be merged into one rule.
  EXPECT_EQ(Ctrl::EstoqueRealParabaixa(10, dia(9)), core::Currency::fromUnits(15));

  // Without history from today; a history row of today or later: its stock, above the current one too.
  const core::Date hoje(persistence::session().serverTimestamp());
  produto(20);
  EXPECT_EQ(Ctrl::EstoqueRealParabaixa(20, hoje), core::Currency());
  historico(20, hoje, 9);
  EXPECT_EQ(Ctrl::EstoqueRealParabaixa(20, hoje), core::Currency::fromUnits(9));
}

TEST_F(Estoque, CustoAntesDe2003EZero) {
  produto(10);
  // A row with a cost exists from June, so the zeros asked for 30 December come from the date
  // limit and not from a lack of history.
  historico(10, dia(1, 6, 2003), 2, 4.5, 9);
  historico(10, dia(31, 12, 2003), 3, 5, 15);
  EXPECT_EQ(Ctrl::VLCustoMedioNaData("10", dia(30, 12, 2003)), core::Currency());
  EXPECT_EQ(Ctrl::VlSaldoValorProdutoNaData("10", dia(30, 12, 2003)), core::Currency());
  EXPECT_EQ(Ctrl::CustoMedioNoDia("10", dia(31, 12, 2003)), core::Currency::fromUnits(5));
  EXPECT_EQ(Ctrl::SaldoValorNoDia("10", dia(1, 1, 2010)), core::Currency::fromUnits(15));
  // A product code that is not a number gives zero instead of an error.
  EXPECT_EQ(Ctrl::VLCustoMedioNaData("X", dia(1, 1, 2010)), core::Currency());
}

TEST_F(Estoque, QtMovimentacaoDeNotasContaEntradaESaida) {
  produto(10);
  saida(1, "S", dia(10), {{1, 10, 2}});
  saida(2, "E", dia(11), {{2, 10, 3}});
  saida(3, "S", dia(20), {{3, 10, 50}});
  entrada(1, dia(10), {{1, 10, 4, 4}});
  // Quantities are added whatever the direction of the invoice, 2 + 3 = 5; the 50 of the 20th
  // falls after the range.
  EXPECT_DOUBLE_EQ(Ctrl::qtmovimentacao("10", "saida", dia(1), dia(15)), 5);
  EXPECT_DOUBLE_EQ(Ctrl::qtmovimentacao("10", "entrada", dia(1), dia(15)), 4);
  // The text chooses the kind of document, and one that is not such a kind throws rather than
  // returning zero.
  EXPECT_THROW(Ctrl::qtmovimentacao("10", "produto", dia(1), dia(15)), std::invalid_argument);
}

// ================================================================ zero stock

TEST_F(Estoque, ZerarSaiOQueOHistoricoTinhaAntesDaData) {
  produto(10, "A");
  produto(20, "B");
  produto(30, "C");
  historico(10, dia(4), 12);
  historico(10, dia(10), 99);  // the day itself does not count
  historico(20, dia(4), -3);
  // The empty list takes in all three products, but only product 10 gets an item: 20 is below zero
  // and 30 has no history.
  TZerarEstoque::Executar({}, dia(10));
  ASSERT_EQ(num("select count(*) from movto where cdempresa=1"), 1);
  EXPECT_EQ(num("select cdtpmovto from movto where cdempresa=1"), 1);
  EXPECT_EQ(str("select cast(dtemissao as varchar(10)) from movto where cdempresa=1"), "2026-03-10");
  EXPECT_EQ(linhas("select cdproduto || ':' || cast(qtitem as integer) || ':' || cddigitado from itmovto "
                   "where cdempresa=1"),
            "10:12:10");
  // The quantity comes from the history and is not limited by the current stock, which was 0 and
  // so ends at -12.
  EXPECT_DOUBLE_EQ(qtestoque(10), -12);
  EXPECT_EQ(mensagens(), "Estoque Zerado com sucesso.|");
}

TEST_F(Estoque, ZerarSemNadaAcimaDeZeroNaoGravaNemMostra) {
  produto(10);
  produto(20);
  historico(20, dia(4), -3);
  historico(10, dia(4), 0);
  // Stocks of 0 and -3 leave nothing to take out, so not even a move without items is written and
  // no success message appears.
  TZerarEstoque::Executar({"10", "20"}, dia(10));
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 0);
  EXPECT_EQ(mensagens(), "");
  EXPECT_EQ(recusa([&] { TZerarEstoque::Executar({"10"}, core::Date()); }), "Data é um campo obrigatório.");
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 0);
}

TEST_F(Estoque, ZerarPassaPelasRegrasDoPeriodo) {
  produto(10);
  historico(10, dia(4), 12);
  // A fiscal book that ends on the 10th closes that day, the very date the zeroing move would
  // carry.
  livroFiscal(1, dia(10));
  EXPECT_NE(recusa([&] { TZerarEstoque::Executar({"10"}, dia(10)); }).find("último livro fiscal (10/03/2026)"),
            std::string::npos);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 0);
  // Items are counted as well as moves, since a refusal must not leave half a move behind.
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa=1"), 0);
}

// ================================================================ by-product moves

class Subproduto : public Estoque {
 protected:
  // Prepares a product whose type writes off by-products on sale. The base SetUp runs first
  // because the statements after it change rows it must already have made.
  void SetUp() override {
    Estoque::SetUp();
    exec("update tpproduto set bobaixasubprodutovenda='S' where cdempresa=1 and cdtpproduto=1");
    produto(10, "VENDIDO");
    produto(20, "CASCA");
    produto(30, "SEMENTE");
    // One unit of product 10 carries 0.5 of product 20 and 2 of product 30; the quantities
    // expected in the tests are multiples of these.
    exec("insert into itproduto (cdempresa, cdproduto, cdsubproduto, qtitem) values (1, 10, 20, 0.5)");
    exec("insert into itproduto (cdempresa, cdproduto, cdsubproduto, qtitem) values (1, 10, 30, 2)");
    // Runs must start after this date, which makes 2 March the earliest start accepted and
    // explains the dia(2) used by the tests.
    empresa("dtrecalculosubproduto='2026-03-01'");
  }
  // Gives one text per move item, "type:product:quantity:invoice item", in move order. The cast to
  // integer keeps decimals out of the text, so it suits only whole quantities.
  std::string moves() {
    return linhas("select t.nmtpmovto || ':' || i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || "
                  "m.cditsaida from movto m join tpmovto t on t.cdempresa=m.cdempresa and t.cdtpmovto=m.cdtpmovto "
                  "join itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto where m.cdempresa=1 order by "
                  "m.cdmovto, i.cditmovto");
  }
};

TEST_F(Subproduto, VendaDeDezBaixaCincoEVinteESegundaRodadaDeixaUmConjunto) {
  saida(1, "S", dia(10), {{1, 10, 10}});
  saida(2, "S", dia(11), {{2, 10, 4, 0, kCfopSemEstoque}});  // moves no stock
  EXPECT_TRUE(TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(2), dia(31)));
  // Ten sold give 10 x 0.5 = 5 and 10 x 2 = 20, one move for each by-product, both tied to invoice
  // item 1.
  EXPECT_EQ(moves(), "BAIXA DE SUBPRODUTO:20:5:1 BAIXA DE SUBPRODUTO:30:20:1");
  EXPECT_DOUBLE_EQ(qtestoque(20), -5);
  EXPECT_DOUBLE_EQ(qtestoque(30), -20);
  // Running the same period again replaces the earlier moves: there are still two, and the stock
  // stays at -5 and -20 instead of doubling.
  EXPECT_TRUE(TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(2), dia(31)));
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 2);
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa=1"), 2);
  EXPECT_DOUBLE_EQ(qtestoque(20), -5);
  EXPECT_DOUBLE_EQ(qtestoque(30), -20);
  // Once the production book holds one of the moves, the run stops before it
  // deletes any, naming that move.
  const auto movto = num("select max(m.cdmovto) from movto m join itmovto i on i.cdempresa=m.cdempresa and "
                         "i.cdmovto=m.cdmovto where m.cdempresa=1 and i.cdproduto=30");
  exec("insert into livro (cdempresa, cdlivro, dtinicio) values (1, 1, :d)", {{"d", dia(1)}});
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cditmovto) select 1, 1, 1, cditmovto from itmovto "
       "where cdempresa=1 and cdmovto=:m",
       {{"m", movto}});
  // The codes are kept, not just their count, so moves deleted and written again under new codes
  // would be noticed.
  const std::string antes = linhas("select cdmovto from movto where cdempresa=1 order by cdmovto");
  EXPECT_EQ(recusa([&] { TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(2), dia(31)); }),
            "O movimento de estoque " + std::to_string(movto) +
                " está no livro de produção: só pode ser consultado.\rPara alterá-lo ou excluí-lo, exclua antes o "
                "livro.");
  EXPECT_EQ(linhas("select cdmovto from movto where cdempresa=1 order by cdmovto"), antes);
}

TEST_F(Subproduto, NotaDeEntradaDaEntradaDeSubproduto) {
  saida(1, "E", dia(10), {{1, 10, 3}});
  // The list names the product on the invoice, not the by-products that receive the moves.
  TGerarBaixaEstoqueSubProduto::Gerar({"10"}, {}, dia(2), dia(31));
  EXPECT_EQ(linhas("select distinct t.nmtpmovto from movto m join tpmovto t on t.cdempresa=m.cdempresa and "
                   "t.cdtpmovto=m.cdtpmovto where m.cdempresa=1"),
            "ENTRADA DE SUBPRODUTO");
  // An entry invoice adds instead of taking out: 3 x 2 = 6.
  EXPECT_DOUBLE_EQ(qtestoque(30), 6);
}

TEST_F(Subproduto, DataDaEmpresaVaziaOuIgualRecusaUmDiaDepoisRoda) {
  saida(1, "S", dia(10), {{1, 10, 10}});
  const std::string texto =
      "Data de início de recálculo deve ser maior do que a data de recálculo de subproduto em "
      "Empresa=>Opções=>Material=>Produto";
  // A start equal to the company's date is refused; it has to be at least one day later.
  EXPECT_EQ(recusa([&] { TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(1), dia(31)); }), texto);
  // Without a company date no start is accepted, not even the one that passes below.
  empresa("dtrecalculosubproduto=null");
  EXPECT_EQ(recusa([&] { TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(2), dia(31)); }), texto);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 0);
  empresa("dtrecalculosubproduto='2026-03-01'");
  EXPECT_EQ(recusa([&] { TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(2), dia(31)); }), "");
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 2);
}

TEST_F(Subproduto, SemOTipoRecusaAntesDeLerNomeandoOTipo) {
  saida(1, "S", dia(10), {{1, 10, 10}});
  // Type 4 is the one the refusal names; it is removed after the invoice is written, so there is
  // real work waiting when the run is refused.
  exec("delete from tpmovto where cdempresa=1 and cdtpmovto=4");
  // An unchanged count of progress windows shows that the refusal comes before the run opens one
  // to start reading.
  const int janelas = person.progressWindows();
  EXPECT_EQ(recusa([&] { TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(2), dia(31)); }),
            "Não há tipo de BAIXA DE SUBPRODUTO cadastrado.\rCrie um tipo de BAIXA DE SUBPRODUTO antes de continuar.");
  EXPECT_EQ(person.progressWindows(), janelas);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 0);
}

TEST_F(Subproduto, MovimentosPassamPelasRegrasDoPeriodo) {
  saida(1, "S", dia(10), {{1, 10, 10}});
  // The book closes the invoice's own day, so the by-product moves are stopped by the same period
  // rule as other moves.
  livroFiscal(1, dia(10));
  EXPECT_NE(recusa([&] { TGerarBaixaEstoqueSubProduto::Gerar({}, {}, dia(2), dia(31)); })
                .find("Operação de inserção da movimentacao de estoque"),
            std::string::npos);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 0);
  // Still the 0 it was created with: the refused run took nothing from the by-product.
  EXPECT_DOUBLE_EQ(qtestoque(20), 0);
}

}  // namespace
}  // namespace orvane::stock::teste
