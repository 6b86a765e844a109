// The quotation forms offscreen over a real database copy: the type form
// (defaults of a new type, its three save checks in order, the copy, the rows
// the company hides, collapsing a category), the criteria form (a header
// never saved is written with its first line), the critical-analysis dialog
// (seeded once, the refusals, a negative answer's value dropped from the
// item's surcharge) and the forms' places in the main window.
#include <cstdlib>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/verticalgrid.h"
#include "sales/orders/view/registro.h"
#include "sales/quotations/model/orcamento.h"
#include "sales/quotations/view/analisecritica.h"
#include "sales/quotations/view/tpcriterioorcamento.h"
#include "sales/quotations/view/tporcamento.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using orvane::sales::view::Tfrmdlganalisecritica;
using orvane::sales::view::Tfrmtpcriterioorcamento;
using orvane::sales::view::Tfrmtporcamento;
using State = db::Dataset::State;

using Roteiro = orvane::uitest::RoteiroDialogo;

// Runs the quotation forms without a user. A test triggers a form's actions by their object names,
// and a modal dialog is handed to the callback in roteiro instead of waiting for input. Messages
// the forms raise are collected in person, so a refusal is checked by its text and its effect by
// querying the database.
class FormulariosOrcamento : public orvane::uitest::SessionFixture {
 protected:
  // The base goes first because the database file and exec come from it. The data module is opened
  // on that same file and registered before a test builds a form, so forms and test queries see
  // the same rows.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    // The baseline the tests count on: regime 3 is the value the type form must refuse as equal to
    // the company's, and 'N' keeps the production requisition row hidden.
    exec("update empresa set cdtpregime=3, borequisicaoproducao='N' where cdempresa=1");
  }
  // Both hooks hold addresses of members of this fixture, so they are cleared while dtm and
  // roteiro still exist. Left set, they would dangle into the next test.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The text of the latest message, or an empty string when there is none, since back() on an
  // empty list is undefined. The assertions also print it to show why a form refused.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // The ASSERT leaves only this helper, so after a missing action the test itself goes on, with
  // the failure recorded. A disabled action ignores trigger(), which shows up as a state that did
  // not change.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // Two criteria: the first with a yes/no question that needs a value when
  // positive, the second inactive.
  void criterios() {
    // Rows go in after the ones they refer to. The tests use these answer codes directly: 1 is the
    // positive SIM and 2 the negative NAO, both of type 1, while 3 belongs to type 2.
    exec("insert into tpresposta (cdempresa, cdtpresposta, nmtpresposta) values (1, 1, 'SIM/NAO')");
    exec("insert into ittpresposta (cdempresa, cdittpresposta, cdtpresposta, nmittpresposta, bopositivo) values "
         "(1, 1, 1, 'SIM', 'S')");
    exec("insert into ittpresposta (cdempresa, cdittpresposta, cdtpresposta, nmittpresposta, bopositivo) values "
         "(1, 2, 1, 'NAO', 'N')");
    // An answer of another answer type, which no question here takes.
    exec("insert into tpresposta (cdempresa, cdtpresposta, nmtpresposta) values (1, 2, 'NOTA')");
    exec("insert into ittpresposta (cdempresa, cdittpresposta, cdtpresposta, nmittpresposta, bopositivo) values "
         "(1, 3, 2, 'BOA', 'S')");
    exec("insert into tpcriterioorcamento (cdempresa, cdtpcriterioorcamento, nmtpcriterioorcamento, boativo) values "
         "(1, 1, 'PRAZO', 'S')");
    exec("insert into tpcriterioorcamento (cdempresa, cdtpcriterioorcamento, nmtpcriterioorcamento, boativo) values "
         "(1, 2, 'ANTIGO', 'N')");
    // Both questions hang on criterion 1 and take answers of type 1. Their bovalor 'S' is what
    // makes a positive answer without an amount fail; the inactive criterion gets no questions.
    for (int q : {1, 2})
      exec("insert into ittpcriterioorcamento (cdempresa, cdittpcriterioorcamento, cdtpcriterioorcamento, "
           "cdtpresposta, nmittpcriterioorcamento, bovalor, bodata, boativar) values (1, :q, 1, 1, :n, 'S', 'N', 'S')",
           {{"q", q}, {"n", "PERGUNTA " + std::to_string(q)}});
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto) values (1, 1, 'PRODUTO 1', "
         "'S', 1)");
    exec("insert into orcamento (cdempresa, cdorcamento, cdstorcamento, vltotal) values (1, 10, 1, 100)");
    // The surcharge starts at 0, so whatever a test later finds in it was written by the dialog.
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, vlacrescimo) values "
         "(1, 20, 10, 1, 0)");
  }
  orvane::persistence::Tdtmmain dtm;
  Roteiro roteiro;
};

