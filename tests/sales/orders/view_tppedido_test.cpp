// The order-type form offscreen over a real database copy: a new type's
// default, the two save checks in order with their texts (each leaving the
// type in edit), the copy's name, the rows the company hides, the groups that
// open closed, and the form's place in the main window.
#include <cstdlib>
#include <QAction>
#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/verticalgrid.h"
#include "sales/orders/controller/tppedido.h"
#include "sales/orders/view/registro.h"
#include "sales/orders/view/tppedido.h"
#include "messaging/tasks/view/aviso_tarefa.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
using orvane::sales::view::Tfrmtppedido;
using State = db::Dataset::State;

// The fixture keeps two things alive for a test: the session of the base class and dtm, which
// opens on the same database file. Rows a test inserts through the session can therefore be read
// by the persistence code, and what the form saves can be checked with getInt and getStr.
class FormularioTpPedido : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // setDtmmain takes the address of a member, so the registration may not outlive the fixture
    // object. TearDown clears it for that reason.
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    // Cleared before the base is torn down, so nothing that runs later can reach a dtm whose
    // fixture is gone.
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The text of the newest message, or an empty string when there is none. Most assertions stream
  // it, so a failure also shows what the form last told the user.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Actions are found by object name below the form. The ASSERT only leaves this helper, so after
  // a missing action the calling test is marked failed but runs on.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(FormularioTpPedido, ANewTypeIsRefusedByEachCheckInOrderAndStaysInEditUntilBothHold) {
  Tfrmtppedido form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  // The default is in the dataset right after the insert starts. The last line of the test reads
  // it again from the table, which shows that the save kept it.
  EXPECT_EQ(form.qry().field("bodigitardtemissao").asString(), "S");
  form.qry().field("nmtppedido").setString("CLINICA");
  // Each switch needs a companion field: this one cdstpaciente, the next one cdtpordproducao. Both
  // companions are empty here, so the first save breaks both rules at once and the message shows
  // which rule is tested first.
  form.qry().field("bopacientedtdemissao").setString("S");
  form.qry().field("boordproducaogerarautomatico").setString("S");

  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Status do paciente é obrigatório quando está ativado preencher a data de demissão do paciente.");
  EXPECT_EQ(form.qry().state(), State::Insert);
  // Filling only the first companion lets the second check speak. The dataset is still in Insert,
  // so the field can be set without a new edit.
  form.qry().field("cdstpaciente").setInt64(1);
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(),
            "Gerar Ordem de Produção automaticamente não pode estar ativado se não tiver um tipo de ordem de "
            "produçao vinculado.");
  EXPECT_EQ(form.qry().state(), State::Insert);
  // Two refused saves have left no row behind.
  EXPECT_EQ(getInt("select count(*) from tppedido where nmtppedido='CLINICA'"), 0);

  form.qry().field("cdtpordproducao").setInt64(1);
  // ultima() would still return the last refusal after a good save, so success is told by the
  // message count staying the same.
  const std::size_t antes = person.messages().size();
  executar(form, "actsalvar");
  EXPECT_EQ(person.messages().size(), antes) << ultima();
  EXPECT_EQ(form.qry().state(), State::Browse);
  EXPECT_EQ(getStr("select bodigitardtemissao from tppedido where nmtppedido='CLINICA'"), "S");
}

TEST_F(FormularioTpPedido, ACopyTakesTheNextCodeAfterTheNameAndEverySwitch) {
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, bofrete, boipi) values (1, 11, 'Balcão', 'S', 'S')");
  // The insert above gives code 11 by hand. Moving the sequence to 11 makes the next code 12, the
  // number that the assertions on the copy expect.
  orvane::persistence::TGerar::AlterarSequencia("tppedido", 11, "");
  Tfrmtppedido form;
  form.show();
  ASSERT_TRUE(form.Abrir(11)) << ultima();
  executar(form, "actcopiar");
  // The form has moved from type 11 to its copy. The copy's name is the old one with the new code
  // joined on: "Balcão" and 12 give "Balcão12".
  EXPECT_EQ(form.qry().field("cdtppedido").asInt64(), 12) << ultima();
  EXPECT_EQ(form.qry().field("nmtppedido").asString(), "Balcão12");
  // Read from the table, not from the form, so the copy is already stored when the action returns.
  EXPECT_EQ(getStr("select bofrete || boipi from tppedido where cdtppedido=12"), "SS");
  // A type that is not stored copies nothing.
  EXPECT_EQ(orvane::sales::TControllerTpPedido::Copiar(99), 0);
  // A name that fills its column gives way to the copy's code.
  exec("update tppedido set nmtppedido='" + std::string(100, 'B') + "' where cdtppedido=11");
  // The failed copy of 99 used up no code, so this one gets 13. The name has 100 characters and
  // the code needs two, so 98 are kept and "13" closes it at 100 again.
  EXPECT_EQ(orvane::sales::TControllerTpPedido::Copiar(11), 13) << ultima();
  EXPECT_EQ(getStr("select nmtppedido from tppedido where cdtppedido=13"), std::string(98, 'B') + "13");
}

