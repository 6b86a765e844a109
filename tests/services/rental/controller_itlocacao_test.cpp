// A rental item through returns, their reversal, renewal and its undoing,
// reopening and the invoices that bill it: every step takes the status the
// rules give, writes its history row and keeps the equipment balance equal to
// its units less the units still out.
#include "services/rental/controller/itlocacao.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "core/errors.h"
#include "services/rental/controller/locacao.h"
#include "services/rental/model/itlocacao.h"
#include "services/rental/orm/locacao.h"
#include "tests/services/rental/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::locacao;
namespace core = orvane::core;

// The database is opened once for the whole suite, so rows written by one test can still be there
// for the next. Each test therefore works on numbers of its own: the table below climbs from 1010
// in tens, and the others start at 2001, 2051, 2101 and so on. A new test needs a free range too.
class ItemLocacao : public Base {
 protected:
  static void SetUpTestSuite() { abrir("ItemLocacao"); }
};

// Picks the controller call a table row makes: Devolver runs AdicionarDevolucao and Estornar runs
// ExcluirDevolucao on the same return line.
enum class Evento { Devolver, Estornar };

TEST_F(ItemLocacao, EveryReturnAndReversalTakesItsStatusAndKeepsTheBalance) {
  // The quantities describe the item before the call. For Estornar the return has already
  // happened, so qtsaldo is what was left after it: 7 out of 10 with q = 3 means three units came
  // back, and undoing them must give 10 again.
  struct Caso {
    const char* nome;
    std::int32_t status, qtitem, qtsaldo;
    Evento evento;
    std::int32_t q;
    std::int32_t esperado;  // 0: refused
    // These rows matter because the stored status alone does not settle the outcome. A half return
    // from status 8 ends in 7 when there is no history and no invoice item, but in 4 when the
    // history is 4, 8 and an invoice item bills the item.
    std::initializer_list<std::int32_t> antes = {};  // history, oldest first
    bool faturado = false;  // an invoice item bills the item
  };
  // An item that comes back whole ends in 2 from status 8 but in 5 from statuses 6, 7 and 9.
  // Statuses 1 and 3 have no rule for a partial return and must be refused.
  const Caso casos[] = {
      {"in contract, 3 of 10 back", 4, 10, 10, Evento::Devolver, 3, 6},
      {"partly returned, the other 7 back", 6, 10, 7, Evento::Devolver, 7, 5},
      {"invoiced, all 4 back", 8, 4, 4, Evento::Devolver, 4, 2},
      {"renewed, 2 of 5 back", 9, 5, 5, Evento::Devolver, 2, 6},
      {"renewed, all back", 9, 5, 5, Evento::Devolver, 5, 5},
      {"partly invoiced, 1 of 3 out back", 7, 5, 3, Evento::Devolver, 1, 6},
      {"partly invoiced, the last ones back", 7, 5, 3, Evento::Devolver, 3, 5},
      {"invoiced, 2 of 5 back", 8, 5, 5, Evento::Devolver, 2, 7},
      {"invoiced elsewhere, half back", 8, 4, 4, Evento::Devolver, 2, 4, {4, 8}, true},
      {"manual, part back: no rule", 3, 5, 5, Evento::Devolver, 2, 0},
      {"open, part back: no rule", 1, 5, 5, Evento::Devolver, 2, 0},
      {"returned, its only return undone", 5, 10, 0, Evento::Estornar, 10, 4},
      {"partly returned, undone to full", 6, 10, 7, Evento::Estornar, 3, 4, {4, 6}},
      {"partly returned, one of two undone", 6, 10, 4, Evento::Estornar, 3, 6, {4, 6}},
      {"partly invoiced, undone", 7, 10, 5, Evento::Estornar, 2, 6},
  };
  std::int32_t n = 1000;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // One number serves as equipment, contract, item and return line of a case. The step of 10
    // also keeps the history keys apart, since they start at n * 10: case 1010 uses 10101 onwards
    // and case 1020 uses 10201 onwards.
    n += 10;
    const std::int32_t eq = n, l = n, it = n, ln = n;
    // The equipment owns two units more than the item rents, and its balance is set to what the
    // units out leave. With qtitem 10 and qtsaldo 7 it owns 12 and has 5 at hand, so the balance
    // rule already holds before the call.
    equipamento(eq, c.qtitem + 2, c.qtitem + 2 - c.qtsaldo);
    contrato(l);
    item(it, l, eq, c.status, c.qtitem, c.qtsaldo);
    std::int32_t h = n * 10;
    for (std::int32_t st : c.antes) historico(++h, it, st);
    if (c.faturado)
      exec("insert into itsaida (cdempresa, cditsaida, cditlocacao, cdlocacao) values (1, :s, :i, :l)",
           {{"s", n}, {"i", it}, {"l", l}});
    // The return line is stored for both events. AdicionarDevolucao applies it to the item, while
    // ExcluirDevolucao finds it as a return already counted in qtsaldo.
    linha(ln, it, c.q);
    const std::int64_t historicosAntes = historicos(it);
    const std::int64_t saldoAntes = saldoEquipamento(eq);
    // Checks the setup itself, so that a broken balance after the call can be blamed on the call.
    // Being an ASSERT, a failure here leaves the whole test and the remaining cases do not run.
    ASSERT_TRUE(invariante(eq));

    if (c.esperado == 0) {
      // Only a ValidationError counts as a refusal; another exception type escapes the loop and
      // fails the test. The message has to name the item and the operation, so that the person
      // knows which line was turned down.
      try {
        TControllerItLocacao::AdicionarDevolucao(it, ln);
        ADD_FAILURE() << "accepted";
      } catch (const core::ValidationError& e) {
        EXPECT_NE(std::string(e.what()).find("item " + std::to_string(it)), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("devolução"), std::string::npos) << e.what();
      }
      // ADD_FAILURE does not leave the block, so these checks run even when the call was wrongly
      // accepted, and then show what it changed.
      EXPECT_EQ(status(it), c.status);
      EXPECT_EQ(saldoEquipamento(eq), saldoAntes);
      EXPECT_EQ(historicos(it), historicosAntes);
      continue;
    }
    if (c.evento == Evento::Devolver)
      TControllerItLocacao::AdicionarDevolucao(it, ln);
    else
      ASSERT_TRUE(TControllerItLocacao::ExcluirDevolucao(it, ln));
    EXPECT_EQ(status(it), c.esperado);
    // A return lowers the units out by q and a reversal raises them by q: 10 out with 3 back
    // leaves 7, and 7 with 3 undone gives 10.
    EXPECT_EQ(saldoItem(it), c.evento == Evento::Devolver ? c.qtsaldo - c.q : c.qtsaldo + c.q);
    EXPECT_TRUE(invariante(eq));
    EXPECT_EQ(historicos(it), historicosAntes + 1);
    // Rows written at the same instant share tsinclusao, so the higher key decides which one is
    // the latest. Without that second sort column an older seeded row could be picked.
    EXPECT_EQ(num("select first 1 cdstitlocacao from hstitlocacao where cdempresa = 1 and cditlocacao = :i order by "
                  "tsinclusao desc, cdhstitlocacao desc",
                  {{"i", it}}),
              c.esperado);
    // Undoing a return also deletes its line; a line left behind could be counted or undone a
    // second time.
    if (c.evento == Evento::Estornar) {
      EXPECT_EQ(num("select count(*) from locacaodevolucao where cdempresa = 1 and cdlocacaodevolucao = :d",
                    {{"d", ln}}),
                0);
    }
    // Only a closed item carries the closing date and hour, from the server's clock.
    const std::string fim = TGetSQL::getStr(
        "select coalesce(cast(dtfinal as varchar(10)) || ' ' || substring(cast(hrfinal as varchar(13)) from 1 for 8), '') "
        "from itlocacao "
        "where cdempresa = 1 and cditlocacao = :i",
        {{"i", it}});
    // A null date or hour makes the whole concatenation null, which coalesce turns into an empty
    // text, so every status other than 2 must have left the closing fields unset. The hour is cut
    // to eight characters to drop the fraction of a second.
    EXPECT_EQ(fim, c.esperado == 2 ? "2027-03-10 14:30:00" : "");
    // The contract of a lone item closes with it.
    EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = :l", {{"l", l}}),
              c.esperado == 2 ? 2 : 4);
  }
}