TEST_F(FormulariosOrcamento, UmTipoNovoPassaPelasTresConsistenciasNaOrdemEGravaECopia) {
  Tfrmtporcamento form;
  form.show();
  EXPECT_EQ(form.grade().objectName().toStdString(), "vgd");
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("bodigitardtemissao").asString(), "S");
  form.qry().field("nmtporcamento").setString("PADRAO");
  // From here the record breaks all three rules at once: two flags are on without their codes, and
  // regime 3 equals the company's. Each correction below therefore uncovers the next check, which
  // proves their order.
  form.qry().field("bogerarcotacaoitorcamento").setString("S");
  form.qry().field("bogerarcotacao").setString("S");
  form.qry().field("cdtpregime").setInt64(3);

  // ultima() shows only the last message, so the count is needed to prove that the first failure
  // stops the save before the other checks speak.
  const std::size_t antes = person.messages().size();
  executar(form, "actsalvar");
  EXPECT_EQ(person.messages().size(), antes + 1) << "only the first check speaks";
  EXPECT_EQ(ultima(), "Tipo de cotação para MP do item do orçamento é um campo obrigatório.");
  // A refused save leaves the record in insertion with what was typed, so the test can correct one
  // field and save again.
  EXPECT_EQ(form.qry().state(), State::Insert);
  form.qry().field("cdtppedidomaterialitorcamento").setInt64(2);
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Tipo de cotação para MP do método processo do produto é um campo obrigatório.");
  form.qry().field("cdtppedidomaterial").setInt64(1);
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Tipo de Regime não pode ser o mesmo que o tipo de regime da empresa.");
  EXPECT_EQ(getInt("select count(*) from tporcamento"), 0);
  form.qry().field("cdtpregime").setInt64(1);
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // The code is read after the save and used to query the table directly, so the checks below do
  // not rely on what the form still holds.
  const std::int64_t cd = form.qry().field("cdtporcamento").asInt64();
  EXPECT_EQ(getStr("select nmtporcamento from tporcamento where cdempresa=1 and cdtporcamento=:t", {{"t", cd}}),
            "PADRAO");
  EXPECT_EQ(getStr("select bodigitardtemissao from tporcamento where cdempresa=1 and cdtporcamento=:t", {{"t", cd}}),
            "S");

  // The copy keeps the settings under the name with its code.
  executar(form, "actcopiar");
  // After copying, the form stands on the new record. Its name is the old one followed by its own
  // code: a copy with code 2 would be called "PADRAO2".
  const std::int64_t copia = form.qry().field("cdtporcamento").asInt64();
  ASSERT_NE(copia, cd) << ultima();
  EXPECT_EQ(form.qry().field("nmtporcamento").asString(), "PADRAO" + std::to_string(copia));
  // This is the value typed to satisfy the second check; finding it in the copy's row shows that
  // settings were carried over, not just the name.
  EXPECT_EQ(getInt("select cdtppedidomaterial from tporcamento where cdempresa=1 and cdtporcamento=:t", {{"t", copia}}),
            1);
  EXPECT_EQ(getInt("select count(*) from tporcamento"), 2);
}