TEST_F(FormularioTpPedido, RowsTheCompanyDoesNotUseStayHiddenAndOnlyGeralOpens) {
  // The company's switches are set before the form is built. The 'N' in boprofissional takes away
  // three of the rows below and the 'N' in boplconta two, while bopaciente stays.
  exec("update empresa set boprofissional='N', bopaciente='S', boplconta='N' where cdempresa=1");
  Tfrmtppedido form;
  form.show();
  for (const char* c : {"boprofissional", "boitemprofissional", "cdprofissional", "boplconta", "nuplconta"})
    EXPECT_FALSE(form.linhaDisponivel(c)) << c;
  // linhaDisponivel tells whether the company uses a row at all; linhaVisivel also depends on
  // whether the groups above it are open.
  EXPECT_TRUE(form.linhaDisponivel("bopaciente"));
  EXPECT_TRUE(form.linhaVisivel("boobservacaocopiarsaida")) << "Geral opens";
  // Geral's own rows after a nested group open with it; the nested group and the others start closed.
  for (const char* c : {"bocondpagto", "bodtfechamentodigitar", "bodigitardtemissao", "botransportadora"})
    EXPECT_TRUE(form.linhaVisivel(c)) << c;
  for (const char* c : {"bodsobservacaocliente", "emailcopia", "bodtentregaobrigatorio", "boacrescimo"})
    EXPECT_FALSE(form.linhaVisivel(c)) << c;
  // The heading is found from its first row, so the test does not depend on the heading's text. It
  // holds only while bocondpagto comes directly below the heading.
  const int grupo = form.grade().model().rowOf("bocondpagto") - 1;  // "Geral " above it
  form.alternar(grupo);
  EXPECT_FALSE(form.linhaVisivel("bocondpagto"));
  form.alternar(grupo);
  EXPECT_TRUE(form.linhaVisivel("bocondpagto"));
  EXPECT_FALSE(form.linhaVisivel("bocondpagtoobrigatorio")) << "a row with children starts closed";
  // bocondpagto is a row and a parent too. Toggling it shows its direct children, and
  // botpcobranca, one of them, keeps its own child hidden until it is toggled itself.
  form.alternar(form.grade().model().rowOf("bocondpagto"));
  EXPECT_TRUE(form.linhaVisivel("bocondpagtoobrigatorio"));
  EXPECT_TRUE(form.linhaVisivel("botpcobranca"));
  EXPECT_FALSE(form.linhaVisivel("botpcobrancaobrigatorio")) << "a closed child keeps its own children";
  form.alternar(form.grade().model().rowOf("bocondpagto"));
  EXPECT_FALSE(form.linhaVisivel("botpcobranca"));
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    // The pending resize and layout events have to run first, or the picture could show the old
    // layout.
    QCoreApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/tppedido.png");
  }
}

TEST_F(FormularioTpPedido, TheMenuEntryOpensTheForm) {
  orvane::sales::view::registerForms();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actTpPedido"));
  const auto* r = orvane::app::view::moduleForm("actTpPedido");
  ASSERT_NE(r, nullptr);
  // Created without a parent, so the unique_ptr is the only owner.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmtppedido");
  // The registrations are shared by the whole process, so they are dropped before another test
  // runs.
  orvane::app::view::clearFormRegistrations();
}

// "Aviso Tarefa": only for a stored type with its notices on, not while it is
// edited; its dialog keeps the notices of the type with their stamps.
TEST_F(FormularioTpPedido, TheTaskNoticesOfATypeAreKeptFromItsDialog) {
  // The notices depend on two switches, botarefa of the company and boavisotarefa of the type, and
  // both are on before the form opens.
  exec("update empresa set botarefa='S' where cdempresa=1");
  exec("insert into tppedido (cdempresa, cdtppedido, nmtppedido, boavisotarefa) values (1, 1, 'VENDA', 'S')");
  exec("insert into tptarefa (cdempresa, cdtptarefa, nmtptarefa) values (1, 5, 'VISITA')");
  // Takes the place of the user at the dialog. It gets the built dialog, adds one notice, presses
  // OK and returns the result without waiting for input. The static_cast relies on the notice
  // dialog being the one that opens while this object is installed.
  struct Configurar : orvane::ui::view::ExecucaoDialogo {
    int executar(QDialog& d) override {
      auto& c = static_cast<orvane::messaging::view::Tfrmdlgsetavisotarefa&>(d);
      c.qry().append();
      c.qry().field("cdeventoregistro").setInt64(1);
      c.qry().field("cdtptarefa").setInt64(5);
      c.btnOkClick();
      return d.result();
    }
  } configurar;
  // The hook holds a pointer to a local object, so it is set back to null once the dialog has run.
  orvane::ui::view::setExecucaoDialogo(&configurar);
  Tfrmtppedido form;
  form.show();
  ASSERT_TRUE(form.Abrir(1));
  QAction* aviso = form.findChild<QAction*>("actavisotarefa");
  EXPECT_TRUE(aviso->isVisible());
  EXPECT_TRUE(aviso->isEnabled());
  executar(form, "acteditar");
  EXPECT_FALSE(aviso->isEnabled()) << "not while the type is edited";
  executar(form, "actsalvar");
  EXPECT_TRUE(aviso->isEnabled()) << ultima();
  executar(form, "actavisotarefa");
  orvane::ui::view::setExecucaoDialogo(nullptr);
  // The test filled only the event and the task type. The company, the order type, the notice's
  // own code and the user stamp must have been supplied by the form and its dialog.
  EXPECT_EQ(getInt("select count(*) from tppedidotarefa where cdempresa=1 and cdtppedido=1 and cdeventoregistro=1 and "
                   "cdtptarefa=5 and cdtppedidotarefa is not null and cdusuarioi is not null"),
            1)
      << ultima();
}

}  // namespace
