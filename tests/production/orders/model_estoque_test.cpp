// The stock moves of production orders: the material issue and its reversal
// (also of a line issued in two moves), the stock entries of invoiced orders
// rebuilt from their invoices, and the code blocks of order creation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "platform/db/script.h"
#include "production/orders/classe/codigoop.h"
#include "production/orders/classe/gerar_estoque_faturado.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/model/servicos.h"
#include "production/orders/orm/ordproducao.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/moves/controller/movto.h"
#include "stock/moves/orm/movto.h"
#include "stock/moves/orm/producao.h"
#include "stock/products/model/servicos.h"
#include "stock/requisitions/orm/servicos_requisicao.h"
#include "tests/production/fixture.h"

namespace orvane::production::teste {
namespace {

namespace db = platform::db;

// Order 10 makes 2 of product 1 from two material lines: 910 needs 4 of product 2 and 911 needs 6
// of product 3, with 100 of each in stock. The tests issue and reverse with emitir and estornar
// and read the outcome with situacao.
class EstoqueOrdem : public ProducaoFixture {
 protected:
  void SetUp() override {
    ProducaoFixture::SetUp();
    produto(1, "PECA");
    produto(2, "CHAPA");
    produto(3, "TINTA");
    // 100 of each material in stock.
    exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 2, '2026-03-01')");
    // No statement here sets the stock of the product; inserting the move's item is enough for
    // situacao to read 100.
    exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 1, 1, 2, 100)");
    exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 2, 1, 3, 100)");
    exec("insert into ordproducao (cdempresa, cdordproducao, cdproduto, cdstordproducao, cdtpordproducao, dtemissao, "
         "qthoraorcada, qtitem) values (1, 10, 1, 1, 1, '2026-04-01', 0, 2)");
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
         "qtitem, qtconsumo) values (1, 910, 10, 2, '2', 4, 0)");
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
         "qtitem, qtconsumo) values (1, 911, 10, 3, '3', 6, 0)");
  }
  // Gives the stock of both materials, a bar, then what each line has consumed, as in "2:96 3:94 |
  // 910:4 911:6". The casts to integer hide fractions, so tests with half units need another
  // reading.
  std::string situacao() {
    return str("select list(p, ' ') from (select cdproduto || ':' || cast(qtestoque as integer) as p from produto "
               "where cdproduto in (2, 3) order by cdproduto)") +
           " | " +
           str("select list(p, ' ') from (select cditordproducaomaterial || ':' || cast(qtconsumo as integer) as p "
               "from itordproducaomaterial order by cditordproducaomaterial)");
  }
  // The lines are read again at each call, so the issue is worked out from the consumption stored
  // last. gerarBaixaEstoque gathers the statements and nothing is written before ExecutaScript.
  // False means there was nothing left to issue.
  bool emitir() {
    TitordproducaomaterialList materiais;
    materiais.Ler(10, "cdordproducao");
    persistence::TCmdSQLList sql;
    if (!materiais.gerarBaixaEstoque(sql, core::Date::fromCivil(2026, 4, 2))) return false;
    sql.ExecutaScript(false, true);
    return true;
  }
  // Reverses what the lines of order 10 have consumed, however many moves issued it, in the same
  // two steps: gather the statements, then run them.
  void estornar() {
    TitordproducaomaterialList materiais;
    materiais.Ler(10, "cdordproducao");
    persistence::TCmdSQLList sql;
    materiais.EstornarBaixaEstoque(sql);
    sql.ExecutaScript(false, true);
  }
};