// A rental of two invoiced items closes (2) only when its last item is back.
TEST_F(ItemLocacao, ARentalClosesWhenItsLastItemIsBack) {
  // Two pieces of equipment, each with its own units out (2 of 4 and 1 of 3), so each return can
  // be checked against a separate balance.
  equipamento(3001, 4, 2);
  equipamento(3002, 3, 2);
  contrato(3001);
  item(3001, 3001, 3001, 8, 2, 2);
  item(3002, 3001, 3002, 8, 1, 1);
  linha(3001, 3001, 2);
  TControllerItLocacao::AdicionarDevolucao(3001, 3001);
  EXPECT_EQ(status(3001), 2);
  // The first item is already closed, yet the rental has to stay in 4 because item 3002 still has
  // one unit out.
  EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = 3001"), 4)
      << "one item still out";
  linha(3002, 3002, 1);
  TControllerItLocacao::AdicionarDevolucao(3002, 3002);
  EXPECT_EQ(status(3002), 2);
  EXPECT_EQ(num("select cdstlocacao from locacao where cdempresa = 1 and cdlocacao = 3001"), 2);
  EXPECT_TRUE(invariante(3001));
  EXPECT_TRUE(invariante(3002));
}

TEST_F(ItemLocacao, ARenewalStartsTheNextPeriodAndItsUndoRestoresThePreviousOne) {
  tipo(2001);
  equipamento(2001, 3, 2, 2001);
  contrato(2001, 1);
  item(2001, 2001, 2001, 1, 1, 1);
  const core::Date emissao = core::Date::fromCivil(2026, 12, 12);
  // The change to contract also stores the first period, the one that the renewal follows and that
  // the undo comes back to.
  ASSERT_TRUE(TControllerItLocacao::AlterarAbertoParaContrato(2001, emissao));
  // A second call finds the item no longer open and returns false instead of throwing. The history
  // count of 3 further down also proves that it wrote no row.
  EXPECT_FALSE(TControllerItLocacao::AlterarAbertoParaContrato(2001, emissao));
  ASSERT_EQ(status(2001), 4);

  TControllerItLocacao::renovar("N", 2001, emissao, 30);
  EXPECT_EQ(status(2001), 9);
  // Both ends of a period count. The first 30 days run from 12 December to 10 January (20 + 10),
  // so the renewal starts on 11 January and ends on 9 February (21 + 9).
  EXPECT_EQ(TGetSQL::getStr("select cast(dtinicio as varchar(10)) || ' ' || cast(dtprevista as varchar(10)) from "
                            "itlocacao where cdempresa = 1 and cditlocacao = 2001"),
            "2027-01-11 2027-02-09");
  // 30 days are not in the price table: 30 times the daily price.
  EXPECT_EQ(TGetSQL::getCurr("select vlunitario from itlocacao where cdempresa = 1 and cditlocacao = 2001"),
            core::Currency::fromUnits(750));
  EXPECT_EQ(num("select count(*) from locacaoperiodo where cdempresa = 1 and cditlocacao = 2001"), 2);
  EXPECT_TRUE(invariante(2001));

  // The undo has to bring back dates and price as well as status: the unit value returns from 750
  // to 150, and the renewed period's row is deleted so that only the first remains.
  ASSERT_TRUE(TControllerItLocacao::DesfazerRenovacao(2001));
  EXPECT_EQ(status(2001), 4);
  EXPECT_EQ(TGetSQL::getStr("select cast(dtinicio as varchar(10)) || ' ' || cast(dtprevista as varchar(10)) from "
                            "itlocacao where cdempresa = 1 and cditlocacao = 2001"),
            "2026-12-12 2027-01-10");
  EXPECT_EQ(TGetSQL::getCurr("select vlunitario from itlocacao where cdempresa = 1 and cditlocacao = 2001"),
            core::Currency::fromUnits(150));
  EXPECT_EQ(num("select count(*) from locacaoperiodo where cdempresa = 1 and cditlocacao = 2001"), 1);
  // 4 (contract), 9 (renewed), 4 (undone).
  EXPECT_EQ(historicos(2001), 3);
  EXPECT_TRUE(invariante(2001));

  // Reopening goes back to open and drops the first period.
  TControllerItLocacao::Reabrir(2001);
  EXPECT_EQ(status(2001), 1);
  EXPECT_EQ(num("select count(*) from locacaoperiodo where cdempresa = 1 and cditlocacao = 2001"), 0);
}

