// What an invoice save, delete and cancellation do to the rentals and the
// production orders its items name: rental items entering and leaving the
// invoice (only for rental invoice types), the delete refusals of rentals,
// and the invoiced quantity and status of production orders (only with the
// company's automatic status), each in the caller's transaction.
#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/model/saida.h"
#include "production/orders/model/servicos.h"
#include "stock/moves/orm/producao.h"
#include "stock/products/model/servicos.h"
#include "tests/invoicing/fixture.h"
#include "tests/support/testkit.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;
namespace db = orvane::platform::db;

// Types, statuses and one product are inserted once for the suite; each test adds its rentals,
// orders and invoices under its own range of codes (61xx, 62xx and so on), so its rows do not mix
// with another's. In a controller, `dado` is the invoice as it was loaded and `tela` the invoice
// as it is now; a save compares the two.
class StatusLocacaoOrdemTest : public NotaFixture {
 protected:
  // This static method hides the one of NotaFixture, and gtest calls only this one, so the base
  // set-up has to be called by hand, before the inserts.
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    // Type 61 bills rentals, 62 does not; 63 bills sales orders.
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, bolocacao, bopedido) values "
         "(1, 61, 'LOCACAO', 'S', 'S', 'N')");
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, bolocacao, bopedido) values "
         "(1, 62, 'VENDA', 'S', 'N', 'N')");
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, tpentsai, bolocacao, bopedido) values "
         "(1, 63, 'PEDIDO', 'S', 'N', 'S')");
    // Production statuses: 1 in production and 7, 8, 10 may be changed by invoicing.
    // The statuses of this test in place of the database's own.
    exec("delete from stordproducao");
    // Orders start in 1. The tests then expect 8 for an order invoiced in full, 10 for one
    // invoiced in part and 7 for one whose invoiced quantity went back to nothing.
    for (int st : {1, 7, 8, 10})
      exec("insert into stordproducao (cdstordproducao, nmstordproducao, boalterarparasaida) values (:s, 'S', 'S')",
           {{"s", st}});
    // The counterexample: with the flag at 'N', a save must change neither the quantity nor the
    // status of an order in status 2.
    exec("insert into stordproducao (cdstordproducao, nmstordproducao, boalterarparasaida) values (2, 'B', 'N')");
    produto(6100, "EQUIPAMENTO");
  }

  // The controller works inside the transaction it is given and leaves the commit to the caller.
  // When `salvar` throws, the commit is never reached, which is how the refused save further down
  // ends.
  static void salvar(TControllerSaida& c) {
    db::Transaction tr(s->confire());
    c.salvar(tr);
    tr.commit();
  }
  // The invoice to delete is the one in `tela`, so it must still carry its items even when their
  // rows are already gone from the table.
  static void excluir(TControllerSaida& c) {
    db::Transaction tr(s->confire());
    c.excluir(tr);
    tr.commit();
  }
  // Takes 'S' or 'N'. Tests that depend on the setting call this first, so that none relies on the
  // value another test left.
  static void automatico(const char* v) {
    exec("update empresa set bostordproducaoautomatico = :v where cdempresa = 1", {{"v", std::string(v)}});
  }
  // Contract `l` of customer 1 in status `stl` and its item `i` in status 4 with 2 units out.
  static void locacao(std::int32_t l, std::int32_t i, std::int32_t stl = 4) {
    // The contract is inserted only when absent, so a second call can add another item to it;
    // `stl` is then ignored.
    if (num("select count(*) from locacao where cdempresa = 1 and cdlocacao = :l", {{"l", l}}) == 0)
      exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao) values (1, :l, 1, :s)",
           {{"l", l}, {"s", stl}});
    // `qtsaida` starts at 0, so a test that checks units being given back has to raise it first.
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, qtitem, qtsaldo, qtsaida) values "
         "(1, :i, :l, 4, 2, 2, 0)",
         {{"i", i}, {"l", l}});
  }
  // The tests tell two values apart here: 4 for an item in contract and 8 for an invoiced one.
  static std::int64_t stItem(std::int32_t i) {
    return num("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", i}});
  }
  static std::int64_t qtsaida(std::int32_t i) {
    return num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", i}});
  }
  // Invoice `cd` of type `tp` with one item `cdit` billing rental item `i` of contract `l`.
  static TITSaida& notaLocacao(TSaida& n, std::int32_t cd, std::int32_t tp, std::int32_t cdit, std::int32_t l,
                               std::int32_t i) {
    // Fills the invoice in memory only; writing it is left to `gravarItem` or `InsertTudo`. The
    // item returned belongs to `n`, so a later change through the reference is part of what gets
    // saved.
    notaDb(n, cd);
    n.cdtpsaida = tp;
    TITSaida& it = itemDb(n, cdit, 6100);
    it.cdcfop = 5949;
    it.cdlocacao = l;
    it.cditlocacao = i;
    it.qtitem = 2;
    return it;
  }
  // The invoice's item row, as the form writes it before `salvar`.
  static void gravarItem(const TITSaida& it) {
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdlocacao, cditlocacao, qtitem) values (1, :c, :s, :l, "
         ":i, :q)",
         {{"c", it.cditsaida}, {"s", it.cdsaida}, {"l", it.cdlocacao}, {"i", it.cditlocacao}, {"q", it.qtitem}});
  }
  // Production order `o` of `qtitem` units in status `st`, type 1.
  static void ordem(std::int32_t o, double qtitem, std::int32_t st = 1) {
    // With `qtfaturado` at 0, what the column holds after the first save is exactly what that save
    // added.
    exec("insert into ordproducao (cdempresa, cdordproducao, cdstordproducao, cdtpordproducao, qtitem, qtfaturado) "
         "values (1, :o, :s, 1, :q, 0)",
         {{"o", o}, {"s", st}, {"q", qtitem}});
  }
  static double qtfaturado(std::int32_t o) {
    return orvane::persistence::TGetSQL::getDouble(
        "select qtfaturado from ordproducao where cdempresa = 1 and cdordproducao = :o", {{"o", o}});
  }
  static std::int64_t stOrdem(std::int32_t o) {
    return num("select cdstordproducao from ordproducao where cdempresa = 1 and cdordproducao = :o", {{"o", o}});
  }
};

