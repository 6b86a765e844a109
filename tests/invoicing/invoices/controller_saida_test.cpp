// The invoice controller against the database: the counters a save and a
// delete move (sales orders, product stock, goods-receipt items, returned
// invoice items, lots), the checks before a save and a delete, and that the
// whole synchronisation lives in the caller's transaction.
#include <functional>
#include <gtest/gtest.h>

#include <string>
#include <future>
#include <thread>

#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "invoicing/invoices/controller/entrada_devolucao.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "platform/db/errors.h"
#include "platform/db/retry.h"
#include "receipts/entries/model/instalar.h"
#include "tests/invoicing/fixture.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;
namespace db = orvane::platform::db;

class ControllerSaidaTest : public NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    flagCfop(5949, "boestoque", "N");
    flagCfop(5915, "boretorno", "S");
    listaStdocumento().Ler("", "", false);
  }
  static void TearDownTestSuite() {
    listaStdocumento().Clear();
    NotaFixture::TearDownTestSuite();
  }

  static double qt(const std::string& sql, const db::Params& p = {}) {
    return orvane::persistence::TGetSQL::getDouble(sql, p);
  }
  static std::string txt(const std::string& sql, const db::Params& p = {}) {
    return orvane::persistence::TGetSQL::getStr(sql, p);
  }
  // A product with its stock counters.
  static void estoque(std::int32_t cd, double qtestoque, double qtpedido = 0) {
    produto(cd, "PRODUTO " + std::to_string(cd));
    ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "update produto set qtestoque = :q, qtpedido = :p, qtdisponivel = :d, qttransporte = 0, "
         "qttransportedisponivel = :q where cdempresa = 1 and cdproduto = :c",
         {{"q", qtestoque}, {"p", qtpedido}, {"d", qtestoque - qtpedido}, {"c", cd}});
  }
  static double produtoCol(const char* col, std::int32_t cd) {
    return qt(std::string("select ") + col + " from produto where cdempresa = 1 and cdproduto = :c", {{"c", cd}});
  }
  // An open order of one item of `qtitem` units (`qtpeca` pieces) of a product.
  static void pedido(std::int32_t cdpedido, std::int32_t cditpedido, std::int32_t cdproduto, double qtitem,
                     double qtpeca) {
    exec("insert into pedido (cdempresa, cdpedido, cdstpedido, qtatendida) values (1, :p, 1, 0)", {{"p", cdpedido}});
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida, qtpeca, "
         "qtpecaatendida) values (1, :i, :p, :pr, :q, 0, :pc, 0)",
         {{"i", cditpedido}, {"p", cdpedido}, {"pr", cdproduto}, {"q", qtitem}, {"pc", qtpeca}});
  }
  static void salvar(TControllerSaida& c) {
    db::Transaction tr(s->confire());
    c.salvar(tr);
    tr.commit();
  }
  static void excluir(TControllerSaida& c) {
    db::Transaction tr(s->confire());
    c.excluir(tr);
    tr.commit();
  }
  // The invoice `cdsaida` (exit, CFOP 5102) with one item `cditsaida` of `qtitem` units.
  static TITSaida& nota(TSaida& n, std::int32_t cdsaida, std::int32_t cditsaida, std::int32_t cdproduto,
                        double qtitem) {
    notaDb(n, cdsaida);
    TITSaida& it = itemDb(n, cditsaida, cdproduto);
    it.qtitem = qtitem;
    return it;
  }
};

TEST_F(ControllerSaidaTest, OrderCountersFollowANewInvoiceAQuantityChangeAndADelete) {
  estoque(9101, 100, 10);
  pedido(9101, 91011, 9101, 10, 5);
  TControllerSaida c;
  TITSaida& it = nota(c.tela, 9101, 91011, 9101, 10);
  it.cdpedido = 9101;
  it.cditpedido = 91011;
  it.qtpeca = 5;
  salvar(c);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 91011"), 10);
  EXPECT_DOUBLE_EQ(qt("select qtpecaatendida from itpedido where cdempresa = 1 and cditpedido = 91011"), 5);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from pedido where cdempresa = 1 and cdpedido = 9101"), 10);
  EXPECT_DOUBLE_EQ(produtoCol("qtpedido", 9101), 0);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9101), 90);
  EXPECT_DOUBLE_EQ(produtoCol("qtdisponivel", 9101), 90);
  EXPECT_EQ(num("select cdstpedido from pedido where cdempresa = 1 and cdpedido = 9101"), 2);

  // 10 -> 8 units, 5 -> 4 pieces: the order gives back 2 and 1, the product's ordered quantity grows by 2.
  TControllerSaida m;
  TITSaida& a = nota(m.dado, 9101, 91011, 9101, 10);
  a.cdpedido = 9101;
  a.cditpedido = 91011;
  a.qtpeca = 5;
  TITSaida& b = nota(m.tela, 9101, 91011, 9101, 8);
  b.cdpedido = 9101;
  b.cditpedido = 91011;
  b.qtpeca = 4;
  salvar(m);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 91011"), 8);
  EXPECT_DOUBLE_EQ(qt("select qtpecaatendida from itpedido where cdempresa = 1 and cditpedido = 91011"), 4);
  EXPECT_DOUBLE_EQ(produtoCol("qtpedido", 9101), 2);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9101), 92);
  EXPECT_EQ(num("select cdstpedido from pedido where cdempresa = 1 and cdpedido = 9101"), 3);

  // A second invoice of 3 units on the same order, deleted: exactly 3 come off the order.
  TControllerSaida t;
  TITSaida& x = nota(t.tela, 9102, 91021, 9101, 3);
  x.cdpedido = 9101;
  x.cditpedido = 91011;
  salvar(t);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from pedido where cdempresa = 1 and cdpedido = 9101"), 11);
  excluir(t);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from pedido where cdempresa = 1 and cdpedido = 9101"), 8);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 91011"), 8);
  EXPECT_DOUBLE_EQ(produtoCol("qtpedido", 9101), 2);
  // What is available follows the stock and what the orders hold, on a delete too.
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9101), 92);
  EXPECT_DOUBLE_EQ(produtoCol("qtdisponivel", 9101), 90);
}