TEST_F(EstoqueOrdem, AReversalGivesBackEveryIssueOfTheLinesAlsoOfALineIssuedTwice) {
  ASSERT_EQ(situacao(), "2:100 3:100 | 910:0 911:0");
  ASSERT_TRUE(emitir());
  // 100 less 4 and 100 less 6, with the same quantities noted as consumed on the lines.
  EXPECT_EQ(situacao(), "2:96 3:94 | 910:4 911:6");
  EXPECT_FALSE(emitir()) << "nothing left to issue";
  // The first line needs 3 more: a second move issues only those.
  exec("update itordproducaomaterial set qtitem = 7 where cditordproducaomaterial = 910");
  ASSERT_TRUE(emitir());
  EXPECT_EQ(situacao(), "2:93 3:94 | 910:7 911:6");
  // One move per issue, not per line: the first carried both materials.
  EXPECT_EQ(num("select count(*) from movto where cdordproducao = 10 and cdtpmovto = 1"), 2);
  estornar();
  EXPECT_EQ(situacao(), "2:100 3:100 | 910:0 911:0");
  // The reversal deletes the moves instead of entering opposite ones, and the next check makes
  // sure that no item rows stay behind without them.
  EXPECT_EQ(num("select count(*) from movto where cdordproducao = 10"), 0);
  EXPECT_EQ(num("select count(*) from itmovto where cdmovto <> 1"), 0);
}

// A material that may not move stock stops the whole issue before anything
// is written, with the stock rule's own refusal.
// A stock move of the order's output or of a material's issue gives the order back
// what it counted, through the production services the program installs: an edited
// output quantity moves the produced quantity by the difference, a deletion takes it
// off, a change of date alone changes nothing.
TEST_F(EstoqueOrdem, StockMovesOfTheOrderMoveItsProducedAndConsumedQuantities) {
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, 50, 2, '2026-04-03', 10)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 50, 50, 1, 4)");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, 51, 1, '2026-04-03', 10)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, cditordproducaomaterial) "
       "values (1, 51, 51, 2, 1.5, 910)");
  // The moves were inserted by plain SQL, so the order's counters are set by hand to the 4 and 1.5
  // that those moves stand for.
  exec("update ordproducao set qtproducao = 4 where cdempresa = 1 and cdordproducao = 10");
  exec("update itordproducaomaterial set qtconsumo = 1.5 where cdempresa = 1 and cditordproducaomaterial = 910");
  // Multiplying by ten keeps one decimal through the cast to integer: 6 produced and 1.5 consumed
  // read "60 15".
  auto quantidades = [&] {
    return str("select cast(qtproducao * 10 as integer) from ordproducao where cdempresa = 1 and cdordproducao = 10") +
           " " +
           str("select cast(qtconsumo * 10 as integer) from itordproducaomaterial where cdempresa = 1 and "
               "cditordproducaomaterial = 910");
  };
  // The form saves the move itself beside the statements its controller adds.
  auto editar = [&](double qtitem, int dia) {
    // The controller holds the move twice: dado as it was stored and tela as the user left it.
    // Only tela is changed, and the difference between the two is what the order must receive.
    stock::TControllerMovto c;
    c.dado.Select(1, 50);
    c.dado.ItMovto.Ler(50, "cdmovto");
    c.tela.Select(1, 50);
    c.tela.ItMovto.Ler(50, "cdmovto");
    c.tela.ItMovto[0].qtitem = qtitem;
    persistence::TCmdSQLList sql;
    c.Salvar(sql);
    sql.ExecutaScript(false, true);
    // The item is stored after the controller's statements have run. The next call loads its
    // former quantity from here; without this update it would count its difference from the old 4
    // again.
    exec("update itmovto set qtitem = :q where cdempresa = 1 and cditmovto = 50", {{"q", qtitem}});
    exec("update movto set dtemissao = :d where cdempresa = 1 and cdmovto = 50", {{"d", core::Date::fromCivil(2026, 4, dia)}});
    return quantidades();
  };
  // From 4 to 6 adds 2, then from 6 to 5 takes 1 off. The consumption stays at 1.5, since move 51
  // is not touched.
  EXPECT_EQ(editar(6, 3), "60 15");
  EXPECT_EQ(editar(5, 3), "50 15");
  // The date moves to the 4th with the same quantity, so the difference is zero.
  EXPECT_EQ(editar(5, 4), "50 15");
  stock::TmovtoList l;
  l.AdicionarSeNaoExistir(50);
  l.AdicionarSeNaoExistir(51);
  persistence::TCmdSQLList sql;
  // Each move adds its own deletion to one script, so both go in a single run. Taking off the 5
  // and the 1.5 leaves both counters at zero.
  for (auto& m : l) m->excluir(sql);
  sql.ExecutaScript(false, true);
  EXPECT_EQ(quantidades(), "0 0");
}

