// The goods receipt's operations on stored entries against a database copy:
// the payment approvals of its payables and the production-book moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/errors.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "dfe/cte/model/cte.h"
#include "dfe/nfe/model/nfe.h"
#include "platform/db/dataset.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "invoicing/invoices/orm/saida.h"
#include "tests/receipts/entries/fixture.h"
#include "tests/support/testsession.h"
#include "tests/support/testkit.h"

namespace orvane::receiptstest {
namespace {

using core::Date;
using persistence::TGetSQL;
using receipts::TControllerEntrada;
using receipts::TEntrada;

class ControllerEntradaTest : public ::testing::Test {
 protected:
  // Writes go through the session's own connection, while texto and num read through TGetSQL,
  // which is handed none. Each test gets a session of its own, so the codes can be the same from
  // test to test.
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  std::string texto(const std::string& sql) { return TGetSQL::getStr(sql); }
  std::int64_t num(const std::string& sql) { return TGetSQL::getInt(sql); }
  testkit::TestSession s{"controller_entrada"};
};

class AprovacaoTest : public ControllerEntradaTest {
 protected:
  void SetUp() override {
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial) values (1, 7, 'ACME', "
         "'ACME LTDA')");
    // Each login also serves as the name. ANA (2) and BIA (3) are signers; the user logged in is
    // 1, the one the history rows carry.
    for (auto [cd, login] : {std::pair{2, "ANA"}, {3, "BIA"}})
      exec("insert into usuario (cdusuario, usulogin, nmusuario, usustatus) values (:c, :l, :l, 'A')",
           {{"c", cd}, {"l", login}});
    // BIA's group refuses her the approval of the payables.
    exec("insert into grupos (cdgrupos, nmgrupos) values (90, 'G')");
    exec("insert into grpusu (cdusuario, cdgrupos) values (3, 90)");
    exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (90, 1, 'P')");
    exec("insert into grppapel (cdpapel, cdgrupos) values (90, 90)");
    // The refusal runs through a chain: user 3 belongs to group 90, the group has role 90, and
    // comatrib turns action 9000 off for that role with comenabled N. Only ACTAPROVACAOAUTPAGTO of
    // FRMENTRADA is registered here, so the other approvals stay open to her.
    exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values "
         "(9000, 1, 'FRMENTRADA', 'ACTAPROVACAOAUTPAGTO', 'Aprovar Contas a Pagar')");
    exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (9000, 90, 'N', 'S')");

    // The entry is filled in by hand and has no row in entrada; the payables 401 to 403 carry its
    // code 40 and are loaded into it in code order.
    e.cdempresa = 1;
    e.cdentrada = 40;
    e.nuentrada = "1234";
    e.cdfornecedor = 7;
    e.vltotal = C("1500.5");
    for (int i = 1; i <= 3; ++i)
      exec("insert into autpagto (cdempresa, cdautpagto, cdentrada, cdfornecedor, vlautpagto, cdstautpagto) "
           "values (1, :c, 40, 7, 500, 1)",
           {{"c", 400 + i}});
    e.autpagto.LerSql("select * from autpagto where cdentrada=40 order by cdautpagto");
    // Stands in for the signature window. The text is recorded before the decision, so a cancelled
    // request also leaves its text in pedidos. With signatario 0 the answer is false; otherwise
    // that user becomes the signer. The lambda holds `this`, which is why TearDown uninstalls it.
    finance::instalarAssinatura([this](finance::PedidoAssinatura& p) {
      pedidos.push_back(p.texto);
      if (signatario == 0) return false;
      p.cdusuario = signatario;
      return true;
    });
    // Freezes the session's clock so that the approval time can be compared to the second.
    s.fixedNow = core::DateTime::fromCivil(2026, 5, 4, 10, 0, 0);
  }
  void TearDown() override { finance::instalarAssinatura(nullptr); }
  static core::Currency C(const char* v) { return core::Currency::parse(v); }
  // "user/computer" of the columns for each payable, in order.
  std::string colunas(const char* usuario, const char* computador) {
    // Nulls come out as 0, so three unsigned payables read 0/0 0/0 0/0 and three signed by ANA at
    // computer 1 read 2/1 2/1 2/1. The inner select is sorted because list itself promises no
    // order.
    return texto(std::string("select list(coalesce(") + usuario + ", 0) || '/' || coalesce(" + computador +
                 ", 0), ' ') from (select * from autpagto where cdentrada=40 order by cdautpagto)");
  }
  std::string historico() {
    // One group per history row, in the order written: 401:1A:1 is payable 401,
    // cdtphaprovacaoautpagto 1, cdtipo A, cdusuario 1.
    return texto(
        "select list(cdautpagto || ':' || cdtphaprovacaoautpagto || cdtipo || ':' || cdusuario, ' ') from "
        "(select * from haprovacaoautpagto order by cdhaprovacaoautpagto)");
  }

  TEntrada e;
  std::int32_t signatario = 2;
  std::vector<std::string> pedidos;
};

