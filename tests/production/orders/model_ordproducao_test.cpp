// The open production orders of a product rebuilt from its process method:
// which orders qualify, the lines and values they get, and a failure midway.
#include "production/orders/model/ordproducao.h"

#include "platform/db/script.h"
#include "production/orders/model/servicos.h"
#include "stock/moves/orm/movto.h"
#include "stock/moves/orm/producao.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/servicos.h"
#include "stock/products/orm/produto.h"
#include "tests/production/fixture.h"

namespace orvane::production::teste {
namespace {

namespace db = platform::db;

// Seeds a Firebird database with one product's process method and five orders, runs the rebuild
// through the stock controller, and reads the resulting lines back as text. SetUp writes the rows
// that the first three tests share, and each test then changes only what its case needs before
// calling recriar. The former lines carry the code 99, so a 99 read back means the order was left
// alone and any other code means it was rebuilt. The last test uses the same order 10 but deletes
// stock moves instead of rebuilding.
class RecriarOrdens : public ProducaoFixture {
 protected:
  void SetUp() override {
    ProducaoFixture::SetUp();
    produto(1, "PECA");
    produto(2, "CHAPA");
    produto(3, "PINTURA");
    // Product 1 gets two active steps and an inactive one whose 9s would show up in the budgeted
    // hours if it were counted. Product 2 has a purchase at 10, which prices the material line;
    // product 3 has no purchase, and its cost line is expected at value 0.
    db::runScript(s->confire(), R"(
      INSERT INTO itprodutorecurso (cdempresa, cditprodutorecurso, cdproduto, cdtpequipamento, cdtpduracao,
        qtpreparacao, qtoperacao, nusequencia, boativado, dsobservacao) VALUES (1, 1, 1, 3, 1, 0.5, 2, 1, 'S', 'corte');
      INSERT INTO itprodutorecurso (cdempresa, cditprodutorecurso, cdproduto, cdtpequipamento, cdtpduracao,
        qtpreparacao, qtoperacao, nusequencia, boativado) VALUES (1, 2, 1, 4, 1, 1, 1, 2, 'S');
      INSERT INTO itprodutorecurso (cdempresa, cditprodutorecurso, cdproduto, cdtpequipamento, cdtpduracao,
        qtpreparacao, qtoperacao, nusequencia, boativado) VALUES (1, 3, 1, 5, 1, 9, 9, 3, 'N');
      INSERT INTO itprodutomaterial (cdempresa, cditprodutomaterial, cdproduto, cdprodutomaterial, cddigitado,
        cdtpequipamento, qtitem, qtitem2, qtpeca) VALUES (1, 1, 1, 2, '2', 3, 1.5, 3, 2);
      INSERT INTO itprodutocusto (cdempresa, cditprodutocusto, cdproduto, cdprodutocusto, cddigitado, qtitem)
        VALUES (1, 1, 1, 3, '3', 2);
      INSERT INTO tpentrada (cdempresa, cdtpentrada, boautpagto) VALUES (1, 1, 'S');
      INSERT INTO entrada (cdempresa, cdentrada, cdtpentrada, dtemissao) VALUES (1, 1, 1, '2026-03-01');
      INSERT INTO itentrada (cdempresa, cditentrada, cdentrada, cdproduto, vlunitario, qtitem) VALUES (1, 1, 1, 2, 10, 1);
    )");
    // 10 qualifies; 11 has work appointed; 12 is in another status, 13 of another type; 14 is another product's.
    ordem(10, 1, 1, 1);
    ordem(11, 1, 1, 1);
    ordem(12, 2, 1, 1);
    ordem(13, 1, 2, 1);
    ordem(14, 1, 1, 2);
    exec("insert into apontamento (cdempresa, cdapontamento, cdtpapontamento, cdordproducao) values (1, 1, 1, 11)");
  }