// Each case spoils product 3, the material of the second line, while product 2 stays usable. The
// first line must not be issued either, so the refusal has to come before anything is written.
TEST_F(EstoqueOrdem, TheIssueRefusesAMaterialThatMayNotMoveStockAndIssuesNothing) {
  const struct {
    // A piece of the update's set clause; each case changes one column of the product.
    const char* mudar;
    std::string recusa;
  } casos[] = {
      {"bomovto='N'", "produto 3 - TINTA\restá configurado para não ser usado na movimentação de estoque."},
      {"cdtpproduto=2", "produto 3 - TINTA\rnão pode ser usado porque está configurado que não controla estoque."},
      {"boativar='N'", "produto 3 - TINTA\restá desativado."},
  };
  for (const auto& c : casos) {
    exec(std::string("update produto set ") + c.mudar + " where cdproduto = 3");
    EXPECT_EQ(stocktest::recusa([&] {
                TModelOrdProducao::GerarMovtoItordproducaoMaterial(10, core::Date::fromCivil(2026, 4, 2));
              }),
              c.recusa)
        << c.mudar;
    EXPECT_EQ(situacao(), "2:100 3:100 | 910:0 911:0") << c.mudar;
    // All three columns are restored, so that the next case is refused for its own reason and not
    // for the one before.
    exec("update produto set bomovto='S', cdtpproduto=1, boativar='S' where cdproduto = 3");
  }
  // The same issue passes once the product is usable again: the refused attempts left nothing
  // behind.
  ASSERT_TRUE(emitir());
  EXPECT_EQ(situacao(), "2:96 3:94 | 910:4 911:6");
}

// The issue from the order takes the status its type sets after it.
TEST_F(EstoqueOrdem, TheMaterialIssueMovesTheOrderToItsTypesStatus) {
  // The type carries two statuses, 11 for the material issue and 5 for the output items. They
  // differ so that taking the wrong one would show.
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao, cdstordproducaoitordproducaomat, "
       "cdstordproducaoitordproducao) values (1, 1, 'INTERNA', 11, 5)");
  ASSERT_TRUE(TModelOrdProducao::GerarMovtoItordproducaoMaterial(10, core::Date::fromCivil(2026, 4, 2)));
  EXPECT_EQ(situacao(), "2:96 3:94 | 910:4 911:6");
  // The order and its history are read together: both have 11, and a single history row was
  // written.
  EXPECT_EQ(str("select cdstordproducao || ':' || (select list(cdstordproducao) from hstordproducao) from ordproducao"),
            "11:11");
  // Everything was issued by the first call, so the second has nothing to do and says so with
  // false.
  EXPECT_FALSE(TModelOrdProducao::GerarMovtoItordproducaoMaterial(10, core::Date::fromCivil(2026, 4, 2)));
}