// The orders' statuses as the invoices serving them are written and deleted:
// 1 all open, 3 partly served, 2 all served (closed), back again when an
// invoice is deleted, with the shipping reserve of the status that holds it
// (3 here). The first three invoices are written at once as a billing run
// writes them, two of them serving one order: the order's status is taken
// after each, as saves one after the other take it (5 for shipping after the
// first, where the write's end alone would give 3).
TEST_F(ControllerSaidaTest, OrderStatusFollowsPartialWholeSeveralAndDeletedInvoices) {
  exec("update stpedido set boestoquedisponivel = case cdstpedido when 3 then 'S' else 'N' end where cdempresa = 1");
  struct Volta {
    ~Volta() { exec("update stpedido set boestoquedisponivel = 'N' where cdempresa = 1"); }
  } volta;
  estoque(9181, 1000, 25);
  pedido(9181, 91811, 9181, 10, 0);
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida) values (1, 91812, 9181, "
       "9181, 5, 0)");
  pedido(9182, 91821, 9181, 4, 0);
  pedido(9183, 91831, 9181, 6, 0);
  exec("update itpedido set cdstitpedido = 1 where cdempresa = 1 and cdpedido in (9181, 9182, 9183)");
  struct Serve {
    std::int32_t cdpedido, cditpedido;
    double qt;
  };
  auto montar = [](TSaida& n, std::int32_t cdsaida, std::initializer_list<Serve> itens) {
    notaDb(n, cdsaida);
    std::int32_t k = 0;
    for (const Serve& v : itens) {
      TITSaida& it = itemDb(n, cdsaida * 10 + ++k, 9181);
      it.cdpedido = v.cdpedido;
      it.cditpedido = v.cditpedido;
      it.qtitem = v.qt;
    }
  };
  TSaidaList run;
  montar(*run.New(), 9181, {{9181, 91811, 10}, {9182, 91821, 4}});
  montar(*run.New(), 9182, {{9181, 91812, 2}});
  montar(*run.New(), 9183, {{9183, 91831, 6}});
  {
    db::Transaction tr(s->confire());
    TControllerSaida::gravarNovas(tr, run);
    tr.commit();
  }
  auto status = [](std::int32_t p) {
    return num("select cdstpedido from pedido where cdempresa = 1 and cdpedido = :p", {{"p", p}});
  };
  auto fechado = [](std::int32_t p) {
    return num("select count(*) from pedido where cdempresa = 1 and cdpedido = :p and dtfechamento is not null",
               {{"p", p}}) == 1;
  };
  auto transporte = [] { return produtoCol("qttransporte", 9181); };
  EXPECT_EQ(status(9181), 3);
  EXPECT_FALSE(fechado(9181));
  EXPECT_EQ(status(9182), 2);
  EXPECT_TRUE(fechado(9182));
  EXPECT_EQ(status(9183), 2);
  EXPECT_DOUBLE_EQ(produtoCol("qtpedido", 9181), 3);
  EXPECT_DOUBLE_EQ(transporte(), 5);

  // The rest of the order's second item: the order is served whole and closed.
  TControllerSaida resto;
  montar(resto.tela, 9184, {{9181, 91812, 3}});
  salvar(resto);
  EXPECT_EQ(status(9181), 2);
  EXPECT_TRUE(fechado(9181));

  // Deleted invoices bring the orders back, step by step.
  TControllerSaida primeira, segunda;
  montar(primeira.tela, 9181, {{9181, 91811, 10}, {9182, 91821, 4}});
  montar(segunda.tela, 9182, {{9181, 91812, 2}});
  struct Passo {
    TControllerSaida* nota;
    std::int64_t st9181, st9182;
    double transporte;
  };
  for (const Passo& p : {Passo{&resto, 3, 2, 8}, Passo{&primeira, 3, 1, 18}, Passo{&segunda, 1, 1, 5}}) {
    SCOPED_TRACE(p.nota->tela.cdsaida);
    excluir(*p.nota);
    EXPECT_EQ(status(9181), p.st9181);
    EXPECT_EQ(status(9182), p.st9182);
    EXPECT_FALSE(fechado(9181));
    EXPECT_EQ(fechado(9182), p.st9182 == 2);
    EXPECT_DOUBLE_EQ(transporte(), p.transporte);
  }
}

TEST_F(ControllerSaidaTest, ALinkMovedToAnotherOrderItemMovesBothCounters) {
  estoque(9105, 100);
  pedido(9105, 91051, 9105, 10, 0);
  pedido(9106, 91061, 9105, 10, 0);
  TControllerSaida c;
  TITSaida& a = nota(c.dado, 9105, 91051, 9105, 4);
  a.cdpedido = 9105;
  a.cditpedido = 91051;
  TITSaida& b = nota(c.tela, 9105, 91051, 9105, 4);
  b.cdpedido = 9106;
  b.cditpedido = 91061;
  exec("update itpedido set qtatendida = 4 where cdempresa = 1 and cditpedido = 91051");
  salvar(c);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 91051"), 0);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 91061"), 4);
  // The stock did not change: the same product and quantity left in both versions.
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9105), 100);
}

TEST_F(ControllerSaidaTest, StockMovesOnlyForItemsThatMoveStock) {
  // Deleting an exit invoice of 5 stock units gives 5 back to the three stock counters.
  estoque(9110, 50);
  TControllerSaida d;
  nota(d.tela, 9110, 91101, 9110, 5);
  excluir(d);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9110), 55);
  EXPECT_DOUBLE_EQ(produtoCol("qtdisponivel", 9110), 55);
  EXPECT_DOUBLE_EQ(produtoCol("qttransportedisponivel", 9110), 55);
  EXPECT_EQ(num("select count(*) from produto where cdempresa = 1 and cdproduto = 9110 and dtestoque = "
                "'2026-03-10'"),
            1);

  // A CFOP and a document status that move no stock: insert, change and delete leave it alone.
  estoque(9111, 50);
  auto semEstoque = [](TSaida& n, double q) -> TSaida& {
    TITSaida& it = nota(n, 9111, 91111, 9111, q);
    it.cdcfop = 5949;
    n.nustdocumento = "02";
    return n;
  };
  TControllerSaida i;
  semEstoque(i.tela, 5);
  salvar(i);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9111), 50);
  TControllerSaida m;
  semEstoque(m.dado, 5);
  semEstoque(m.tela, 7);
  salvar(m);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9111), 50);
  TControllerSaida e;
  semEstoque(e.tela, 7);
  excluir(e);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9111), 50);

  // The same CFOP under a status that moves stock does move it.
  TControllerSaida st;
  TITSaida& it = nota(st.tela, 9112, 91121, 9111, 2);
  it.cdcfop = 5949;
  st.tela.nustdocumento = "00";
  salvar(st);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9111), 48);
}

