// The load dispatch form offscreen: a dispatch typed with an order and saved;
// the menu entry.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "core/text.h"
#include "platform/widgets/datagrid.h"
#include "session/view/formularios.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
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

// The form runs with the fixture's own data module and scripted dialogs, both reached through
// process-wide pointers that live only from SetUp to TearDown. Each test starts with one open
// order, P5, of a single product.
class FormularioTransporte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The module is opened before it is published, on the settings of the same database file the
    // SQL helpers use.
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    exec("insert into stpedido (cdempresa, cdstpedido, nmstpedido, bogerarinfo, bogerarsaida, bogerartransporte) "
         "values (1, 91, 'LIBERADO', 'S', 'S', 'S')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 1, 'CLIENTE', 'CLIENTE LTDA')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, psbruto) values (1, 10, 'CAIXA', 2)");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, cdcliente) values (1, 5, 'P5', 91, 1)");
    // Nothing of the 3 units is served, so the whole item is pending and is worth 3 x 7 = 21.
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
         "vlunitario) values (1, 51, 5, 10, '10', 3, 0, 7)");
  }
  void TearDown() override {
    // The pointers refer to members of this fixture and are cleared before the session ends, so
    // that no later test can reach a destroyed object.
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Last message shown to the person, or empty when there was none; it tells in a failed assertion
  // why the form refused.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Finds the action by object name and triggers it. The assertion ends only this helper when the
  // action is missing, so callers check the resulting state themselves.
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
  // A new dispatch already comes with a departure date; the test does not type one.
  EXPECT_FALSE(q.field("dtsaida").isNull());
  db::Dataset& p = *form.consultas().pedidos;
  p.append();
  // Assigning the number loads the order's products, as typing it in the grid would.
  p.field("nupedido").setString("P5");
  ASSERT_EQ(form.consultas().itens->recordCount(), 1) << ultima();
  // The order row has not been posted by the test: the one save has to write the dispatch, its
  // pending order and that order's products.
  executar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  const std::int64_t cd = q.field("cdtransporte").asInt64();
  EXPECT_EQ(getInt("select count(*) from ittransporte where cdtransporte=:t", {{"t", cd}}), 1);
  // The order's value is 3 x 7 = 21; the cast to integer gives it as text without decimals.
  EXPECT_EQ(getStr("select cast(vltotal as integer) from ittransporte where cdtransporte=:t", {{"t", cd}}), "21");
  // The products are reached through their order row, since the dispatch's code is looked up
  // there.
  EXPECT_EQ(getInt("select count(*) from itittransporte i join ittransporte t on t.cdempresa=i.cdempresa and "
                   "t.cdittransporte=i.cdittransporte where t.cdtransporte=:t",
                   {{"t", cd}}),
            1);
  // The dispatch, its order and the order's product each carry who last wrote them and when.
  const db::Params quem{{"t", cd}, {"u", orvane::persistence::session().cdusuario()}};
  // The dispatch is checked for cdusuarioa and the time only; the two detail levels below are
  // checked for cdusuarioi as well.
  EXPECT_EQ(getInt("select count(*) from transporte where cdtransporte=:t and cdusuarioa=:u and tsalteracao is not "
                   "null",
                   quem),
            1);
  EXPECT_EQ(getInt("select count(*) from ittransporte where cdtransporte=:t and cdusuarioa=:u and cdusuarioi=:u and "
                   "tsalteracao is not null",
                   quem),
            1);
  EXPECT_EQ(getInt("select count(*) from itittransporte i join ittransporte t on t.cdempresa=i.cdempresa and "
                   "t.cdittransporte=i.cdittransporte where t.cdtransporte=:t and i.cdusuarioa=:u and "
                   "i.cdusuarioi=:u and i.tsalteracao is not null",
                   quem),
            1);
  // Invoicing is offered once the dispatch is saved.
  EXPECT_TRUE(form.tela().isVisible("actgerarnotafiscal"));
}

// The main window as far as opening a record needs it: the actions it was asked to run.
class JanelaTransporte : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  // Every action counts as available, so the form has no reason to hold a request back.
  bool acaoDisponivel(std::string_view) const override { return true; }
  bool executarAcao(std::string_view acao) override {
    // Names are recorded in lower case, so the expectations do not depend on how the form spells
    // them.
    acoes.emplace_back(orvane::core::lowerAscii(acao));
    // Nothing is opened, and the form is told so; the test needs only the request.
    return false;
  }
  std::string formularioAtual() const override { return {}; }
  std::vector<std::string> acoes;
};

