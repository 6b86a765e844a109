// The task dialog's rules without a screen: the defaults of a new task, the
// required fields and the creator before the employee, the conclusion dates,
// the action of each opening and its duration, forwarding, the other sector's
// read-only task, the follow-up resolved from the box, the e-mail body.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "messaging/tasks/controller/tarefa.h"
#include "platform/db/query.h"
#include "tests/messaging/tasks/fixture.h"

namespace {

namespace msg = orvane::messaging;
using msg::TControllerTarefa;
using orvane::core::DateTime;
using orvane::core::Time;

// Runs f and returns the text of its ValidationError, or an empty text if nothing was refused.
// Other exceptions pass through and fail the test, so a database error cannot be taken for a
// refused field.
std::string recusa(const std::function<void()>& f) {
  try {
    f();
  } catch (const orvane::core::ValidationError& e) {
    return e.what();
  }
  return {};
}

TEST(DuracaoTarefa, WholeMinutesInHours) {
  // Seconds are dropped before the division and the result has two decimals: 0:20:59 counts as 20
  // minutes, and 20 / 60 gives 0.33.
  EXPECT_DOUBLE_EQ(msg::HorasDe(Time::fromCivil(1, 30, 0)), 1.5);
  EXPECT_DOUBLE_EQ(msg::HorasDe(Time::fromCivil(0, 20, 59)), 0.33);
  EXPECT_DOUBLE_EQ(msg::HorasEntre(DateTime::fromCivil(2025, 3, 5, 10, 0), DateTime::fromCivil(2025, 3, 6, 11, 15)),
                   25.25);
  // A time of day cannot hold more than 24 hours, so the minutes wrap: 1515 - 1440 = 75, which is
  // 1:15.
  EXPECT_EQ(msg::TempoDeMinutos(25 * 60 + 15).msOfDay(), Time::fromCivil(1, 15, 0).msOfDay());
}

class DialogoTarefa : public orvane::tarefatest::TarefaFixture {
 protected:
  // User, employee and sector, in this order; the values match the rows the fixture inserts. Zero
  // for the employee means a user without one.
  TControllerTarefa::Usuario eu{1, 1, 1};
};

TEST_F(DialogoTarefa, ANewTaskConcludedOnCreationKeepsItsEmissionDate) {
  TControllerTarefa c(conn, eu);
  c.Abrir(100);
  ASSERT_TRUE(c.novo());
  EXPECT_EQ(c.tarefa().field("cdsttarefa").asInt64(), 1);
  EXPECT_EQ(c.tarefa().field("cdtptarefa").asInt64(), 1);
  EXPECT_EQ(c.tarefa().field("cdfuncionario").asInt64(), 1);
  EXPECT_EQ(recusa([&] { c.Ok(); }), "descricao é um campo obrigatório.");
  EXPECT_EQ(contar("select count(*) from tarefa"), 0);
  c.tarefa().field("nmtarefa").setString("LIGAR PARA O CLIENTE");
  c.tarefa().field("cdsttarefa").setInteger(2);
  c.acaoRealizada = "Liguei";
  c.Ok();
  // Concluded on creation, a task takes its issue date as conclusion but no hour and no day count.
  // A list in the same case does keep its hour.
  EXPECT_EQ(contar("select count(*) from tarefa where cdtarefa=100 and dttermino=dtemissao and hrtermino is null and "
                   "nudias is null and cdusuarioi=1"),
            1);
  EXPECT_EQ(contar("select count(*) from acao where cdtarefa=100 and cdfuncionario=1 and dsobservacao='Liguei' and "
                   "qtduracao is not null"),
            1);
  // Opened again, left open and then concluded: the server's date and the day count.
  TControllerTarefa d(conn, eu);
  d.Abrir(100);
  d.tarefa().field("cdsttarefa").setInteger(1);
  d.Ok();
  EXPECT_EQ(contar("select count(*) from tarefa where cdtarefa=100 and dttermino is null and hrtermino is null"), 1);
  // Moving the issue date back three days gives the next conclusion a day count that can be
  // checked, nudias=3.
  exec("update tarefa set dtemissao=dtemissao-3 where cdtarefa=100");
  TControllerTarefa e(conn, eu);
  e.Abrir(100);
  e.tarefa().field("cdsttarefa").setInteger(2);
  e.Ok();
  EXPECT_EQ(contar("select count(*) from tarefa where cdtarefa=100 and dttermino=current_date and hrtermino is not null "
                   "and nudias=3"),
            1);
  // Each of the three OKs recorded an action, also the two that were given no text for it.
  EXPECT_EQ(contar("select count(*) from acao where cdtarefa=100"), 3);
}

TEST_F(DialogoTarefa, AUserWithoutEmployeeMeetsTheCreatorFirst) {
  TControllerTarefa c(conn, {1, 0, 0});
  c.Abrir(101);
  c.tarefa().field("nmtarefa").setString("X");
  EXPECT_EQ(recusa([&] { c.Ok(); }), "criador é um campo obrigatório.");
  // An existing task already has its creator, so the creator check passes and the missing employee
  // is what gets refused.
  tarefa(102, 1, 1, "EXISTENTE");
  TControllerTarefa d(conn, {1, 0, 0});
  d.Abrir(102);
  EXPECT_EQ(recusa([&] { d.Ok(); }),
            "Não há funcionário associado ao usuário.\nDefina um usuário no cadastro do funcionário antes de continuar.");
}

TEST_F(DialogoTarefa, ForwardingRulesAndAnotherSectorsTask) {
  tarefa(7, 1, 1, "DO SUPORTE");
  TControllerTarefa c(conn, {3, 3, 2});
  c.Abrir(7);
  // Read-only covers the task and not its follow-ups: the same controller goes on to forward it
  // and save.
  EXPECT_TRUE(c.somenteLeitura());
  auto& a = c.acompanhamento();
  a.append();
  EXPECT_EQ(a.field("cdfuncionarioorigem").asInt64(), 3);
  // A dismissed employee is refused as soon as the field is set, while forwarding to oneself is
  // refused only at post. After that refusal the row is still open, so changing the employee is
  // enough to post it.
  EXPECT_EQ(recusa([&] { a.field("cdfuncionario").setInteger(4); }), "Funcionáio está no status DEMITIDO.");
  a.field("cdfuncionario").setInteger(3);
  EXPECT_EQ(recusa([&] { a.post(); }), "Não pode encaminhar uma tarefa para si mesmo.");
  a.field("cdfuncionario").setInteger(2);
  a.field("dsobservacao").setString("Ver com a Ana");
  a.post();
  c.Ok();
  EXPECT_EQ(contar("select count(*) from tarefaacompanhamento where cdtarefa=7 and cdfuncionarioorigem=3 and "
                   "cdfuncionario=2 and boresolvido='N'"),
            1);
  // Ana sees it in her box and resolves it.
  TControllerTarefa ana(conn, {2, 2, 1});
  ana.Abrir(7);
  ASSERT_TRUE(ana.caixaAcompanhamento());
  EXPECT_EQ(ana.deQuem(), "BETO");
  EXPECT_TRUE(ana.ResolvidoVisivel());
  // Resolving writes to the database at once, with no OK after it, and closes the follow-up only;
  // the task keeps status 1.
  ana.Resolvido();
  EXPECT_EQ(contar("select count(*) from tarefaacompanhamento where cdtarefa=7 and boresolvido='S' and tstermino is "
                   "not null"),
            1);
  EXPECT_EQ(contar("select count(*) from tarefa where cdtarefa=7 and cdsttarefa=1"), 1);
  const std::string corpo = ana.CorpoEmail();
  // The body breaks its lines with a lone carriage return; the nine characters are "Tarefa 7" and
  // the first of them.
  EXPECT_EQ(corpo.substr(0, 9), "Tarefa 7\r");
  EXPECT_NE(corpo.find("\r\rEncaminhamento\r   De quem: BETO"), std::string::npos) << corpo;
  EXPECT_NE(corpo.find(" Para: ANA"), std::string::npos);
}

// An OK the database refuses (here a rule of the database on the action's
// text) leaves everything to be corrected; the OK after it records one action
// and adds its time once.
TEST_F(DialogoTarefa, AnOkRefusedByTheDatabaseCountsTheActionOnceWhenRepeated) {
  exec("create exception acao_recusada 'Ação recusada.'");
  // The refusal comes from the insert itself, after the dialog's own checks have passed, so the OK
  // fails in the middle of its writing.
  exec("create trigger acao_recusa for acao before insert as begin "
       "if (new.dsobservacao = 'RECUSAR') then exception acao_recusada; end");
  tarefa(12, 1, 1, "REVISAR", ", hrduracao, qtduracao", ", '01:00:00', 1");
  TControllerTarefa c(conn, eu);
  c.Abrir(12);
  // A start at midnight normally makes the action long enough for a time added twice to show in
  // the task's totals.
  c.hrinicio = Time::fromCivil(0, 0, 0);
  c.acaoRealizada = "RECUSAR";
  EXPECT_THROW(c.Ok(), std::exception);
  EXPECT_EQ(contar("select count(*) from acao where cdtarefa=12"), 0);
  c.acaoRealizada = "Revisado";
  c.Ok();
  EXPECT_EQ(contar("select count(*) from acao where cdtarefa=12"), 1);
  // The minutes are read back from the recorded action, because they depend on the hour at which
  // the test runs.
  const std::int64_t minutos =
      contar("select extract(hour from hrduracao) * 60 + extract(minute from hrduracao) from acao where cdtarefa=12");
  // hrduracao is a time of day and wraps: 60 minutes plus an action of 1410 make 1470, stored as
  // 0:30.
  EXPECT_EQ(contar("select extract(hour from hrduracao) * 60 + extract(minute from hrduracao) from tarefa where "
                   "cdtarefa=12"),
            (60 + minutos) % 1440);
  // qtduracao holds hours as a number and does not wrap, so the same action gives 1 + 23.5 = 24.5.
  // Both sides are compared as whole hundredths.
  EXPECT_EQ(contar("select cast(qtduracao * 100 as integer) from tarefa where cdtarefa=12"),
            contar("select cast((1 + qtduracao) * 100 as integer) from acao where cdtarefa=12"));
}

// The check list's duration: whole minutes between start and tick.
TEST_F(DialogoTarefa, ACheckListItemTakesItsHours) {
  TControllerTarefa c(conn, eu);
  c.Abrir(9);
  c.tarefa().field("nmtarefa").setString("INSTALAR");
  auto& l = c.checklist();
  l.append();
  EXPECT_EQ(l.field("nusequencia").asInt64(), 1);
  l.field("dstarefachecklist").setString("LEVAR CABO");
  l.field("boinicio").setString("S");
  l.field("tsinicio").setDateTime(DateTime::fromCivil(2025, 3, 5, 10, 0));
  l.field("boconclusao").setString("S");
  l.post();
  c.Ok();
  // No end is set by the test, so the hours run from the fixed start in March 2025 to the moment
  // of the tick. The exact number changes with each run; the limit of 1000 hours is about 42 days.
  EXPECT_EQ(contar("select count(*) from tarefachecklist where cdtarefa=9 and qtduracao > 1000"), 1);
}

}  // namespace