TEST_F(AprovacaoTest, EachApprovalSignsEveryPayableOfTheEntryWithItsHistory) {
  // A cancelled signature writes nothing.
  signatario = 0;
  EXPECT_FALSE(TControllerEntrada::Aprovacao(e));
  EXPECT_EQ(colunas("cdusuarioaprovacao", "cdcomputadoraprovacao"), "0/0 0/0 0/0");
  EXPECT_EQ(historico(), "");

  signatario = 2;
  ASSERT_TRUE(TControllerEntrada::Aprovacao(e));
  EXPECT_EQ(pedidos.back(),
            "Aprovar o pagamento da compra 1234\rpara o fornecedor 7 - ACME LTDA\rcom o valor de 1.500,50.");
  EXPECT_EQ(colunas("cdusuarioaprovacao", "cdcomputadoraprovacao"), "2/1 2/1 2/1");
  EXPECT_EQ(num("select count(*) from autpagto where tsaprovacao='2026-05-04 10:00:00'"), 3);
  // The history row is the logged-in user's, the approval the signer's.
  EXPECT_EQ(historico(), "401:1A:1 402:1A:1 403:1A:1");

  ASSERT_TRUE(TControllerEntrada::AprovacaoFinanceiro(e));
  ASSERT_TRUE(TControllerEntrada::AprovacaoAutpagto(e));
  ASSERT_TRUE(TControllerEntrada::DesaprovacaoFinanceiro(e));
  // The 51 characters reach through the blank after `compra`; the rest of the text is left out of
  // the comparison.
  EXPECT_EQ(pedidos.back().substr(0, 51), "Desaprovar o pagamento para o financeiro da compra ");
  EXPECT_EQ(colunas("cdusuarioaprovacaofinanceiro", "cdcomputadoraprovacaofinanceiro"), "0/0 0/0 0/0");
  // Undoing an approval clears its own time, user and computer and records who undid it in
  // cdusuariodesaprovacao.
  EXPECT_EQ(num("select count(*) from autpagto where tsaprovacaofinanceiro is null and cdusuariodesaprovacao=2"), 3);
  // The other two approvals stand.
  EXPECT_EQ(colunas("cdusuarioaprovacao", "cdcomputadoraprovacao"), "2/1 2/1 2/1");
  EXPECT_EQ(colunas("cdusuarioautpagto", "cdcomputadorautpagto"), "2/1 2/1 2/1");
  EXPECT_EQ(num("select count(*) from haprovacaoautpagto where cdtipo='D'"), 3);
  // Four operations on three payables give 12 rows, 3 of them D. Undoing adds rows and removes
  // none, and the cancelled signature at the start added none.
  EXPECT_EQ(num("select count(*) from haprovacaoautpagto"), 12);
}

TEST_F(AprovacaoTest, ASignerWithoutTheRightOfTheActionIsRefused) {
  signatario = 3;
  // The right is checked for the signer, not for the user logged in, and the refusal is an
  // exception where a cancelled signature returns false. No signed column or history row stays
  // behind.
  EXPECT_THROW(TControllerEntrada::AprovacaoAutpagto(e), core::ValidationError);
  EXPECT_EQ(colunas("cdusuarioautpagto", "cdcomputadorautpagto"), "0/0 0/0 0/0");
  EXPECT_EQ(historico(), "");
  // Her group does not refuse her the payment approval.
  EXPECT_TRUE(TControllerEntrada::Aprovacao(e));
  EXPECT_EQ(colunas("cdusuarioaprovacao", "cdcomputadoraprovacao"), "3/1 3/1 3/1");
}

class LivroProducaoTest : public ControllerEntradaTest {
 protected:
  void SetUp() override {
    // update or insert matching the code works whether or not the database copy already holds
    // these CFOPs. Item 12, under 1102 with N, is the control: it must not show up in movimentos.
    exec("update or insert into cfop (cdcfop, bolivroproducao) values (1101, 'S') matching (cdcfop)");
    exec("update or insert into cfop (cdcfop, bolivroproducao) values (1102, 'N') matching (cdcfop)");
    entrada(1, Date::fromCivil(2026, 4, 25));
    entrada(2, Date::fromCivil(2026, 4, 5));
    item(1, 11, 1101, 5);
    item(1, 12, 1102, 5);
    item(2, 21, 1101, 3);
  }
  void entrada(int cd, Date dtsaida) {
    exec("insert into entrada (cdempresa, cdentrada, dtsaida) values (1, :c, :d)", {{"c", cd}, {"d", dtsaida}});
  }
  void item(int cdentrada, int cd, int cfop, double qt) {
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, cdcntcusto) "
         "values (1, :i, :e, 500, :f, :q, null)",
         {{"i", cd}, {"e", cdentrada}, {"f", cfop}, {"q", qt}});
  }
  // "item:date:quantity" of each move of the goods receipts.
  std::string movimentos() {
    // The text after the quantity is cddigitado, so 11:2026-04-30:5.0:500 is item 11 with 5.0 of
    // product 500. Only cdtpmovto 1 is listed; moves of another type linked to the same item stay
    // out.
    return texto(
        "select list(x, ' ') from (select m.cditentrada || ':' || m.dtemissao || ':' || "
        "cast(i.qtitem as numeric(9, 1)) || ':' || i.cddigitado x from movto m inner join itmovto i on "
        "i.cdmovto=m.cdmovto where m.cdtpmovto=1 order by m.cditentrada)");
  }
  bool baixar() {
    // Ten days, then the period with its end before its start: 30 April is passed ahead of 1
    // April.
    return TControllerEntrada::BaixarProdutoData(10, Date::fromCivil(2026, 4, 30), Date::fromCivil(2026, 4, 1));
  }
};