// The stock rules hold on the invoice's road as on the moves', kept by the
// database: a type that keeps no stock moves nothing, the initial stock date
// and the latest fiscal book refuse (nothing written), a date moved alone
// marks the average-cost replay from the earlier day, and nobody but the stock
// module writes a product's balances.
TEST_F(ControllerSaidaTest, TheStockRulesHoldOnTheInvoiceRoad) {
  auto mensagem = [](auto&& f) -> std::string {
    try {
      f();
    } catch (const std::exception& e) {
      return orvane::persistence::MensagemErro(e);
    }
    return {};
  };
  // A service product (its type keeps no stock) holding 10 from before.
  produto(9190, "SERVICO", 2);
  ::orvane::testkit::comMarcaDeEstoque(s->confire(), "update produto set qtestoque = 10 where cdempresa = 1 and "
                                                      "cdproduto = 9190");
  TControllerSaida servico;
  nota(servico.tela, 9190, 91901, 9190, 3);
  salvar(servico);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9190), 10);

  estoque(9191, 50);
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, qtentrada, "
                                     "qtsaida) values (1, 91910, 9191, 'L0', 50, 50, 0)"));
  struct Caso {
    const char* periodo;
    const char* texto;
  };
  for (const Caso& k : {Caso{"update empresa set dtestoque = '2026-03-10' where cdempresa = 1",
                             "Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (10/03/2026) "
                             "em Cadastro=>Empresa"},
                        Caso{"insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 202603, "
                             "'2026-03-01', '2026-03-31')",
                             "está abaixo ou igual a data do último livro fiscal"}}) {
    exec(k.periodo);
    TControllerSaida c;
    nota(c.tela, 9191, 91911, 9191, 4);
    EXPECT_NE(mensagem([&] { salvar(c); }).find(k.texto), std::string::npos) << k.periodo;
    EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9191), 50) << k.periodo;
    // Below the invoice's own check too: the stock procedure itself refuses.
    EXPECT_NE(mensagem([&] {
                exec("execute procedure estoque_produto (1, 9191, -4, 0, '2026-03-10')");
              }).find(k.texto),
              std::string::npos)
        << k.periodo;
    // And the lots' writer: a lot's move in a closed period is refused, the lot left as it was.
    EXPECT_NE(mensagem([&] {
                exec("execute procedure estoque_lote (1, 91910, -4, 0, 4, '2026-03-10')");
              }).find(k.texto),
              std::string::npos)
        << k.periodo;
    EXPECT_DOUBLE_EQ(qt("select qtestoque from itlote where cdempresa = 1 and cditlote = 91910"), 50) << k.periodo;
    exec("update empresa set dtestoque = null where cdempresa = 1");
    exec("delete from lp1a where cdempresa = 1");
  }

  // The same quantity on an earlier day: the replay starts from that day.
  TControllerSaida antes;
  nota(antes.tela, 9192, 91921, 9191, 4);
  salvar(antes);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9191), 46);
  ::orvane::testkit::comMarcaDeEstoque(s->confire(), "update produto set dtestoque = null where cdempresa = 1 and "
                                                      "cdproduto = 9191");
  TControllerSaida depois;
  nota(depois.dado, 9192, 91921, 9191, 4);
  nota(depois.tela, 9192, 91921, 9191, 4);
  depois.tela.dtemissao = orvane::core::Date::fromCivil(2026, 3, 5);
  salvar(depois);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9191), 46);
  EXPECT_EQ(txt("select cast(dtestoque as varchar(10)) from produto where cdempresa = 1 and cdproduto = 9191"),
            "2026-03-05");
  // Moved later, the replay starts from the day it left.
  ::orvane::testkit::comMarcaDeEstoque(s->confire(), "update produto set dtestoque = null where cdempresa = 1 and "
                                                      "cdproduto = 9191");
  TControllerSaida maisTarde;
  nota(maisTarde.dado, 9192, 91921, 9191, 4);
  maisTarde.dado.dtemissao = orvane::core::Date::fromCivil(2026, 3, 5);
  nota(maisTarde.tela, 9192, 91921, 9191, 4);
  maisTarde.tela.dtemissao = orvane::core::Date::fromCivil(2026, 3, 20);
  salvar(maisTarde);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9191), 46);
  EXPECT_EQ(txt("select cast(dtestoque as varchar(10)) from produto where cdempresa = 1 and cdproduto = 9191"),
            "2026-03-05");
  // The cost the replay reads changed alone: the replay starts from the invoice's day.
  ::orvane::testkit::comMarcaDeEstoque(s->confire(), "update produto set dtestoque = null where cdempresa = 1 and "
                                                      "cdproduto = 9191");
  TControllerSaida outroCusto;
  nota(outroCusto.dado, 9192, 91921, 9191, 4);
  outroCusto.dado.dtemissao = orvane::core::Date::fromCivil(2026, 3, 20);
  nota(outroCusto.tela, 9192, 91921, 9191, 4).vlcustoreal = orvane::core::Currency::fromUnits(44);
  outroCusto.tela.dtemissao = orvane::core::Date::fromCivil(2026, 3, 20);
  salvar(outroCusto);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9191), 46);
  EXPECT_EQ(txt("select cast(dtestoque as varchar(10)) from produto where cdempresa = 1 and cdproduto = 9191"),
            "2026-03-20");

  // Any other write of the balance columns is refused, in the person's words.
  for (const char* coluna : {"qtestoque", "qtdisponivel", "qttransportedisponivel", "vlsaldovalor"}) {
    const std::string texto =
        mensagem([&] { exec(std::string("update produto set ") + coluna + " = 1 where cdempresa = 1 and cdproduto = 9191"); });
    EXPECT_NE(texto.find("do produto 9191 só é gravado pelas movimentações de estoque"), std::string::npos) << coluna;
  }
  EXPECT_NE(mensagem([&] {
              exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, qtestoque) values (1, 9193, "
                   "'NOVO', 1, 5)");
            }).find("um produto novo começa com estoque zero"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9191), 46);

  // So is any other write of a lot's balances; a new lot starts with none.
  exec("insert into itlote (cdempresa, cditlote, cdproduto, nulote) values (1, 91911, 9191, 'L1')");
  for (const char* coluna : {"qtestoque", "qtentrada", "qtsaida"})
    EXPECT_NE(mensagem([&] {
                exec(std::string("update itlote set ") + coluna + " = 1 where cdempresa = 1 and cditlote = 91911");
              }).find("O estoque do lote L1 só é gravado pelas movimentações de estoque."),
              std::string::npos)
        << coluna;
  EXPECT_NE(mensagem([&] {
              exec("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 91912, 9191, "
                   "'L2', 5)");
            }).find("um lote novo começa com estoque zero"),
            std::string::npos);
}