TEST_F(FormularioTransporte, OsRomaneiosANotaDoPedidoEOsDuplosCliques) {
  // The three rows up to the report hang together: report 100 points at form 51 and type 1. They
  // are inserted before the form is created, because its print menu lists the report.
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (51, 'FRMTRANSPORTE', 'FRMTRANSPORTE')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, 100, 1, 1, 51, 'R', 'CARGA DO DIA', 1, "
       "'S', 'N', 'V')");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa) values "
       "(1, 3, 'FRETES', 'FRETES LTDA', 'J')");
  // Dispatch 7 is written by SQL in three levels, dispatch, order and product, so that each grid
  // has a row 0 to double-click.
  exec("insert into transporte (cdempresa, cdtransporte, cdtransportadora, dtemissao) values (1, 7, 3, '2024-03-05')");
  exec("insert into ittransporte (cdempresa, cdittransporte, cdtransporte, cdpedido, nupedido) values (1, 70, 7, 5, 'P5')");
  exec("insert into itittransporte (cdempresa, cditittransporte, cdittransporte, cdproduto, cddigitado, qtitem) values "
       "(1, 700, 70, 10, '10', 3)");
  // Invoice 1234 of this dispatch carries the order; invoice 99 of no dispatch does too.
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdtransporte) values (1, 40, 1234, 7)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdpedido, cdproduto) values (1, 400, 40, 5, 10)");
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 39, 99)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdpedido, cdproduto) values (1, 390, 39, 5, 10)");
  JanelaTransporte janela;
  // The form is a child of janela, which deletes it. The window on the stack must therefore
  // outlive every use of the form.
  auto* form = new Tfrmtransporte(&janela);
  janela.resize(1200, 700);
  janela.show();
  form->resize(1200, 700);
  form->show();
  // The clicks below aim at positions taken from the views, so the window has to be on screen and
  // laid out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QAction* imprimir = form->findChild<QAction*>("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  std::vector<std::string> entradas;
  // Separators have no text of their own to compare and are skipped. The two fixed lists come
  // first, the person's report after them.
  for (QAction* a : imprimir->menu()->actions())
    if (!a->isSeparator()) entradas.push_back(a->text().toStdString());
  EXPECT_EQ(entradas, (std::vector<std::string>{"445 - Romaneio", "336 - Romaneio", "100 - CARGA DO DIA"}));
  ASSERT_TRUE(form->Abrir(7));
  db::Dataset& p = *form->consultas().pedidos;
  // Fatal, because the invoice is read from the current row and the helper clicks on row 0.
  ASSERT_FALSE(p.isEmpty());
  EXPECT_EQ(p.field("nusaida").asString(), "1234") << "the invoice of this dispatch";

  // Double-clicks the first row of a grid in the column with the given key. Going by key keeps the
  // test valid when columns are moved.
  auto duploClique = [&](const char* grade, const char* coluna) {
    auto* g = form->findChild<orvane::platform::widgets::DataGrid*>(grade);
    ASSERT_NE(g, nullptr) << grade;
    int c = -1;
    // The index in columns() is also used as the model's column; -1 means that no column has this
    // key and stops the helper.
    for (std::size_t i = 0; i < g->columns().size(); ++i)
      if (g->columns()[i].key() == coluna) c = static_cast<int>(i);
    ASSERT_GE(c, 0) << coluna;
    QTableView* v = g->view();
    const QRect r = v->visualRect(v->model()->index(0, c));
    ASSERT_TRUE(r.isValid()) << coluna;
    // A plain click on the same cell goes first, so the double click falls on a cell that has
    // already been pressed.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    // Lets work queued by the double click run before the next one, which keeps the recorded
    // actions in order.
    QApplication::processEvents();
  };
  duploClique("grdittransporte", "nusaida");
  duploClique("grdittransporte", "nupedido");
  duploClique("grditittransporte", "cddigitado");
  // The carrier's name is a field of the header and not a grid cell, so it is clicked directly.
  QTest::mouseDClick(form->findChild<QWidget*>("nmtransportadora"), Qt::LeftButton);
  QApplication::processEvents();
  // Comparing the whole list also shows that each double click asked for exactly one action, in
  // the order of the clicks.
  EXPECT_EQ(janela.acoes, (std::vector<std::string>{"actsaida", "actpedido", "actproduto", "acttransportadora"}))
      << ultima();
}

TEST_F(FormularioTransporte, OMenuAbreOTransporte) {
  // Registrations are shared by the whole process; clearing them before and after keeps this test
  // apart from the others.
  orvane::app::view::clearFormRegistrations();
  orvane::transport::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("acttransporte"));
  const auto* r = orvane::app::view::moduleForm("acttransporte");
  ASSERT_NE(r, nullptr);
  // Created without a parent, so the unique_ptr is its only owner.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmtransporte");
  orvane::app::view::clearFormRegistrations();
}

// The header's first row keeps the grid's columns of the rows below: each
// caption of the first row stands over the caption beneath it at 1366x768
// (with ORVANE_SCREENSHOT_DIR set, the form as a picture there).
TEST_F(FormularioTransporte, TheHeaderRowsShareTheGrid) {
  Tfrmtransporte form;
  form.show();
  executar(form, "actnovo");
  form.resize(1366, 768);
  // The new size reaches the child widgets through events; positions read before they are handled
  // could still be those of the old layout.
  QApplication::processEvents();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    form.grab().save(QString::fromUtf8(dir) + "/transporte.png");
  // Widgets may sit in different containers, so their left edges are converted to the form's
  // coordinates before they are compared. A name that is not found gives -1.
  auto x = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(QString::fromLatin1(nome));
    return w ? w->mapTo(&form, QPoint(0, 0)).x() : -1;
  };
  // Only the left edges are compared, captions with captions and fields with fields, except
  // edtcodigo, which stands over edthrsaida. Naming std::pair in the first element fixes the type
  // for the plain braces that follow.
  for (auto [cima, baixo] : {std::pair{"lbldtemissao", "lbldtretorno"}, {"edtdtemissao", "edtdtretorno"},
                             {"lbldtsaida", "lblhrretorno"}, {"edtdtsaida", "edthrretorno"},
                             {"edtcodigo", "edthrsaida"}})
    EXPECT_EQ(x(cima), x(baixo)) << cima << " / " << baixo;
}

}  // namespace