// Item 61001 of one invoice goes through a first save, a change of rental and the delete. Each
// stage has a new controller, so nothing loaded in one stage helps the next.
TEST_F(StatusLocacaoOrdemTest, RentalItemsFollowTheSavesAndTheDeleteOfARentalInvoice) {
  locacao(6101, 61011);
  locacao(6102, 61021);
  // A new invoice billing rental item 61011: in contract -> invoiced.
  TControllerSaida c;
  gravarItem(notaLocacao(c.tela, 6101, 61, 61001, 6101, 61011));
  salvar(c);
  EXPECT_EQ(stItem(61011), 8);

  // The item moved to the other contract's item: the old one goes back to 4
  // with its invoiced units given back, the new one is invoiced.
  exec("update itlocacao set qtsaida = 2 where cdempresa = 1 and cditlocacao = 61011");
  // `dado` names rental item 61011 and `tela` names 61021 under the same invoice item 61001. That
  // difference tells the save which rental item to release and which to invoice.
  TControllerSaida m;
  notaLocacao(m.dado, 6101, 61, 61001, 6101, 61011);
  TITSaida& novo = notaLocacao(m.tela, 6101, 61, 61001, 6102, 61021);
  // The stored row is moved too, since the form has written it by the time `salvar` runs;
  // otherwise the table would still show 61011 as billed.
  exec("update itsaida set cdlocacao = 6102, cditlocacao = 61021 where cdempresa = 1 and cditsaida = 61001");
  salvar(m);
  EXPECT_EQ(stItem(61011), 4);
  // The column was raised to 2 by hand above, so 0 shows that the release wrote it.
  EXPECT_EQ(qtsaida(61011), 0);
  EXPECT_EQ(stItem(61021), 8);

  // The invoice deleted (rows first, as the form does): the rental item is released.
  exec("update itlocacao set qtsaida = 2 where cdempresa = 1 and cditlocacao = 61021");
  exec("delete from itsaida where cdempresa = 1 and cdsaida = 6101");
  TControllerSaida d;
  // With the item rows deleted, only `tela` can still tell which rental was billed. `novo` refers
  // to an item inside `m`, which lives until the end of the test.
  notaLocacao(d.tela, 6101, 61, 61001, novo.cdlocacao, novo.cditlocacao);
  excluir(d);
  EXPECT_EQ(stItem(61021), 4);
  EXPECT_EQ(qtsaida(61021), 0);
}