// On a type priced by the day the unit value is the daily value: the renewed
// period and its undoing total every unit for every day, as the item's rows do.
TEST_F(ItemLocacao, ADailyPricedRenewalAndItsUndoTotalEveryUnitForEveryDay) {
  // The type is marked as daily priced through bodiaria, and the contract is moved to it by the
  // update below, before the item's status changes.
  exec("insert into tplocacao (cdempresa, cdtplocacao, nmtplocacao, bodiaria) values (1, 2051, 'DIARIA', 'S')");
  equipamento(2051, 4, 2);
  contrato(2051, 1);
  exec("update locacao set cdtplocacao = 2051 where cdempresa = 1 and cdlocacao = 2051");
  item(2051, 2051, 2051, 1, 2, 2);
  // The stored total follows the daily rule: 10 per day for 2 units over 30 days is 600.
  exec("update itlocacao set vlunitario = 10, vltotal = 600 where cdempresa = 1 and cditlocacao = 2051");
  const core::Date emissao = core::Date::fromCivil(2026, 12, 12);
  ASSERT_TRUE(TControllerItLocacao::AlterarAbertoParaContrato(2051, emissao));

  TControllerItLocacao::renovar("S", 2051, emissao, 3);
  // Reads unit value, total and days as one text, so a single comparison covers all three. The
  // casts fix the number of decimals, which keeps the text from depending on the column types.
  auto valores = [] {
    return TGetSQL::getStr("select cast(cast(vlunitario as numeric(18,2)) as varchar(20)) || ' ' || "
                           "cast(cast(vltotal as numeric(18,2)) as varchar(20)) || ' ' || cast(cast(nudias as "
                           "integer) as varchar(10)) from itlocacao where cdempresa = 1 and cditlocacao = 2051");
  };
  // 10 per day for 2 units over 3 days is 60. A total that forgot the units would be 30, and one
  // that forgot the days would be 20.
  EXPECT_EQ(valores(), "10.00 60.00 3");

  ASSERT_TRUE(TControllerItLocacao::DesfazerRenovacao(2051));
  EXPECT_EQ(valores(), "10.00 600.00 30");
  EXPECT_TRUE(invariante(2051));
}