TEST_F(FormulariosOrcamento, AsLinhasQueAEmpresaNaoUsaFicamOcultasEUmaCategoriaFecha) {
  Tfrmtporcamento form;
  form.show();
  EXPECT_FALSE(form.linhaVisivel("bogerarrequisicaoproducao"));
  EXPECT_FALSE(form.linhaVisivel("boircsnabaterlucro"));
  EXPECT_FALSE(form.linhaVisivel("alsimples")) << "regime 3 is not the Simples";
  EXPECT_TRUE(form.linhaVisivel("bodigitardtemissao"));
  // The category of the first setting: closing hides its rows, opening shows
  // them again except those the company hides.
  auto& m = form.grade().model();
  // Walks up from the setting to the nearest category row above it: with the setting on row 5 and
  // its category on row 3, it passes 5 and 4 and stops at 3. The loop also ends at row 0, so the
  // ASSERT confirms that a category was really found.
  const int linha = m.rowOf("bodigitardtemissao");
  int categoria = linha;
  while (categoria > 0 && !m.isCategory(categoria)) --categoria;
  ASSERT_TRUE(m.isCategory(categoria));
  form.alternar(categoria);
  EXPECT_FALSE(form.linhaVisivel("bodigitardtemissao"));
  form.alternar(categoria);
  EXPECT_TRUE(form.linhaVisivel("bodigitardtemissao"));

  // The company changes before the second form is built, so that form works from the new values.
  // The first form is not checked again.
  exec("update empresa set cdtpregime=4, borequisicaoproducao='S' where cdempresa=1");
  Tfrmtporcamento outro;
  outro.show();
  EXPECT_TRUE(outro.linhaVisivel("bogerarrequisicaoproducao"));
  EXPECT_TRUE(outro.linhaVisivel("boircsnabaterlucro"));
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    // The fixed size makes pictures comparable between runs, and processing the pending events
    // lets the layout settle before the form is drawn.
    outro.resize(1366, 768);
    QCoreApplication::processEvents();
    outro.grab().save(QString::fromUtf8(dir) + "/tporcamento.png");
  }
}

TEST_F(FormulariosOrcamento, UmCriterioNuncaGravadoEGravadoComSuaPrimeiraLinha) {
  // Only the answer type is inserted. Calling criterios() would add two questions of its own, and
  // the count of 0 before the save would no longer hold.
  exec("insert into tpresposta (cdempresa, cdtpresposta, nmtpresposta) values (1, 1, 'SIM/NAO')");
  Tfrmtpcriterioorcamento form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("boativo").asString(), "S");
  // Without a name the header refuses the first line.
  executar(form, "actnovalinha");
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  form.qry().field("nmtpcriterioorcamento").setString("PRAZO");
  executar(form, "actnovalinha");
  ASSERT_EQ(form.qrydetail().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qrydetail().field("boativar").asString(), "S");
  // The line must already carry its header's code while both are still unsaved, as that code is
  // what ties them together in the tables.
  EXPECT_EQ(form.qrydetail().field("cdtpcriterioorcamento").asInt64(),
            form.qry().field("cdtpcriterioorcamento").asInt64());
  form.qrydetail().field("cdtpresposta").setInt64(1);
  form.qrydetail().field("nmittpcriterioorcamento").setString("ENTREGA NO PRAZO?");
  // This post only closes the line's edit in the dataset; the row reaches the table with
  // actsalvar.
  form.qrydetail().post();
  EXPECT_EQ(getInt("select count(*) from ittpcriterioorcamento"), 0) << "nothing written before the save";
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  const std::int64_t cd = form.qry().field("cdtpcriterioorcamento").asInt64();
  EXPECT_GT(cd, 0);
  EXPECT_EQ(getStr("select nmtpcriterioorcamento from tpcriterioorcamento where cdempresa=1 and "
                   "cdtpcriterioorcamento=:c",
                   {{"c", cd}}),
            "PRAZO");
  // Filtering on boativar also checks that the default given to the new line was stored.
  EXPECT_EQ(getInt("select count(*) from ittpcriterioorcamento where cdempresa=1 and cdtpcriterioorcamento=:c and "
                   "boativar='S'",
                   {{"c", cd}}),
            1);
  // With ORVANE_SCREENSHOT_DIR set, the form as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 768);
    QCoreApplication::processEvents();
    form.grab().save(QString::fromUtf8(dir) + "/tpcriterioorcamento.png");
  }
}