TEST_F(ControllerSaidaTest, FractionalQuantitiesMoveAtFullPrecision) {
  estoque(9115, 1);
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, qtestoque, qtsaida) values (1, 9115, 9115, 1, 0)"));
  TControllerSaida c;
  nota(c.tela, 9115, 91151, 9115, 0.333).cditlote = 9115;
  salvar(c);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9115), 1 - 0.333);
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itlote where cdempresa = 1 and cditlote = 9115"), 0.333);
  EXPECT_DOUBLE_EQ(qt("select qtestoque from itlote where cdempresa = 1 and cditlote = 9115"), 1 - 0.333);
}

TEST_F(ControllerSaidaTest, LotAllocationsAreGivenBackAndTakenAgain) {
  estoque(9116, 20);
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, qtestoque, qtsaida) values (1, 91161, 9116, 10, 0)"));
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, qtestoque, qtsaida) values (1, 91162, 9116, 10, 0)"));
  auto alocar = [](TITSaida& it, std::int32_t lote, double q) {
    auto* l = it.itlotesaida.New();
    l->cdempresa = 1;
    l->cditlote = lote;
    l->qtitem = q;
  };
  TControllerSaida c;
  TITSaida& a = nota(c.dado, 9116, 91161, 9116, 4);
  alocar(a, 91161, 4);
  TITSaida& b = nota(c.tela, 9116, 91161, 9116, 4);
  alocar(b, 91161, 1);
  alocar(b, 91162, 3);
  exec(::orvane::testkit::comEstoque("update itlote set qtestoque = 6, qtsaida = 4 where cdempresa = 1 and cditlote = 91161"));
  salvar(c);
  EXPECT_DOUBLE_EQ(qt("select qtestoque from itlote where cdempresa = 1 and cditlote = 91161"), 9);
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itlote where cdempresa = 1 and cditlote = 91162"), 3);
}

// The lots are part of their product's stock: on every road of the invoice
// that moves a lot, the product's stock and the sum of its lots' stock agree.
TEST_F(ControllerSaidaTest, TheLotsOfAProductMoveWithItOnEveryRoadOfTheInvoice) {
  struct Caso {
    const char* road;
    std::function<void(std::int32_t cd)> fazer;
    double estoque;  // the product's stock after the road (10 before, in two lots of 6 and 4)
  };
  auto alocar = [](TITSaida& it, std::int32_t lote, double q) {
    auto* l = it.itlotesaida.New();
    l->cdempresa = 1;
    l->cditlote = lote;
    l->qtitem = q;
  };
  const std::vector<Caso> casos = {
      {"an exit of one lot", [](std::int32_t cd) {
         TControllerSaida c;
         nota(c.tela, cd, cd * 10 + 1, cd, 3).cditlote = cd * 10 + 1;
         salvar(c);
       }, 7},
      {"an exit allocated to two lots", [&](std::int32_t cd) {
         TControllerSaida c;
         TITSaida& it = nota(c.tela, cd, cd * 10 + 1, cd, 5);
         alocar(it, cd * 10 + 1, 2);
         alocar(it, cd * 10 + 2, 3);
         salvar(c);
       }, 5},
      {"an exit deleted", [](std::int32_t cd) {
         TControllerSaida c;
         nota(c.tela, cd, cd * 10 + 1, cd, 3).cditlote = cd * 10 + 2;
         salvar(c);
         excluir(c);
       }, 10},
      {"an exit edited to another lot and quantity", [&](std::int32_t cd) {
         TControllerSaida c;
         nota(c.tela, cd, cd * 10 + 1, cd, 3).cditlote = cd * 10 + 1;
         salvar(c);
         TControllerSaida e;
         nota(e.dado, cd, cd * 10 + 1, cd, 3).cditlote = cd * 10 + 1;
         alocar(nota(e.tela, cd, cd * 10 + 1, cd, 4), cd * 10 + 2, 4);
         salvar(e);
       }, 6},
      {"a return of goods sold, into its lot", [](std::int32_t cd) {
         TControllerSaida c;
         TITSaida& it = nota(c.tela, cd, cd * 10 + 1, cd, 2);
         c.tela.tpentsai = "E";
         it.cdcfop = 1202;
         it.cditlote = cd * 10 + 2;
         salvar(c);
       }, 12},
      {"an exit whose CFOP moves no stock", [](std::int32_t cd) {
         TControllerSaida c;
         TITSaida& it = nota(c.tela, cd, cd * 10 + 1, cd, 3);
         it.cdcfop = 5949;
         it.cditlote = cd * 10 + 1;
         salvar(c);
       }, 10},
  };
  std::int32_t cd = 9170;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.road);
    ++cd;
    estoque(cd, 10);
    exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, qtentrada, "
                                       "qtsaida) values (1, " + std::to_string(cd * 10 + 1) + ", " + std::to_string(cd) +
                                       ", 'A', 6, 6, 0)"));
    exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, qtentrada, "
                                       "qtsaida) values (1, " + std::to_string(cd * 10 + 2) + ", " + std::to_string(cd) +
                                       ", 'B', 4, 4, 0)"));
    k.fazer(cd);
    EXPECT_DOUBLE_EQ(produtoCol("qtestoque", cd), k.estoque);
    EXPECT_DOUBLE_EQ(qt("select sum(qtestoque) from itlote where cdempresa = 1 and cdproduto = :c", {{"c", cd}}),
                     k.estoque);
    // Each lot's stock is what it received less what it issued.
    EXPECT_EQ(num("select count(*) from itlote where cdempresa = 1 and cdproduto = :c and "
                  "abs(qtestoque - (qtentrada - qtsaida)) > 1e-9",
                  {{"c", cd}}),
              0);
  }
}