TEST_F(ItemLocacao, ARenewalOrReopeningTheRulesRefuseWritesNothing) {
  equipamento(2101, 2, 2);
  contrato(2101);
  // One unit rented and none still out: there is nothing left to renew, whatever the status says.
  item(2101, 2101, 2101, 4, 1, 0);
  try {
    TControllerItLocacao::renovar("N", 2101, core::Date::fromCivil(2026, 12, 12), 30);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não é possível renovar porque o saldo está zerado.");
  }
  EXPECT_EQ(status(2101), 4);

  // The last period of item 2102 is on invoice 1234.
  equipamento(2102, 2, 1);
  contrato(2102);
  item(2102, 2102, 2102, 4, 1, 1);
  exec("insert into locacaoperiodo (cdempresa, cdlocacaoperiodo, cditlocacao) values (1, 2102, 2102)");
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 2102, 1234)");
  // The invoice item points at the period as well as the item, and that link is what blocks the
  // reopening. The message must show the invoice's number, 1234, and not its key, 2102.
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditlocacao, cdlocacaoperiodo) values (1, 2102, 2102, "
       "2102, 2102)");
  try {
    TControllerItLocacao::Reabrir(2102);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não pode reabrir porque tem um período associado à nota fiscal 1234.\rExclua a nota "
                           "fiscal primeiro para continuar.");
  }
  // Reopening would change the status, write history and delete the period, so all three are
  // checked to show that the refusal came before any of them.
  EXPECT_EQ(status(2102), 4);
  EXPECT_EQ(historicos(2102), 0);
  EXPECT_EQ(num("select count(*) from locacaoperiodo where cdempresa = 1 and cditlocacao = 2102"), 1);

  // A return of more units than are out is refused before anything moves.
  linha(2102, 2102, 2);
  EXPECT_THROW(TControllerItLocacao::AdicionarDevolucao(2102, 2102), core::ValidationError);
  EXPECT_EQ(saldoItem(2102), 1);
  EXPECT_TRUE(invariante(2102));

  // Undoing a return of an item whose equipment is not registered (a row of
  // older data: an equipment items name can no longer go) leaves the return
  // and the item as they were.
  equipamento(2103, 2, 0);
  contrato(2103);
  item(2103, 2103, 2103, 4, 2, 2);
  linha(2103, 2103, 2);
  // The return is made while the equipment still exists, so that only the reversal meets the
  // unknown number set by the update below.
  TControllerItLocacao::AdicionarDevolucao(2103, 2103);
  ASSERT_EQ(saldoItem(2103), 0);
  exec("update itlocacao set cdequipamento = 999999 where cdempresa = 1 and cditlocacao = 2103");
  EXPECT_THROW(TControllerItLocacao::ExcluirDevolucao(2103, 2103), core::ValidationError);
  // A reversal that raised the item's units before failing on the equipment would leave 2 here.
  EXPECT_EQ(saldoItem(2103), 0);
  EXPECT_EQ(num("select count(*) from locacaodevolucao where cdempresa = 1 and cdlocacaodevolucao = 2103"), 1);
}