// The output items: each piece enters, its raw material leaves; running it
// again replaces the moves instead of doubling them.
TEST_F(EstoqueOrdem, TheOutputItemsMovesReplaceTheEarlierOnes) {
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao, cdstordproducaoitordproducao) "
       "values (1, 1, 'INTERNA', 5)");
  // Three pieces of product 1 made from product 2: 3 enter and 3 leave.
  exec("insert into itordproducao (cdempresa, cditordproducao, cdordproducao, cdproduto, cdprodutomateriaprima, "
       "qtproducao, cddigitado, cddigitadomateriaprima) values (1, 1, 10, 1, 2, 3, '1', '2')");
  // Product 3 is both the piece and its own raw material, so its 5 in and 5 out must leave the
  // stock at 100.
  exec("insert into itordproducao (cdempresa, cditordproducao, cdordproducao, cdproduto, cdprodutomateriaprima, "
       "qtproducao) values (1, 2, 10, 3, 3, 5)");
  // No order 99 was created, so there are no output items to move.
  EXPECT_FALSE(TModelOrdProducao::GerarMovtoItordproducao(99));
  // The second pass must find the same figures as the first. Adding instead of replacing would
  // give 6 of product 1 and 94 of product 2, and twice the moves.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(TModelOrdProducao::GerarMovtoItordproducao(10));
    EXPECT_EQ(str("select list(p, ' ') from (select cdproduto || ':' || cast(qtestoque as integer) as p from produto "
                  "where cdproduto in (1, 2, 3) order by cdproduto)"),
              "1:3 2:97 3:100")
        << vez;
    EXPECT_EQ(num("select count(*) from movto where cditordproducao is not null"), 2) << vez;
  }
  // The second pass finds the order already in status 5 and writes no further history.
  EXPECT_EQ(str("select list(cdstordproducao) from hstordproducao"), "5") << "moved once";
}

// Adds sales and invoices to order 10, with stock entries that do not match them, so that a
// rebuild has something to correct. Order 11 does the same for a service.
class EstoqueFaturado : public EstoqueOrdem {
 protected:
  void SetUp() override {
    EstoqueOrdem::SetUp();
    produto(4, "SERVICO");
    // Type 2 is a product whose stock is not controlled, as the refusals tested above put it.
    exec("update produto set cdtpproduto = 2 where cdproduto = 4");
    // Sales item 1 sells 5 of product 1, invoiced as 2 on 10 April and 3 on 20 April, while order
    // 10 claims 9 produced in a single entry of 5 April. Sales item 2 is the service, made by
    // order 11, which has an entry of 1 although its product keeps no stock.
    db::runScript(s->confire(), R"(
      INSERT INTO pedido (cdempresa, cdpedido, cdstpedido, cdtppedido, dtemissao) VALUES (1, 1, 1, 1, '2026-03-20');
      INSERT INTO itpedido (cdempresa, cditpedido, cdpedido, cdstitpedido, cdproduto, qtitem) VALUES (1, 1, 1, 1, 1, 5);
      INSERT INTO itpedido (cdempresa, cditpedido, cdpedido, cdstitpedido, cdproduto, qtitem) VALUES (1, 2, 1, 1, 4, 1);
      INSERT INTO saida (cdempresa, cdsaida, dtemissao) VALUES (1, 1, '2026-04-10');
      INSERT INTO saida (cdempresa, cdsaida, dtemissao) VALUES (1, 2, '2026-04-20');
      INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cditpedido, cdproduto, qtitem) VALUES (1, 1, 1, 1, 1, 2);
      INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cditpedido, cdproduto, qtitem) VALUES (1, 2, 2, 1, 1, 3);
      INSERT INTO itsaida (cdempresa, cditsaida, cdsaida, cditpedido, cdproduto, qtitem) VALUES (1, 3, 2, 2, 4, 1);
      UPDATE ordproducao SET cditpedido = 1, qtitem = 5, qtproducao = 9 WHERE cdordproducao = 10;
      INSERT INTO ordproducao (cdempresa, cdordproducao, cdproduto, cditpedido, cdstordproducao, cdtpordproducao,
        dtemissao, qthoraorcada, qtitem, qtproducao) VALUES (1, 11, 4, 2, 1, 1, '2026-04-01', 0, 1, 1);
      INSERT INTO movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) VALUES (1, 50, 2, '2026-04-05', 10);
      INSERT INTO itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) VALUES (1, 50, 50, 1, 9);
      INSERT INTO movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) VALUES (1, 51, 2, '2026-04-05', 11);
      INSERT INTO itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) VALUES (1, 51, 51, 4, 1);
    )");
  }
  // Gives the moves of both orders by date, each as order, date, product, quantity and cddigitado.
  // A move without items does not appear because of the join.
  std::string entradas() {
    return str("select list(p, ' | ') from (select m.cdordproducao || ' ' || m.dtemissao || ' ' || i.cdproduto || ' ' "
               "|| cast(i.qtitem as integer) || ' ' || i.cddigitado as p from movto m join itmovto i on i.cdempresa = "
               "m.cdempresa and i.cdmovto = m.cdmovto where m.cdordproducao in (10, 11) order by m.dtemissao)");
  }
};

