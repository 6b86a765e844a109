// The quantities products hold for orders, kept by the order controller on a
// save or a deletion, by the status change, the status update and the copy
// of an order; the availability refusals; the recomputation of all counters.
#include <random>
#include <thread>

#include "persistence/rotina/erro_banco.h"
#include "platform/db/retry.h"
#include "sales/orders/model/pedido.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "tests/sales/orders/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::salestest {
namespace {

using sales::TModelPedido;
using sales::TModelPedidoUpdateStatus;

class Compromissos : public PedidoFixture {};

TEST_F(Compromissos, ASaveMovesWhatTheOrderHoldsAndNothingElse) {
  // A new order of 5 in a status that holds for shipping.
  TPedido p = novo(5, {{1, 5}});
  salvar(p, nullptr);
  EXPECT_EQ(contadores(1), (Contadores{5, 5, 5, 5}));
  // Outside such a status only the ordered pair moves.
  TPedido q = novo(1, {{2, 5}});
  salvar(q, nullptr);
  EXPECT_EQ(contadores(2), (Contadores{5, 5, 0, 10}));

  // 5 -> 8 takes 3 more; 8 -> 2 gives back 6.
  TPedido antes = lido(p.cdpedido);
  TPedido tela = antes;
  tela.itpedido[0].qtitem = 8;
  salvar(tela, &antes);
  EXPECT_EQ(contadores(1), (Contadores{8, 2, 8, 2}));
  antes = lido(p.cdpedido);
  tela = antes;
  tela.itpedido[0].qtitem = 2;
  salvar(tela, &antes);
  EXPECT_EQ(contadores(1), (Contadores{2, 8, 2, 8}));

  // Another product: all of it back on the first, taken on the second.
  antes = lido(p.cdpedido);
  tela = antes;
  tela.itpedido[0].cdproduto = 3;
  salvar(tela, &antes);
  EXPECT_EQ(contadores(1), (Contadores{0, 10, 0, 10}));
  EXPECT_EQ(contadores(3), (Contadores{2, 8, 2, 8}));
}

TEST_F(Compromissos, ServedPartsAreNeverGivenBackTwice) {
  TPedido p = novo(5, {{1, 10}, {2, 4}});
  salvar(p, nullptr);
  // Invoicing served 4 of the first item.
  exec("update itpedido set qtatendida=4 where cdpedido=:p and cdproduto=1", {{"p", p.cdpedido}});
  exec(::orvane::testkit::comEstoque("update produto set qtpedido=qtpedido-4, qttransporte=qttransporte-4, qtestoque=qtestoque-4 where cdproduto=1"));
  EXPECT_EQ(contadores(1).qtpedido, 6);

  // Closed (settled) it gives back the open 6; reopened it takes them again.
  TPedido antes = lido(p.cdpedido);
  TPedido tela = antes;
  tela.itpedido[0].cdstitpedido = 2;
  salvar(tela, &antes);
  EXPECT_EQ(contadores(1).qtpedido, 0);
  EXPECT_EQ(contadores(1).qttransporte, 0);
  antes = lido(p.cdpedido);
  tela = antes;
  tela.itpedido[0].cdstitpedido = 1;
  salvar(tela, &antes);
  EXPECT_EQ(contadores(1).qtpedido, 6);

  // Declined (cancelled) and then deleted: only the open part came back, once.
  antes = lido(p.cdpedido);
  tela = antes;
  tela.itpedido[0].cdstitpedido = 4;
  salvar(tela, &antes);
  EXPECT_EQ(contadores(1).qtpedido, 0);
  excluir(lido(p.cdpedido));
  EXPECT_EQ(contadores(1), (Contadores{0, 6, 0, 6}));
  EXPECT_EQ(contadores(2), (Contadores{0, 10, 0, 10}));
}

// An order whose every item is served stays, whichever road deletes it (the
// form deletes the header before its items); one with something still to
// serve, or without items, goes.
TEST_F(Compromissos, AFullyServedOrderIsNotDeletedByAnyRoad) {
  struct Caso {
    std::vector<std::pair<double, double>> itens;  // ordered, served
    bool fica;
  };
  const std::vector<Caso> casos = {
      {{{5, 5}}, true}, {{{5, 5}, {2, 3}}, true}, {{{5, 5}, {2, 1}}, false}, {{{5, 0}}, false}, {{}, false}};
  for (const Caso& c : casos) {
    TPedido p = novo(1, {});
    p.nupedido = "P-7";
    salvar(p, nullptr);
    std::int32_t k = 0;
    for (auto [qt, atendida] : c.itens)
      exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, qtatendida) "
           "values (1, :i, :p, 1, :q, :a)",
           {{"i", p.cdpedido * 10 + ++k}, {"p", p.cdpedido}, {"q", qt}, {"a", atendida}});
    std::string erro;
    try {
      db::Transaction tr(s->confire());
      tr.execute("delete from pedido where cdempresa=1 and cdpedido=:p", {{"p", p.cdpedido}});
      tr.execute("delete from itpedido where cdempresa=1 and cdpedido=:p", {{"p", p.cdpedido}});
      tr.commit();
    } catch (const std::exception& e) {
      erro = persistence::MensagemErro(e);
    }
    const double resta = num("select count(*) from pedido where cdempresa=1 and cdpedido=:p", {{"p", p.cdpedido}});
    EXPECT_EQ(resta, c.fica ? 1 : 0) << c.itens.size() << " itens";
    EXPECT_EQ(erro, c.fica ? "Não é possível excluir o pedido P-7: todos os itens estão atendidos." : "");
  }
}

