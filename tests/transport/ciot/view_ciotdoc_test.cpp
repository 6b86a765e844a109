// The CIOT form offscreen: the menu entry, an operation typed with a trip, its
// document and a payment saved together, the CIOT menu by status and the copy.
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/ciot/controller/form_ciotdoc.h"
#include "transport/ciot/view/ciotdoc.h"
#include "transport/cte/view/registro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

namespace {

namespace db = orvane::platform::db;
using orvane::transport::view::TfrmCIOTDOC;
using State = db::Dataset::State;

class FormularioCiot : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 1, 'ABC1D23')");
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa) values (1, 77, "
         "'FRETES JOAO', 'J')");
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  orvane::persistence::Tdtmmain dtm;
  orvane::uitest::RoteiroDialogo roteiro;
};

TEST_F(FormularioCiot, MenuEntryOpensTheForm) {
  orvane::transport::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("actciot"));
  EXPECT_EQ(catalogo.menuPath("actciot").rfind("Movimenta", 0), 0u) << catalogo.menuPath("actciot");
}

TEST_F(FormularioCiot, AnOperationIsTypedSavedAndCopied) {
  TfrmCIOTDOC form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.findChild<QAction*>("actnovo")->trigger();
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_EQ(q.field("cdstciotdoc").asInteger(), 1);
  q.field("nuplaca").setString("ABC1D23");
  EXPECT_EQ(q.field("cdveiculo").asInteger(), 1);
  q.field("cdtransportadora").setInt64(77);
  EXPECT_EQ(q.field("nmtransportadora").asString(), "FRETES JOAO");
  q.field("dtinicioviagem").setDate(orvane::core::Date::fromCivil(2026, 3, 12));
  db::Dataset& v = *form.consultas().ciotviagem;
  v.append();
  v.field("cdmunicipioorigem").setInteger(3550308);
  v.post();
  db::Dataset& n = *form.consultas().ciotnota;
  n.append();
  n.field("nunota").setInteger(501);
  n.post();
  db::Dataset& p = *form.consultas().ciotpagto;
  p.append();
  p.field("nuagencia").setString("1234");
  p.post();
  form.actSalvarExecute();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdciotdoc").asInt64();
  EXPECT_EQ(getInt("select count(*) from ciotviagem where cdciotdoc=:c", {{"c", cd}}), 1);
  EXPECT_EQ(getInt("select count(*) from ciotnota n join ciotviagem v on v.cdempresa=n.cdempresa and "
                   "v.cdciotviagem=n.cdciotviagem where v.cdciotdoc=:c",
                   {{"c", cd}}),
            1);
  EXPECT_EQ(getInt("select count(*) from ciotpagto where cdciotdoc=:c", {{"c", cd}}), 1);
  // Typed: it may be sent; not registered: nothing to cancel.
  EXPECT_TRUE(form.findChild<QAction*>("actenviarciot")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("actcancelarciot")->isEnabled());

  exec("update ciotdoc set cdstciotdoc=2, cdretorno='123456789012' where cdciotdoc=:c", {{"c", cd}});
  form.Abrir(cd);
  EXPECT_FALSE(form.findChild<QAction*>("actenviarciot")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actcancelarciot")->isEnabled());
  form.findChild<QAction*>("actcopiar")->trigger();
  const std::int64_t copia = q.field("cdciotdoc").asInt64();
  EXPECT_NE(copia, cd) << ultima();
  EXPECT_EQ(q.field("cdstciotdoc").asInteger(), 1);
  EXPECT_TRUE(q.field("cdretorno").isNull() || q.field("cdretorno").asString().empty());
  EXPECT_EQ(getInt("select count(*) from ciotpagto where cdciotdoc=:c", {{"c", copia}}), 1);
}

}  // namespace