TEST_F(EstoqueFaturado, TheEntriesFollowTheInvoicesAndTheProducedQuantityIsTheirSum) {
  for (int vez = 0; vez < 2; ++vez) {
    // The later date goes first: the period runs from 1 to 30 April.
    TGerarEstoqueFaturado::Executar(core::Date::fromCivil(2026, 4, 30), core::Date::fromCivil(2026, 4, 1), 1);
    // The entry of 9 is replaced by one per invoice, each with the invoice's date and quantity.
    // The service's entry is gone and none takes its place.
    EXPECT_EQ(entradas(), "10 2026-04-10 1 2 1 | 10 2026-04-20 1 3 1") << vez;
    // 2 and 3 invoiced make 5 produced, in place of the 9. Order 11 keeps its 1 although it no
    // longer has an entry.
    EXPECT_EQ(num("select cast(qtproducao as integer) from ordproducao where cdordproducao = 10"), 5);
    EXPECT_EQ(num("select cast(qtproducao as integer) from ordproducao where cdordproducao = 11"), 1);
    // Looks for items whose move no longer exists, which a deletion of the moves alone would leave
    // behind.
    EXPECT_EQ(num("select count(*) from itmovto i where not exists (select 1 from movto m where m.cdempresa = "
                  "i.cdempresa and m.cdmovto = i.cdmovto)"),
              0);
    // The stock follows the rebuilt entries, 5 instead of 9, and the second pass does not add to
    // it.
    EXPECT_EQ(num("select cast(qtestoque as integer) from produto where cdproduto = 1"), 5);
  }
  // Outside the period nothing changes.
  TGerarEstoqueFaturado::Executar(core::Date::fromCivil(2026, 5, 31), core::Date::fromCivil(2026, 5, 1), 1);
  EXPECT_EQ(entradas(), "10 2026-04-10 1 2 1 | 10 2026-04-20 1 3 1");
}

// A sales-order item whose product changed after its order was made: the
// order's entries of its former product go, the order takes the item's
// product and the invoices enter that one. An order outside the period is
// left as it is.
TEST_F(EstoqueFaturado, AnOrderTakesTheProductItsItemNowSellsBeforeTheInvoicesEnterIt) {
  // The sales item and its invoice items now have product 2, while order 10 and its entry 50 still
  // have product 1.
  exec("update itpedido set cdproduto = 2, cddigitado = 'P2' where cditpedido = 1");
  exec("update itsaida set cdproduto = 2 where cditpedido = 1");
  // Order 12 is tied to the same sales item but dated 2 May, after the period, so it must keep
  // product 1.
  exec("INSERT INTO ordproducao (cdempresa, cdordproducao, cdproduto, cditpedido, cdstordproducao, cdtpordproducao, "
       "dtemissao, qthoraorcada, qtitem) VALUES (1, 12, 1, 1, 1, 1, '2026-05-02', 0, 1)");
  TGerarEstoqueFaturado::Executar(core::Date::fromCivil(2026, 4, 30), core::Date::fromCivil(2026, 4, 1), 1);
  // The last field is 2, the product's code, and not the P2 that the order takes over from its
  // sales item in the next check.
  EXPECT_EQ(entradas(), "10 2026-04-10 2 2 2 | 10 2026-04-20 2 3 2");
  EXPECT_EQ(str("select cdproduto || ' ' || cddigitado from ordproducao where cdordproducao = 10"), "2 P2");
  EXPECT_EQ(num("select cdproduto from ordproducao where cdordproducao = 12"), 1);
  EXPECT_EQ(num("select count(*) from movto where cdmovto = 50"), 0) << "the entry of the former product";
}

