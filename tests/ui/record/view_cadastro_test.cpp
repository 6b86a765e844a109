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

#include <deque>
#include <functional>

#include "app/classe/formulario.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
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
    qry_.setSql("select cdempresa, cdcondpagto, nmcondpagto, bosaida from condpagto where cdempresa=1 and "
                "cdcondpagto=:cdcondpagto");
    qry_.setUpdateTable("condpagto");
    criarCabecalho("Termos");
    criarControlador("condpagto", "Condição Pagamento", "a", qry_);
    qry_.setParam("cdcondpagto", std::int64_t{-1});
    qry_.open();
    ligarAcoes([this] {
      if (qry_.field("nmcondpagto").asString().empty())
        throw core::ValidationError("nome é um campo obrigatório.", "nmcondpagto");
      controlador().Salvar(true);
    });
    concluir();
  }
  platform::db::Query& qry() { return qry_; }

 private:
  platform::db::Query qry_;
};

// The dialogs in the order they open, each driven by its step.
struct Janelas : ui::view::ExecucaoDialogo {
  std::deque<std::function<void(QDialog&)>> passos;
  int vistas = 0;
  int executar(QDialog& d) override {
    ++vistas;
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    if (!passos.empty()) {
      auto p = std::move(passos.front());
      passos.pop_front();
      p(d);
    }
    d.hide();
    return d.result();
  }
};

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

}  // namespace
}  // namespace orvane::uitest