// Type 62 has `bolocacao` at 'N', so the item names a rental but neither the save nor the delete
// may act on it.
TEST_F(StatusLocacaoOrdemTest, AnInvoiceTypeThatBillsNoRentalsNeverTouchesThem) {
  locacao(6201, 62011);
  TControllerSaida c;
  gravarItem(notaLocacao(c.tela, 6201, 62, 62001, 6201, 62011));
  salvar(c);
  EXPECT_EQ(stItem(62011), 4);
  excluir(c);
  EXPECT_EQ(stItem(62011), 4);
  // The status alone could have gone to 8 and back to 4 unseen; an empty history shows that no
  // change was recorded on the way.
  EXPECT_EQ(num("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao = 62011"), 0);

  // On a rental type, an item without any rental is refused and nothing stays.
  TControllerSaida r;
  TITSaida& it = notaLocacao(r.tela, 6202, 61, 62002, 0, 0);
  (void)it;
  // `recusa` gives the text of the refusal, or an empty string when there was none.
  EXPECT_EQ(recusa([&] { salvar(r); }), "Código da Locação é um campo obrigatório.");
}

// Calls the check itself rather than a whole delete. A renewed contract is refused by its status,
// an earlier invoice by the later one of its series, and model "55" is exempt from the second
// rule.
TEST_F(StatusLocacaoOrdemTest, TheDeleteOfARentalInvoiceIsRefusedForARenewedRentalOrALaterInvoice) {
  serie(64, "01", 0);
  serie(65, "55", 0);
  // Contract status 9 is the renewed one; contract 6302 below keeps the default 4, so only the
  // later invoice can stop its delete.
  locacao(6301, 63011, 9);
  locacao(6302, 63021);
  // Stores an invoice with a single item, so the invoice code serves as the item code too. The
  // fiscal model is copied from the series, which makes series 64 rows "01" and series 65 rows
  // "55".
  auto gravada = [&](std::int32_t cd, std::int32_t cdserie, std::int64_t nusaida, std::int32_t l) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms) values (1, :c, :n, :s, "
         "61, (select nudocfiscalicms from serie where cdempresa = 1 and cdserie = :s))",
         {{"c", cd}, {"n", nusaida}, {"s", cdserie}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdlocacao) values (1, :c, :c, :l)",
         {{"c", cd}, {"l", l}});
  };
  // The check reads the loaded invoice, so this fills `dado` and not `tela`. The items are cleared
  // first to leave exactly one, the item that names contract `l`.
  auto carregar = [&](TControllerSaida& c, std::int32_t cd, std::int32_t cdserie, std::int64_t nusaida,
                      std::int32_t l, const char* modelo) {
    notaDb(c.dado, cd);
    c.dado.cdtpsaida = 61;
    c.dado.cdserie = cdserie;
    c.dado.nusaida = nusaida;
    c.dado.nudocfiscalicms = modelo;
    c.dado.itsaida.Clear();
    TITSaida& it = itemDb(c.dado, cd, 6100);
    it.cdlocacao = l;
  };
  // No invoice of contract 6301 is stored at all, so the refusal can come only from the contract's
  // status.
  TControllerSaida renovada;
  carregar(renovada, 6301, 64, 10, 6301, "01");
  EXPECT_EQ(recusa([&] { renovada.verificarLocacaoPosterior(); }),
            "Não pode excluir a nota fiscal da locacao 6301\rporque ela está no status de Renovada.");

  gravada(6311, 64, 10, 6302);
  gravada(6312, 64, 11, 6302);
  // Invoices 6311 and 6312 bill the same contract in the same series with numbers 10 and 11, so 11
  // counts as later than 10 and blocks it.
  TControllerSaida anterior;
  carregar(anterior, 6311, 64, 10, 6302, "01");
  EXPECT_EQ(anterior.getLocacaoPosterior(), "6302");
  EXPECT_EQ(recusa([&] { anterior.verificarLocacaoPosterior(); }), "A locação 6302 está inserido em uma nota posterior.");
  // The later invoice itself, and an NF-e, may go.
  TControllerSaida ultima;
  // Number 11 has nothing after it in the series, so the empty text means that no refusal was
  // raised.
  carregar(ultima, 6312, 64, 11, 6302, "01");
  EXPECT_EQ(recusa([&] { ultima.verificarLocacaoPosterior(); }), "");
  gravada(6321, 65, 10, 6302);
  gravada(6322, 65, 11, 6302);
  TControllerSaida nfe;
  // The same pair of numbers, 10 and 11, that was refused in series 64; only the model differs.
  carregar(nfe, 6321, 65, 10, 6302, "55");
  EXPECT_EQ(recusa([&] { nfe.verificarLocacaoPosterior(); }), "");
}

