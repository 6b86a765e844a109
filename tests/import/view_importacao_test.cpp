// The form "Importação" offscreen, opened from the main window's registry: a
// definition typed in, its items fetched from the table, saved, then run over
// a spreadsheet; "Buscar Campos" only while editing, "Importar" only on a
// saved definition and as the rights allow; the import menu's product sheets.
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <memory>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "import/spreadsheets/view/importacao.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/import/spreadsheets/planilha_fixture.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"

namespace {

namespace iv = orvane::import::view;
namespace db = orvane::platform::db;
using State = db::Dataset::State;

// Adds what the form needs around it to the session: the main data module opened on the test's
// database, and the import forms and actions registered from an empty state.
class FormularioImportacao : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    dtm->confire.open(orvane::testkit::settingsFor(file));
    // The data module is reached through a global pointer, so it is opened and set before any form
    // is created.
    orvane::persistence::setDtmmain(dtm.get());
    // The registrations belong to the process and outlast a test. Both lists are emptied first, so
    // that each test sees what registerImportForms puts there and nothing from an earlier one.
    orvane::app::view::clearFormRegistrations();
    orvane::app::ActionCatalogue::instance().clearRegistrations();
    iv::registerImportForms();
    arquivo = std::filesystem::path(file).parent_path() / "clientes.xlsx";
  }
  void TearDown() override {
    // The services of the product query are static too and are emptied so that the next test does
    // not inherit them.
    orvane::stock::TControllerConsultaProduto::servicos() = {};
    // The global pointer is cleared before the module is destroyed, so that it never points to a
    // deleted object.
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    SessionFixture::TearDown();
  }
  // Creates the form through its registry entry, as a menu would, instead of constructing it
  // directly. A missing entry is reported and gives null, which the tests check before going on.
  std::unique_ptr<iv::TfrmImportacao> abrir() {
    const auto* r = orvane::app::view::moduleForm("actimportacao1");
    EXPECT_NE(r, nullptr);
    if (!r) return nullptr;
    std::unique_ptr<iv::TfrmImportacao> f(dynamic_cast<iv::TfrmImportacao*>(r->criar(nullptr)));
    // The unique_ptr owns the form. If closing also deleted it, it would be deleted twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    return f;
  }
  // Sends real key presses and a Return, so the field's own handling of input runs, which setting
  // the text would skip. A failed ASSERT leaves this helper only, not the test that called it.
  void digitar(QWidget* f, const char* nome, const QString& texto) {
    auto* e = f->findChild<QLineEdit*>(QString::fromUtf8(nome));
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
  std::filesystem::path arquivo;
};

// Follows one definition through its whole life. The actions' enabled state is checked at each
// stage because it depends on whether the record is new, being edited or saved.
TEST_F(FormularioImportacao, ADefinitionTypedFetchedSavedAndRun) {
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->acao("actimportar")->isEnabled()) << "nothing saved is shown";
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  EXPECT_EQ(f->qry().field("cdtpimportacao").asInt64(), 1);
  EXPECT_TRUE(f->acao("actbuscarcampos")->isEnabled());
  // Name and table are typed in small letters; the query after saving expects both in capitals.
  digitar(f.get(), "nmimportacao", "clientes da loja");
  digitar(f.get(), "nmtabela", "cliente");
  f->acao("actbuscarcampos")->trigger();
  db::Dataset& itens = f->qrydetail();
  ASSERT_GT(itens.recordCount(), 10) << ultima();
  itens.first();
  EXPECT_EQ(itens.field("nmcampo").asString(), "cdempresa");
  for (itens.first(); !itens.eof(); itens.next()) {
    const std::string c = itens.field("nmcampo").asString();
    if (c == "rzsocial" || c == "nucpf") {
      // Each item has to be put into edit and posted by itself. The cells are given as "a" and
      // "b", and the count after saving finds them as 'A' and 'B'.
      itens.edit();
      itens.field("nmcelula").setString(c == "rzsocial" ? "a" : "b");
      itens.post();
    }
  }
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmimportacao || '|' || nmtabela from importacao where cdempresa=1"),
            "CLIENTES DA LOJA|CLIENTE");
  EXPECT_EQ(getInt("select count(*) from itimportacao where cdempresa=1 and nmcelula in ('A', 'B')"), 2);
  EXPECT_FALSE(f->acao("actbuscarcampos")->isEnabled()) << "only while editing";
  ASSERT_TRUE(f->acao("actimportar")->isEnabled());
  // The picture is taken only when the variable names a directory; an ordinary run skips this and
  // checks the same things.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f->resize(1366, 700);
    f->grab().save(QString::fromUtf8(dir) + "/importacao.png");
  }

  // Only A and B are tied to columns. The other fetched items have neither cell nor value and must
  // not prevent the row from being stored. The code searched for below is the CPF without its
  // punctuation, 52998224725.
  orvane::importtest::gravarPlanilha(arquivo, {{"A1", std::string("MARIA DAS DORES")},
                                               {"B1", std::string("529.982.247-25")}});
  person.answerPath(arquivo);
  f->acao("actimportar")->trigger();
  EXPECT_EQ(ultima(), "Importação concluída!");
  EXPECT_EQ(getStr("select tppessoa || '|' || rzsocial from cliente where cdempresa=1 and cdcliente=52998224725"),
            "F|MARIA DAS DORES");
}