  // An order of 3 units with one former line of each kind.
  void ordem(std::int32_t cd, std::int32_t st, std::int32_t tp, std::int32_t cdproduto) {
    const db::Params p{{"o", cd}, {"st", st}, {"tp", tp}, {"p", cdproduto}};
    // The budgeted hours start at 1, a value the process method does not yield for 3 units, so a
    // rebuild and a rollback can be told apart by this column.
    exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cdstordproducao, cdtpordproducao, dtemissao, "
         "qthoraorcada, qtitem) values (1, :o, :p, :st, :tp, '2026-04-01', 1, 3)", p);
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, qtitem) "
         "values (1, 900 + :o, :o, 99, 1)", {{"o", cd}});
    exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
         "qtpreparacao, qtoperacao) values (1, 900 + :o, :o, 99, 1, 0)", {{"o", cd}});
    exec("insert into itordproducaocusto (cdempresa, cditordproducaocusto, cdordproducao, cdproduto, qtdias) "
         "values (1, 900 + :o, :o, 99, 7)", {{"o", cd}});
  }
  // The rows of an order's lines as `colunas` shows them, in sequence order.
  std::string linhas(const char* tabela, const char* colunas, std::int32_t o) {
    // The table and column text is joined into the statement; only the order is bound. The second
    // sort key, the shown text itself, settles equal or null sequences. In SQL a null operand
    // makes the whole concatenation null and LIST skips nulls, so callers must wrap nullable
    // columns in coalesce or the row disappears from the result.
    return str(std::string("select list(l, ' | ') from (select ") + colunas + " as l from " + tabela +
                   " where cdordproducao=:o order by nusequencia, 1)",
               {{"o", o}});
  }
  bool recriar() {
    // Rebuilds for product 1 only, which is why order 14, made for product 2, must keep its lines.
    stock::TProduto p;
    p.Select(std::int64_t{1});
    return stock::TControllerProduto::RecriarOrdProducaoAberto(p);
  }
};

TEST_F(RecriarOrdens, OnlyOpenOrdersOfTypeOneWithoutAppointmentsTakeTheProcessMethod) {
  EXPECT_TRUE(recriar());
  EXPECT_EQ(s->person.progressWindows(), 1);
  // The active steps scaled by the 3 units; the first sequence is released.
  EXPECT_EQ(linhas("itordproducaorecurso",
                   "cdtpequipamento || ':' || cdstitordproducaorecurso || ':' || qtpreparacao || ':' || qtoperacao || "
                   "':' || nusequencia || ':' || coalesce(dsobservacao, '')",
                   10),
            "3:2:1.500000000000000:6.000000000000000:1:corte | 4:1:3.000000000000000:3.000000000000000:2:");
  // The material at its last purchase price; the cost without value, sequence 1.
  EXPECT_EQ(linhas("itordproducaomaterial",
                   "cdproduto || ':' || cddigitado || ':' || qtitem || ':' || qtitem2 || ':' || qtpeca || ':' || "
                   "vlunitario || ':' || vltotal",
                   10),
            "2:2:4.500000000000000:9.000000000000000:6.000000000000000:10.0000:45.0000");
  EXPECT_EQ(linhas("itordproducaocusto",
                   "cdproduto || ':' || qtitem || ':' || coalesce(vltotal, 0) || ':' || qtdias || ':' || nusequencia",
                   10),
            "3:6.000000000000000:0.0000:0:1");
  // The hours are the sum of the rebuilt steps: 1.5 + 6 + 3 + 3 = 13.5. The 7 days of the former
  // cost line no longer count.
  EXPECT_EQ(str("select qthoraorcada || ':' || coalesce(nudiascusto, 0) from ordproducao where cdordproducao=10"),
            "13.50000000000000:0");
  // The fixture's own insert leaves both audit columns unset, so a count of 0 holds only if the
  // rebuilt line was stamped. The check above already proved that a line exists.
  EXPECT_EQ(num("select count(*) from itordproducaomaterial where cdordproducao=10 and "
                "(tsinclusao is null or cdusuarioi is null)"),
            0);
  // Nothing else changed.
  for (std::int32_t o : {11, 12, 13, 14}) {
    EXPECT_EQ(linhas("itordproducaomaterial", "cdproduto", o), "99") << o;
    EXPECT_EQ(linhas("itordproducaorecurso", "cdtpequipamento", o), "99") << o;
    EXPECT_EQ(linhas("itordproducaocusto", "cdproduto", o), "99") << o;
  }
}