TEST_F(LivroProducaoTest, MovesFallTenDaysAfterTheEntryWithinItsMonth) {
  struct Caso {
    Date entrada, baixa;
  };
  // 25 April plus 10 days would be 5 May and is held at 30 April; 28 December is held at the 31st.
  // 5 April gives the 15th with no limit in play, and 18 February lands exactly on the 28th, the
  // last day of that month in 2026.
  for (const Caso& c : {Caso{Date::fromCivil(2026, 4, 25), Date::fromCivil(2026, 4, 30)},
                        Caso{Date::fromCivil(2026, 4, 5), Date::fromCivil(2026, 4, 15)},
                        Caso{Date::fromCivil(2026, 12, 28), Date::fromCivil(2026, 12, 31)},
                        Caso{Date::fromCivil(2026, 2, 18), Date::fromCivil(2026, 2, 28)}})
    EXPECT_EQ(TControllerEntrada::DataBaixaLivroProducao(c.entrada, 10), c.baixa);
}

TEST_F(LivroProducaoTest, AnItemGetsOneMoveRedoneWhenItsQuantityChanges) {
  ASSERT_TRUE(baixar());
  EXPECT_EQ(movimentos(), "11:2026-04-30:5.0:500 21:2026-04-15:3.0:500");
  // The move's key is kept to tell the two outcomes apart: an untouched move has the same cdmovto
  // after another run, a redone one has a new cdmovto.
  const std::int64_t primeiro = num("select cdmovto from movto where cditentrada=11");
  ASSERT_TRUE(baixar());
  EXPECT_EQ(num("select cdmovto from movto where cditentrada=11"), primeiro) << "an unchanged item keeps its move";
  exec("update itentrada set qtitem=6 where cditentrada=11");
  ASSERT_TRUE(baixar());
  EXPECT_EQ(movimentos(), "11:2026-04-30:6.0:500 21:2026-04-15:3.0:500");
  EXPECT_NE(num("select cdmovto from movto where cditentrada=11"), primeiro);
  // Quantities compare exactly: 5.2 becoming 5.7 is redone too.
  exec("update itentrada set qtitem=5.2 where cditentrada=21");
  ASSERT_TRUE(baixar());
  // 5.2 and 5.7 share the whole part 5, so a comparison of truncated quantities would leave the
  // move at 5.2.
  exec("update itentrada set qtitem=5.7 where cditentrada=21");
  ASSERT_TRUE(baixar());
  EXPECT_EQ(movimentos(), "11:2026-04-30:6.0:500 21:2026-04-15:5.7:500");
  EXPECT_EQ(num("select count(*) from itmovto"), 2);
}

// "Baixar Estoque" issues and takes back only its own moves (a by-product
// issue linked to the same item stays), a run the move rules refuse writes
// nothing of its period, and a deleted receipt takes its issues with it.
TEST_F(LivroProducaoTest, OnlyItsOwnIssuesAllOrNothingAndTheyGoWithTheReceipt) {
  // Gives the text of the refusal, or an empty string when the run went through. Other exceptions
  // pass on and fail the test.
  auto recusa = [&]() -> std::string {
    try {
      baixar();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  };
  // A move of type 4 tied to item 11 by hand. From here on the item can have two moves, so the
  // queries for its key also ask for cdtpmovto=1.
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cditentrada) values (1, 900, 4, '2026-04-25', "
       "11)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, cddigitado) values (1, 900, 900, "
       "500, 2, '500')");
  ASSERT_TRUE(baixar());
  EXPECT_EQ(movimentos(), "11:2026-04-30:5.0:500 21:2026-04-15:3.0:500");
  const std::int64_t primeiro = num("select cdmovto from movto where cditentrada=11 and cdtpmovto=1");
  ASSERT_TRUE(baixar());
  EXPECT_EQ(num("select cdmovto from movto where cditentrada=11 and cdtpmovto=1"), primeiro);
  EXPECT_EQ(num("select count(*) from itmovto where cdmovto=900"), 1) << "the by-product issue stays";

  // The later receipt's product takes no stock move: the earlier receipt's
  // new issue goes back with the refusal.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, 501, 'CHAPA', 'N')");
  exec("update itentrada set cdproduto=501, qtitem=6 where cditentrada=11");
  exec("update itentrada set qtitem=4 where cditentrada=21");
  EXPECT_EQ(recusa(), "produto 501 - CHAPA\restá desativado.");
  // Item 21 now has quantity 4, yet its move still shows 3.0: the one redone before item 11 was
  // refused has been rolled back, old move included.
  EXPECT_EQ(movimentos(), "11:2026-04-30:5.0:500 21:2026-04-15:3.0:500");
  // Only item 11 is put back. Item 21 stays at 4, so the next run still has its move of 15 April
  // to redo, and that date lies before the 20 April set below.
  exec("update itentrada set cdproduto=500, qtitem=5 where cditentrada=11");
  // A move the initial stock date closes.
  exec("update empresa set dtestoque='2026-04-20' where cdempresa=1");
  EXPECT_EQ(recusa(),
            "Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (20/04/2026) em Cadastro=>Empresa");
  EXPECT_EQ(movimentos(), "11:2026-04-30:5.0:500 21:2026-04-15:3.0:500");
  exec("update empresa set dtestoque=null where cdempresa=1");

  // The deleted receipt takes its issue; the other receipt's stays.
  TEntrada e;
  ASSERT_TRUE(e.LerTudo(1));
  TControllerEntrada::Excluir(e);
  EXPECT_EQ(num("select count(*) from entrada where cdentrada=1"), 0);
  EXPECT_EQ(movimentos(), "21:2026-04-15:3.0:500");
}

