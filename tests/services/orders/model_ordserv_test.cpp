// The stage move of a service order and what it writes, two workstations
// moving one order at once, the previous and next stages, the check-lists,
// the counts per stage and the last readings of an equipment.
#include "services/orders/model/ordserv.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "core/errors.h"
#include "platform/db/errors.h"
#include "services/orders/orm/ordserv.h"
#include "tests/services/orders/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::ordserv;
namespace core = orvane::core;

// The suite's stages are paired with statuses by name, as a move looks up the status called like
// the new stage. BANCADA has one such status, TESTE none and DUPLICADA two.
class EtapaOrdserv : public Base {
 protected:
  static void SetUpTestSuite() {
    abrir("EtapaOrdserv");
    // Beside the stages shipped (ABERTA 1, ENTREGUE 2, status ENTREGUE 2).
    exec("delete from etapa where cdempresa=1 and nmetapa='ENTREGUE'");
    etapa(11, "BANCADA", 10);
    // The two "S" switch on the exit date and the exit hour. Its place, 20, is shared with stage
    // 14.
    etapa(12, "TESTE", 20, "S", "S");
    etapa(13, "ENTREGUE", 30);
    etapa(14, "AGUARDANDO PECA", 20);
    etapa(15, "DUPLICADA", 40);
    // Puts the shipped stage 1 ahead of the others, which start at 10.
    exec("update etapa set nuordem=0 where cdempresa=1 and cdetapa=1");
    status(11, "BANCADA");
    status(15, "DUPLICADA");
    status(16, "DUPLICADA");
    // No stage bears this name, so an order still in status 17 after a move shows that its status
    // was left alone.
    status(17, "EM ANDAMENTO");
  }
  // A test that switches the confirmation on may stop halfway, so it is switched off again before
  // each one.
  void SetUp() override {
    s->person.clear();
    exec("update empresa set boworkboxconfirmarmudancaetapa='N' where cdempresa=1");
  }
  // What a move can change on the order. A null status reads as 0, and the exit date and hour are
  // kept as present or absent.
  struct Ordem {
    std::int64_t cdetapa, cdstordserv;
    bool dtsaida, hrsaida;
  };
  static Ordem ler(std::int32_t o) {
    const db::Params p{{"o", o}};
    return {num("select cdetapa from ordserv where cdempresa=1 and cdordserv=:o", p),
            num("select coalesce(cdstordserv, 0) from ordserv where cdempresa=1 and cdordserv=:o", p),
            num("select count(*) from ordserv where cdempresa=1 and cdordserv=:o and dtsaida is not null", p) == 1,
            num("select count(*) from ordserv where cdempresa=1 and cdordserv=:o and hrsaida is not null", p) == 1};
  }
};

// Each row moves an order of its own from stage 11 and status 17, then reads back the order and
// its entries.
TEST_F(EtapaOrdserv, AMoveClosesTheOpenEntryOpensOneAndTakesTheStatusNamedLikeTheStage) {
  struct Caso {
    const char* nome;
    std::int32_t destino;
    bool temEntrada;
    Ordem esperado;
  };
  // In the third row stage 13 has both switches off: the date is written because of the stage's
  // name, the hour is not, and the status becomes 2.
  const Caso casos[] = {
      {"to a stage named like a status", 11, true, {11, 11, false, false}},
      {"a stage that stamps the exit date and hour", 12, true, {12, 17, true, true}},
      {"ENTREGUE without the date switch still writes the exit date", 13, true, {13, 2, true, false}},
      {"a stage named like no status leaves the status", 14, true, {14, 17, false, false}},
      {"an order with no entry yet only gets the new one", 11, false, {11, 11, false, false}},
  };
  std::int32_t n = 100;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    ++n;
    ordem(n, 11, 17);
    // With entries, the order has one closed and one open, such as 1010 and 1011 for order 101.
    // The move closes the open one and adds a third; without entries it just adds the first.
    if (k.temEntrada) {
      entrada(n * 10, n, 11, false);
      entrada(n * 10 + 1, n, 11);
    }
    // The second argument is the stage the caller believes the order is in, and it must match the
    // stored one.
    ASSERT_TRUE(TModelOrdserv::AlterarEtapa(n, 11, "pedido do cliente", k.destino));
    const Ordem o = ler(n);
    EXPECT_EQ(o.cdetapa, k.esperado.cdetapa);
    EXPECT_EQ(o.cdstordserv, k.esperado.cdstordserv);
    EXPECT_EQ(o.dtsaida, k.esperado.dtsaida);
    EXPECT_EQ(o.hrsaida, k.esperado.hrsaida);
    EXPECT_EQ(entradas(n), k.temEntrada ? 3 : 1);
    EXPECT_EQ(abertas(n), 1);
    EXPECT_EQ(num("select cdetapa from itetapa where cdempresa=1 and cdordserv=:o and dtfinal is null", {{"o", n}}),
              k.destino);
    EXPECT_EQ(str("select dsobservacao from itetapa where cdempresa=1 and cdordserv=:o and dtfinal is null",
                  {{"o", n}}),
              "pedido do cliente");
    // A move leaves the new entry without a holder.
    EXPECT_EQ(num("select count(*) from itetapa where cdempresa=1 and cdordserv=:o and cdfuncionario is not null",
                  {{"o", n}}),
              0);
    EXPECT_TRUE(s->person.messages().empty());
  }
}