// Four saves over three orders of 5 units: one invoiced in full, a move to another order, an order
// with a protected status, and a move with the automatic status off.
TEST_F(StatusLocacaoOrdemTest, AnItemMovedBetweenProductionOrdersMovesTheInvoicedQuantity) {
  automatico("S");
  ordem(6401, 5);
  ordem(6402, 5);
  ordem(6403, 5, 2);  // a status invoicing may not change
  // The parameter `ordem` hides the fixture's helper of that name inside the lambda. The item code
  // stays 64001 in both copies of the invoice, so the save sees one item that changed and not two
  // items.
  auto nota = [&](TSaida& n, std::int32_t ordem, double qt) -> TITSaida& {
    notaDb(n, 6401);
    n.cdtpsaida = 63;
    TITSaida& it = itemDb(n, 64001, 6100);
    it.cdordproducao = ordem;
    it.qtitem = qt;
    return it;
  };
  TControllerSaida c;
  nota(c.tela, 6401, 5);
  salvar(c);
  // 5 of 5 units invoiced gives status 8. Reaching it also writes the delivery date, taken from
  // the invoice, and a history row.
  EXPECT_DOUBLE_EQ(qtfaturado(6401), 5);
  EXPECT_EQ(stOrdem(6401), 8);
  EXPECT_EQ(num("select count(*) from ordproducao where cdempresa = 1 and cdordproducao = 6401 and dtentrega = "
                "'2026-03-10'"),
            1);
  EXPECT_EQ(num("select count(*) from hstordproducao where cdempresa = 1 and cdordproducao = 6401 and "
                "cdstordproducao = 8"),
            1);

  // Moved to order 6402 with 2 units: 6401 back to nothing invoiced, 6402 partly.
  TControllerSaida m;
  // Order 6401 goes from 5 to 5 - 5 = 0, which gives status 7 and clears the delivery date; order
  // 6402 goes from 0 to 2 of 5, which gives the partial status 10.
  nota(m.dado, 6401, 5);
  nota(m.tela, 6402, 2);
  salvar(m);
  EXPECT_DOUBLE_EQ(qtfaturado(6401), 0);
  EXPECT_EQ(stOrdem(6401), 7);
  EXPECT_EQ(num("select count(*) from ordproducao where cdempresa = 1 and cdordproducao = 6401 and dtentrega is null"),
            1);
  EXPECT_DOUBLE_EQ(qtfaturado(6402), 2);
  EXPECT_EQ(stOrdem(6402), 10);

  // An order whose status is not flagged is left alone.
  TControllerSaida b;
  // `nota` fills in invoice 6401 and item 64001, so both codes are replaced to make this a
  // separate invoice.
  nota(b.tela, 6403, 1).cditsaida = 64002;
  b.tela.cdsaida = 6403;
  salvar(b);
  EXPECT_DOUBLE_EQ(qtfaturado(6403), 0);
  EXPECT_EQ(stOrdem(6403), 2);

  // With automatic status off nothing moves.
  automatico("N");
  TControllerSaida f;
  // With the setting on, this move would take 6402 from 2 to 0 and bring 6401 from 0 to 2. The
  // expected 0 and 2 are the values from before the save.
  nota(f.dado, 6402, 2);
  nota(f.tela, 6401, 2);
  salvar(f);
  EXPECT_DOUBLE_EQ(qtfaturado(6401), 0);
  EXPECT_DOUBLE_EQ(qtfaturado(6402), 2);
}

// The order is put by hand in the state a full invoice leaves, 4 of 4 units and status 8, so that
// the delete is tested alone: 4 - 4 = 0 and status 7.
TEST_F(StatusLocacaoOrdemTest, DeletingAnOrderInvoiceTakesItsQuantityOffTheProductionOrder) {
  automatico("S");
  ordem(6501, 4);
  exec("update ordproducao set qtfaturado = 4, cdstordproducao = 8 where cdempresa = 1 and cdordproducao = 6501");
  TControllerSaida c;
  notaDb(c.tela, 6501);
  c.tela.cdtpsaida = 63;
  TITSaida& it = itemDb(c.tela, 65001, 6100);
  it.cdordproducao = 6501;
  it.cditpedido = 65099;
  it.qtitem = 4;
  excluir(c);
  EXPECT_DOUBLE_EQ(qtfaturado(6501), 0);
  EXPECT_EQ(stOrdem(6501), 7);
}