TEST_F(FormulariosOrcamento, AAnaliseDoItemSemeiaUmaVezRecusaEDescartaOValorDeRespostaNegativa) {
  criterios();
  int passo = 0;
  // Called once for each dialog shown, and what it returns becomes the dialog's result. The
  // counter passo tells the first opening from the second. The cast is unchecked, so this test
  // must open no other kind of dialog.
  roteiro.passos = [&](QDialog& d) {
    auto& a = static_cast<Tfrmdlganalisecritica&>(d);
    ++passo;
    if (passo == 1) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Análise Crítica - PRODUTO 1");
      // One criterion (the active one) and its two questions.
      EXPECT_EQ(a.qrycriterio().recordCount(), 1);
      EXPECT_EQ(a.qryresposta().recordCount(), 2);
      db::Query& r = a.qryresposta();
      r.first();
      r.edit();
      // No answer has code 99. The refusal comes on assignment, not on post, and the row stays in
      // edit for the attempts that follow.
      EXPECT_THROW(r.field("cdittpresposta").setInt64(99), orvane::core::ValidationError);
      try {
        r.field("cdittpresposta").setInt64(3);
        ADD_FAILURE() << "an answer of another answer type";
      } catch (const orvane::core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Código de resposta não pertence a pergunta.");
      }
      r.field("cdittpresposta").setInt64(1);
      EXPECT_EQ(r.field("nmittpresposta").asString(), "SIM");
      try {
        // SIM is positive and the question asks for a value, so post refuses the empty one. The
        // row remains in edit, which is why the amount can be set next without another edit().
        r.post();
        ADD_FAILURE() << "a positive answer needs its value";
      } catch (const orvane::core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Valor de Acréscimo é um campo obrigatório.");
      }
      r.field("vlunitario").setDouble(15);
      r.post();
      r.next();
      r.edit();
      r.field("cdittpresposta").setInt64(2);
      r.field("vlunitario").setDouble(40);
      r.post();
      EXPECT_TRUE(r.field("vlunitario").isNull()) << "a negative answer keeps no value";
      // OK without a status is refused.
      a.btnok()->click();
      EXPECT_EQ(ultima(), "Avalição é um campo obrigatório.");
      // A result of 0 means the dialog was not accepted, so the refused click left it open for the
      // status to be filled in.
      EXPECT_EQ(a.result(), 0);
      a.qry().field("cdstanalisecritica").setInt64(1);
      a.btnok()->click();
      return a.result();
    }
    // The second opening reads what the first wrote: nothing is seeded again.
    EXPECT_EQ(a.qrycriterio().recordCount(), 1);
    EXPECT_EQ(a.qryresposta().recordCount(), 2);
    return static_cast<int>(QDialog::Rejected);
  };
  EXPECT_TRUE(Tfrmdlganalisecritica::ExecutarAnaliseCritica("10", "20"));
  EXPECT_EQ(getInt("select count(*) from analisecritica where cdempresa=1 and cditorcamento=20"), 1);
  EXPECT_EQ(getInt("select count(*) from itanalisecriticaresposta"), 2);
  // Compared in whole cents to avoid rounding: the 15 of the positive answer gives 1500. Had the
  // 40 typed under the negative answer been kept, the sum would be 55, or 5500.
  EXPECT_EQ(getInt("select cast(vlacrescimo * 100 as integer) from itorcamento where cditorcamento=20"), 1500);
  EXPECT_FALSE(Tfrmdlganalisecritica::ExecutarAnaliseCritica("10", "20"));
  EXPECT_EQ(roteiro.mostrados, 2);
  EXPECT_EQ(getInt("select count(*) from analisecritica"), 1);
  EXPECT_EQ(getInt("select count(*) from itanalisecritica"), 1);
}