// Four refusals in turn on one order: a declined question, an ambiguous status, an outdated stage
// and a database rule. Its entry count must stay at 1 after each.
TEST_F(EtapaOrdserv, ADeclinedOrFailedMoveWritesNothing) {
  // Number 4711 differs from key 201, so the question's text shows which of them it uses.
  ordem(201, 11, 17, 0, 4711);
  entrada(2010, 201, 11);
  exec("update empresa set boworkboxconfirmarmudancaetapa='S' where cdempresa=1");
  s->person.answer(core::ButtonNo);
  EXPECT_FALSE(TModelOrdserv::AlterarEtapaOrdserv(201, 11, "", 12));
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text,
            "Deseja realmente mudar a \rOrdem de Servivo : 4711\rda etapa : BANCADA\rpara a etapa: TESTE?");

  // Two statuses bear the stage's name: the move is refused as a whole.
  exec("update empresa set boworkboxconfirmarmudancaetapa='N' where cdempresa=1");
  s->person.clear();
  // Statuses 15 and 16 are both called DUPLICADA, so none can be chosen, and the stage is not
  // changed either.
  EXPECT_FALSE(TModelOrdserv::AlterarEtapa(201, 11, "", 15));
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_NE(s->person.messages()[0].text.find("DUPLICADA"), std::string::npos);
  // Covers both refusals above: same stage, same status, no exit date and the one entry still
  // open.
  for (std::int32_t o : {201}) {
    EXPECT_EQ(ler(o).cdetapa, 11);
    EXPECT_EQ(ler(o).cdstordserv, 17);
    EXPECT_FALSE(ler(o).dtsaida);
    EXPECT_EQ(entradas(o), 1);
    EXPECT_EQ(abertas(o), 1);
  }

  // The order stands no longer in the stage this workstation saw.
  s->person.clear();
  // The caller claims stage 14 while the order stands in 11, as if a colleague had moved it
  // meanwhile.
  EXPECT_FALSE(TModelOrdserv::AlterarEtapa(201, 14, "", 12));
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text,
            "Registro sendo atualizado por outro usuário.\rEspere durante certo tempo e depois tente novamente.");
  EXPECT_EQ(entradas(201), 1);

  // A rule of the database refuses the move: its own text, not the engine's.
  exec("create trigger tbu_ordserv_teste for ordserv before update as begin exception orvane_grupo_em_uso; end");
  s->person.clear();
  EXPECT_FALSE(TModelOrdserv::AlterarEtapa(201, 11, "", 12));
  // Dropped before the assertions, since a failed ASSERT leaves the test at once and the trigger
  // would then refuse the updates of later tests.
  exec("drop trigger tbu_ordserv_teste");  // the suite's database serves the next tests
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text,
            "Não foi possível mudar a etapa da ordem de serviço.\rO grupo tem produtos ou sub-grupos.");
  EXPECT_EQ(entradas(201), 1);
}