// Follows the stock through a save and a delete: order 6801 is invoiced in full, 2 of 2 units,
// which is what sets off the issue of its materials.
TEST_F(StatusLocacaoOrdemTest, AnOrderInvoicedInFullIssuesItsMaterialsAndTheDeleteGivesThemBack) {
  // The issue of materials goes through services that are installed globally; the last two lines
  // of the test take the stock ones out again.
  orvane::production::instalarServicos();
  automatico("S");
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao, bobaixaestoquefaturado) values "
       "(1, 68, 'BAIXA', 'S')");
  // The helper creates the order as type 1, so it is switched afterwards to type 68, the one
  // flagged to take materials from stock when invoiced.
  ordem(6801, 2);
  exec("update ordproducao set cdtpordproducao = 68 where cdempresa = 1 and cdordproducao = 6801");
  produto(6810, "CHAPA");
  produto(6811, "SEM ESTOQUE");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque = 10 where cdempresa = 1 and cdproduto = 6810"));
  exec(::orvane::testkit::comEstoque("update produto set qtestoque = 0 where cdempresa = 1 and cdproduto = 6811"));
  // Materials that take stock moves, as the issue's stock rule asks.
  exec("update produto set bomovto = 'S', cdtpitem = '01' where cdempresa = 1 and cdproduto in (6810, 6811)");
  orvane::stock::listasProdutos().tpitem.Ler("", "cdtpitem", false);
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtconsumo) values (1, 68101, 6801, 6810, '6810', 4, 0)");
  exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
       "qtitem, qtconsumo) values (1, 68111, 6801, 6811, '6811', 1, 0)");
  auto estoque = [&](std::int32_t p) {
    return orvane::persistence::TGetSQL::getDouble("select qtestoque from produto where cdempresa = 1 and cdproduto = :p",
                                                   {{"p", p}});
  };
  TControllerSaida c;
  notaDb(c.tela, 6801);
  c.tela.cdtpsaida = 63;
  TITSaida& it = itemDb(c.tela, 68001, 6100);
  it.cdordproducao = 6801;
  it.cditpedido = 68099;
  it.qtitem = 2;
  // Drops the messages collected so far, so that the count checked below covers this save alone.
  s->person.clear();
  salvar(c);
  EXPECT_EQ(stOrdem(6801), 8);
  // The 4 units of the first line leave stock on the invoice's date; the
  // line without stock is told and skipped.
  EXPECT_DOUBLE_EQ(estoque(6810), 6);
  // The material line keeps what was issued for it, 4 units, while stock falls from 10 to 6.
  EXPECT_DOUBLE_EQ(orvane::persistence::TGetSQL::getDouble(
                       "select qtconsumo from itordproducaomaterial where cdempresa = 1 and cditordproducaomaterial = 68101"),
                   4);
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cdordproducao = 6801 and cdtpmovto = 1 and "
                "dtemissao = '2026-03-10'"),
            1);
  // An ASSERT and not an EXPECT, because the next line reads the first message and there must be
  // one.
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text, "Produto 6811 está com o estoque zerado.");

  // The delete undoes the issue: stock 6 + 4 = 10 and consumption back to 0. The stock moves are
  // removed, not balanced by opposite ones, so none is left for the order.
  excluir(c);
  EXPECT_EQ(stOrdem(6801), 7);
  EXPECT_DOUBLE_EQ(estoque(6810), 10);
  EXPECT_DOUBLE_EQ(orvane::persistence::TGetSQL::getDouble(
                       "select qtconsumo from itordproducaomaterial where cdempresa = 1 and cditordproducaomaterial = 68101"),
                   0);
  EXPECT_EQ(num("select count(*) from movto where cdempresa = 1 and cdordproducao = 6801"), 0);
  orvane::stock::servicosProducao() = {};
  orvane::stock::instalarProducaoEstoque(nullptr);
}