TEST_F(ItemLocacao, AnExchangeTheRulesRefuseOrThePersonCancelsWritesNothing) {
  // Item 2700 has 2 units out of equipment 2700; 2701 has 1 at hand, 2702 has 5.
  equipamento(2700, 4, 2);
  equipamento(2701, 3, 1);
  equipamento(2702, 5, 5);
  contrato(2700);
  item(2700, 2700, 2700, 4, 2, 2);
  // Answers the equipment selection with a fixed number through the hook, so no window is needed;
  // 0 stands for closing the selection without choosing.
  const auto trocar = [](std::int32_t escolhido) {
    TControllerItLocacao::escolherHook() = [escolhido] { return escolhido; };
    // The hook outlives this call, so it is cleared by a destructor, which also runs when
    // TrocarEquipamento throws. Otherwise a later exchange would still get this test's choice.
    struct Limpar {
      ~Limpar() { TControllerItLocacao::escolherHook() = nullptr; }
    } limpar;
    return TControllerItLocacao::TrocarEquipamento(2700);
  };
  // Turns the outcome into text, so that an exchange accepted by mistake shows up as "accepted" in
  // the comparison.
  const auto recusa = [&](std::int32_t escolhido) -> std::string {
    try {
      trocar(escolhido);
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return "accepted";
  };
  // Covers the places an exchange touches: the item's equipment, the exchange history and the
  // balances of the three pieces of equipment.
  const auto nadaMudou = [&] {
    EXPECT_EQ(num("select cdequipamento from itlocacao where cdempresa = 1 and cditlocacao = 2700"), 2700);
    EXPECT_EQ(num("select count(*) from hlocacaoequipamento where cdempresa = 1 and cditlocacao = 2700"), 0);
    EXPECT_EQ(saldoEquipamento(2700), 2);
    EXPECT_EQ(saldoEquipamento(2701), 1);
    EXPECT_EQ(saldoEquipamento(2702), 5);
  };

  EXPECT_EQ(recusa(2700), "Selecione equipamento diferente da locação para realizar a troca.");
  // The item has 2 units out and equipment 2701 only 1 at hand, so it cannot replace them all.
  EXPECT_EQ(recusa(2701), "O equipamento selecionado 2701 - BETONEIRA\restá com o saldo de (1) insuficiente para a "
                          "troca.\rO saldo da locação do equipamento 2700 - BETONEIRA\restá com 2.");
  nadaMudou();
  // No choice, or the justification cancelled.
  EXPECT_FALSE(trocar(0));
  s->person.forgetAnswers();
  // Equipment 2702 has 5 units at hand and would do, so the false comes from the missing
  // justification. The refusal must fall before any balance moves.
  EXPECT_FALSE(trocar(2702));
  nadaMudou();

  s->person.answerText("MOTOR QUEIMADO");
  ASSERT_TRUE(trocar(2702));
  EXPECT_EQ(num("select cdequipamento from itlocacao where cdempresa = 1 and cditlocacao = 2700"), 2702);
  EXPECT_EQ(TGetSQL::getCurr("select vlequipamento from itlocacao where cdempresa = 1 and cditlocacao = 2700"),
            core::Currency::fromUnits(200));
  // The history names the equipment taken back.
  EXPECT_EQ(TGetSQL::getStr("select cdequipamento || ' ' || dsobservacao from hlocacaoequipamento where cdempresa = "
                            "1 and cditlocacao = 2700"),
            "2700 MOTOR QUEIMADO");
  // The two units go back to 2700, whose balance rises from 2 to 4, and leave 2702, whose balance
  // drops from 5 to 3.
  EXPECT_TRUE(invariante(2700));
  EXPECT_TRUE(invariante(2702));
}

TEST_F(ItemLocacao, AnInvoiceItemAddedRemovedAndCancelledMovesTheStatusNotTheBalance) {
  equipamento(2201, 4, 2);
  contrato(2201);
  item(2201, 2201, 2201, 4, 2, 2);
  // Each step runs in a transaction of its own and commits before the checks read the result. The
  // same two units stay out throughout, so the balance rule has to hold after every step.
  auto passo = [&](auto f, std::int64_t esperado) {
    db::Transaction tr(s->confire());
    f(tr);
    tr.commit();
    EXPECT_EQ(status(2201), esperado);
    EXPECT_TRUE(invariante(2201));
  };
  passo([](db::Transaction& tr) { TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, 2201, 0); }, 8);
  // This and processar_exclusao_locacao two steps below are separate ways off an invoice. Each
  // must take the item from 8 back to 4, so the item is put on an invoice again in between.
  passo([](db::Transaction& tr) { TModelItLocacao::processar_exclusao_locacao_saida(tr, {2201}, {22011}, {2}); }, 4);
  passo([](db::Transaction& tr) { TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(tr, 2201, 0); }, 8);
  passo([](db::Transaction& tr) { TModelItLocacao::processar_exclusao_locacao(tr, {2201}, {22012}); }, 4);
  EXPECT_EQ(historicos(2201), 4);
}