// Both moves start from stage 11. The first holds its rows uncommitted until the second is waiting
// for them, so the clash happens on every run and not by chance of timing.
TEST_F(EtapaOrdserv, TwoWorkstationsMovingOneOrderAtOnceLeaveOneOpenEntry) {
  ordem(301, 11, 17);
  entrada(3010, 301, 11);
  db::Connection outra;
  outra.open(orvane::testkit::settingsQueEsperam(s->file()));
  // Taken before the thread starts, while the connection is still used from here; it tells the
  // wait below whose pending write to look for.
  const std::int64_t anexoOutra = orvane::testkit::anexoDe(outra);
  db::Transaction tr(s->confire());
  // Left uncommitted on purpose: the other move must run into these rows.
  TModelOrdserv::MudarEtapa(tr, 301, 12, "aqui", 11);

  std::optional<std::string> resultado;
  // The thread catches its exceptions itself, because one that leaves a thread's function ends the
  // program. resultado needs no lock, as it is read after join.
  std::thread outraEstacao([&] {
    try {
      db::Transaction t2(outra);
      TModelOrdserv::MudarEtapa(t2, 301, 14, "lá", 11);
      t2.commit();
      resultado = "moved";
    } catch (const TModelOrdserv::Conflito& e) {
      resultado = "conflict";
    } catch (const db::DbError& e) {
      // The clash may be noticed by the model, as Conflito, or by the database, as a conflict
      // error. Both count; other errors keep their text and show up in the comparison.
      resultado = e.isConflict() ? "conflict" : e.what();
    } catch (const std::exception& e) {
      resultado = e.what();
    }
  });
  // Until the other workstation is waiting for the rows this transaction holds.
  EXPECT_TRUE(orvane::testkit::esperarEscritaPendente(outra.settings(), anexoOutra))
      << "the other workstation never got to the held rows";
  // The commit must precede the join, or this thread would wait for one that is waiting for its
  // rows. The check above is an EXPECT so that a failure still gets here: destroying a thread not
  // yet joined ends the program.
  tr.commit();
  outraEstacao.join();
  outra.close();
  EXPECT_EQ(resultado, "conflict");
  // Entry 3010 is closed and the move made here opened the second; the refused move left none.
  EXPECT_EQ(abertas(301), 1);
  EXPECT_EQ(entradas(301), 2);
  EXPECT_EQ(ler(301).cdetapa, 12);
}

TEST_F(EtapaOrdserv, PreviousAndNextStagesFollowTheOrderNumber) {
  // 1 (0), 11 (10), 12 and 14 (20), 13 (30), 15 (40)
  EXPECT_EQ(TModelEtapa::Anterior(1), 0);
  EXPECT_EQ(TModelEtapa::Anterior(11), 1);
  // Stages 12 and 14 share place 20, so neither is the other's neighbour and both go back to 11.
  // Seen from outside, the lower code stands for the pair: 12 comes before 13 and after 11. At
  // either end the answer is 0.
  EXPECT_EQ(TModelEtapa::Anterior(12), 11);
  EXPECT_EQ(TModelEtapa::Anterior(14), 11);
  EXPECT_EQ(TModelEtapa::Anterior(13), 12);
  EXPECT_EQ(TModelEtapa::Proxima(11), 12);
  EXPECT_EQ(TModelEtapa::Proxima(12), 13);
  EXPECT_EQ(TModelEtapa::Proxima(13), 15);
  EXPECT_EQ(TModelEtapa::Proxima(15), 0);
}

