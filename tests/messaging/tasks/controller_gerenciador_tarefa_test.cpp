// The task manager: the periods of the tree (weeks Sunday to Saturday,
// months across the year), the row colours, the pending groups, and each box
// of a seeded database returning its tasks; deleting a task or a list.
#include <gtest/gtest.h>

#include <vector>

#include "session/rotina/datahora.h"
#include "core/text.h"
#include "messaging/tasks/controller/gerenciador_tarefa.h"
#include "messaging/tasks/controller/lista.h"
#include "platform/db/query.h"
#include "tests/messaging/tasks/fixture.h"

namespace {

namespace msg = orvane::messaging;
using G = msg::TControllerGerenciadorTarefa;
using orvane::core::Date;

TEST(GerenciadorTarefa, PeriodsOfTheTree) {
  struct Caso {
    const char* no;
    Date hoje;
    const char* esperado;
  };
  // 5 March 2025 is a Wednesday, so its week runs from Sunday the 2nd to Saturday the 8th. The
  // second "Semana" row takes Sunday the 2nd as today and expects the same week, so a Sunday opens
  // its week and does not close the one before.
  const Date quarta = Date::fromCivil(2025, 3, 5);
  // The result is an operator with its dates and no column, which the caller puts in front, as in
  // "dtprevista" + CondicaoPeriodo(...). The month rows check the edges: 15 January goes back to
  // December of the year before, and 31 January 2024 moves on to a February of 29 days. "Pendente"
  // gives no condition.
  for (const Caso& c : {
           Caso{"Hoje", quarta, "='03/05/2025'"},
           Caso{"Amanhã", quarta, "='03/06/2025'"},
           Caso{"Ontem", quarta, "='03/04/2025'"},
           Caso{"Atrasado", quarta, "<'03/05/2025'"},
           Caso{"Semana", quarta, " between '03/02/2025' and '03/08/2025'"},
           Caso{"Semana", Date::fromCivil(2025, 3, 2), " between '03/02/2025' and '03/08/2025'"},
           Caso{"Proxima Semana", quarta, " between '03/09/2025' and '03/15/2025'"},
           Caso{"Semana Passada", quarta, " between '02/23/2025' and '03/01/2025'"},
           Caso{"Mês", quarta, " between '03/01/2025' and '03/31/2025'"},
           Caso{"Mês Passado", Date::fromCivil(2025, 1, 15), " between '12/01/2024' and '12/31/2024'"},
           Caso{"Próximo Mês", Date::fromCivil(2024, 1, 31), " between '02/01/2024' and '02/29/2024'"},
           Caso{"Pendente", quarta, ""},
       })
    EXPECT_EQ(G::CondicaoPeriodo(c.no, c.hoje), c.esperado) << c.no;
}

TEST(GerenciadorTarefa, RowColoursFollowTheExactPendingStatus) {
  struct Caso {
    const char* status;
    const char* criador;
    const char* ultimo;
    const char* resolvido;
    // Zero cannot stand for "no colour", because black (0x000000) is one of the expected results.
    int cor;  // -1: none
  };
  // The last argument of CorTarefa is "7" throughout, so 7 in criador or ultimo means the viewer.
  // The status is compared with its case: "PENDENTE" and "Pendente" with the same other fields
  // give different colours.
  for (const Caso& c : {Caso{"PENDENTE", "7", "", "", 0x0000FF}, Caso{"PENDENTE", "7", "3", "S", 0x008000},
                        Caso{"PENDENTE", "7", "7", "N", 0x0000B9}, Caso{"PENDENTE", "3", "7", "N", 0xFF0000},
                        Caso{"PENDENTE", "3", "3", "N", -1}, Caso{"Pendente", "7", "", "", 0x000000},
                        Caso{"CONCLUÍDA", "3", "7", "n", 0xFF8000}, Caso{"CONCLUÍDA", "3", "", "", -1}}) {
    const auto cor = G::CorTarefa(c.status, c.criador, c.ultimo, c.resolvido, "7");
    EXPECT_EQ(cor ? *cor : -1, c.cor) << c.status << " " << c.criador << " " << c.ultimo << " " << c.resolvido;
  }
}

TEST(GerenciadorTarefa, PendingGroupsCountTheirRows) {
  // Null values form a group with an empty name, which sorts first; the others come sorted and not
  // in the order they were met. The count is padded to two digits, and the next check shows that
  // 120 is not cut to fit.
  EXPECT_EQ(G::Grupos({std::nullopt, std::string("beta"), std::nullopt, std::string("ACME")}),
            (std::vector<std::string>{" (02)", "ACME (01)", "beta (01)"}));
  EXPECT_EQ(G::Grupos(std::vector<std::optional<std::string>>(120, std::string("X"))),
            std::vector<std::string>{"X (120)"});
  // The way back from caption to value: the nameless group must give null again, not an empty
  // text.
  EXPECT_EQ(G::ValorDoGrupo(" (02)"), std::nullopt);
  EXPECT_EQ(G::ValorDoGrupo("ACME (01)"), std::optional<std::string>("ACME"));
}

class Caixas : public orvane::tarefatest::TarefaFixture {
 protected:
  void SetUp() override {
    TarefaFixture::SetUp();
    // Today is the database's date, read once, so that the rows stored here and the period
    // conditions of the tests are built on the same day.
    hoje = orvane::app::TXDataHora::DtBanco();
    const std::string h = orvane::core::quoteSql(orvane::core::sqlDate(hoje));
    tarefa(1, 1, 1, "MINHA", ", dtprevista", ", " + h);
    // Created by employee 3 and forwarded by follow-up 1 to employee 1, with no due date.
    tarefa(2, 3, 1, "ENCAMINHADA A MIM");
    acompanhamento(1, 2, 3, 1, "N");
    // The reverse case: created by employee 1 and forwarded to employee 2, with today as the due
    // date of the follow-up and not of the task.
    tarefa(3, 1, 1, "ENCAMINHADA POR MIM", ", cdcliente", ", 10");
    acompanhamento(2, 3, 1, 2, "N", h);
    tarefa(4, 1, 2, "CONCLUIDA");
    tarefa(5, 2, 1, "DO SETOR");
    // The fixture issues its tasks on 5 March 2025; moving task 5 to today makes it the one task
    // that is not overdue by issue date.
    exec("update tarefa set dtemissao=" + h + " where cdtarefa=5");
  }
  // The codes come in the order of the result, so the expected lists check the descending sort of
  // the boxes as well as their content.
  std::vector<std::int64_t> codigos(const std::string& sql) {
    orvane::platform::db::Query q(conn);
    q.open(sql);
    std::vector<std::int64_t> v;
    for (q.first(); !q.eof(); q.next()) v.push_back(q.field("cdtarefa").asInt64());
    return v;
  }
  Date hoje;
};

TEST_F(Caixas, EachBoxReturnsItsTasks) {
  using V = G::Visao;
  using C = std::vector<std::int64_t>;
  // Task 2 is in the work box because it was forwarded to employee 1, and task 3 is out because it
  // was passed on to employee 2. Task 4 is concluded and task 5 belongs to someone else.
  EXPECT_EQ(codigos(G::SqlTarefas(V::Trabalho, "", 1, 1, 1)), (C{2, 1}));
  // The work box takes a bare condition without "where", while the follow-up, date and filter
  // boxes below receive theirs with it. Task 2 drops out because its due date is null.
  EXPECT_EQ(codigos(G::SqlTarefas(V::Trabalho, "dtprevista" + G::CondicaoPeriodo("Hoje", hoje), 1, 1, 1)), (C{1}));
  // Task 2 shows although its creator works in sector 2; the concluded task 4 stays out.
  EXPECT_EQ(codigos(G::SqlTarefas(V::Setor, "", 1, 1, 1)), (C{5, 3, 2, 1}));
  // The due date tested here is that of the follow-up (ta), which is why task 3 is found although
  // its own dtprevista is null.
  EXPECT_EQ(codigos(G::SqlTarefas(V::Acompanhamento,
                                  "WHERE ta.CDFUNCIONARIOORIGEM=1 AND ta.boresolvido='N' and ta.dtprevista" +
                                      G::CondicaoPeriodo("Hoje", hoje),
                                  1, 1, 1)),
            (C{3}));
  // The date box does not leave out concluded tasks: 4 is listed, and 5 is missing because it was
  // issued today.
  EXPECT_EQ(codigos(G::SqlTarefas(V::Data, " where t.dtemissao" + G::CondicaoPeriodo("Atrasado", hoje), 1, 1, 1)),
            (C{4, 3, 2, 1}));
  EXPECT_EQ(codigos(G::SqlTarefas(V::Filtro, "  where T.nmtarefa like '%ENCAMINHADA%' ", 1, 1, 1)), (C{3, 2}));
  // The work box's pending rows without customer make one group of two.
  orvane::platform::db::Query q(conn);
  q.open(G::SqlTarefas(V::Trabalho, "", 1, 1, 1));
  std::vector<std::optional<std::string>> clientes;
  for (q.first(); !q.eof(); q.next())
    clientes.push_back(q.field("nmcliente").isNull() ? std::nullopt : std::optional(q.field("nmcliente").asString()));
  EXPECT_EQ(G::Grupos(clientes), std::vector<std::string>{" (02)"});
}

TEST_F(Caixas, ListsByStatusAndDeletesTakeTheirDetails) {
  exec("insert into lista (cdempresa, cdlista, nmlista, cdstlista) values (1, 3, 'OBRA', 1)");
  exec("update tarefa set cdlista=3 where cdtarefa in (1, 5)");
  EXPECT_EQ(codigos(G::SqlListas("WHERE t.cdstlista=1", 1)), std::vector<std::int64_t>{3});
  G::ExcluirLista(3);
  EXPECT_EQ(contar("select count(*) from lista"), 0);
  // Deleting a list keeps its tasks and clears their cdlista; tasks 1 and 5 were in it.
  EXPECT_EQ(contar("select count(*) from tarefa"), 5);
  EXPECT_EQ(contar("select count(*) from tarefa where cdlista is not null"), 0);
  // With the follow-up from SetUp, this action and the check list item below give task 3 a row in
  // each of the three detail tables.
  exec("insert into acao (cdempresa, cdacao, cdtarefa, cdfuncionario, dtemissao) values (1, 1, 3, 1, '03/05/2025')");
  exec("insert into tarefachecklist (cdempresa, cdtarefachecklist, cdtarefa, nusequencia, dstarefachecklist, boinicio, "
       "boconclusao) values (1, 1, 3, 1, 'LIGAR', 'N', 'N')");
  G::ExcluirTarefa(3);
  EXPECT_EQ(contar("select count(*) from tarefa where cdtarefa=3"), 0);
  // Counts cannot be negative, so a sum of zero means that all three tables are empty of the
  // task's rows.
  EXPECT_EQ(contar("select count(*) from tarefaacompanhamento where cdtarefa=3") +
                contar("select count(*) from acao") + contar("select count(*) from tarefachecklist"),
            0);
}

// A list: concluded on creation it keeps its creation time as conclusion and
// no day count; taken out of status 2 it loses its conclusion. Moving nothing,
// or to a filter that names no list, changes nothing.
TEST_F(Caixas, AListsConclusionFollowsItsStatusAndEmptyMovesChangeNothing) {
  exec("update or insert into tplista (cdempresa, cdtplista, nmtplista) values (1, 1, 'OBRA') "
       "matching (cdempresa, cdtplista)");
  orvane::messaging::TControllerLista c(conn, 1);
  c.Abrir(40);
  ASSERT_TRUE(c.novo());
  c.lista().field("nmlista").setString("REFORMA");
  c.lista().field("cdstlista").setInt64(2);
  c.Ok();
  orvane::platform::db::Query q(conn);
  q.open("select dtemissao, hremissao, dttermino, hrtermino, nudias from lista where cdempresa=1 and cdlista=40");
  ASSERT_FALSE(q.isEmpty());
  // The conclusion is compared with the row's own issue date and time and not with a clock, so the
  // result does not depend on when the test runs.
  EXPECT_EQ(q.field("dttermino").asString(), q.field("dtemissao").asString());
  EXPECT_EQ(q.field("hrtermino").asString(), q.field("hremissao").asString());
  EXPECT_TRUE(q.field("nudias").isNull());
  c.Abrir(40);
  c.lista().field("cdstlista").setInt64(1);
  c.Ok();
  q.close();
  q.open("select dttermino, hrtermino from lista where cdempresa=1 and cdlista=40");
  EXPECT_TRUE(q.field("dttermino").isNull());
  EXPECT_TRUE(q.field("hrtermino").isNull());

  EXPECT_FALSE(c.Mover({}, 40)) << "no task chosen";
  // An unknown name and a blank filter both give no list; a blank filter must not fall back to
  // some existing list, or a move would put tasks where nobody asked.
  EXPECT_EQ(orvane::messaging::TControllerLista::ListaDoFiltro(" where T.nmlista='NENHUMA'"), std::nullopt);
  EXPECT_EQ(orvane::messaging::TControllerLista::ListaDoFiltro(" "), std::nullopt);
  EXPECT_EQ(orvane::messaging::TControllerLista::ListaDoFiltro(" where T.nmlista='REFORMA'"), 40);
  q.close();
  q.open("select count(*) from tarefa where cdlista=40");
  EXPECT_EQ(q.field(0).asInt64(), 0);
}

}  // namespace