// Storing and deleting an entry moves the product's balances, the purchase
// order's received quantity and status, and the item's lot, with the entry.
class GravarEntradaTest : public CompraTest {
 protected:
  void SetUp() override {
    CompraTest::SetUp();
    cfops[0].boestoque = "S";  // 1102 moves stock
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')");
    exec(::orvane::testkit::comEstoque("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, qtestoque, vlsaldovalor) values (1, 500, "
         "'PARAFUSO', 1, 0, 0)"));
    // The order asks for 20 and starts in status 5. The test expects 3 while part is received and
    // 1 once the entry is gone, so a status left untouched shows.
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra) values (1, 60, 5)");
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, qtitem) values "
         "(1, 61, 60, 500, 20)");
  }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  // Reads stock/value, the order item's received quantity, the order's status and the lots:
  // 10/100.0000 10 3 L1:10 is 10 in stock worth 100, 10 received, status 3, lot L1 with 10. A dash
  // stands for no lot row. The casts to integer hide any fraction of a quantity.
  std::string saldos() {
    return TGetSQL::getStr(
        "select cast(p.qtestoque as integer) || '/' || p.vlsaldovalor || ' ' || cast(i.qtatendida as integer) || ' ' "
        "|| o.cdstordcompra || ' ' || coalesce((select list(nulote || ':' || cast(qtentrada as integer)) from itlote "
        "where cdproduto=500), '-') from produto p, "
        "itordcompra i, ordcompra o where p.cdproduto=500 and i.cditordcompra=61 and o.cdordcompra=60");
  }
  // The product's stock less the sum of its lots' stock: nothing, on every road.
  double semLote() {
    return TGetSQL::getDouble("select p.qtestoque - coalesce((select sum(l.qtestoque) from itlote l where "
                              "l.cdempresa=p.cdempresa and l.cdproduto=p.cdproduto), 0) from produto p where "
                              "p.cdempresa=1 and p.cdproduto=500");
  }
  testkit::TestSession s{"gravar_entrada"};
};

TEST_F(GravarEntradaTest, AReceiptMovesStockOrderAndLotAndEditingOrDeletingBringsThemBack) {
  TEntrada nova;
  nova.cdempresa = 1;
  nova.nuentrada = "900";
  TITentrada& it = item(nova, 10, 10);
  it.cditentrada = 0;
  it.cdproduto = 500;
  it.cdordcompra = 60;
  it.cditordcompra = 61;
  it.nulote = "L1";
  it.vlcustoreal = C("100");
  // Salvar takes the new state and the one stored before. The empty TEntrada says there is nothing
  // to take back.
  TControllerEntrada::Salvar(nova, TEntrada());
  ASSERT_NE(nova.cdentrada, 0);
  EXPECT_EQ(saldos(), "10/100.0000 10 3 L1:10");
  EXPECT_DOUBLE_EQ(semLote(), 0);

  TEntrada dado;
  // Two separate reads: dado stays as stored and sete is changed. Salvar needs both to turn 10
  // into 7; editing dado itself would lose the old quantities. The value goes from 100 to 70 with
  // it.
  ASSERT_TRUE(dado.LerTudo(nova.cdentrada));
  TEntrada sete;
  ASSERT_TRUE(sete.LerTudo(nova.cdentrada));
  sete.itentrada[0].qtitem = 7;
  sete.itentrada[0].vlcustoreal = C("70");
  TControllerEntrada::Salvar(sete, dado);
  EXPECT_EQ(saldos(), "7/70.0000 7 3 L1:7");
  EXPECT_DOUBLE_EQ(semLote(), 0);

  // The order it took the goods from stays, item and header, whoever deletes them.
  for (const auto& [sql, texto] :
       {std::pair{"delete from itordcompra where cditordcompra=61",
                  "Não é possível excluir o item da ordem de compra 60: ele foi recebido na compra 900."},
        std::pair{"delete from ordcompra where cdordcompra=60",
                  "Não é possível excluir a ordem de compra 60: ela foi recebida na compra 900."}}) {
    // An empty text means the delete went through, which fails the comparison. The refusal comes
    // from the database as a DbError, and MensagemErroBanco turns it into the sentence shown to
    // the user.
    std::string recusa;
    try {
      exec(sql);
    } catch (const platform::db::DbError& e) {
      recusa = persistence::MensagemErroBanco(e);
    }
    EXPECT_EQ(recusa, texto) << sql;
  }
  EXPECT_EQ(saldos(), "7/70.0000 7 3 L1:7");

  // A settled payable keeps the entry.
  TEntrada guardada;
  ASSERT_TRUE(guardada.LerTudo(nova.cdentrada));
  exec("insert into autpagto (cdempresa, cdautpagto, cdentrada, vlautpagto) values (1, 70, :c, 10)",
       {{"c", nova.cdentrada}});
  finance::TBaixa b;
  b.cdautpagto = 70;
  b.vlbaixa = b.vlliquido = C("10");
  b.dtbaixa = b.dtapuracao = core::Date::fromCivil(2026, 3, 10);
  // The settlement of the full 10 is stored in a transaction of its own and gets its key in
  // b.cdbaixa, which excluirBaixa needs further down.
  finance::BalanceService::emTransacao([&](finance::BalanceService& sv) { sv.incluirBaixa(b); });
  EXPECT_THROW(TControllerEntrada::Excluir(guardada), core::ValidationError);
  EXPECT_EQ(saldos(), "7/70.0000 7 3 L1:7");
  // The settlement is taken back first, so that the next refusal can only come from the payable's
  // status.
  finance::BalanceService::emTransacao([&](finance::BalanceService& sv) { sv.excluirBaixa(1, b.cdbaixa); });

  // So does a payable whose status may not go with its document (returned).
  testkit::comMarcaDeSaldos(s.confire(), "update autpagto set cdstautpagto=3 where cdautpagto=70");
  try {
    TControllerEntrada::Excluir(guardada);
    ADD_FAILURE() << "a returned payable let the entry go";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Nota Fiscal não pode ser excluída.\rO status do contas a pagar 70 não permite a sua exclusão.");
  }
  EXPECT_EQ(TGetSQL::getInt("select count(*) from entrada"), 1);
  testkit::comMarcaDeSaldos(s.confire(), "update autpagto set cdstautpagto=1 where cdautpagto=70");

  TControllerEntrada::Excluir(guardada);
  // Stock, value and received quantity are back at zero and the lot row is gone. The order goes to
  // status 1, not to the 5 it had before the first receipt.
  EXPECT_EQ(saldos(), "0/0.0000 0 1 -");
  EXPECT_DOUBLE_EQ(semLote(), 0);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from entrada"), 0);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from autpagto"), 0);
  // With the entry gone, so may the order.
  exec("delete from itordcompra where cditordcompra=61");
  // No assertion is needed: a refusal would arrive as an exception and fail the test. The item
  // goes before its order.
  exec("delete from ordcompra where cdordcompra=60");
}

