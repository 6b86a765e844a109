// The shared form base's part in making rows and leaving forms, offscreen
// over a real database copy: the form's own save as the main window's save
// question runs it, the tables' change notices reaching the main data
// module's lists, and "Novo" of the generic search making a row of a
// name-only table with the quick insert.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <deque>
#include <functional>

#include "app/classe/formulario.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "tests/ui/fixture.h"
#include "tests/ui/janelas_em_passos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/view/localizar.h"

namespace orvane::uitest {
namespace {

using State = platform::db::Dataset::State;
using ui::view::registro::RecordFormWindow;

// A payment-terms form whose own save refuses a missing name.
class FormTermos final : public RecordFormWindow {
 public:
  explicit FormTermos(platform::db::Connection& c) : RecordFormWindow(nullptr, "frmtermos", "Termos"), qry_(c) {
    qry_.setSql("select cdempresa, cdcondpagto, nmcondpagto, bosaida, cdstcondpagto from condpagto where cdempresa=1 and "
                "cdcondpagto=:cdcondpagto");
    qry_.setUpdateTable("condpagto");
    criarCabecalho("Termos");
    criarControlador("condpagto", "Condição Pagamento", "a", qry_);
    qry_.setParam("cdcondpagto", std::int64_t{-1});
    qry_.open();
    // A code edit with its search and a grid column chosen from a list, both
    // of the payment-term statuses.
    raiz()->addWidget(ui::view::registro::codigoBusca(
        qry_, "cdstcondpagto", this, ui::view::registro::buscaTabela(qry_, "stcondpagto")));
    linhas_.defineFields({platform::db::FieldDef::of("cdstcondpagto", platform::db::FieldType::Integer)});
    linhas_.open();
    grade_ = new platform::widgets::DataGrid(linhas_, this);
    grade_->setColumns({ui::view::registro::colunaLista("cdstcondpagto", "Status", "stcondpagto")});
    raiz()->addWidget(grade_);
    ligarAcoes([this] {
      if (qry_.field("nmcondpagto").asString().empty())
        throw core::ValidationError("nome é um campo obrigatório.", "nmcondpagto");
      controlador().Salvar(true);
    });
    concluir();
  }
  platform::db::Query& qry() { return qry_; }
  platform::db::Dataset& linhas() { return linhas_; }
  platform::widgets::DataGrid* grade() const { return grade_; }

 private:
  platform::db::Query qry_;
  platform::db::Dataset linhas_;
  platform::widgets::DataGrid* grade_ = nullptr;
};

using Janelas = uitest::JanelasEmPassos;

class Cadastro : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&janelas);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  persistence::Tdtmmain dtm;
  Janelas janelas;
};

// What the save question's "Sim" runs is the form's own save: refused, it
// shows why and the record stays being inserted; taken, the row is written
// and the shared list of its table shows it.
TEST_F(Cadastro, TheFormsOwnSaveAnswersTheMainWindowAndItsTableIsAnnounced) {
  platform::db::Query& termos = dtm.RetornarDataSourceTabela("condpagto");
  const int antes = termos.recordCount();
  FormTermos f(conn);
  f.show();
  f.acao("actnovo")->trigger();
  app::RegistroFormulario* r = f.registro();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->editando());
  EXPECT_FALSE(r->Salvar());
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "nome é um campo obrigatório.");
  EXPECT_EQ(f.qry().state(), State::Insert);
  EXPECT_EQ(termos.recordCount(), antes);

  f.qry().field("nmcondpagto").setString("30 DIAS");
  f.qry().field("bosaida").setString("S");
  EXPECT_TRUE(r->Salvar()) << person.messages().back().text;
  EXPECT_FALSE(r->editando());
  EXPECT_EQ(getInt("select count(*) from condpagto where cdempresa=1 and nmcondpagto='30 DIAS'"), 1);
  EXPECT_EQ(termos.recordCount(), antes + 1) << "the main data module's list of the table follows it";
}