TEST_F(ControllerSaidaTest, ReturnItemsMoveTheReturnedQuantityAndTheReturnControl) {
  estoque(9120, 100);
  // The invoice being returned: 5 units under a CFOP that expects a return.
  TSaida origem;
  nota(origem, 9120, 91201, 9120, 5).cdcfop = 5915;
  origem.InsertTudo(false);

  auto devolucao = [](TSaida& n, double q) {
    TITSaida& it = nota(n, 9121, 91211, 9120, q);
    n.tpentsai = "E";
    it.cdcfop = 1202;
    it.cditsaidadevolucao = 91201;
  };
  TControllerSaida c;
  devolucao(c.tela, 2);
  salvar(c);
  EXPECT_DOUBLE_EQ(qt("select qtentrada from itsaida where cdempresa = 1 and cditsaida = 91201"), 2);
  EXPECT_EQ(txt("select boretorno from saida where cdempresa = 1 and cdsaida = 9120"), "N");
  // The incoming return puts the goods back in stock.
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9120), 102);

  TControllerSaida m;
  devolucao(m.dado, 2);
  devolucao(m.tela, 5);
  salvar(m);
  EXPECT_DOUBLE_EQ(qt("select qtentrada from itsaida where cdempresa = 1 and cditsaida = 91201"), 5);
  EXPECT_EQ(txt("select boretorno from saida where cdempresa = 1 and cdsaida = 9120"), "S");

  TControllerSaida e;
  devolucao(e.tela, 5);
  excluir(e);
  EXPECT_DOUBLE_EQ(qt("select qtentrada from itsaida where cdempresa = 1 and cditsaida = 91201"), 0);
  EXPECT_EQ(txt("select boretorno from saida where cdempresa = 1 and cdsaida = 9120"), "N");
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9120), 100);
}

TEST_F(ControllerSaidaTest, ReceiptItemsAreCheckedAndMoved) {
  estoque(9130, 100);
  exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 9130, '777')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, qtsaida) values "
       "(1, 91301, 9130, 9130, 5915, 10, 0)");
  auto item = [](TSaida& n, double q) {
    TITSaida& it = nota(n, 9131, 91311, 9130, q);
    it.cditentrada = 91301;
    it.cdentrada = 9130;
  };
  TControllerSaida c;
  item(c.tela, 12);
  EXPECT_EQ(recusa([&] { c.consistirqtditentrada(); }), "Compra 777 - Produto 9130 excedeu a quantidade do item (10).");
  c.tela.itsaida.Clear();
  item(c.tela, 4);
  c.consistirqtditentrada();
  salvar(c);
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itentrada where cdempresa = 1 and cditentrada = 91301"), 4);
  EXPECT_EQ(txt("select boretorno from entrada where cdempresa = 1 and cdentrada = 9130"), "N");

  // Raising the stored 4 to 10 checks only the increase of 6; 11 is refused.
  TControllerSaida m;
  item(m.dado, 4);
  item(m.tela, 10);
  EXPECT_EQ(recusa([&] { m.consistirqtditentrada(); }), "");
  m.tela.itsaida.items.back()->qtitem = 11;
  EXPECT_NE(recusa([&] { m.consistirqtditentrada(); }), "");
  m.tela.itsaida.items.back()->qtitem = 10;
  salvar(m);
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itentrada where cdempresa = 1 and cditentrada = 91301"), 10);
  EXPECT_EQ(txt("select boretorno from entrada where cdempresa = 1 and cdentrada = 9130"), "S");

  TControllerSaida e;
  item(e.tela, 10);
  excluir(e);
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itentrada where cdempresa = 1 and cditentrada = 91301"), 0);
}

TEST_F(ControllerSaidaTest, DeleteRefusals) {
  exec("insert into stduplicata (cdstduplicata, nmstduplicata, boexcluir) values (91, 'ABERTA', 'S')");
  exec("insert into stduplicata (cdstduplicata, nmstduplicata, boexcluir) values (92, 'PROTESTADA', 'N')");
  TSaida n;
  notaDb(n, 9140);
  auto titulo = [&](std::int32_t cd, std::int32_t status) {
    orvane::finance::TDuplicata* d = n.duplicata.New();
    d->cdempresa = 1;
    d->cdduplicata = cd;
    d->cdsaida = 9140;
    d->nuduplicata = "9140/" + std::to_string(cd % 10);
    d->cdstduplicata = status;
    d->vlduplicata = d->vlsaldo = C("50");
    d->dtemissao = d->dtvencimento = n.dtemissao;
  };
  titulo(91401, 91);
  titulo(91402, 92);
  n.InsertTudo(false);
  EXPECT_EQ(recusa([&] { TControllerSaida::verificarPosssibilidadeExclusaoDeAcordoComStatusDuplicata(n.duplicata); }),
            "Nota Fiscal não pode ser excluída.\rO status da Duplicata 9140/2 não permite a sua exclusão.");
  EXPECT_EQ(recusa([&] { TControllerSaida::verificarExistenciaBaixaMovbancario(n.duplicata); }), "");
  EXPECT_FALSE(TControllerSaida::ExistebaixaDuplicata("9140"));

  orvane::finance::TBaixa b;
  b.cdduplicata = 91401;
  b.vlbaixa = b.vlliquido = C("10");
  b.dtbaixa = orvane::core::Date::fromCivil(2026, 3, 12);
  orvane::finance::BalanceService::emTransacao([&](orvane::finance::BalanceService& sv) { sv.incluirBaixa(b); });
  EXPECT_EQ(recusa([&] { TControllerSaida::verificarExistenciaBaixaMovbancario(n.duplicata); }),
            "Nota Fiscal não pode ser excluída.\rA duplicata 9140/1 possui baixa no movimento bancário.");
  EXPECT_TRUE(TControllerSaida::ExistebaixaDuplicata("9140"));
  EXPECT_TRUE(TControllerSaida::AchouBaixa(n.duplicata));
  EXPECT_EQ(TControllerSaida::CodigoNotaFiscal(9140, 0), 0);
}

