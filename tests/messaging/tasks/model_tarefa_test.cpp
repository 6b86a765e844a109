// The bulk change of tasks: its statements, only what was set, the user's
// follow-ups resolved; all tasks changed in one transaction or none.
#include <gtest/gtest.h>

#include "messaging/tasks/model/tarefa.h"
#include "tests/messaging/tasks/fixture.h"

namespace {

namespace msg = orvane::messaging;

class MudarTarefa : public orvane::tarefatest::TarefaFixture {
 protected:
  void SetUp() override {
    TarefaFixture::SetUp();
    for (int t : {1, 2, 3}) tarefa(t, 3, 1, "T" + std::to_string(t));
    acompanhamento(1, 1, 3, 1, "N");
    // A second follow-up on the same task, to another employee, shows that only the one addressed
    // to the user is resolved.
    acompanhamento(2, 1, 3, 2, "N");
    m.cdempresa = 1;
    m.lstcdtarefa = {1, 2, 3};
  }
  msg::TTarefa m;
};

TEST_F(MudarTarefa, OnlyWhatWasSetIsWritten) {
  // With nothing set there is nothing to write, and the call reports false.
  EXPECT_FALSE(m.set_change_tarefa(1));
  m.boencaminhamento = true;
  EXPECT_EQ(m.Comandos(1).front(),
            "update tarefaacompanhamento set boresolvido='S' where cdempresa=1 and cdtarefa=1 and cdfuncionario=1;");
  ASSERT_TRUE(m.set_change_tarefa(1));
  EXPECT_EQ(contar("select count(*) from tarefaacompanhamento where boresolvido='S'"), 1);
  EXPECT_EQ(contar("select count(*) from tarefa where cdsttarefa=1 and dstag is null"), 3);
  m.boencaminhamento = false;
  // Status "0" counts as not chosen, so the statement below has no cdsttarefa.
  m.cdsttarefa = "0";
  m.dstag = "d'x";
  m.dtprevisao = orvane::core::Date::fromCivil(2025, 3, 31);
  EXPECT_EQ(m.Comandos(1).front(),
            "update tarefa set dtprevista='03/31/2025',dstag='d''x' where cdempresa=1 and cdtarefa=1;");
}

TEST_F(MudarTarefa, AFailingTaskLeavesEveryTaskAsItWas) {
  // The constraint refuses status 2 for task 3, the last of the list, so tasks 1 and 2 have
  // already been updated when the failure comes and must be rolled back.
  exec("alter table tarefa add constraint ck_tarefa_teste check (cdtarefa<>3 or cdsttarefa<>2)");
  m.cdsttarefa = "2";
  EXPECT_ANY_THROW(m.set_change_tarefa(1));
  EXPECT_EQ(contar("select count(*) from tarefa where cdsttarefa=1"), 3);
  // The same object works again after the failure, now without the refused task.
  m.lstcdtarefa = {1, 2};
  ASSERT_TRUE(m.set_change_tarefa(1));
  EXPECT_EQ(contar("select count(*) from tarefa where cdsttarefa=2"), 2);
}

}  // namespace