TEST_F(EtapaOrdserv, CountsPerStageAndPerHolder) {
  ordem(401, 15, 17);
  ordem(402, 15, 17);
  exec("update ordserv set dtsaida='2027-03-05' where cdempresa=1 and cdordserv=402");
  entrada(4010, 401, 15);
  entrada(4020, 402, 15, false);
  // Both entries get holder 7, but 4020 is already closed.
  exec("update itetapa set cdfuncionario=7 where cdempresa=1 and cditetapa in (4010, 4020)");
  // The stage's count includes order 402, although it has an exit date. The holder's count is 1,
  // for order 401 with its open entry.
  EXPECT_EQ(TModelOrdserv::QtdItensEtapa(15), 2);
  EXPECT_EQ(TModelOrdserv::QtdItensEtapaFuncionario(15, 7), 1);
  EXPECT_EQ(TModelOrdserv::QtdItensEtapaFuncionario(15, 8), 0);
}

class CheckListOrdserv : public Base {
 protected:
  static void SetUpTestSuite() {
    abrir("CheckListOrdserv");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 1, 'IMPRESSORA')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 2, 'MONITOR')");
    // Code, sequence and active flag: question 2 comes before question 1, and question 3 is
    // inactive.
    for (auto [q, seq, ativo] : {std::tuple{1, 2, "S"}, {2, 1, "S"}, {3, 3, "N"}})
      exec("insert into tpequipamentoentrada (cdempresa, cdtpequipamentoentrada, cdtpequipamento, "
           "nmtpequipamentoentrada, boativo, nusequencia) values (1, :q, 1, 'PERGUNTA', :a, :s)",
           {{"q", q}, {"s", seq}, {"a", std::string(ativo)}});
    // Equipment type 2 has this inactive question alone, so its list comes out empty.
    exec("insert into tpequipamentoentrada (cdempresa, cdtpequipamentoentrada, cdtpequipamento, "
         "nmtpequipamentoentrada, boativo, nusequencia) values (1, 4, 2, 'INATIVA', 'N', 1)");
  }
  // Stands in for the dialog: it records each opening and, when responder is set, answers all the
  // order's rows in the table it was given.
  void SetUp() override {
    TModelOrdserv::dialogoCheckListHook() = [this](const std::string& tabela, std::int32_t o, bool editar) {
      dialogos.push_back({tabela, o, editar});
      if (responder) exec("update " + tabela + " set cdtprespostachecklist=1 where cdempresa=1 and cdordserv=:o", {{"o", o}});
    };
  }
  // The hook holds a pointer to this test's object, which is gone after the test, so it must not
  // stay in place.
  void TearDown() override { TModelOrdserv::dialogoCheckListHook() = {}; }
  // Asks the entry list and not the exit one.
  static TTPOrdserv tipoComEntrada() {
    TTPOrdserv t;
    t.boentrada = "S";
    t.bosaida = "N";
    return t;
  }
  struct Dialogo {
    std::string tabela;
    std::int32_t cdordserv;
    bool editar;
  };
  std::vector<Dialogo> dialogos;
  bool responder = true;
};

TEST_F(CheckListOrdserv, TheQuestionsOfTheEquipmentTypeAreAskedUntilAnswered) {
  ordem(501, 1);
  exec("update ordserv set cdtpequipamento=1 where cdempresa=1 and cdordserv=501");
  responder = false;
  // The dialog closes without answers, so the call aborts. The two rows it made stay for the next
  // attempt, and the order is not marked.
  EXPECT_THROW(TModelOrdserv::checkList(tipoComEntrada(), 501, "entrada"), core::Abort);
  EXPECT_EQ(num("select count(*) from ordserventrada where cdempresa=1 and cdordserv=501"), 2);
  // The active questions, in their sequence.
  EXPECT_EQ(num("select cdtpequipamentoentrada from ordserventrada where cdempresa=1 and cdordserv=501 order by "
                "cdordserventrada rows 1"),
            2);
  EXPECT_EQ(str("select coalesce(boentrada, '') from ordserv where cdempresa=1 and cdordserv=501"), "");
  responder = true;
  // The same two rows are now answered, and only then does the order get its "S".
  EXPECT_TRUE(TModelOrdserv::checkList(tipoComEntrada(), 501, "entrada"));
  EXPECT_EQ(num("select count(*) from ordserventrada where cdempresa=1 and cdordserv=501"), 2);  // not made again
  EXPECT_EQ(str("select boentrada from ordserv where cdempresa=1 and cdordserv=501"), "S");
  ASSERT_EQ(dialogos.size(), 2u);
  EXPECT_EQ(dialogos[0].tabela, "ordserventrada");
  EXPECT_TRUE(dialogos[0].editar);
  // Complete: no dialog again; a type without the list asks nothing.
  EXPECT_TRUE(TModelOrdserv::checkList(tipoComEntrada(), 501, "entrada"));
  EXPECT_TRUE(TModelOrdserv::checkList(tipoComEntrada(), 501, "saida"));
  EXPECT_EQ(dialogos.size(), 2u);

  // Takes away both the rows and the mark, so the list can be asked afresh.
  TModelOrdserv::limparCheckList(501);
  EXPECT_EQ(num("select count(*) from ordserventrada where cdempresa=1 and cdordserv=501"), 0);
  EXPECT_EQ(str("select coalesce(boentrada, '') from ordserv where cdempresa=1 and cdordserv=501"), "");
}

