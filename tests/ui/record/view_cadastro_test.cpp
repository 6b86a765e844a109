// The shared form base's part in making rows and leaving forms, offscreen
// over a real database copy: the form's own save as the main window's save
// question runs it, the tables' change notices reaching the main data
// module's lists, "Novo" of the generic search making a row of a name-only
// table with the quick insert, the save question on leaving a form opened in
// its own window, the table form's refusal of a row without a name, and what
// was typed where a row was refused going into the new row, or back into the
// refused box or cell when none is made.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <deque>
#include <functional>

#include "session/classe/formulario.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "persistence/rotina/xregistro.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "tests/support/qt_hands.h"
#include "tests/ui/fixture.h"
#include "tests/ui/janelas_em_passos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/view/localizar.h"

namespace orvane::uitest {
namespace {

using State = platform::db::Dataset::State;
using ui::view::registro::RecordFormWindow;

// A payment-terms form whose own save refuses a missing name.
class FormTermos final : public RecordFormWindow {
 public:
  explicit FormTermos(platform::db::Connection& c, QWidget* dono = nullptr)
      : RecordFormWindow(dono, "frmtermos", "Termos"), qry_(c) {
    qry_.setSql("select cdempresa, cdcondpagto, nmcondpagto, bosaida, cdstcondpagto from condpagto where cdempresa=1 and "
                "cdcondpagto=:cdcondpagto");
    qry_.setUpdateTable("condpagto");
    criarCabecalho("Termos");
    criarControlador("condpagto", "Condição Pagamento", "a", qry_);
    qry_.setParam("cdcondpagto", std::int64_t{-1});
    qry_.open();
    raiz()->addWidget(ui::view::registro::campo(qry_, "nmcondpagto", this));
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

// A form whose status has no box of its own (it stands in a settings grid
// elsewhere): its save refuses a missing status for the table not made yet.
class FormStatusSemCaixa final : public RecordFormWindow {
 public:
  explicit FormStatusSemCaixa(platform::db::Connection& c)
      : RecordFormWindow(nullptr, "frmtermos2", "Termos"), qry_(c) {
    qry_.setSql("select cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto from condpagto where cdempresa=1 and "
                "cdcondpagto=:cdcondpagto");
    qry_.setUpdateTable("condpagto");
    criarCabecalho("Termos");
    criarControlador("condpagto", "Condição Pagamento", "a", qry_);
    qry_.setParam("cdcondpagto", std::int64_t{-1});
    qry_.open();
    raiz()->addWidget(ui::view::registro::campo(qry_, "nmcondpagto", this));
    ligarAcoes([this] {
      if (qry_.field("cdstcondpagto").isNull())
        throw core::MissingSetting("Status é um campo obrigatório.", "stcondpagto", "cdstcondpagto");
      controlador().Salvar(true);
    });
    concluir();
  }
  platform::db::Query& qry() { return qry_; }

 private:
  platform::db::Query qry_;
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

// The row a save's refusal made is the record's at once, also for a field
// without a box on the form: the person does not choose it again.
TEST_F(Cadastro, TheRowMadeWhereTheSaveAskedForItIsTheRecordsWithoutABox) {
  FormStatusSemCaixa f(conn);
  f.show();
  f.acao("actnovo")->trigger();
  f.qry().field("nmcondpagto").setString("30 DIAS");
  f.qry().field("cdstcondpagto").setNull();
  person.answer(core::ButtonYes);
  janelas.passos.push_back([](QDialog& n) {
    auto* novo = qobject_cast<ui::view::TfrmNovoTabela*>(&n);
    ASSERT_NE(novo, nullptr);
    QTest::keyClicks(novo->edtNome(), QStringLiteral("LIBERADO"));
    QTest::mouseClick(novo->btnSalvar(), Qt::LeftButton);
  });
  f.acao("actsalvar")->trigger();
  std::string ditas;
  for (const auto& m : person.messages()) ditas += m.text + " | ";
  EXPECT_EQ(janelas.vistas, 1) << ditas;
  const std::int64_t cd = getInt("select cdstcondpagto from stcondpagto where nmstcondpagto='LIBERADO'");
  ASSERT_GT(cd, 0);
  EXPECT_EQ(f.qry().field("cdstcondpagto").asInt64(), cd);
  f.acao("actsalvar")->trigger();
  EXPECT_EQ(getInt("select cdstcondpagto from condpagto where nmcondpagto='30 DIAS'"), cd);
}

namespace {

void clicarAcao(QWidget& dono, const char* acao) { EXPECT_TRUE(testkit::clickAction(dono, acao)) << acao; }

}  // namespace

// A form opened in its own window to make a row, left while what was typed is
// not saved: Escape, its "Fechar" and the window's close button each ask "Deseja
// salvar as alterações?" once, with what was being typed counted in. Cancelar
// stays, Não leaves without the row, Sim saves and gives its key.
TEST_F(Cadastro, LeavingAFormBeingTypedInItsWindowAsksTheSaveQuestionOnce) {
  app::view::registerModuleForm("actcondpagto", [this](QWidget* dono) -> QWidget* { return new FormTermos(conn, dono); });
  struct Caso {
    const char* nome;
    std::function<void(QDialog&, FormTermos&)> sair;
    core::Button resposta;
    bool fica;
  };
  const Caso casos[] = {
      {"Escape, Cancelar", [](QDialog&, FormTermos&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
       core::ButtonCancel, true},
      {"Fechar, Não", [](QDialog&, FormTermos& f) { clicarAcao(f, "actfechar"); }, core::ButtonNo, false},
      {"the window's close button, Sim", [](QDialog& d, FormTermos&) { d.close(); }, core::ButtonYes, false},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string nome = "PRAZO " + std::to_string(++n);
    person.clear();
    person.forgetAnswers();
    bool visivel = false;
    std::string campo;
    janelas.passos.push_back([&](QDialog& d) {
      auto* f = d.findChild<FormTermos*>();
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(f->qry().state(), State::Insert);
      QWidget* caixa = f->findChild<QWidget*>("nmcondpagto");
      QTest::mouseClick(caixa, Qt::LeftButton);
      QTest::keyClicks(caixa, QString::fromStdString(nome));
      person.answer(c.resposta);
      c.sair(d, *f);
      visivel = d.isVisible();
      const platform::db::Query& q = f->qry();
      campo = q.active() && (q.editing() || !q.isEmpty()) ? f->qry().field("nmcondpagto").asString() : "";
    });
    const auto chave = ui::view::registro::cadastrar(nullptr, "condpagto");
    ASSERT_EQ(person.messages().size(), 1u);
    EXPECT_EQ(person.messages()[0].text, "Deseja salvar as alterações?");
    EXPECT_EQ(visivel, c.fica);
    EXPECT_EQ(campo, c.resposta == core::ButtonNo ? "" : nome) << "what was typed counts";
    const std::int64_t gravado =
        getInt("select count(*) from condpagto where cdempresa=1 and nmcondpagto=:n", {{"n", nome}});
    EXPECT_EQ(gravado, c.resposta == core::ButtonYes ? 1 : 0);
    EXPECT_EQ(chave.has_value() && !core::isNull(*chave), c.resposta == core::ButtonYes);
  }
  app::view::clearFormRegistrations();
}

// The table form a row is made in: the row it starts is refused without a
// name, by "Gravar" and by the down arrow (no second row comes), and the name
// typed into its cell after a double click is taken by "Gravar" clicked at
// once, which closes the window with the new row's key.
TEST_F(Cadastro, TheTableFormRefusesARowWithoutANameAndTakesTheNameTyped) {
  app::view::registerTableForm(&ui::view::AbrirFrmTabela);
  const std::int64_t antes = getInt("select count(*) from stcliente");
  janelas.passos.push_back([this](QDialog& d) {
    auto* grade = d.findChild<platform::widgets::DataGrid*>();
    ASSERT_NE(grade, nullptr);
    platform::db::Dataset& ds = *grade->dataset();
    ASSERT_EQ(ds.state(), State::Insert);
    clicarAcao(d, "actgravar");
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, "Nome é um campo obrigatório.");
    platform::widgets::GridView* v = grade->view();
    EXPECT_EQ(v->currentIndex().column(), grade->model().columnOf("nmstcliente")) << "the name's cell";
    person.clear();
    QTest::keyClick(v, Qt::Key_Down);
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().back().text, "Nome é um campo obrigatório.");
    EXPECT_EQ(grade->rows().rowCount(), ds.recordCount() + 1) << "one row being typed";
    EXPECT_TRUE(d.isVisible());
    person.clear();
    testkit::doubleClick(v->viewport(), v->visualRect(v->currentIndex()).center());
    QTest::keyClicks(QApplication::focusWidget(), "ATIVO");
    clicarAcao(d, "actgravar");
    EXPECT_TRUE(person.messages().empty()) << person.messages().front().text;
    EXPECT_FALSE(d.isVisible()) << "the first row written closes the window";
  });
  const auto chave = ui::view::registro::cadastrar(nullptr, "stcliente");
  ASSERT_TRUE(chave.has_value());
  EXPECT_EQ(getInt("select count(*) from stcliente"), antes + 1);
  EXPECT_EQ(getStr("select nmstcliente from stcliente where cdstcliente=:c", {{"c", core::displayText(*chave)}}),
            "ATIVO");
}

namespace {

// A form with a box whose value is refused, while `tabela` has no row with it
// in `destino`, for that row not made yet (as a plate of no vehicle is), and
// another box the focus goes to.
class FormRecusa final : public QWidget {
 public:
  FormRecusa(platform::db::Connection& c, const std::string& campo, const std::string& tabela,
             const std::string& destino) {
    ds.defineFields({platform::db::FieldDef::of(campo, platform::db::FieldType::Text)});
    ds.open();
    ds.append();
    ds.onValidate(campo, [&c, campo, tabela, destino](platform::db::Field& f) {
      platform::db::Query q(c);
      q.setSql("select count(*) from " + tabela + " where " + destino + " = :v");
      q.setParam("v", f.asString());
      q.open();
      if (!f.isNull() && q.field(0).asInt64() == 0) throw core::MissingSetting(f.asString() + " inexistente.", tabela, campo);
    });
    auto* l = new QVBoxLayout(this);
    caixa = new platform::widgets::DbEdit(ds, campo, this);
    outra = new QLineEdit(this);
    l->addWidget(caixa);
    l->addWidget(outra);
  }
  platform::db::Dataset ds;
  platform::widgets::DbEdit* caixa;
  QLineEdit* outra;
};

}  // namespace

// A value refused for a row not made yet offers to make it, and what was
// typed goes into the new row: a name into the name box of a record form, a
// name into the quick insert, a code into the code cell of a table form, the
// person types there. Cancelled, the refused box gives back what was typed,
// with the focus; made, it keeps it, and leaving it takes it now.
TEST_F(Cadastro, TheOfferCarriesWhatWasTypedIntoTheNewRowAndTheBoxKeepsItWhenCancelled) {
  app::view::registerModuleForm("actcondpagto", [this](QWidget* dono) -> QWidget* { return new FormTermos(conn, dono); });
  app::view::registerTableForm(&ui::view::AbrirFrmTabela);
  struct Caso {
    const char* oferta;
    std::string tabela, campo, destino;
    QString digitado;
    // What the new row shows of what was typed, and its save.
    std::function<QString(QDialog&)> levado;
    std::function<void(QDialog&)> salvar;
  };
  auto celula = [](QDialog& d, const char* campo) {
    auto* g = d.findChild<platform::widgets::DataGrid*>();
    return g && g->dataset()->state() == State::Insert ? QString::fromStdString(g->dataset()->field(campo).asString())
                                                        : QString();
  };
  const Caso casos[] = {
      {"a record form", "condpagto", "nmcondpagto", "nmcondpagto", "45 DIAS",
       [](QDialog& d) {
         auto* f = d.findChild<FormTermos*>();
         auto* e = f ? f->findChild<QLineEdit*>("nmcondpagto") : nullptr;
         return e && f->qry().state() == State::Insert && f->qry().field("nmcondpagto").asString() == e->text().toStdString()
                    ? e->text() : QString("(not in the record)");
       },
       [](QDialog& d) { clicarAcao(*d.findChild<FormTermos*>(), "actsalvar"); }},
      {"the quick insert", "stcondpagto", "nmstatus", "nmstcondpagto", "SUSPENSO",
       [](QDialog& d) {
         auto* n = qobject_cast<ui::view::TfrmNovoTabela*>(&d);
         return n ? n->edtNome()->text() : QString();
       },
       [](QDialog& d) { QTest::mouseClick(qobject_cast<ui::view::TfrmNovoTabela*>(&d)->btnSalvar(), Qt::LeftButton); }},
      {"a table form", "nfsetribnac", "cdnfsetribnac", "cdnfsetribnac", "999999",
       [celula](QDialog& d) { return celula(d, "cdnfsetribnac"); },
       [](QDialog& d) {
         d.findChild<platform::widgets::DataGrid*>()->dataset()->field("nmnfsetribnac").setString("SISTEMAS");
         clicarAcao(d, "actgravar");
       }},
  };
  for (const Caso& c : casos)
    for (const bool salva : {false, true}) {
      SCOPED_TRACE(std::string(c.oferta) + (salva ? ", saved" : ", cancelled"));
      person.clear();
      person.forgetAnswers();
      FormRecusa f(conn, c.campo, c.tabela, c.destino);
      f.show();
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      QString levado;
      janelas.passos.push_back([&](QDialog& d) {
        levado = c.levado(d);
        if (salva) c.salvar(d);
      });
      person.answer(core::ButtonYes);
      f.caixa->setFocus();
      QTest::keyClicks(f.caixa, c.digitado);
      QTest::keyClick(f.caixa, Qt::Key_Tab);
      QApplication::processEvents();
      ASSERT_FALSE(person.messages().empty());
      EXPECT_EQ(person.messages().front().text, c.digitado.toStdString() + " inexistente.\rDeseja cadastrar agora?");
      EXPECT_EQ(levado, c.digitado) << "what was typed goes into the new row";
      const std::int64_t feitos = getInt("select count(*) from " + c.tabela + " where " + c.destino + " = :v",
                                         {{"v", c.digitado.toStdString()}});
      EXPECT_EQ(feitos, salva ? 1 : 0) << (person.messages().empty() ? "" : person.messages().back().text);
      EXPECT_EQ(f.caixa->text(), c.digitado) << "nothing typed is lost";
      EXPECT_TRUE(f.caixa->isModified());
      EXPECT_EQ(f.focusWidget(), f.caixa) << "the box takes the focus again";
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      EXPECT_TRUE(f.ds.field(c.campo).isNull()) << "the refused value is not the field's";
      person.clear();
      QTest::keyClick(f.caixa, Qt::Key_Tab);
      QApplication::processEvents();
      EXPECT_EQ(f.ds.field(c.campo).asString(), salva ? c.digitado.toStdString() : "");
      EXPECT_EQ(person.messages().size(), salva ? 0u : 1u) << "refused again until it is made";
      person.forgetAnswers();
      janelas.passos.clear();
    }
  app::view::clearFormRegistrations();
}

namespace {

// A record form with a grid whose status names are refused, while no status
// of payment terms has the name, for that status not made yet.
class FormGradeRecusa final : public RecordFormWindow {
 public:
  explicit FormGradeRecusa(platform::db::Connection& c) : RecordFormWindow(nullptr, "frmgraderecusa", "Grade"), qry_(c) {
    qry_.setSql("select cdcondpagto, nmcondpagto from condpagto where cdempresa=1 and cdcondpagto=:cdcondpagto");
    criarCabecalho("Grade");
    criarControlador("condpagto", "Condição Pagamento", "a", qry_);
    qry_.setParam("cdcondpagto", std::int64_t{-1});
    qry_.open();
    linhas.defineFields({platform::db::FieldDef::of("nmstatus", platform::db::FieldType::Text)});
    linhas.open();
    linhas.onValidate("nmstatus", [&c](platform::db::Field& f) {
      platform::db::Query q(c);
      q.setSql("select count(*) from stcondpagto where nmstcondpagto = :v");
      q.setParam("v", f.asString());
      q.open();
      if (!f.isNull() && q.field(0).asInt64() == 0)
        throw core::MissingSetting(f.asString() + " inexistente.", "stcondpagto", "nmstatus");
    });
    grade = new platform::widgets::DataGrid(linhas, this);
    grade->setColumns({ui::view::registro::coluna("nmstatus", "Status")});
    raiz()->addWidget(grade);
    ligarAcoes([this] { controlador().Salvar(true); });
    concluir();
  }
  platform::db::Dataset linhas;
  platform::widgets::DataGrid* grade = nullptr;

 private:
  platform::db::Query qry_;
};

}  // namespace

// A name typed into a grid cell and refused for a row not made yet: the offer
// starts the new row from it; made, the cell takes it; cancelled, the cell
// opens again with it.
TEST_F(Cadastro, ANameRefusedInAGridCellGoesIntoTheNewRowOrBackIntoTheCell) {
  for (const bool salva : {false, true}) {
    SCOPED_TRACE(salva ? "saved" : "cancelled");
    person.clear();
    person.forgetAnswers();
    FormGradeRecusa f(conn);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QApplication::processEvents();  // the form's own focus on its code box
    platform::widgets::GridView* v = f.grade->view();
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Insert);
    const QModelIndex celula = v->currentIndex();
    ASSERT_TRUE(celula.isValid());
    static_cast<QAbstractItemView*>(v)->edit(celula);
    QString levado;
    janelas.passos.push_back([&](QDialog& d) {
      auto* n = qobject_cast<ui::view::TfrmNovoTabela*>(&d);
      ASSERT_NE(n, nullptr);
      levado = n->edtNome()->text();
      if (salva) QTest::mouseClick(n->btnSalvar(), Qt::LeftButton);
    });
    person.answer(core::ButtonYes);
    QTest::keyClicks(QApplication::focusWidget(), "PARADO");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The offer, once the cell's editor has closed.
    (void)QTest::qWaitFor([&] { return !person.messages().empty(); }, 120000);
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().front().text, "PARADO inexistente.\rDeseja cadastrar agora?");
    EXPECT_EQ(levado, "PARADO") << "the new row starts from what was typed";
    EXPECT_EQ(f.linhas.field("nmstatus").asString(), salva ? "PARADO" : "");
    if (salva) continue;
    EXPECT_EQ(v->currentIndex(), celula);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
      if (!e->isHidden()) editor = e;
    ASSERT_TRUE(editor) << "the cell is open again";
    EXPECT_EQ(editor->text(), "PARADO");
  }
}

// The MDF-e type table as shipped: its series is picked from the company's
// series by name, F2 on that cell makes one in the series table form and the
// new series lands in the type's row; the CIOT flag reads in Portuguese.
TEST_F(Cadastro, TheMdfeTypeTablePicksItsSeriesByNameAndMakesOneByF2) {
  app::view::registerTableForm(&ui::view::AbrirFrmTabela);
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
       "values (1, 1, '58', 'MDFE 1', '1', 0)");
  QWidget host;
  QWidget* f = ui::view::AbrirFrmTabela(&host, "tpmdfe");
  ASSERT_TRUE(f) << (person.messages().empty() ? "" : person.messages().back().text);
  auto* grade = f->findChild<ui::view::TabelaGrade*>();
  ASSERT_TRUE(grade);
  host.resize(1200, 500);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  platform::widgets::DataGrid& g = *grade->grd();
  const int serie = g.model().columnOf("cdserie"), ciot = g.model().columnOf("bocdciotobrigatorio");
  ASSERT_GE(serie, 0);
  ASSERT_GE(ciot, 0);
  EXPECT_EQ(g.model().column(ciot).caption, "CIOT Obrigatório");
  ASSERT_NE(g.model().column(serie).lookup, nullptr) << "the series is a list, not a bare number";