TEST_F(ItemLocacao, AReturnAndARentalOfOneEquipmentAtOnceKeepTheBalance) {
  // Item 2301 returns 2 units on this connection while another workstation
  // rents 3 more units of the same equipment in a new item of its contract.
  equipamento(2301, 10, 6);
  contrato(2301);
  item(2301, 2301, 2301, 4, 4, 4);
  linha(2301, 2301, 2);
  contrato(2302, 1);

  db::Connection outra;
  // The two transactions have to be open at the same time, so the other workstation gets a
  // connection of its own. Its attachment number is read before the thread starts, as from then on
  // the thread is using that connection.
  outra.open(orvane::testkit::settingsQueEsperam(s->file()));
  const std::int64_t anexoOutra = orvane::testkit::anexoDe(outra);
  db::Transaction tr(s->confire());
  // This overload works inside the caller's transaction, so the changed rows stay held until the
  // commit further down.
  TControllerItLocacao::AdicionarDevolucao(tr, 2301, 2301);

  // An exception leaving a thread's function ends the whole program, so the thread stores its
  // message here. The test reads it only after the join, when the thread can no longer write it.
  std::optional<std::string> erro;
  std::thread outraEstacao([&] {
    try {
      // A conflict is expected when the other side commits first, so the work is tried up to four
      // times (tentativa 0 to 3), each time in a new transaction. Other database errors, and a
      // fourth conflict, go to the outer catch.
      for (int tentativa = 0;; ++tentativa) {
        try {
          db::Transaction t2(outra);
          t2.execute("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cdstitlocacao, qtitem, "
                     "qtsaldo) values (1, 2302, 2302, 2301, 1, 3, 3)");
          // The controller saves in the same transaction as the insert above, so the item's row
          // and the equipment's balance are committed together.
          TControllerLocacao c;
          TItLocacao* novo = c.tela().ItLocacao.New();
          novo->cditlocacao = 2302;
          novo->cdequipamento = 2301;
          novo->qtitem = 3;
          novo->qtsaldo = 3;
          c.Salvar(t2);
          t2.commit();
          return;
        } catch (const db::DbError& e) {
          if (!e.isConflict() || tentativa >= 3) throw;
        }
      }
    } catch (const std::exception& e) {
      erro = e.what();
    }
  });
  // Until the other workstation is waiting for the rows this transaction holds.
  EXPECT_TRUE(orvane::testkit::esperarEscritaPendente(outra.settings(), anexoOutra))
      << "the other workstation never got to the held rows";
  // The commit must come before the join, because the thread is waiting for the rows held here.
  // The wait above is an EXPECT for a similar reason: an ASSERT would leave the test with a thread
  // not yet joined, which ends the program.
  tr.commit();
  outraEstacao.join();
  outra.close();
  ASSERT_FALSE(erro) << *erro;
  // From 6 at hand, 2 come back and 3 go out, giving 5. A lost update would leave 8 or 3 instead.
  EXPECT_EQ(saldoEquipamento(2301), 10 - 2 - 3);
  EXPECT_TRUE(invariante(2301));
}

}  // namespace