TEST_F(Compromissos, TheAvailabilityCheckNamesEveryShortItemAndNeverAService) {
  TPedido p = novo(5, {{1, 11}, {2, 12}, {9, 3}, {3, 10}});
  std::string msg = recusa([&] { salvar(p, nullptr); });
  EXPECT_EQ(msg,
            "A quantidade disponível (10) é menor que \ra quantidade alterada (11)\rdo produto 1 - PRODUTO 1\r"
            "A quantidade disponível (10) é menor que \ra quantidade alterada (12)\rdo produto 2 - PRODUTO 2");
  EXPECT_EQ(persistence::TGetSQL::getInt("select count(*) from pedido"), 0);
  EXPECT_EQ(contadores(1), (Contadores{0, 10, 0, 10}));
  // Two items of one product share its 10: 6 and 6 leave the second short.
  TPedido dois = novo(5, {{1, 6}, {1, 6}});
  EXPECT_EQ(recusa([&] { salvar(dois, nullptr); }),
            "A quantidade disponível (4) é menor que \ra quantidade alterada (6)\rdo produto 1 - PRODUTO 1");
  EXPECT_EQ(contadores(1), (Contadores{0, 10, 0, 10}));
  // Outside a status that holds for shipping nothing is refused.
  TPedido q = novo(1, {{1, 11}});
  EXPECT_NO_THROW(salvar(q, nullptr));
}

// The average-cost run corrects the stock the way the moves do: what is
// available follows the stock, so an order cannot hold what is not there.
TEST_F(Compromissos, TheAverageCostRunMovesWhatIsAvailableWithTheStock) {
  s->fixedNow = core::DateTime::fromCivil(2026, 3, 10, 9, 0, 0);
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=12, qtdisponivel=12, qttransportedisponivel=12 where cdproduto=1"));
  salvar(novo(5, {{1, 2}}), nullptr);
  EXPECT_EQ(contadores(1), (Contadores{2, 10, 2, 10}));
  // The history before the run's start holds 10; nothing moved since.
  exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) "
       "values (1, 1, '2026-02-28', 10, 1, 10)");
  ASSERT_TRUE(stock::TRecalculoCustoMedio::Executar({"1"}, {}, core::Date::fromCivil(2026, 3, 1), false));
  EXPECT_EQ(num("select qtestoque from produto where cdproduto=1"), 10);
  EXPECT_EQ(contadores(1), (Contadores{2, 8, 2, 8}));
  EXPECT_EQ(recusa([&] { salvar(novo(5, {{1, 9}}), nullptr); }),
            "A quantidade disponível (8) é menor que \ra quantidade alterada (9)\rdo produto 1 - PRODUTO 1");
  EXPECT_NO_THROW(salvar(novo(5, {{1, 8}}), nullptr));
  EXPECT_EQ(contadores(1), (Contadores{10, 0, 10, 0}));
}