  grade->actinserir()->trigger();
  platform::db::Dataset& tipo = grade->modelo().dados();
  tipo.field("nmtpmdfe").setValue(core::Value(std::string("RODOVIARIO")));
  tipo.field("cdserie").setValue(core::Value(std::int64_t{1}));
  tipo.post();
  EXPECT_EQ(g.rows().index(g.view()->currentIndex().row(), serie).data(Qt::DisplayRole).toString(), "MDFE 1");

  janelas.passos.push_back([this](QDialog& d) {
    auto* nova = d.findChild<platform::widgets::DataGrid*>();
    ASSERT_NE(nova, nullptr);
    platform::db::Dataset& ds = *nova->dataset();
    ASSERT_EQ(ds.state(), State::Insert);
    ds.field("nmserie").setValue(core::Value(std::string("MDFE 2")));
    ds.field("nuserie").setValue(core::Value(std::string("2")));
    ds.field("nudocfiscalicms").setValue(core::Value(std::string("58")));
    ds.field("nusequencia").setValue(core::Value(std::int64_t{0}));
    clicarAcao(d, "actgravar");
    EXPECT_FALSE(d.isVisible()) << (person.messages().empty() ? "" : person.messages().back().text);
  });
  tipo.edit();
  g.view()->setCurrentIndex(g.rows().index(g.view()->currentIndex().row(), serie));
  QTest::keyClick(g.view(), Qt::Key_F2);
  EXPECT_EQ(janelas.vistas, 1);
  const std::int64_t nova = getInt("select cdserie from serie where nmserie='MDFE 2'");
  ASSERT_GT(nova, 0);
  EXPECT_EQ(tipo.field("cdserie").asInt64(), nova);
  app::view::clearFormRegistrations();
}

}  // namespace
// A form's component by name, whatever the case of the letters.
TEST(IndiceComponenteFormulario, FindsTheComponentByNameIgnoringCase) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* codigo = new QLineEdit(&form);
  codigo->setObjectName("EdtCodigo");
  auto* nome = new QLineEdit(&form);
  nome->setObjectName("EdtNome");
  layout->addWidget(codigo);
  layout->addWidget(nome);
  orvane::platform::widgets::WidgetSurface surface(&form);
  using orvane::persistence::XRegistro;
  const int i = XRegistro::IndiceComponenteFormulario(surface, "edtnome");
  ASSERT_GE(i, 0);
  EXPECT_EQ(surface.controls()[static_cast<std::size_t>(i)], "EdtNome");
  EXPECT_EQ(XRegistro::IndiceComponenteFormulario(surface, "edtnada"), -1);
}

}  // namespace orvane::uitest