namespace {

TEST_F(ItemLocacao, TheMaintenanceAppliesTheInvoicesOfARangeAndRecomputesTheLaterContracts) {
  // Invoices of type 5: one in the range billing items in status 4 and 2,
  // one outside it.
  equipamento(2401, 9, 6);
  contrato(2401);
  // Three items share the equipment with 1, 0 and 2 units out, which is why 6 of its 9 are at
  // hand.
  item(2401, 2401, 2401, 4, 1, 1);
  item(2402, 2401, 2401, 2, 1, 0);
  item(2403, 2401, 2401, 4, 2, 2);
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdtpsaida, dtemissao) values (1, 2401, 1, 5, '2027-02-10')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdtpsaida, dtemissao) values (1, 2402, 2, 5, '2027-04-10')");
  // Items 2401 and 2402 go on the February invoice and 2403 on the April one.
  for (auto [it, nota] : {std::pair{2401, 2401}, {2402, 2401}, {2403, 2402}})
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditlocacao) values (1, :c, :s, :i)",
         {{"c", it}, {"s", nota}, {"i", it}});
  // The end of the range is passed before its start.
  EXPECT_TRUE(TModelItLocacao::AjustarStatus(5, core::Date::fromCivil(2027, 2, 28), core::Date::fromCivil(2027, 2, 1)));
  EXPECT_EQ(status(2401), 8);
  // Item 2402 is on the invoice in the range too, but it is already closed and must stay so,
  // without a history row.
  EXPECT_EQ(status(2402), 2);
  EXPECT_EQ(status(2403), 4);
  EXPECT_EQ(TGetSQL::getStr("select dsjustificativa from hstitlocacao where cdempresa = 1 and cditlocacao = 2401"),
            "Ajuste de Correção automática de Faturamento");
  EXPECT_EQ(historicos(2402), 0);
  EXPECT_TRUE(invariante(2401));

  // The recomputation leaves a contract issued on the day of the setting alone.
  exec("update locacao set dtemissao = '2022-01-01' where cdempresa = 1 and cdlocacao = 2401");
  contrato(2404);
  // No unit of this item is out, so adding it to the shared equipment leaves the balance as it
  // was.
  item(2404, 2404, 2401, 4, 2, 0);
  exec("update itlocacao set vlequipamento = 300, vlunitario = 40, vltotal = 0 where cdempresa = 1 and cdlocacao in "
       "(2401, 2404)");
  EXPECT_EQ(TModelLocacao::DataRecalcularValorEquipamento(), core::Date::fromCivil(2022, 1, 1));
  TModelLocacao::RecalcularValorEquipamento(1);
  // The equipment value of 300 is spread over the 2 units, giving 150 each. The contract's total
  // is rebuilt from the unit value, 40 for 2 units, which is 80.
  EXPECT_EQ(TGetSQL::getCurr("select vlunitarioequipamento from itlocacao where cdempresa = 1 and cditlocacao = 2404"),
            core::Currency::fromUnits(150));
  EXPECT_EQ(TGetSQL::getCurr("select vltotal from locacao where cdempresa = 1 and cdlocacao = 2404"),
            core::Currency::fromUnits(80));
  // The zero set above is still there: contract 2401 is dated exactly on the setting's day, and
  // only later ones are recomputed.
  EXPECT_EQ(TGetSQL::getCurr("select vltotal from itlocacao where cdempresa = 1 and cditlocacao = 2401"),
            core::Currency());
}

}  // namespace