// "Corrigir nome de produto benefiado" of the report catalogue: the products
// of output items are named again as beneficiated sheets of their material,
// standard and size; their stock and the other products stay as they were.
TEST_F(EstoqueOrdem, TheCatalogueNamesTheOutputItemsProductsAgain) {
  // The routine is found by its group and title, so both texts must match the catalogue letter by
  // letter. The assertion comes first because the pointer is called further down.
  const reports::funcoes::Rotina* rotina =
      reports::funcoes::rotina("Ordem Produção", "Corrigir nome de produto benefiado");
  ASSERT_NE(rotina, nullptr);
  reports::TConsulta consulta;
  EXPECT_FALSE(TModelOrdProducao::CorrigirNomeProdutoBeneficiado()) << "no output items";
  exec("update tpproduto set bogerarnomeautomatico = 'S' where cdtpproduto = 1");
  // The type was changed by plain SQL, so the shared list of product types is read again to take
  // up the new switch.
  stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
  exec("insert into material (cdempresa, cdmaterial, nmmaterial) values (1, 1, 'ACO')");
  exec("insert into norma (cdempresa, cdnorma, nmnorma) values (1, 2, 'NBR')");
  // Products 2 and 3 get the same material, standard and sizes, but only product 2 becomes an
  // output item. TINTA keeping its name then shows that the output items decide, not the data.
  exec("update produto set cdmaterial = 1, cdnorma = 2, qtespessura = 2, qtlargura = 100, qtcomprimento = 200, "
       "psliquido = 3 where cdproduto in (2, 3)");
  // Two items share one product, so the same product comes up twice and must still end with one
  // well-formed name.
  for (int item : {1, 2})
    exec("insert into itordproducao (cdempresa, cditordproducao, cdordproducao, cdproduto, qtitem) values "
         "(1, :i, 10, 2, 1)",
         {{"i", item}});
  EXPECT_EQ((*rotina)(consulta), "Nome de benefiado corrigido.");
  EXPECT_EQ(str("select nmproduto || '|' || cdalternativo from produto where cdproduto = 2"),
            "ACO BENEF -  2-2|ACO BENEF -  2-2");
  // With the position 0, rfind returns 0 only when the text starts with the given words; what
  // follows them is not checked.
  EXPECT_EQ(str("select dsproduto from produto where cdproduto = 2").rfind("ACO 2-2 - ESP 2 X LARG 100 X COMP 200", 0),
            0u)
      << str("select dsproduto from produto where cdproduto = 2");
  EXPECT_EQ(str("select nmproduto from produto where cdproduto = 3"), "TINTA") << "no output item";
  EXPECT_EQ(situacao(), "2:100 3:100 | 910:0 911:0");
}

// Each dispenser reserves a block of 3 codes and they are drawn in turn, so overlapping blocks
// would show at once as equal codes.
TEST_F(EstoqueOrdem, TwoDispensersNeverHandOutTheSameCode) {
  TCodigoOP a, b;
  a.reservar("ordproducao", 3);
  b.reservar("ordproducao", 3);
  std::vector<std::int32_t> codigos;
  for (int i = 0; i < 3; ++i) {
    codigos.push_back(a.cdordproducao());
    codigos.push_back(b.cdordproducao());
  }
  // The plain generator must also pass over both reserved blocks, including codes that might not
  // have been handed out yet.
  codigos.push_back(persistence::TGerar::GerarCodigo("ordproducao"));
  codigos.push_back(a.cdordproducao());  // the block spent: one more from the generator
  std::vector<std::int32_t> ordenados = codigos;
  // Sorting puts equal codes side by side, so finding no equal neighbours means that all eight are
  // different.
  std::sort(ordenados.begin(), ordenados.end());
  EXPECT_EQ(std::adjacent_find(ordenados.begin(), ordenados.end()), ordenados.end());
  // The fixture created order 10 without the generator, so even the lowest code must lie above it.
  EXPECT_GT(ordenados.front(), 10) << "past the codes in use";
}

}  // namespace
}  // namespace orvane::production::teste