TEST_F(FormulariosOrcamento, LinhasDigitadasNasGradesDaAnaliseSaoGravadasComSeusCodigos) {
  criterios();
  roteiro.passos = [&](QDialog& d) {
    auto& a = static_cast<Tfrmdlganalisecritica&>(d);
    // A question and an employee typed under the seeded criterion, and a
    // criterion of its own with a question of its own.
    db::Query& r = a.qryresposta();
    // The seeded criterion is the current one, so this question is attached to it; the query on
    // 'OUTRA' below expects criterion 1.
    r.append();
    r.field("dsresposta").setString("OUTRA");
    r.post();
    db::Query& f = a.qryfuncionario();
    f.append();
    f.field("cdfuncionario").setInt64(1);
    f.field("dtemissao").setDate(orvane::core::Date::fromCivil(2026, 3, 2));
    f.post();
    db::Query& c = a.qrycriterio();
    // The new criterion is left unposted while a question is typed under it, the way someone
    // moving between the grids would do it.
    c.append();
    EXPECT_EQ(r.recordCount(), 0) << "a new criterion shows none of the questions of another";
    r.append();
    r.field("dsresposta").setString("DA NOVA");
    r.post();
    EXPECT_EQ(r.recordCount(), 1) << "the question typed under it stays in sight";
    a.qry().field("cdstanalisecritica").setInt64(1);
    orvane::uitest::fotografar(a, "analisecritica", false);
    a.btnok()->click();
    return a.result();
  };
  EXPECT_TRUE(Tfrmdlganalisecritica::ExecutarAnaliseCritica("10", "20")) << ultima();
  EXPECT_EQ(getInt("select count(*) from itanalisecritica i join analisecritica a on a.cdempresa=i.cdempresa and "
                   "a.cdanalisecritica=i.cdanalisecritica where a.cditorcamento=20 and i.boresposta='S'"),
            2);
  // Two seeded questions plus the two typed ones. The join drops any answer whose criterion code
  // matches no saved row, so 4 also proves that the links were written correctly.
  EXPECT_EQ(getInt("select count(*) from itanalisecriticaresposta r join itanalisecritica i on "
                   "i.cdempresa=r.cdempresa and i.cditanalisecritica=r.cditanalisecritica"),
            4);
  EXPECT_EQ(getStr("select i.cdtpcriterioorcamento from itanalisecriticaresposta r join itanalisecritica i on "
                   "i.cdempresa=r.cdempresa and i.cditanalisecritica=r.cditanalisecritica where r.dsresposta='OUTRA'"),
            "1");
  // The typed criterion was not chosen from the registered ones, so its criterion code stays null
  // while its question still points to it.
  EXPECT_EQ(getInt("select count(*) from itanalisecriticaresposta r join itanalisecritica i on "
                   "i.cdempresa=r.cdempresa and i.cditanalisecritica=r.cditanalisecritica where r.dsresposta='DA NOVA' "
                   "and i.cdtpcriterioorcamento is null"),
            1);
  EXPECT_EQ(getInt("select count(*) from itanalisecriticafuncionario f join itanalisecritica i on "
                   "i.cdempresa=f.cdempresa and i.cditanalisecritica=f.cditanalisecritica where "
                   "i.cdtpcriterioorcamento=1"),
            1);
}

TEST_F(FormulariosOrcamento, CancelarNaoGravaNada) {
  criterios();
  // Filled only inside the callback, so the title check also fails if the dialog was never shown.
  std::string titulo;
  roteiro.passos = [&](QDialog& d) {
    titulo = d.windowTitle().toStdString();
    return static_cast<int>(QDialog::Rejected);
  };
  EXPECT_FALSE(Tfrmdlganalisecritica::ExecutarAnaliseCritica("10", ""));
  EXPECT_EQ(titulo, "Analíse Crítica") << "the whole quotation's analysis";
  EXPECT_EQ(getInt("select count(*) from analisecritica"), 0);
  EXPECT_EQ(getInt("select count(*) from itanalisecriticaresposta"), 0);
}

TEST_F(FormulariosOrcamento, OMenuAbreOsFormulariosDeTipoECriterio) {
  // Registrations are shared by the whole process. Clearing them first makes the lookups below
  // depend on registerForms() alone, and clearing them at the end keeps them out of other tests.
  orvane::app::view::clearFormRegistrations();
  orvane::sales::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  for (const char* acao : {"acttporcamento", "acttpcriterioorcamento"}) {
    EXPECT_TRUE(catalogo.isBuilt(acao)) << acao;
    EXPECT_FALSE(catalogo.menuPath(acao).empty()) << acao;
  }
  // rfind with position 0 can match only at the start, so 0 means the menu path begins with
  // "Tabelas" and any other path gives npos.
  EXPECT_EQ(catalogo.menuPath("acttporcamento").rfind("Tabelas", 0), 0u) << catalogo.menuPath("acttporcamento");
  const auto* r = orvane::app::view::moduleForm("acttporcamento");
  ASSERT_NE(r, nullptr);
  // Created without a parent, the form has no Qt owner to delete it, so the unique_ptr does.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmtporcamento");
  const auto* c = orvane::app::view::moduleForm("acttpcriterioorcamento");
  ASSERT_NE(c, nullptr);
  std::unique_ptr<QWidget> k(c->criar(nullptr));
  EXPECT_EQ(k->objectName().toStdString(), "frmtpcriterioorcamento");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