namespace {

TEST_F(ItemLocacao, AStoredItemsQuantityCorrectionMovesTheBalanceAndWritesHistory) {
  equipamento(2501, 10, 6);
  contrato(2501);
  item(2501, 2501, 2501, 4, 4, 4);
  // 4 units out become 6: the equipment gives 2 more.
  ASSERT_TRUE(TControllerItLocacao::AlterarQuantidade(2501, "qtsaldo", 6));
  EXPECT_EQ(saldoItem(2501), 6);
  EXPECT_EQ(saldoEquipamento(2501), 4);
  EXPECT_TRUE(invariante(2501));
  EXPECT_EQ(historicos(2501), 1);
  // More than the equipment has left, or a negative quantity, writes nothing.
  EXPECT_THROW(TControllerItLocacao::AlterarQuantidade(2501, "qtsaldo", 11), core::ValidationError);
  EXPECT_THROW(TControllerItLocacao::AlterarQuantidade(2501, "qtdevolvido", -1), core::ValidationError);
  // Going from 6 to 11 would take 5 more units while the equipment has 4 left. The count of
  // history rows stays at 1, so neither refusal left a trace.
  EXPECT_EQ(saldoItem(2501), 6);
  EXPECT_EQ(historicos(2501), 1);
  // The returned and invoiced counts leave the balance alone.
  ASSERT_TRUE(TControllerItLocacao::AlterarQuantidade(2501, "qtsaida", 3));
  EXPECT_EQ(num("select qtsaida from itlocacao where cdempresa = 1 and cditlocacao = 2501"), 3);
  EXPECT_EQ(saldoEquipamento(2501), 4);
  // An item that does not exist gives false, not an exception.
  EXPECT_FALSE(TControllerItLocacao::AlterarQuantidade(2599, "qtsaldo", 1));
}

TEST_F(ItemLocacao, AStoredItemsValueCorrectionFollowsTheDaysAndTheLatestPeriod) {
  equipamento(2601, 5, 3);
  contrato(2601);
  item(2601, 2601, 2601, 4, 2, 2);
  // Five days and two units give different results for each way of dividing, so a wrong divisor
  // cannot pass unnoticed.
  exec("update itlocacao set nudias = 5 where cdempresa = 1 and cditlocacao = 2601");
  exec("insert into locacaoperiodo (cdempresa, cdlocacaoperiodo, cditlocacao, vllocacao) values (1, 2601, 2601, 1)");
  exec("insert into locacaoperiodo (cdempresa, cdlocacaoperiodo, cditlocacao, vllocacao) values (1, 2602, 2601, 1)");
  // Reads a column of the item in whole cents and turns it back into a Currency, since num returns
  // integers.
  const auto valor = [](const char* sql) { return core::Currency::fromDouble(num(std::string("select cast(") + sql +
                                                                                  " * 100 as bigint) from itlocacao "
                                                                                  "where cdempresa = 1 and cditlocacao = 2601") / 100.0); };
  // Gives the period's value in cents, so 3000 means 30.00.
  const auto periodo = [](int p) {
    return num("select cast(vllocacao * 100 as bigint) from locacaoperiodo where cdempresa = 1 and cdlocacaoperiodo = :p",
               {{"p", p}});
  };
  // With true the days count: 300 over 2 units and 5 days is 30. The latest period takes that unit
  // value, while the older one keeps its 1.00.
  ASSERT_TRUE(TControllerItLocacao::AlterarValorTotal(2601, core::Currency::fromUnits(300), true));
  EXPECT_EQ(valor("vlunitario"), core::Currency::fromUnits(30));
  EXPECT_EQ(periodo(2602), 3000);
  EXPECT_EQ(periodo(2601), 100);
  // With false the days are left out, so the same 300 is divided by the 2 units alone, giving 150.
  ASSERT_TRUE(TControllerItLocacao::AlterarValorTotal(2601, core::Currency::fromUnits(300), false));
  EXPECT_EQ(valor("vlunitario"), core::Currency::fromUnits(150));
  // The opposite direction: 20 for 2 units over 5 days makes a total of 200, and the latest period
  // again follows the unit value.
  ASSERT_TRUE(TControllerItLocacao::AlterarValorUnitario(2601, core::Currency::fromUnits(20), true));
  EXPECT_EQ(valor("vltotal"), core::Currency::fromUnits(200));
  EXPECT_EQ(periodo(2602), 2000);
  // The rental's total follows the corrected item.
  EXPECT_EQ(num("select cast(vltotal * 100 as bigint) from locacao where cdempresa = 1 and cdlocacao = 2601"), 20000);
  // A division by zero units is refused and writes nothing.
  exec("update itlocacao set qtitem = 0 where cdempresa = 1 and cditlocacao = 2601");
  EXPECT_THROW(TControllerItLocacao::AlterarValorTotal(2601, core::Currency::fromUnits(300), false),
               core::ValidationError);
  // Still the 200 of the last accepted correction, not the 300 just refused.
  EXPECT_EQ(valor("vltotal"), core::Currency::fromUnits(200));
}

}  // namespace