TEST_F(ControllerSaidaTest, FormChecks) {
  EXPECT_EQ(recusa([] { TControllerSaida::CheckCDUFPlaca("ABC1234", 0); }),
            "Unidade Federativa da Placa é um campo obrigatório.");
  EXPECT_EQ(recusa([] { TControllerSaida::CheckCDUFPlaca("ABC1234", 35); }), "");
  EXPECT_EQ(recusa([] { TControllerSaida::CheckNuPlaca("", 35); }), "Placa é um campo obrigatório.");
  EXPECT_EQ(recusa([] { TControllerSaida::CheckNuPlaca("", 0); }), "");
  EXPECT_EQ(recusa([] { TControllerSaida::CheckTpFrete("", "55"); }), "Tipo de Frete é um campo obrigatório.");
  EXPECT_EQ(recusa([] { TControllerSaida::CheckTpFrete("", "65"); }), "");
  try {
    TControllerSaida::CheckNuPlaca("", 35);
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(e.field(), "nuplaca");
  }
}

TEST_F(ControllerSaidaTest, AFailureInTheLastStepLeavesRowsAndCountersAsBefore) {
  estoque(9150, 100, 10);
  pedido(9150, 91501, 9150, 10, 0);
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, qtestoque, qtsaida) values (1, 9150, 9150, 10, 0)"));
  exec("create exception e_lote_teste 'lote bloqueado'");
  exec("create trigger itlote_teste for itlote before update as begin if (new.cditlote = 9150) then exception "
       "e_lote_teste; end");
  TControllerSaida c;
  TITSaida& it = nota(c.tela, 9150, 91501, 9150, 4);
  it.cdpedido = 9150;
  it.cditpedido = 91501;
  it.cditlote = 9150;
  {
    db::Transaction tr(s->confire());
    c.tela.Insert(true);
    tr.execute(c.tela.SQLInsert(), c.tela.AllParams());
    EXPECT_THROW(c.salvar(tr), db::DbError);
  }
  exec("drop trigger itlote_teste");
  exec("drop exception e_lote_teste");
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = 9150"), 0);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from itpedido where cdempresa = 1 and cditpedido = 91501"), 0);
  EXPECT_DOUBLE_EQ(qt("select qtatendida from pedido where cdempresa = 1 and cdpedido = 9150"), 0);
  EXPECT_DOUBLE_EQ(produtoCol("qtpedido", 9150), 10);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9150), 100);
}

TEST_F(ControllerSaidaTest, TwoSavesAtOnceOnOneLotBothCount) {
  estoque(9160, 100);
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, qtestoque, qtsaida) values (1, 9160, 9160, 10, 0)"));
  // The first holds its save open until the second is waiting on the lot it changed.
  db::Connection primeira, segunda;
  primeira.open(s->confire().settings());
  // The second waits on the first's lot as long as the first looks for it.
  db::ConnectionSettings paciente = s->confire().settings();
  paciente.lockTimeoutSeconds = 120;
  segunda.open(paciente);
  const std::int64_t anexoSegunda = ::orvane::testkit::anexoDe(segunda);
  std::promise<void> salvou;
  auto aberta = salvou.get_future();
  std::thread a([&] {
    TControllerSaida c;
    nota(c.tela, 9161, 91611, 9160, 1).cditlote = 9160;
    bool avisada = false;
    db::retryOnConflict([&] {
      db::Transaction tr(primeira);
      c.salvar(tr);
      if (!avisada) {
        avisada = true;
        salvou.set_value();
        EXPECT_TRUE(::orvane::testkit::esperarEscritaPendente(segunda.settings(), anexoSegunda))
            << "the second save never met the first's lot";
      }
      tr.commit();
    });
  });
  std::thread b([&] {
    aberta.wait();
    TControllerSaida c;
    nota(c.tela, 9162, 91621, 9160, 1).cditlote = 9160;
    db::retryOnConflict([&] {
      db::Transaction tr(segunda);
      c.salvar(tr);
      tr.commit();
    });
  });
  a.join();
  b.join();
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itlote where cdempresa = 1 and cditlote = 9160"), 2);
  EXPECT_DOUBLE_EQ(qt("select qtestoque from itlote where cdempresa = 1 and cditlote = 9160"), 8);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9160), 98);
}

TEST_F(ControllerSaidaTest, QuotationCountersFollowTheOrderItemsTheInvoiceServes) {
  estoque(9197, 100);
  pedido(9197, 91971, 9197, 10, 0);
  exec("insert into orcamento (cdempresa, cdorcamento, cdstorcamento, qtitem, qtcancelada, qtfaturada) values (1, "
       "9197, 1, 10, 0, 0)");
  exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento) values (1, 91971, 9197)");
  exec("update itpedido set cditorcamento = 91971 where cdempresa = 1 and cditpedido = 91971");
  TControllerSaida c;
  TITSaida& it = nota(c.tela, 9197, 91970, 9197, 4);
  it.cdpedido = 9197;
  it.cditpedido = 91971;
  salvar(c);
  EXPECT_DOUBLE_EQ(qt("select qtfaturada from orcamento where cdempresa = 1 and cdorcamento = 9197"), 4);
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa = 1 and cdorcamento = 9197"), 2);
  TControllerSaida m;
  TITSaida& a = nota(m.dado, 9197, 91970, 9197, 4);
  a.cdpedido = 9197;
  a.cditpedido = 91971;
  TITSaida& b = nota(m.tela, 9197, 91970, 9197, 10);
  b.cdpedido = 9197;
  b.cditpedido = 91971;
  salvar(m);
  EXPECT_DOUBLE_EQ(qt("select qtfaturada from orcamento where cdempresa = 1 and cdorcamento = 9197"), 10);
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa = 1 and cdorcamento = 9197"), 99);
  excluir(m);
  EXPECT_DOUBLE_EQ(qt("select qtfaturada from orcamento where cdempresa = 1 and cdorcamento = 9197"), 0);
  EXPECT_EQ(num("select cdstorcamento from orcamento where cdempresa = 1 and cdorcamento = 9197"), 2);
}

}  // namespace