namespace orvane::uitest {
namespace {

// The grids of a record form follow its edit: a grid of tag 0 takes changes
// and new rows only while the record is edited, one of tag 99 changes and
// deletes rows but never adds one, one of tag 98 takes nothing.
TEST(GradesDoRegistro, TheGridsTagDecidesWhatItTakesWhileTheRecordIsEdited) {
  struct Caso {
    int tag;
    bool ativar, edita, inclui;
  };
  for (const Caso& c : {Caso{0, true, true, true}, Caso{0, false, false, false}, Caso{99, true, true, false},
                        Caso{99, false, false, false}, Caso{98, true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.tag) + (c.ativar ? " on" : " off"));
    platform::db::Dataset ds;
    ds.defineFields({platform::db::FieldDef::text("nmitem", 20)});
    ds.open();
    ds.appendValues({std::string("A")});
    QWidget form;
    auto* l = new QVBoxLayout(&form);
    auto* g = new platform::widgets::DataGrid(ds, &form);
    g->setObjectName("grditem");
    g->setProperty("tag", c.tag);
    l->addWidget(g);
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    platform::widgets::WidgetSurface surface(&form);
    ui::TRegistro::set_grade_item(&surface, c.ativar);
    EXPECT_EQ(g->rows().flags(g->rows().index(0, 0)).testFlag(Qt::ItemIsEditable), c.edita);
    g->view()->setCurrentIndex(g->rows().index(0, 0));
    QTest::keyClick(g->view(), Qt::Key_Insert);
    EXPECT_EQ(ds.state() == platform::db::Dataset::State::Insert, c.inclui);
    if (ds.editing()) ds.cancel();
  }
}

}  // namespace
}  // namespace orvane::uitest