TEST_F(RecriarOrdens, NothingToRebuildAnswersFalse) {
  // With order 10 appointed too, no order of product 1 qualifies: 11 already has an appointment,
  // 12 fails on status and 13 on type.
  exec("insert into apontamento (cdempresa, cdapontamento, cdtpapontamento, cdordproducao) values (1, 2, 1, 10)");
  EXPECT_FALSE(recriar());
  EXPECT_EQ(linhas("itordproducaocusto", "cdproduto", 10), "99");
  // Emptying the registered production services must make the call answer false, not throw.
  stock::servicosProducao() = {};
  EXPECT_FALSE(recriar());
}

TEST_F(RecriarOrdens, AFailingInsertLeavesTheOrdersFormerLines) {
  exec("CREATE EXCEPTION e_custo_teste 'recusado'");
  // Created after SetUp, so the former cost line of order 10 is already stored and only the
  // rebuild's insert is refused. The exception has to exist before the trigger that names it.
  exec("CREATE TRIGGER t_custo_teste FOR itordproducaocusto BEFORE INSERT AS BEGIN "
       "IF (NEW.cdordproducao = 10) THEN EXCEPTION e_custo_teste; END");
  // The answer is queued before the call, ready for the question the failure raises.
  s->person.answer(core::ButtonNo);
  EXPECT_THROW(recriar(), core::Abort);
  // All three tables are checked, and the hours below, because the failure strikes one table while
  // the rebuild replaces lines in all of them; a partial commit would show in one of these reads.
  EXPECT_EQ(linhas("itordproducaomaterial", "cdproduto", 10), "99");
  EXPECT_EQ(linhas("itordproducaorecurso", "cdtpequipamento", 10), "99");
  EXPECT_EQ(linhas("itordproducaocusto", "cdproduto", 10), "99");
  EXPECT_EQ(str("select qthoraorcada || '' from ordproducao where cdordproducao=10"), "1.000000000000000");
}

// A stock move's deletion gives production back what the move recorded: the
// output of an entry move, the consumption of a material line.
TEST_F(RecriarOrdens, DeletingAStockMoveLowersTheProducedAndConsumedQuantities) {
  // The moves below are inserted by plain SQL, so the totals they would have produced are set by
  // hand: 5 produced, less the move's 2, leaves 3; 4 consumed, less 1.5, leaves 2.5.
  exec("update ordproducao set qtproducao=5 where cdordproducao=10");
  exec("update itordproducaomaterial set qtconsumo=4 where cditordproducaomaterial=910");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, 1, 2, '2026-04-02', 10)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 1, 1, 1, 2)");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, 2, 1, '2026-04-02', 10)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, cditordproducaomaterial) "
       "values (1, 2, 2, 2, 1.5, 910)");
  for (std::int32_t cdmovto : {1, 2}) {
    stock::TMovto m;
    ASSERT_TRUE(m.Select(1, cdmovto));
    persistence::TCmdSQLList sql;
    // Deletion takes two steps: excluir receives the statement list, and ExecutaScript then runs
    // what it holds. Each move gets its own object and list, so nothing carries over from the
    // first to the second.
    m.excluir(sql);
    sql.ExecutaScript(false, true);
  }
  EXPECT_EQ(str("select qtproducao || '' from ordproducao where cdordproducao=10"), "3.000000000000000");
  EXPECT_EQ(str("select qtconsumo || '' from itordproducaomaterial where cditordproducaomaterial=910"),
            "2.500000000000000");
  EXPECT_EQ(num("select count(*) from movto"), 0);
}

}  // namespace
}  // namespace orvane::production::teste