TEST_F(Compromissos, StatusChangesMoveTheShippingPairAndCancellingGivesAllBack) {
  TPedido p = novo(5, {{1, 6}, {2, 3}});
  salvar(p, nullptr);
  EXPECT_TRUE(TModelPedido::SetStatus(p.cdpedido, 1));
  EXPECT_EQ(contadores(1), (Contadores{6, 4, 0, 10}));
  // Another order takes the shipping stock meanwhile: going back is refused
  // with the short items, and nothing changes.
  salvar(novo(5, {{1, 7}}), nullptr);
  EXPECT_EQ(recusa([&] { TModelPedido::SetStatus(p.cdpedido, 5); }),
            "Quantidade disponível 6 insuficiente para o produto 1 - PRODUTO 1\rAlteração de status não será possível.");
  EXPECT_EQ(lido(p.cdpedido).cdstpedido, 1);
  EXPECT_EQ(contadores(1), (Contadores{13, -3, 7, 3}));

  // A status for fully served orders only.
  EXPECT_EQ(recusa([&] { TModelPedido::SetStatus(p.cdpedido, 6); }),
            "Existe(m) item(s) com quantidade atendida menor a quantidade solicitada.\r"
            "Alteração de status não será possível.");

  // Cancelled: every item too, and all it held back; a second cancel changes nothing.
  EXPECT_TRUE(TModelPedido::SetStatus(p.cdpedido, 4));
  TPedido c = lido(p.cdpedido);
  EXPECT_EQ(c.cdstpedido, 4);
  EXPECT_EQ(c.itpedido[0].cdstitpedido, 4);
  EXPECT_EQ(c.itpedido[1].cdstitpedido, 4);
  EXPECT_EQ(contadores(1), (Contadores{7, 3, 7, 3}));
  EXPECT_EQ(contadores(2), (Contadores{0, 10, 0, 10}));
  EXPECT_TRUE(TModelPedido::SetStatus(p.cdpedido, 4));
  EXPECT_EQ(contadores(1), (Contadores{7, 3, 7, 3}));
  EXPECT_FALSE(TModelPedido::SetStatus(p.cdpedido, 77));
}

TEST_F(Compromissos, TheStatusUpdateFollowsTheItems) {
  TPedido p = novo(1, {{1, 4}, {2, 4}});
  salvar(p, nullptr);
  struct Caso {
    double atendida1, atendida2;
    int st1, st2;
    int status;
  } casos[] = {
      {0, 0, 1, 1, 1}, {2, 0, 1, 1, 3}, {4, 4, 1, 1, 2}, {4, 0, 1, 4, 2}, {0, 0, 4, 4, 4}, {0, 0, 1, 4, 1},
  };
  for (const Caso& k : casos) {
    exec("update itpedido set qtatendida=:a, cdstitpedido=:s where cdpedido=:p and cdproduto=1",
         {{"a", k.atendida1}, {"s", k.st1}, {"p", p.cdpedido}});
    exec("update itpedido set qtatendida=:a, cdstitpedido=:s where cdpedido=:p and cdproduto=2",
         {{"a", k.atendida2}, {"s", k.st2}, {"p", p.cdpedido}});
    ASSERT_TRUE(TModelPedidoUpdateStatus::Executar(p.cdpedido));
    TPedido l = lido(p.cdpedido);
    EXPECT_EQ(l.cdstpedido, k.status) << k.atendida1 << " " << k.atendida2 << " " << k.st1 << " " << k.st2;
    EXPECT_EQ(l.dtfechamento.isEmpty(), k.status != 2);
  }
  EXPECT_FALSE(TModelPedidoUpdateStatus::Executar(999));
}