// The return receipt of an outgoing invoice to a supplier: each item with
// the invoice item's values and, without a tax rule, PIS and COFINS out of
// the credit and the IPI the invoice charged recovered; the invoice items'
// returned quantities, the invoice's return state, the stock and the XML go
// with the receipt, and a failure on the way leaves none of them.
class DevolucaoSimplesTest : public GravarEntradaTest {
 protected:
  void SetUp() override {
    GravarEntradaTest::SetUp();
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cduf) values (1, 7, 'ACME', 35)");
    // Type 5 has boipi S and leaves boicms unset; the test of the fully taxed item switches boicms
    // on.
    exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, boipi, "
         "cdcfopduf, cdcfopfuf) values (1, 5, 'RETORNO', 'RETORNO', 'F', 'N', 'S', 1102, 2102)");
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdfornecedor, boretorno) values (1, 70, 700, 7, 'N')");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, qtentrada) values (1, 71, 70, 500, 4, "
         "0)");
    // The invoice in memory repeats the stored rows 70 and 71. The codes have to match, because
    // the return writes its quantity into itsaida 71 while it reads the values from this object.
    s_.cdsaida = 70;
    s_.nusaida = 700;
    s_.cdfornecedor = 7;
    s_.nustdocumento = "00";
    invoicing::TITSaida& i = *s_.itsaida.New();
    i.cditsaida = 71;
    i.cdproduto = 500;
    i.cddigitado = "500";
    i.qtitem = 4;
    i.vlunitario = 10;
    i.vltotal = C("40");
    // 4 pieces at 10 make 40, and 5% IPI on 40 makes 2.
    i.nusticms = "40";
    i.alipi = 5;
    i.vlbaseipi = C("40");
    i.vlipi = C("2");
    i.nustpis = "01";
    i.alpis = 1.65;
  }
  // The document data "Gerar Compra" collects.
  static void preparar(TEntrada& e) {
    e.cdtpentrada = 5;
    e.cdcfop = 1102;
    e.nuentrada = "321";
    e.nuserie = "1";
    e.nudocfiscalicms = "55";
    e.dtemissao = core::Date::fromCivil(2026, 3, 2);
  }
  invoicing::TSaida s_;
};

TEST_F(DevolucaoSimplesTest, TheReturnIsStoredWithItsEffectsInOneTransaction) {
  // A failure while the XML is written: nothing of the return stays.
  exec("create exception e_falha_xml 'falha ao gravar o xml'");
  // The trigger makes the insert into entradaxml fail, with the entry's other writes belonging to
  // the same transaction. The checks that follow look at entry, items, returned quantity and stock
  // in turn.
  exec("create trigger t_falha_xml for entradaxml before insert as begin exception e_falha_xml; end");
  TEntrada primeira;
  preparar(primeira);
  EXPECT_THROW(TControllerEntrada::gerarDevolucaoSimples(s_, primeira, "<xml/>"), std::exception);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from entrada"), 0);
  EXPECT_EQ(TGetSQL::getInt("select count(*) from itentrada"), 0);
  EXPECT_EQ(TGetSQL::getStr("select qtentrada from itsaida where cditsaida=71"), "0");
  EXPECT_EQ(TGetSQL::getStr("select qtestoque from produto where cdproduto=500"), "0");
  exec("drop trigger t_falha_xml");

  TEntrada e;
  preparar(e);
  const std::int32_t cd = TControllerEntrada::gerarDevolucaoSimples(s_, e, "<xml/>");
  ASSERT_NE(cd, 0);
  const platform::db::Params k{{"c", cd}};
  // The 7 and the 00 come from the invoice, since preparar sets neither the supplier nor
  // nustdocumento; the 5 is the type that preparar chose.
  EXPECT_EQ(TGetSQL::getStr("select cdfornecedor || ' ' || nustdocumento || ' ' || cdtpentrada from entrada where "
                            "cdentrada=:c",
                            k),
            "7 00 5");
  // Read in order: item 71 of invoice 700, total 40, nustipi 00 with borecuperaipi S, IPI 2, then
  // 98 for both nustpis and nustcofins with vlpis 0, although the invoice item has nustpis 01 and
  // a rate of 1.65.
  EXPECT_EQ(TGetSQL::getStr("select cditsaida || ' ' || nusaida || ' ' || vltotal || ' ' || nustipi || borecuperaipi "
                            "|| ' ' || vlipi || ' ' || nustpis || nustcofins || ' ' || coalesce(vlpis, 0) from "
                            "itentrada where cdentrada=:c",
                            k),
            "71 700 40.0000 00S 2.0000 9898 0.0000")
      << "the IPI the invoice charged, recovered";
  EXPECT_EQ(TGetSQL::getStr("select qtentrada from itsaida where cditsaida=71"), "4");
  EXPECT_EQ(TGetSQL::getInt("select cdentrada from itsaida where cditsaida=71"), cd);
  EXPECT_EQ(TGetSQL::getStr("select dsxml from entradaxml where cdentrada=:c", k), "<xml/>");
  EXPECT_EQ(TGetSQL::getStr("select qtestoque from produto where cdproduto=500"), "4") << "the goods back in stock";
}