namespace {

class DevolucaoTest : public ControllerSaidaTest {
 protected:
  // The text the person reads for what `f` raises, the database's rules included; "" when it raises nothing.
  template <class F>
  static std::string mensagem(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return orvane::persistence::MensagemErro(e);
    }
    return {};
  }
};

TEST_F(DevolucaoTest, AReturnOfTwoOfFiveUnitsIsLinkedNumberedAndCounted) {
  flagCfop(1202, "bodevolucao", "S");
  // The company takes PIS and COFINS "98" without a rate, as the return
  // without a tax rule writes them.
  exec("update stpis set boaliquota = 'N' where nustpis = '98'");
  exec("update stcofins set boaliquota = 'N' where nustcofins = '98'");
  l->stpis.Ler("");
  l->stcofins.Ler("");
  serie(9170, "55", 0);
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
       "boicms) values (1, 9170, 'DEVOLUCAO', 9170, 'E', 'C', 1202, 2202, 'S')");
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
       "boicms) values (1, 9171, 'RETORNO', 9170, 'S', 'C', 5202, 6202, 'S')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf) values (1, 9170, 'CLIENTE', 'F', 35)");
  // Number 1 of the series is taken already.
  exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida) values (1, 9179, 9170, 1)");
  estoque(9170, 50);
  TSaida origem;
  TITSaida& o = nota(origem, 9180, 91801, 9170, 5);
  origem.cdcliente = 9170;
  o.nusticms = "00";
  o.alicms = 18;
  o.vlbaseicms = C("500");
  o.vlicms = C("90");
  o.vlunitario = 100;
  o.vltotal = C("500");
  origem.InsertTudo(false);

  // The dialog's origin: the return type and the item with the quantity to return.
  origem.tpsaida.cdtpsaida = 9170;
  origem.itsaida.items.front()->qtitem = 2;
  TControllerSaida c;
  const std::int32_t cd = c.gerarDevolucao(origem);
  const TSaida& d = c.tela;
  EXPECT_EQ(d.nusaida, 2);
  EXPECT_EQ(d.nustdocumento, "98");
  ASSERT_EQ(d.itsaida.Count(), 1);
  const TITSaida& it = *d.itsaida.items.front();
  EXPECT_DOUBLE_EQ(it.qtitem, 2);
  EXPECT_EQ(it.cditsaidadevolucao, 91801);
  EXPECT_EQ(it.nusticms, "00");
  EXPECT_DOUBLE_EQ(it.alicms, 18);
  EXPECT_EQ(it.cdcfop, 1202);
  EXPECT_EQ(d.cdnfefinalidade, 4);
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :s and cditsaidadevolucao = 91801",
                {{"s", cd}}),
            1);
  EXPECT_EQ(num("select count(*) from saidareferenciada where cdempresa = 1 and cdsaida = :s and cdsaidaorigem = 9180",
                {{"s", cd}}),
            1);
  EXPECT_DOUBLE_EQ(qt("select qtentrada from itsaida where cdempresa = 1 and cditsaida = 91801"), 2);
  // The incoming return brings the 2 units back to stock.
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9170), 52);

  // An outgoing return keeps purpose 1.
  origem.tpsaida.cdtpsaida = 9171;
  TControllerSaida r;
  r.gerarDevolucao(origem);
  EXPECT_EQ(r.tela.cdnfefinalidade, 1);
  EXPECT_EQ(r.tela.nusaida, 3);
  EXPECT_DOUBLE_EQ(qt("select qtentrada from itsaida where cdempresa = 1 and cditsaida = 91801"), 4);

  // One unit is left to return: two more are refused and nothing is written.
  const std::int64_t notas = num("select count(*) from saida where cdempresa = 1");
  const double estoqueAntes = produtoCol("qtestoque", 9170);
  TControllerSaida alem;
  EXPECT_EQ(mensagem([&] { alem.gerarDevolucao(origem); }),
            "Nota fiscal 9180 - Produto 9170 excedeu a quantidade do item.");
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1"), notas);
  EXPECT_DOUBLE_EQ(qt("select qtentrada from itsaida where cdempresa = 1 and cditsaida = 91801"), 4);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9170), estoqueAntes);
}

