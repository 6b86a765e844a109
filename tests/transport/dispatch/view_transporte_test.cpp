// The load dispatch form offscreen: a dispatch typed with an order and saved;
// the menu entry.
#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/view/registro.h"
#include "transport/dispatch/controller/form_transporte.h"
#include "transport/dispatch/view/transporte.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
using orvane::transport::view::Tfrmtransporte;
using State = db::Dataset::State;

class FormularioTransporte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, bogerarinfo, bogerarsaida, bogerartransporte) "
         "values (1, 91, 'LIBERADO', 'S', 'S', 'S')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 1, 'CLIENTE', 'CLIENTE LTDA')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, psbruto) values (1, 10, 'CAIXA', 2)");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, cdcliente) values (1, 5, 'P5', 91, 1)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
         "vlunitario) values (1, 51, 5, 10, '10', 3, 0, 7)");
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  orvane::persistence::Tdtmmain dtm;
  orvane::uitest::RoteiroDialogo roteiro;
};

TEST_F(FormularioTransporte, UmTransporteComUmPedidoGravaSeusProdutos) {
  Tfrmtransporte form;
  form.show();
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_FALSE(q.field("dtsaida").isNull());
  db::Dataset& p = *form.consultas().pedidos;
  p.append();
  p.field("nupedido").setString("P5");
  ASSERT_EQ(form.consultas().itens->recordCount(), 1) << ultima();
  executar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdtransporte").asInt64();
  EXPECT_EQ(getInt("select count(*) from ittransporte where cdtransporte=:t", {{"t", cd}}), 1);
  EXPECT_EQ(getStr("select cast(vltotal as integer) from ittransporte where cdtransporte=:t", {{"t", cd}}), "21");
  EXPECT_EQ(getInt("select count(*) from itittransporte i join ittransporte t on t.cdempresa=i.cdempresa and "
                   "t.cdittransporte=i.cdittransporte where t.cdtransporte=:t",
                   {{"t", cd}}),
            1);
  EXPECT_TRUE(form.tela().isVisible("actgerarnotafiscal"));
}

TEST_F(FormularioTransporte, OMenuAbreOTransporte) {
  orvane::app::view::clearFormRegistrations();
  orvane::transport::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("acttransporte"));
  const auto* r = orvane::app::view::moduleForm("acttransporte");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmtransporte");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
