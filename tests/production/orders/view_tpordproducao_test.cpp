// The production-order types form offscreen: every setting on its grid is a
// column of the type, a new type stores its unticked switches as "N", a copy
// takes the next code with the name and every setting, and the main window's
// entries "Ordem Produção" open the form and the order form; "Meta" edits the
// goals of the open type only.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/verticalgrid.h"
#include "production/orders/controller/tpordproducao.h"
#include "production/orders/view/registro.h"
#include "production/orders/view/tpordproducao.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"

namespace {

namespace db = orvane::platform::db;
using orvane::production::TControllerTpOrdproducao;
using orvane::production::view::Tfrmtpordproducao;
using State = db::Dataset::State;

// Runs each test against the session's test database with a live data module installed, and gives
// the tests two helpers: one triggers a form's action by object name, the other reads back the
// last message shown to the person.
class FormularioTpOrdProducao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // The global points at a member of this fixture, so TearDown has to reset it before the
    // fixture is destroyed.
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Streamed into the assertions, so that a failed save reports what the form said; empty when
  // there was no message.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    // A fatal assertion leaves only this helper: the calling test goes on, and its next state
    // check is what stops it.
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(FormularioTpOrdProducao, EverySettingIsAColumnOfTheTypeAndANewTypeStoresItsSwitchesOff) {
  Tfrmtpordproducao form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  int marcas = 0;
  for (const auto& l : orvane::production::view::linhasTpOrdproducao()) {
    // Rows without a field have no column to look for, and the trace below needs a non-null name.
    if (!l.campo) continue;
    SCOPED_TRACE(l.campo);
    EXPECT_TRUE(form.qry().hasField(l.campo));
    EXPECT_GE(form.grade().model().rowOf(l.campo), 0);
    if (l.tipo == orvane::ui::view::TipoLinha::Marca) ++marcas;
  }
  // A lower bound on the switches, since the loop above would also pass over an empty or shortened
  // list.
  EXPECT_GT(marcas, 120);
  orvane::uitest::fotografar(form, "tpordproducao");
  // Captions as the system writes them.
  for (const auto& [campo, rotulo] : {std::pair<std::string, std::string>{"boapontamentocilindro", "Apontamento Cílindro"},
                                      {"bomaterialprevisao", "Data de Previsao"},
                                      {"borecursofuncionarioexecucao", "Funcionario Executaçao"}})
    for (const auto& l : orvane::production::view::linhasTpOrdproducao()) {
      // The right side is a std::string, so the text is compared and not the pointers; the null
      // test has to come first.
      if (l.campo && l.campo == campo) {
        EXPECT_EQ(l.rotulo, rotulo);
      }
    }
  // Set through the dataset, not the editor. The title is read right after without running the
  // event loop, so it must follow the field change at once.
  form.qry().field("nmtpordproducao").setString("CALDEIRARIA");
  auto* painel = form.findChild<QLabel*>("pnl");
  ASSERT_NE(painel, nullptr);
  EXPECT_EQ(painel->text().toStdString(),
            "Tipo Ordem de Produção " + form.qry().field("cdtpordproducao").asString() + " - CALDEIRARIA")
      << "the name typed shows in the title";
  form.qry().field("boapontamento").setString("S");
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // One switch set and two left alone give "SNN". In SQL a null operand makes the whole
  // concatenation null, so this also shows that the untouched switches are stored as "N", not left
  // null.
  EXPECT_EQ(getStr("select boapontamento || bomaterial || boprodutoacabado from tpordproducao where "
                   "nmtpordproducao='CALDEIRARIA'"),
            "SNN");
  // Saved without "Cadastro", its orders could not take a product: the form
  // names the switch; with it ticked, nothing is said.
  EXPECT_EQ(ultima(),
            "As ordens de produção deste tipo não mostram o produto nem a quantidade.\r"
            "Para lançá-los, marque \"Cadastro\" no grupo \"Abas\" e salve o tipo.");
  // The warning is still the last message, so ultima() could not tell silence from a second
  // warning; the count can.
  const std::size_t antes = person.messages().size();
  executar(form, "acteditar");
  form.qry().field("bocadastro").setString("S");
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(person.messages().size(), antes);
}

TEST_F(FormularioTpOrdProducao, ACopyTakesTheNextCodeTheNameAndEverySetting) {
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao, boapontamento, bomaterialicms, "
       "cdfuncionario, cdstordproducaogerarestoque, boformpesagem) values (1, 3, 'SERIE', 'S', 'S', 7, 4, 'N')");
  // The row above got its code 3 directly by SQL, so the sequence is brought to 3 for the copy to
  // receive 4.
  orvane::persistence::TGerar::AlterarSequencia("tpordproducao", 3, "");
  Tfrmtpordproducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(3)) << ultima();
  executar(form, "actcopiar");
  EXPECT_EQ(form.qry().field("cdtpordproducao").asInt64(), 4) << ultima();
  EXPECT_EQ(form.qry().field("nmtpordproducao").asString(), "SERIE");
  // SERIE, S, S, 7, 4, N and "-" in a row. The source never set bomaterial, and the copy keeps it
  // null instead of turning it into "N"; without the coalesce that null would swallow the whole
  // string.
  EXPECT_EQ(getStr("select nmtpordproducao || boapontamento || bomaterialicms || cdfuncionario || "
                   "cdstordproducaogerarestoque || boformpesagem || coalesce(bomaterial, '-') from tpordproducao "
                   "where cdempresa=1 and cdtpordproducao=4"),
            "SERIESS74N-");
  // Copying a code that does not exist yields 0 instead of a new code.
  EXPECT_EQ(TControllerTpOrdproducao::Copiar(99), 0);
}