// An item taxed in full gives back the ICMS the invoice charged whatever the
// rules say, one without IPI gets no IPI, and what was already back adds up.
TEST_F(DevolucaoSimplesTest, AFullyTaxedItemKeepsTheInvoicesIcmsAndTheReturnedQuantitiesAddUp) {
  exec("update tpentrada set boicms='S' where cdtpentrada=5");
  // One piece is already back, so returning 2 has to give 3; overwriting the column would give 2.
  exec("update itsaida set qtentrada=1 where cditsaida=71");
  invoicing::TITSaida& i = s_.itsaida[0];
  i.qtitem = 2;
  i.vltotal = C("20");
  i.nusticms = "00";
  // 18% of 20 is 3.60. The invoice item says N for borecuperaicms, while the receipt is expected
  // to say S.
  i.alicms = 18;
  i.vlbaseicms = C("20");
  i.vlicms = C("3.6");
  i.borecuperaicms = "N";
  i.alipi = 0;
  i.vlbaseipi = i.vlipi = core::Currency();
  TEntrada e;
  preparar(e);
  const std::int32_t cd = TControllerEntrada::gerarDevolucaoSimples(s_, e, "");
  ASSERT_NE(cd, 0);
  // Status 00, rate 18, base 20, ICMS 3.60 and S for the recovery; without IPI on the invoice,
  // nustipi turns to 49 and vlipi stays 0.
  EXPECT_EQ(TGetSQL::getStr("select nusticms || ' ' || cast(alicms as integer) || ' ' || vlbaseicms || ' ' || vlicms "
                            "|| ' ' || borecuperaicms || ' ' || nustipi || ' ' || coalesce(vlipi, 0) from itentrada "
                            "where cdentrada=:c",
                            {{"c", cd}}),
            "00 18 20.0000 3.6000 S 49 0.0000");
  EXPECT_EQ(TGetSQL::getStr("select qtentrada from itsaida where cditsaida=71"), "3");
  EXPECT_EQ(TGetSQL::getInt("select count(*) from entradaxml"), 0) << "no XML given, none stored";
}

// An entry item of a negative quantity would take goods out of stock (and, in a
// return, give the invoice more to return): whichever road stores the entry, it
// is refused before anything is written.
TEST_F(DevolucaoSimplesTest, AnItemOfANegativeQuantityOrPriceIsRefusedOnEveryRoadAndNothingMoves) {
  // Stores an entry straight through Salvar, with no invoice involved; each case gives quantity
  // and unit price, of which one is negative.
  const auto deCodigo = [](double qt, double vu) {
    TEntrada e;
    e.cdempresa = 1;
    e.nuentrada = "901";
    TITentrada& it = item(e, qt, vu);
    it.cditentrada = 0;
    it.cdproduto = 500;
    it.cddigitado = "500";
    TControllerEntrada::Salvar(e, TEntrada());
  };
  const std::string quantidade = "Produto 500\rQuantidade não pode ser NEGATIVO.\rAltere o valor para continuar.";
  const struct {
    const char* caso;
    std::function<void()> gravar;
    std::string recusa;
  } casos[] = {
      {"a return of -2",
       [&] {
         // s_ keeps the -2 for the cases after this one; they build their own entries and do not
         // read it.
         s_.itsaida[0].qtitem = -2;
         TEntrada e;
         preparar(e);
         TControllerEntrada::gerarDevolucaoSimples(s_, e, "");
       },
       quantidade},
      {"an entry stored from code", [&] { deCodigo(-3, 10); }, quantidade},
      // A negative price would put the goods into stock at a negative cost.
      {"a negative unit price", [&] { deCodigo(3, -10); },
       "Produto 500\rValor unitário não pode ser NEGATIVO.\rAltere o valor para continuar."},
  };
  for (const auto& c : casos) {
    std::string texto;
    try {
      c.gravar();
    } catch (const core::ValidationError& e) {
      texto = e.what();
    }
    EXPECT_EQ(texto, c.recusa) << c.caso;
    EXPECT_EQ(TGetSQL::getInt("select count(*) from entrada"), 0) << c.caso;
    EXPECT_EQ(TGetSQL::getInt("select count(*) from itentrada"), 0) << c.caso;
    EXPECT_EQ(TGetSQL::getStr("select qtentrada from itsaida where cditsaida=71"), "0") << c.caso;
    EXPECT_EQ(TGetSQL::getStr("select qtestoque from produto where cdproduto=500"), "0") << c.caso;
  }
}