// Cancellation goes through `CancelarNF`, which gets only the invoice's code, so the invoices must
// be stored first. Types 61, 62 and 63 are tried in turn.
TEST_F(StatusLocacaoOrdemTest, CancellingResetsRentalsOnlyUnderARentalTypeAndUninvoicesTheOrders) {
  automatico("S");
  locacao(6601, 66011);
  locacao(6602, 66021);
  ordem(6601, 3);
  // Stores an invoice whose item code is cd * 10 + 1, as 66011 for 6601. Only type 63 names
  // production order 6601, with 3 units. The rental item is then set by hand to invoiced, status 8
  // with 2 units.
  auto gravar = [&](std::int32_t cd, std::int32_t tp, std::int32_t l, std::int32_t i) {
    TSaida n;
    TITSaida& it = notaLocacao(n, cd, tp, cd * 10 + 1, l, i);
    it.cdordproducao = tp == 63 ? 6601 : 0;
    it.qtitem = tp == 63 ? 3 : 2;
    n.nustdocumento = "00";
    n.InsertTudo(false);
    exec("update itlocacao set cdstitlocacao = 8, qtsaida = 2 where cdempresa = 1 and cditlocacao = :i", {{"i", i}});
  };
  gravar(6601, 61, 6601, 66011);
  gravar(6602, 62, 6602, 66021);
  // A receivable of the invoice and a collection item that hangs on it; the cancellation has to
  // remove the collection item.
  exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, vlduplicata) values (1, 66011, 6601, 10)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdduplicata) values (1, 66011, 66011)");
  ASSERT_TRUE(TModelSaida::CancelarNF(6601, "02"));
  EXPECT_EQ(stItem(66011), 4);
  EXPECT_EQ(qtsaida(66011), 2);  // a cancellation keeps the invoiced units
  EXPECT_EQ(num("select count(*) from itcobranca where cdempresa = 1 and cditcobranca = 66011"), 0);
  ASSERT_TRUE(TModelSaida::CancelarNF(6602, "02"));
  // Type 62 does not bill rentals, so the 8 set by `gravar` stays.
  EXPECT_EQ(stItem(66021), 8);

  // A sales-order invoice cancelled: its production order loses the quantity.
  exec("update ordproducao set qtfaturado = 3, cdstordproducao = 8 where cdempresa = 1 and cdordproducao = 6601");
  locacao(6603, 66031);
  gravar(6603, 63, 6603, 66031);
  // The order was put at 3 of 3 units by hand, so the cancellation gives 3 - 3 = 0 and status 7.
  // Rental item 66031 keeps its 8, as type 63 bills no rentals either.
  ASSERT_TRUE(TModelSaida::CancelarNF(6603, "02"));
  EXPECT_DOUBLE_EQ(qtfaturado(6601), 0);
  EXPECT_EQ(stOrdem(6601), 7);
  EXPECT_EQ(stItem(66031), 8);
}

// The batch takes the end of the period first and then its start. It answers false when the
// automatic status is off.
TEST_F(StatusLocacaoOrdemTest, TheBatchSetsTheOrdersOfThePeriodsInvoicesInvoiced) {
  automatico("N");
  EXPECT_FALSE(TControllerSaida::AtualizarStatusOrdProducaoFaturado(orvane::core::Date::fromCivil(2026, 3, 31),
                                                                    orvane::core::Date::fromCivil(2026, 3, 1)));
  automatico("S");
  ordem(6701, 9);
  ordem(6702, 9);
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 6701, 6701, '2026-03-15')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdordproducao) values (1, 67011, 6701, 6701)");
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 6702, 6702, '2026-04-15')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdordproducao) values (1, 67021, 6702, 6702)");
  EXPECT_TRUE(TControllerSaida::AtualizarStatusOrdProducaoFaturado(orvane::core::Date::fromCivil(2026, 3, 31),
                                                                   orvane::core::Date::fromCivil(2026, 3, 1)));
  // The item row was stored without a quantity, so status 8 comes from the order being named by an
  // invoice of the period, not from its 9 units being billed. The delivery date is that invoice's
  // issue date.
  EXPECT_EQ(stOrdem(6701), 8);
  EXPECT_EQ(num("select count(*) from ordproducao where cdempresa = 1 and cdordproducao = 6701 and dtentrega = "
                "'2026-03-15'"),
            1);
  // Its invoice is dated 15 April, outside the March period, so the order stays in its first
  // status.
  EXPECT_EQ(stOrdem(6702), 1);
}

}  // namespace