// "Novo" in the generic search of a table no form makes opens the quick
// insert from the typed name; its save chooses the new row, which the shared
// list of the table shows.
TEST_F(Cadastro, NovoInTheSearchOfANameOnlyTableMakesTheRowWithTheQuickInsert) {
  platform::db::Query& status = dtm.RetornarDataSourceTabela("stcondpagto");
  const int antes = status.recordCount();
  janelas.passos.push_back([this](QDialog& d) {
    auto* busca = qobject_cast<ui::view::TfrmLocalizar*>(&d);
    ASSERT_NE(busca, nullptr);
    ASSERT_TRUE(busca->btnnovo()->isVisible());
    QTest::keyClicks(busca->edtnome(), QStringLiteral("SUSPENSO"));
    janelas.passos.push_back([](QDialog& n) {
      auto* novo = qobject_cast<ui::view::TfrmNovoTabela*>(&n);
      ASSERT_NE(novo, nullptr);
      EXPECT_EQ(novo->edtNome()->text(), QStringLiteral("SUSPENSO")) << "started from the typed name";
      QTest::mouseClick(novo->btnSalvar(), Qt::LeftButton);
    });
    QTest::mouseClick(busca->btnnovo(), Qt::LeftButton);
  });
  const std::int64_t cd = ui::view::TfrmLocalizar::Localizar("stcondpagto", true, "");
  EXPECT_EQ(janelas.vistas, 2);
  EXPECT_EQ(cd, getInt("select cdstcondpagto from stcondpagto where nmstcondpagto='SUSPENSO'"));
  EXPECT_GT(cd, 0) << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_EQ(status.recordCount(), antes + 1);
}

// F2 on a code edit whose field is a table's key, and on a grid's lookup
// column, makes a row while the record is being edited (with the quick
// insert, for a table no form makes) and puts its code there; in browse F2
// does nothing.
TEST_F(Cadastro, F2OnACodeEditAndOnAGridLookupColumnMakesTheRowForThem) {
  FormTermos f(conn);
  f.show();
  auto novoStatus = [this](const char* nome) {
    janelas.passos.push_back([nome](QDialog& n) {
      auto* novo = qobject_cast<ui::view::TfrmNovoTabela*>(&n);
      ASSERT_NE(novo, nullptr);
      QTest::keyClicks(novo->edtNome(), QString::fromUtf8(nome));
      QTest::mouseClick(novo->btnSalvar(), Qt::LeftButton);
    });
  };
  auto codigo = [this](const char* nome) {
    return getInt("select cdstcondpagto from stcondpagto where nmstcondpagto=:n", {{"n", std::string(nome)}});
  };
  QWidget* edit = f.findChild<QWidget*>("cdstcondpagto");
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_F2);
  EXPECT_EQ(janelas.vistas, 0) << "nothing is being edited";

  f.acao("actnovo")->trigger();
  novoStatus("EM ANALISE");
  QTest::keyClick(edit, Qt::Key_F2);
  EXPECT_EQ(janelas.vistas, 1);
  ASSERT_GT(codigo("EM ANALISE"), 0);
  EXPECT_EQ(f.qry().field("cdstcondpagto").asInt64(), codigo("EM ANALISE"));
  EXPECT_EQ(f.qry().state(), State::Insert);

  f.linhas().append();
  f.linhas().post();
  f.grade()->view()->setCurrentIndex(f.grade()->view()->model()->index(0, 0));
  novoStatus("BLOQUEADO");
  QTest::keyClick(f.grade()->view(), Qt::Key_F2);
  EXPECT_EQ(janelas.vistas, 2);
  ASSERT_GT(codigo("BLOQUEADO"), 0);
  EXPECT_EQ(f.linhas().field("cdstcondpagto").asInt64(), codigo("BLOQUEADO"));
}

}  // namespace
}  // namespace orvane::uitest