// A typed entry against the supplier's document attached to it: the header
// row as on the form, an NF-e and a CT-e that agree with it.
class ConformidadeTest : public ControllerEntradaTest {
 protected:
  void SetUp() override {
    // The database holds these numbers with punctuation, 12.345.678/0001-95, and the documents
    // hold digits only, 12345678000195, so the checks have to compare them without it.
    exec("update empresa set nucnpj='12.345.678/0001-95' where cdempresa=1");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, nucnpj) values (1, 7, 'ACME', "
         "'11.222.333/0001-81')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucpf) values (1, 8, 'ANA', '123.456.789-09')");
    namespace db = platform::db;
    std::vector<db::FieldDef> campos = {db::FieldDef::text("nuentrada", 20), db::FieldDef::text("nuserie", 3),
                                        db::FieldDef::of("dtemissao", db::FieldType::Date),
                                        db::FieldDef::of("dtsaida", db::FieldType::Date),
                                        db::FieldDef::of("cdfornecedor", db::FieldType::BigInt),
                                        db::FieldDef::of("cdcliente", db::FieldType::BigInt)};
    for (const char* v : kValores) campos.push_back(db::FieldDef::numeric(v, 4));
    // q is a dataset in memory with the header's columns, not a query. The amounts not set below
    // stay null and have to agree with a document that does not fill them in either.
    q.defineFields(campos);
    q.open();
    q.append();
    q.field("nuentrada").setString("123");
    q.field("nuserie").setString("1");
    q.field("dtemissao").setDate(emissao);
    q.field("dtsaida").setDate(emissao);
    q.field("cdfornecedor").setInt64(7);
    q.field("vlproduto").setCurrency(C("100"));
    q.field("vlicms").setCurrency(C("18"));
    q.field("vlbaseicms").setCurrency(C("100"));
    q.field("vlipi").setCurrency(C("5"));
    q.field("vltotal").setCurrency(C("105"));
    q.post();
    // Back in edit after the post, so that the cases can change single fields of the row.
    q.edit();
    nfe.Ide.nNF = 123;
    nfe.Ide.serie = 1;
    nfe.Ide.dEmi = emissao.dateTime();
    nfe.Dest.CNPJCPF = "12345678000195";
    nfe.Emit.CNPJCPF = "11222333000181";
    auto& t = nfe.Total.ICMSTot;
    t.vProd = C("100");
    t.vICMS = C("18");
    t.vBC = C("100");
    t.vIPI = C("5");
    t.vNF = C("105");
    cte.ide.nCT = 123;
    cte.ide.dhEmi = emissao.dateTime();
    cte.emit.CNPJ = "11222333000181";
    cte.rem.CNPJCPF = "12345678000195";
    // The company is the sender (rem) and another party the recipient (dest), which decides the
    // outcome once the taker changes.
    cte.dest.CNPJCPF = "99888777000166";
  }
  static core::Currency C(const char* v) { return core::Currency::parse(v); }
  static constexpr const char* kValores[] = {"vlproduto", "vlicms", "vlbaseicms", "vlfrete", "vlseguro", "vldesconto",
                                             "vlipi", "vltotal", "vloutdespesa", "vlbaseicmssubtrib", "vlicmssubtrib"};
  template <class F>
  static std::string recusaDe(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
  const Date emissao = Date::fromCivil(2026, 5, 4);
  platform::db::Dataset q;
  dfe::nfe::TNFe nfe;
  dfe::cte::TCTe cte;
};