TEST_F(CheckListOrdserv, WithoutActiveQuestionsOrEquipmentTypeTheListIsCompleteAtOnce) {
  // Nobody answers, and yet both calls return true: with no rows there is nothing left open. The
  // dialog still appears once for each order.
  responder = false;
  for (auto [nome, o, tpequipamento] : {std::tuple{"no active question", 601, 2}, {"no equipment type", 602, 0}}) {
    SCOPED_TRACE(nome);
    ordem(o, 1);
    // Also gives order 601 its exit date. Order 602 gets neither type nor date, which is why its
    // dialog may be edited.
    if (tpequipamento != 0)
      exec("update ordserv set cdtpequipamento=:t, dtsaida='2027-03-09' where cdempresa=1 and cdordserv=:o",
           {{"t", tpequipamento}, {"o", o}});
    EXPECT_TRUE(TModelOrdserv::checkList(tipoComEntrada(), o, "entrada"));
    EXPECT_EQ(num("select count(*) from ordserventrada where cdempresa=1 and cdordserv=:o", {{"o", o}}), 0);
    EXPECT_EQ(str("select boentrada from ordserv where cdempresa=1 and cdordserv=:o", {{"o", o}}), "S");
  }
  // The order that has left is shown read-only.
  EXPECT_FALSE(dialogos[0].editar);
  EXPECT_TRUE(dialogos[1].editar);
}

TEST_F(CheckListOrdserv, TheLastReadingsComeFromTheLatestOrderThatCountsThem) {
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, bokmhorimetro) values (1, 1, 'REVISAO', 'S')");
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, bokmhorimetro) values (1, 2, 'BALCAO', 'N')");
  // Three orders of equipment 70, each with an hour reading of a tenth of its km. Order 703 is the
  // latest, but its type does not count readings.
  for (auto [o, t, dt, km] : {std::tuple{701, 1, core::Date::fromCivil(2027, 1, 10), 1000.0},
                              {702, 1, core::Date::fromCivil(2027, 2, 10), 2000.0},
                              {703, 2, core::Date::fromCivil(2027, 2, 20), 9999.0}})
    exec("insert into ordserv (cdempresa, cdordserv, cdtpordserv, cdequipamento, dtentrada, hrentrada, nukmfinal, "
         "nuhorimetrofinal) values (1, :o, :t, 70, :d, '10:00:00', :k, :h)",
         {{"o", o}, {"t", t}, {"d", dt}, {"k", km}, {"h", km / 10}});
  // Before 1 March the latest counted order is 702, with 2000 km. Before 1 February it is 701,
  // whose hours are 1000 / 10 = 100. Before December 2026 there is none, which gives 0.
  EXPECT_DOUBLE_EQ(TModelOrdserv::NuKmFinal(70, core::Date::fromCivil(2027, 3, 1)), 2000);
  EXPECT_DOUBLE_EQ(TModelOrdserv::NuHorimetroFinal(70, core::Date::fromCivil(2027, 2, 1)), 100);
  EXPECT_DOUBLE_EQ(TModelOrdserv::NuKmFinal(70, core::Date::fromCivil(2026, 12, 1)), 0);
}

}  // namespace