TEST_F(Compromissos, ACopyKeepsTheLeadTimeAndARefusedCopyWritesNothing) {
  TPedido p = novo(1, {{1, 4}, {2, 3}});
  p.dtemissao = core::Date::fromCivil(2026, 1, 5);
  p.dtprventrega = core::Date::fromCivil(2026, 1, 15);
  p.vldesconto = core::Currency::fromUnits(2);
  p.prdesconto = 0;
  p.itpedido[0].qtatendida = 1;
  salvar(p, nullptr);
  std::int32_t cd = TModelPedido::copiar(p.cdpedido, "");
  ASSERT_GT(cd, 0);
  TPedido c = lido(cd);
  EXPECT_NE(c.nupedido, p.nupedido);
  EXPECT_EQ(c.cdstpedido, 1);
  EXPECT_EQ(c.dtprventrega.dateTime().dayNumber() - c.dtemissao.dateTime().dayNumber(), 10);
  EXPECT_EQ(c.vldesconto, core::Currency());
  EXPECT_EQ(c.itpedido[0].qtatendida, 0);
  EXPECT_EQ(c.vltotal, core::Currency::fromUnits(70));
  // The copy holds its items whole: 3 + 4 of product 1.
  EXPECT_EQ(contadores(1).qtpedido, 7);
  EXPECT_EQ(TModelPedido::copiar(999, ""), 0);

  // New orders hold for shipping now, and product 2 has too little left.
  exec("update stpedido set boestoquedisponivel='S' where cdstpedido=1");
  exec(::orvane::testkit::comEstoque("update produto set qttransportedisponivel=2 where cdproduto=2"));
  const std::int64_t pedidos = persistence::TGetSQL::getInt("select count(*) from pedido");
  EXPECT_EQ(recusa([&] { TModelPedido::copiar(p.cdpedido, "X"); }),
            "Não foi possível copiar o pedido.\rProduto 2 - PRODUTO 2\rnão tem estoque disponível para transporte "
            "(2) \rmenor do qua quantidade do item do pedido (3).");
  EXPECT_EQ(persistence::TGetSQL::getInt("select count(*) from pedido"), pedidos);
  EXPECT_EQ(contadores(1).qtpedido, 7);
}