TEST_F(FormularioTpOrdProducao, TheMenuEntriesOpenTheTypesAndTheOrders) {
  orvane::production::view::registerOrderForms();
  for (const auto& [acao, nome] : {std::pair{"acttpordproducao", "frmtpordproducao"},
                                   std::pair{"actordproducao", "frmordproducao"},
                                   std::pair{"actrequisicaoproducao", "frmrequisicaoproducao"},
                                   std::pair{"actcorridaquimica", "frmcorridaquimica"},
                                   std::pair{"actmetrologia", "frmmetrologia"}}) {
    SCOPED_TRACE(acao);
    EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt(acao));
    const auto* r = orvane::app::view::moduleForm(acao);
    ASSERT_NE(r, nullptr);
    // Created without a parent, so the pointer owns the form and destroys it at the end of each
    // round.
    std::unique_ptr<QWidget> w(r->criar(nullptr));
    EXPECT_EQ(w->objectName().toStdString(), nome);
  }
  // The registrations do not belong to the fixture and would otherwise reach later tests.
  orvane::app::view::clearFormRegistrations();
}

}  // namespace

namespace {

// Stands in for the person at a dialog: runs the same function at every showing and returns its
// value as the dialog's result. The dialog is shown without waiting for input, so the test does
// not block; with no function set it counts as rejected.
struct RoteiroMeta : orvane::ui::view::ExecucaoDialogo {
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

TEST_F(FormularioTpOrdProducao, GoalsAreTheRowsOfTheOpenTypeAndANewOneIsItsOwn) {
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 3, 'SERIE')");
  exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 4, 'CALDEIRARIA')");
  // This goal belongs to type 4 while the form opens type 3, so a list that ignored the open type
  // would show one row.
  exec("insert into tpordproducaometa (cdempresa, cdtpordproducaometa, cdtpordproducao, dtmeta, qtmeta) "
       "values (1, 1, 4, '2027-01-31', 90)");
  Tfrmtpordproducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(3));
  QAction* meta = form.findChild<QAction*>("actmeta");
  ASSERT_NE(meta, nullptr);
  RoteiroMeta roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  // Stays at -1 if the goals dialog never appears, which keeps that case apart from an empty list,
  // 0.
  int antes = -1;
  roteiro.passos = [&](QDialog& d) -> int {
    auto* t = dynamic_cast<orvane::ui::view::Tfrmdlttabela*>(&d);
    if (!t) return QDialog::Rejected;
    db::Dataset& ds = t->grade().modelo().dados();
    antes = ds.recordCount();
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir)
      d.grab().save(QString::fromUtf8(dir) + "/tpordproducao-meta.png");
    t->grade().actinserir()->trigger();
    // Only date and quantity are filled in; the type is left to the dialog, and the query at the
    // end checks that it became 3.
    ds.field("dtmeta").setDate(orvane::core::Date::fromCivil(2027, 3, 31));
    ds.field("qtmeta").setDouble(500);
    t->grade().actgravar()->trigger();
    t->btnfecharClick();
    return QDialog::Accepted;
  };
  meta->trigger();
  // The script is a local object, so it is unhooked before it goes out of scope.
  orvane::ui::view::setExecucaoDialogo(nullptr);
  EXPECT_EQ(antes, 0) << "another type's goal is not listed";
  // The date leaves out the goal seeded for type 4, and the cast drops the decimals: type 3 with
  // 500 reads "3:500".
  EXPECT_EQ(getStr("select list(cdtpordproducao || ':' || cast(qtmeta as integer), ' ') from tpordproducaometa "
                   "where cdempresa=1 and dtmeta='2027-03-31'"),
            "3:500")
      << ultima();
}

}  // namespace