TEST_F(FormularioImportacao, BuscarCamposNeedsATypeAndTheRightsHoldImportar) {
  // The rights are set before the form is opened, with "N" for the import action of this form.
  direitos({{"frmimportacao1", "actimportar", "N", "N"}});
  auto f = abrir();
  ASSERT_TRUE(f);
  f->acao("actnovo")->trigger();
  // A new record starts with type 1, so it has to be emptied by hand to reach the refusal. No item
  // may have been fetched by then.
  f->qry().field("cdtpimportacao").setNull();
  digitar(f.get(), "nmimportacao", "X");
  digitar(f.get(), "nmtabela", "CLIENTE");
  f->acao("actbuscarcampos")->trigger();
  EXPECT_EQ(ultima(), "Tipo de importação é um campo obrigatório.");
  EXPECT_EQ(f->qrydetail().recordCount(), 0);
  // With the type back the record can be saved. In the test above a saved definition enables the
  // action, so what disables it here is the right alone.
  f->qry().field("cdtpimportacao").setInt64(1);
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_FALSE(f->acao("actimportar")->isEnabled()) << "the rights forbid it";
}

TEST_F(FormularioImportacao, TheImportMenuAndTheProductQueryScreenReachTheSheets) {
  const auto& cat = orvane::app::ActionCatalogue::instance();
  for (const char* a : {"actimportarexcelproduto", "actimportarexcelupdateproduto", "actimportacao1"})
    EXPECT_TRUE(cat.isBuilt(a)) << a;
  EXPECT_NE(cat.menuPath("actimportacao1").find("Excel"), std::string::npos) << cat.menuPath("actimportacao1");
  // The data starts in row 2, as the first row of a product sheet is taken for headings.
  orvane::importtest::gravarPlanilha(arquivo, {{"A2", std::int32_t{801}}, {"B2", std::string("TINTA")},
                                               {"C2", std::string("LT")}});
  person.answerPath(arquivo);
  (*cat.handler("actimportarexcelproduto"))();
  EXPECT_EQ(ultima(), "Importação concluída!");
  EXPECT_EQ(getStr("select nmproduto from produto where cdempresa=1 and cdproduto=801"), "TINTA");
  // The node carries nothing but its text, and that must be enough for both entries to count as
  // available once the import forms are registered.
  orvane::stock::NoConsultaProduto no;
  for (const char* t : {"Ajuste de Estoque dos Produtos da Planilha", "Importar Inventário de Estoque"}) {
    no.texto = t;
    EXPECT_TRUE(orvane::stock::TControllerConsultaProduto::Disponivel(no)) << t;
  }
}

}  // namespace