TEST_F(DevolucaoTest, AReceiptReturnedToItsSupplierInOneTransaction) {
  // Without a tax rule the return's PIS and COFINS are "49" without rate.
  exec("update stpis set boaliquota = 'N' where nustpis = '49'");
  exec("update stcofins set boaliquota = 'N' where nustcofins = '49'");
  l->stpis.Ler("");
  l->stcofins.Ler("");
  serie(9175, "55", 0);
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
       "boicms, boipi, dsobservacao) values (1, 9175, 'DEVOLUCAO COMPRA', 9175, 'S', 'F', 5202, 6202, 'S', 'S', "
       "'DEVOLUCAO')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, cduf) values (1, 9175, 'FORNECEDOR', "
       "'J', 35)");
  estoque(9175, 20);
  // The receipt's type sends the items' additional information to the return.
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, boinfadicionaldevolucao) values (1, 9175, "
       "'COMPRA', 'S')");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdfornecedor, dtemissao, nuchavenfe) "
       "values (1, 9175, '775', 9175, 9175, '2026-03-01', '35260300000000000000550010000007751000000001')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, qtsaida, "
       "vlunitario, nusticms, alicms, vlbaseicms, vlicms, alipi, vlbaseipi, vlipi, dsinfadicional) values (1, 91751, "
       "9175, 9175, '9175', 1102, 3, 0, 100, '00', 12, 300, 36, 5, 300, 15, 'LOTE 7')");
  // The receipt read as the receipts module installs it.
  orvane::receipts::instalarDevolucaoEntrada();
  EntradaDevolucao ent;
  ASSERT_TRUE(lerEntradaDevolucao(9175, ent));
  TControllerSaida c;
  const std::int32_t cd = c.gerarDevolucao(ent, 9175);
  const TSaida& d = c.tela;
  // No freight type on the receipt: "9"; a return CFOP: purpose 4.
  EXPECT_EQ(d.cdtpfrete, "9");
  EXPECT_EQ(d.cdnfefinalidade, 4);
  EXPECT_EQ(d.tpdevolucao, "E");
  EXPECT_EQ(d.cdcfop, 5202);
  EXPECT_EQ(d.cdfornecedor, 9175);
  EXPECT_EQ(d.dsobservacao, "DEVOLUCAO");
  ASSERT_EQ(d.itsaida.Count(), 1);
  const TITSaida& it = *d.itsaida.items.front();
  EXPECT_DOUBLE_EQ(it.qtitem, 3);
  EXPECT_EQ(it.cditentrada, 91751);
  EXPECT_EQ(it.nuentrada, 775);
  EXPECT_EQ(it.dsinfadicional, "LOTE 7");
  // ICMS "00" as received; IPI taxed on return with its rate; PIS/COFINS "49".
  EXPECT_EQ(it.nusticms, "00");
  EXPECT_EQ(it.vlicms, C("36"));
  EXPECT_EQ(it.nustipi, "50");
  EXPECT_DOUBLE_EQ(it.alipi, 5);
  EXPECT_EQ(it.nustpis, "49");
  EXPECT_EQ(it.nustcofins, "49");
  EXPECT_EQ(num("select count(*) from saidareferenciada where cdempresa = 1 and cdsaida = :s and cdentradaorigem = "
                "9175 and nudocumento = 775 and nuchavenfe = '35260300000000000000550010000007751000000001'",
                {{"s", cd}}),
            1);
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :s and cditentrada = 91751",
                {{"s", cd}}),
            1);
  // The receipt item counts the 3 units sent back, and they leave stock.
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itentrada where cdempresa = 1 and cditentrada = 91751"), 3);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9175), 17);

  // The same receipt returned again would send back units already sent: refused, nothing written.
  EntradaDevolucao outra;
  ASSERT_TRUE(lerEntradaDevolucao(9175, outra));
  TControllerSaida denovo;
  EXPECT_EQ(mensagem([&] { denovo.gerarDevolucao(outra, 9175); }), "Compra 775 - Produto 9175 excedeu a quantidade do item.");
  EXPECT_EQ(num("select count(*) from saidareferenciada where cdempresa = 1 and cdentradaorigem = 9175"), 1);
  EXPECT_DOUBLE_EQ(qt("select qtsaida from itentrada where cdempresa = 1 and cditentrada = 91751"), 3);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9175), 17);

  // A receipt whose type keeps the information to itself: the return item goes without it.
  exec("update tpentrada set boinfadicionaldevolucao = 'N' where cdempresa = 1 and cdtpentrada = 9175");
  exec("update itentrada set qtsaida = 0 where cdempresa = 1 and cditentrada = 91751");
  EntradaDevolucao sem;
  ASSERT_TRUE(lerEntradaDevolucao(9175, sem));
  TControllerSaida outro;
  const std::int32_t cdsem = outro.gerarDevolucao(sem, 9175);
  ASSERT_EQ(outro.tela.itsaida.Count(), 1);
  EXPECT_EQ(outro.tela.itsaida.items.front()->dsinfadicional, "");
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :s and "
                "coalesce(dsinfadicional, '') = ''",
                {{"s", cdsem}}),
            1);
}

}  // namespace

#include "invoicing/invoices/controller/saida_copiar.h"

namespace {

class CopiaTest : public ControllerSaidaTest {
 protected:
  // A stored invoice of model `modelo` with one item of `qtitem` units under `cfop`.
  static void origem(std::int32_t cdsaida, std::int32_t cdproduto, double qtitem, std::int32_t cfop,
                     const char* modelo, const std::string& chave = {}) {
    TSaida n;
    TITSaida& it = nota(n, cdsaida, cdsaida * 10 + 1, cdproduto, qtitem);
    it.cdcfop = cfop;
    it.cdpedido = 77;
    n.cdserie = 9190;
    n.cdtpsaida = 9190;
    n.nudocfiscalicms = modelo;
    n.nuchavenfe = chave;
    n.InsertTudo(false);
  }
};

TEST_F(CopiaTest, ACopyMovesStockAgainAndStartsUnsent) {
  serie(9190, "55", 100);
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai) values (1, 9190, 'VENDA', 9190, "
       "'S')");
  estoque(9190, 10);
  // Every origin is stored before the first copy takes a code from the generator.
  origem(9191, 9190, 12, 5102, "55");
  origem(9192, 9190, 12, 1102, "55");
  origem(9193, 9190, 1, 5949, "01");
  origem(9194, 9190, 1, 5949, "98", std::string(44, '1'));
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 9195, 9195)");
  const std::int64_t notas = num("select count(*) from saida where cdempresa = 1");
  EXPECT_EQ(recusa([] { TControllerSaidaCopiar::Executar(9191); }),
            "Produto 9190 - PRODUTO 9190\rnão tem estoque (10) disponível para a quantidade 12.");
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1"), notas);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9190), 10);

  // The same copy under an entry CFOP raises the stock by 12.
  const std::int32_t cd = TControllerSaidaCopiar::Executar(9192);
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9190), 22);
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = :s and nustdocumento = '98' and "
                "nusaida = 101",
                {{"s", cd}}),
            1);
  // The copy's item is cut loose from the order the origin came from.
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cdsaida = :s and cdpedido is null", {{"s", cd}}),
            1);

  // Models 01 and 98 with a key.
  const std::int32_t um = TControllerSaidaCopiar::Executar(9193);
  const std::int32_t nove = TControllerSaidaCopiar::Executar(9194);
  EXPECT_EQ(txt("select nustdocumento from saida where cdempresa = 1 and cdsaida = :s", {{"s", um}}), "00");
  EXPECT_EQ(txt("select nustdocumento from saida where cdempresa = 1 and cdsaida = :s", {{"s", nove}}), "98");
  // CFOP 5949 moves no stock here: no product change.
  EXPECT_DOUBLE_EQ(produtoCol("qtestoque", 9190), 22);

  EXPECT_EQ(recusa([] { TControllerSaidaCopiar::Executar(9999); }),
            "Não foi possível copiar. Nota fiscal inexistente.");
  EXPECT_EQ(recusa([] { TControllerSaidaCopiar::Executar(9195); }),
            "Não é possível copiar uma nota que não possui itens.");
}

}  // namespace