TEST_F(ConformidadeTest, CheckXmlRefusesEachDifferenceWithItsOwnTextAndPassesTheServicesAndReturnedIpiTotals) {
  using N = dfe::nfe::TNFe;
  const std::string fim = "\rImportação não concluída.";
  struct Caso {
    const char* nome;
    std::function<void(N&, platform::db::Dataset&)> mudar;
    std::string mensagem;
  };
  const std::vector<Caso> casos = {
      {"as typed", [](N&, auto&) {}, ""},
      {"the number with zeros", [](N&, auto& d) { d.field("nuentrada").setString("000123"); }, ""},
      {"another number", [](N& n, auto&) { n.Ide.nNF = 124; },
       "O número da nota do xml não é o mesmo do documento." + fim},
      {"another recipient", [](N& n, auto&) { n.Dest.CNPJCPF = "99888777000166"; },
       "O Destinatário do xml (99888777000166) não é o mesmo da empresa." + fim},
      {"another issue date", [&](N& n, auto&) { n.Ide.dEmi = Date::fromCivil(2026, 5, 5).dateTime(); },
       "Data de Emissão do xml diferente da data de emissão do documento." + fim},
      {"another issuer", [](N& n, auto&) { n.Emit.CNPJCPF = "99888777000166"; },
       "O fornecedor do xml é diferente do fornecedor do documento." + fim},
      {"the customer's document", [](N& n, auto& d) {
         // Without a supplier on the entry the issuer is compared with the customer: 12345678909
         // is customer 8's CPF without its punctuation.
         d.field("cdfornecedor").setNull();
         d.field("cdcliente").setInt64(8);
         n.Emit.CNPJCPF = "12345678909";
       }, ""},
      {"another customer", [](N& n, auto& d) {
         d.field("cdfornecedor").setNull();
         d.field("cdcliente").setInt64(8);
         n.Emit.CNPJCPF = "98765432100";
       }, "O cliente do xml é diferente do cliente do documento." + fim},
      {"another series", [](N& n, auto&) { n.Ide.serie = 2; },
       "O número do sérié do xml não é o mesmo do documento." + fim},
      {"another ICMS", [&](N& n, auto&) { n.Total.ICMSTot.vICMS = C("18.01"); },
       "O valor do icms do xml não é o mesmo do documento." + fim},
      {"another goods total", [&](N& n, auto&) { n.Total.ICMSTot.vProd = C("99"); },
       "O valor do produto do xml não é o mesmo do documento." + fim},
      {"services only, their total", [&](N& n, auto&) {
         // Goods 0 and services 100 agree with the typed product value of 100; the next case has
         // services of 90 and is refused.
         n.Total.ICMSTot.vProd = C("0");
         n.Total.ISSQNtot.vServ = C("100");
       }, ""},
      {"services only, another total", [&](N& n, auto&) {
         n.Total.ICMSTot.vProd = C("0");
         n.Total.ISSQNtot.vServ = C("90");
       }, "O valor do produto do xml não é o mesmo do documento." + fim},
      {"the IPI returned", [&](N& n, auto&) {
         // IPI 0 with 5 returned agrees with the typed IPI of 5.
         n.Total.ICMSTot.vIPI = C("0");
         n.Total.ICMSTot.vIPIDevol = C("5");
       }, ""},
      {"another IPI", [&](N& n, auto&) { n.Total.ICMSTot.vIPI = C("4"); },
       "O valor do ipi do xml não é o mesmo do documento." + fim},
      {"another total", [&](N& n, auto&) { n.Total.ICMSTot.vNF = C("106"); },
       "O valor da nota do xml não é o mesmo do documento." + fim},
      {"other expenses charged", [&](N& n, auto&) { n.Total.ICMSTot.vOutro = C("2"); },
       "O valor de outras despeas do xml não é o mesmo do documento." + fim},
      {"ICMS-ST charged", [&](N& n, auto&) { n.Total.ICMSTot.vST = C("3"); },
       "O valor do icms substituição tributária do xml não é o mesmo do documento." + fim},
  };
  for (const Caso& c : casos) {
    // The document is copied for each case, but d refers to the shared q. The fields the cases
    // change, number, supplier and customer, are put back at the end of the round; a new case that
    // changes another field needs it restored there as well.
    N n = nfe;
    platform::db::Dataset& d = q;
    const auto nu = d.field("nuentrada").asString();
    c.mudar(n, d);
    EXPECT_EQ(recusaDe([&] { receipts::TControllerAquisicaoEntrada::CheckXML(d, n); }), c.mensagem) << c.nome;
    d.field("nuentrada").setString(nu);
    d.field("cdfornecedor").setInt64(7);
    d.field("cdcliente").setNull();
  }
}

TEST_F(ConformidadeTest, CheckCteTakesTheCompanyAsTheServicesTakerAndComparesDatesIssuerAndNumber) {
  using receipts::TControllerAquisicaoEntrada;
  using T = dfe::cte::TpcteTomador;
  const std::string fim = "\rImportação não concluída.";
  // The fixture sets no taker, and the check passes with the company as sender.
  EXPECT_EQ(recusaDe([&] { TControllerAquisicaoEntrada::CheckCTECML(q, cte); }), "") << "the sender takes the service";
  dfe::cte::TCTe c = cte;
  c.ide.toma03.Toma = T::tmDestinatario;
  EXPECT_EQ(recusaDe([&] { TControllerAquisicaoEntrada::CheckCTECML(q, c); }),
            "O Destinatário do Conhecimento não é o mesmo da empresa." + fim);
  // c still names the recipient as taker; once the recipient's number is the company's, the same
  // document passes.
  c.dest.CNPJCPF = "12345678000195";
  EXPECT_EQ(recusaDe([&] { TControllerAquisicaoEntrada::CheckCTECML(q, c); }), "");
  c = cte;
  // With toma4 filled in, Tomador returns that party and not the sender.
  c.ide.toma4.CNPJCPF = "99888777000166";
  c.ide.toma4.xNome = "OUTRO";
  EXPECT_EQ(TControllerAquisicaoEntrada::Tomador(c).xNome, "OUTRO") << "another party takes it";
  c = cte;
  // Issued on 5 May against the 4 May typed on the entry. Equal dates pass, as the first check
  // showed.
  c.ide.dhEmi = Date::fromCivil(2026, 5, 5).dateTime();
  EXPECT_EQ(recusaDe([&] { TControllerAquisicaoEntrada::CheckCTECML(q, c); }),
            "Data de entrada não pode ser menor que a data de emissão do documento.\rAltere a data para continuar.");
  c = cte;
  c.emit.CNPJ = "99888777000166";
  EXPECT_EQ(recusaDe([&] { TControllerAquisicaoEntrada::CheckCTECML(q, c); }),
            "O fornecedor do xml é diferente do fornecedor do documento." + fim);
  // The foreign issuer stays in c, and with no supplier on the entry there is nothing to compare
  // it with, so it passes. The last check changes the number alone: 5 against 123.
  q.field("cdfornecedor").setNull();
  EXPECT_EQ(recusaDe([&] { TControllerAquisicaoEntrada::CheckCTECML(q, c); }), "") << "no supplier on the entry";
  c.ide.nCT = 5;
  EXPECT_EQ(recusaDe([&] { TControllerAquisicaoEntrada::CheckCTECML(q, c); }),
            "O número da nota do xml não é o mesmo do documento." + fim);
}

}  // namespace
}  // namespace orvane::receiptstest
