// The task-notice dialogs offscreen: the settings of a sales-order type keep
// their rows on "&OK" with a new key, the type's code and the audit stamps, and
// "&Cancelar" keeps nothing; the reminder shows the customer's tasks of the
// type, concluded ones too, and is not shown for a customer without any.
#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include "messaging/tasks/view/aviso_tarefa.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/messaging/tasks/fixture.h"

namespace {

namespace mv = orvane::messaging::view;

class DialogosAvisoTarefa : public orvane::tarefatest::TarefaFixture {
 protected:
  void SetUp() override {
    TarefaFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    dtm.confire.close();
    TarefaFixture::TearDown();
  }
  // The grid's lookups, as the running program has them.
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(DialogosAvisoTarefa, TheSettingsKeepTheirRowsOnOkOnly) {
  {
    mv::Tfrmdlgsetavisotarefa d("tppedido", "7");
    d.show();
    auto& q = d.qry();
    q.append();
    q.field("cdeventoregistro").setInt64(2);
    q.field("cdtptarefa").setInt64(1);
    q.post();
    q.append();
    q.field("cdeventoregistro").setInt64(1);
    q.field("cdtptarefa").setInt64(2);
    d.findChild<QPushButton*>("btnok")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(contar("select count(*) from tppedidotarefa where cdtppedido=7 and cdtppedidotarefa is not null and "
                   "cdusuarioi=1 and cdcomputadori=1 and tsinclusao is not null"),
            2);
  EXPECT_EQ(contar("select count(distinct cdtppedidotarefa) from tppedidotarefa"), 2);
  EXPECT_EQ(contar("select cdtptarefa from tppedidotarefa where cdeventoregistro=1"), 2);
  {
    mv::Tfrmdlgsetavisotarefa d("tppedido", "7");
    EXPECT_EQ(d.qry().recordCount(), 2) << "the type's rows are loaded";
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
      d.grab().save(QString::fromUtf8(dir) + "/configuracao_aviso_tarefa.png");
    // The navigator's row cancel drops a row being typed; its edit and post
    // change a row that OK then keeps.
    d.findChild<QAction*>("actinserir")->trigger();
    d.qry().field("cdeventoregistro").setInt64(2);
    d.findChild<QAction*>("actcancelarlinha")->trigger();
    EXPECT_EQ(d.qry().recordCount(), 2);
    d.qry().first();
    d.findChild<QAction*>("acteditar")->trigger();
    d.qry().field("cdtptarefa").setInt64(2);
    d.findChild<QAction*>("actgravar")->trigger();
    EXPECT_FALSE(d.qry().editing());
    d.qry().append();
    d.qry().field("cdeventoregistro").setInt64(1);
    d.qry().field("cdtptarefa").setInt64(1);
    d.qry().post();
    d.findChild<QPushButton*>("btncancelar")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  EXPECT_EQ(contar("select count(*) from tppedidotarefa"), 2) << "a cancelled dialog keeps nothing";
  EXPECT_EQ(contar("select count(*) from tppedidotarefa where cdtptarefa=2"), 1) << "nor a row changed in it";
}

TEST_F(DialogosAvisoTarefa, TheReminderListsTheCustomersTasksOfTheTypeConcludedToo) {
  exec("insert into tarefa (cdempresa, cdtarefa, cdfuncionario, cdsttarefa, cdtptarefa, nmtarefa, dtemissao, cdcliente) "
       "values (1, 1, 1, 1, 1, 'ABERTA', '03/05/2025', 10)");
  exec("insert into tarefa (cdempresa, cdtarefa, cdfuncionario, cdsttarefa, cdtptarefa, nmtarefa, dtemissao, cdcliente) "
       "values (1, 2, 1, 2, 1, 'CONCLUIDA', '03/05/2025', 10)");
  exec("insert into tarefa (cdempresa, cdtarefa, cdfuncionario, cdsttarefa, cdtptarefa, nmtarefa, dtemissao, cdcliente) "
       "values (1, 3, 1, 1, 2, 'OUTRO TIPO', '03/05/2025', 10)");
  mv::Tfrmdlgavisotarefa d("10", "1");
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Aviso de Tarefa"));
  EXPECT_EQ(d.qry().recordCount(), 2);
  EXPECT_EQ(d.qry().field("nmcliente").asString(), "ACME");
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) d.grab().save(QString::fromUtf8(dir) + "/aviso_tarefa.png");
  EXPECT_EQ(mv::Tfrmdlgavisotarefa("10", "").qry().recordCount(), 3) << "an empty type lists every type";
  EXPECT_FALSE(mv::ExibirAvisoTarefa("11", "1")) << "a customer without tasks sees no dialog";
}

}  // namespace