// Saves, deletes, declines, reopenings and status changes from two
// connections at once over the same products: afterwards every product's
// counters are what the recomputation from all orders gives.
TEST_F(Compromissos, ConcurrentChangesLeaveTheCountersAsTheRecomputationGivesThem) {
  std::vector<std::int32_t> pedidos[2];
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=1000, qtdisponivel=1000, qttransportedisponivel=1000 where cdempresa=1"));
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 6; ++k) {
      TPedido p = novo(k % 2 ? 5 : 1, {{1, 1 + k}, {2, 2}, {3, 1}});
      salvar(p, nullptr);
      pedidos[t].push_back(p.cdpedido);
    }
  auto trabalho = [&](int t) {
    db::Connection con;
    con.open(testkit::settingsFor(s->file()));
    std::mt19937 sorte(42 + t);
    db::RetryPolicy politica;
    politica.attempts = 200;
    politica.delay = std::chrono::milliseconds(2);
    for (int passo = 0; passo < 60; ++passo) {
      std::int32_t cd = pedidos[t][sorte() % pedidos[t].size()];
      int acao = static_cast<int>(sorte() % 5);
      db::retryOnConflict(
          [&] {
            db::Transaction tr(con);
            TPedido antes;
            if (!sales::lerRegistro(tr, antes, "select * from pedido where cdempresa=1 and cdpedido=:p with lock",
                                    {{"p", cd}})) {
              tr.rollback();
              return 0;
            }
            sales::lerLista(tr, antes.itpedido, "select * from itpedido where cdempresa=1 and cdpedido=:p order by cditpedido",
                            {{"p", cd}});
            core::DateTime agora = sales::agoraEm(tr);
            sales::TControllerPedido ctl;
            ctl.fdado = antes;
            ctl.ftela = antes;
            if (acao == 0) {  // a quantity changed
              ctl.ftela.itpedido[0].qtitem = 1 + static_cast<double>(sorte() % 7);
            } else if (acao == 1) {  // an item declined
              ctl.ftela.itpedido[sorte() % 3].cdstitpedido = 4;
            } else if (acao == 2) {  // an item reopened
              ctl.ftela.itpedido[sorte() % 3].cdstitpedido = 1;
            } else if (acao == 3) {  // a status change
              int alvo[] = {1, 5, 4};
              sales::TModelPedido::SetStatus(tr, cd, alvo[sorte() % 3]);
              tr.commit();
              return 0;
            } else {  // an item deleted
              tr.execute(ctl.ftela.itpedido[2].SQLDelete(), ctl.ftela.itpedido[2].KeyParams());
              ctl.ftela.itpedido.items.pop_back();
            }
            sales::atualizarEm(tr, ctl.ftela, agora);
            for (auto& i : ctl.ftela.itpedido.items) sales::atualizarEm(tr, *i, agora);
            ctl.Salvar(tr);
            tr.commit();
            return 0;
          },
          politica);
      if (acao == 4) {
        // The order is deleted in the end as a whole once it has lost an item.
        db::retryOnConflict(
            [&] {
              db::Transaction tr(con);
              TPedido antes;
              sales::lerRegistro(tr, antes, "select * from pedido where cdempresa=1 and cdpedido=:p with lock",
                                 {{"p", cd}});
              sales::lerLista(tr, antes.itpedido, "select * from itpedido where cdempresa=1 and cdpedido=:p", {{"p", cd}});
              sales::TControllerPedido ctl;
              ctl.fdado = antes;
              tr.execute("delete from itpedido where cdempresa=1 and cdpedido=:p", {{"p", cd}});
              tr.execute("delete from pedido where cdempresa=1 and cdpedido=:p", {{"p", cd}});
              ctl.Excluir(tr);
              tr.commit();
              return 0;
            },
            politica);
        pedidos[t].erase(std::find(pedidos[t].begin(), pedidos[t].end(), cd));
        if (pedidos[t].empty()) break;
      }
    }
  };
  std::thread a(trabalho, 0), b(trabalho, 1);
  a.join();
  b.join();
  std::vector<Contadores> mantidos;
  for (int p : {1, 2, 3}) mantidos.push_back(contadores(p));
  TModelPedido::ajustarqtpedido();
  for (int p : {1, 2, 3}) EXPECT_EQ(contadores(p), mantidos[static_cast<std::size_t>(p - 1)]) << "produto " << p;
  EXPECT_EQ(s->person.messages().back().text, "Quantidade de Pedido no produto ajustado.");
}

// A timber item is described by its product's unit: volume, area or pieces
// of a length; any other unit, a lower-case one included, gives nothing.
TEST_F(Compromissos, TheTimberDescriptionFollowsTheUnitsName) {
  struct Caso {
    const char* unidade;
    const char* texto;
  };
  const Caso casos[] = {{"M3", "1,5x3x0,25"}, {"M2", "1,5x3"}, {"ML", "4 peça(s) de 3 comprimento"}, {"m3", ""},
                        {"UN", ""}};
  std::int32_t cd = 60;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.unidade);
    ++cd;
    produto(cd, std::string("MADEIRA ") + c.unidade, 0, "00");
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, :u, :n)", {{"u", cd}, {"n", c.unidade}});
    exec("update produto set cdunidade=:u where cdempresa=1 and cdproduto=:u", {{"u", cd}});
    sales::TITPedido item;
    item.cdproduto = cd;
    item.qtlargura = 1.5;
    item.qtcomprimento = 3;
    item.qtaltura = 0.25;
    item.qtpeca = 4;
    std::string texto = "antes";
    sales::TModelItPedido::get_madeira(item, texto);
    EXPECT_EQ(texto, c.texto);
  }
}

}  // namespace
}  // namespace orvane::salestest
