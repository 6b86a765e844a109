// The task notices of a sales-order type: each notice of the record's event
// asks for its own reminder, in the order stored, only the company's notices;
// the change event only while an existing record is edited; the reminder's
// query finds nothing for a customer without tasks of the type.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "messaging/tasks/model/aviso_tarefa.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "tests/messaging/tasks/fixture.h"

namespace {

namespace db = orvane::platform::db;
namespace msg = orvane::messaging;

class AvisoTarefa : public orvane::tarefatest::TarefaFixture {
 protected:
  void SetUp() override {
    TarefaFixture::SetUp();
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
    int cd = 0;
    // The rows get the keys 1 to 4 in this order. Type 2 is stored before type 1 so that a sort by
    // type would be noticed, and the last row belongs to company 2 and must never show up.
    for (auto [empresa, evento, tipo] : {std::tuple{1, 1, 2}, {1, 1, 1}, {1, 2, 1}, {2, 1, 2}})
      exec("insert into tppedidotarefa (cdempresa, cdtppedidotarefa, cdtppedido, cdeventoregistro, cdtptarefa) "
           "values (:e, :c, 7, :ev, :t)",
           {{"e", empresa}, {"c", ++cd}, {"ev", evento}, {"t", tipo}});
    msg::instalarExibirAvisoTarefa([this](const std::string& cliente, const std::string& tipo) {
      pedidos.emplace_back(cliente, tipo);
      return true;
    });
    pedido.defineFields({db::FieldDef::of("CDCLIENTE", db::FieldType::BigInt),
                         db::FieldDef::of("CDTPPEDIDO", db::FieldType::Integer)});
    pedido.open();
  }
  void TearDown() override {
    // The installed function holds a pointer to this fixture and must be removed before the
    // fixture goes away.
    msg::instalarExibirAvisoTarefa({});
    TarefaFixture::TearDown();
  }
  db::Dataset pedido;
  std::vector<std::pair<std::string, std::string>> pedidos;
};

TEST_F(AvisoTarefa, EachNoticeOfTheEventShowsItsTypesReminder) {
  pedido.append();
  pedido.field("CDCLIENTE").setInt64(10);
  pedido.field("CDTPPEDIDO").setInteger(7);
  msg::VerificarAvisoTarefa("pedido", pedido);
  using P = std::vector<std::pair<std::string, std::string>>;
  // While the record is being inserted, event 1 applies and its two notices come in stored order;
  // the notice of event 2 waits for the edit below.
  EXPECT_EQ(pedidos, (P{{"10", "2"}, {"10", "1"}}));
  pedido.post();
  pedidos.clear();
  msg::VerificarAvisoTarefa("pedido", pedido);
  EXPECT_TRUE(pedidos.empty()) << "a record neither inserted nor edited gives no event";
  pedido.edit();
  msg::VerificarAvisoTarefa("pedido", pedido);
  EXPECT_EQ(pedidos, (P{{"10", "1"}}));
}

TEST_F(AvisoTarefa, TheRemindersQueryListsTheCustomersTasksOfTheType) {
  tarefa(1, 1, 2, "CONCLUIDA DA ACME", ", cdcliente", ", 10");
  tarefa(2, 1, 1, "ABERTA DA ACME", ", cdcliente", ", 10");
  // Within this test the name hides the fixture's contar. A null type builds the query without the
  // type condition, so its parameter may be set only when a type is given.
  auto contar = [this](const char* cliente, const char* tipo) {
    db::Query q(conn);
    q.setSql(msg::SqlAvisoTarefa(tipo != nullptr));
    q.setParam("cdempresa", std::int64_t{1});
    q.setParam("cdcliente", std::stoll(cliente));
    if (tipo) q.setParam("cdtptarefa", std::stoll(tipo));
    q.open();
    return q.recordCount();
  };
  // Both tasks count, the concluded one too.
  EXPECT_EQ(contar("10", "1"), 2);
  EXPECT_EQ(contar("10", "2"), 0);
  EXPECT_EQ(contar("11", nullptr), 0);
}

}  // namespace
