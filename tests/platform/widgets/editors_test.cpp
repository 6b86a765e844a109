#include "platform/widgets/editors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/guarda_formularios.h"
#include "platform/widgets/numberformat.h"
#include "platform/widgets/widgetsurface.h"
#include "tests/platform/widgets/fixtures.h"
#include "tests/support/testkit.h"

namespace w = orvane::platform::widgets;
using namespace orvane::widgets_test;

namespace {

QColor base(QWidget* wdg) { return wdg->palette().color(QPalette::Base); }

class EditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_ = orders();
    form_ = std::make_unique<QWidget>();
    form_->setObjectName("frmpedido");
    layout_ = new QVBoxLayout(form_.get());
  }
  template <class E, class... A>
  E* add(A&&... args) {
    auto* e = new E(*ds_, std::forward<A>(args)...);
    layout_->addWidget(e);
    return e;
  }
  void showForm() {
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  std::unique_ptr<db::Dataset> ds_;
  std::unique_ptr<QWidget> form_;
  QVBoxLayout* layout_ = nullptr;
  orvane::testkit::ScriptedInteraction person_;
};

TEST_F(EditorsTest, TextEditFollowsTheCursorAndWritesThroughValidation) {
  ds_->onValidate("nmcliente", [](db::Field& f) {
    if (f.asString().size() < 2) throw core::ValidationError("Nome muito curto.", "nmcliente");
  });
  auto* edit = add<w::DbEdit>("nmcliente");
  auto* other = add<w::DbEdit>("cdpedido");
  edit->link().setInteraction(&person_);
  showForm();
  EXPECT_EQ(edit->text(), "Ana");
  EXPECT_EQ(edit->maxLength(), 40);
  ds_->next();
  EXPECT_EQ(edit->text(), "Bruno");

  // Typing puts the dataset in edit and assigns the field when leaving.
  edit->setFocus();
  // Pale yellow while focused, white again after.
  EXPECT_EQ(base(edit), QColor(255, 255, 147));
  edit->selectAll();
  QTest::keyClicks(edit, "Bruna");
  other->setFocus();
  EXPECT_EQ(base(edit), QColor(255, 255, 255));
  EXPECT_EQ(ds_->state(), db::Dataset::State::Edit);
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Bruna");

  // A refused value: its message, and the old value back in the editor.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "X");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(person_.messages().size(), 1u);
  EXPECT_EQ(person_.messages()[0].text, "Nome muito curto.");
  EXPECT_EQ(edit->text(), "Bruna");
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Bruna");
  // Code assigning the field shows at once; a cancel brings the stored row back.
  ds_->field("nmcliente").setString("Bruno Souza");
  EXPECT_EQ(edit->text(), "Bruno Souza");
  ds_->cancel();
  w::DatasetLink::checkAll();
  EXPECT_EQ(edit->text(), "Bruno");
  // A value longer than the box shows from its start while the box is not being typed in.
  other->setFocus();
  ds_->edit();
  ds_->field("nmcliente").setString("Ordem de Compra Gerada pelo Comprador");
  ASSERT_FALSE(edit->hasFocus());
  EXPECT_EQ(edit->cursorPosition(), 0);
  ds_->cancel();
}

// A field that cannot be changed is named to the person by its caption, not
// by its column.
TEST_F(EditorsTest, AFieldThatCannotBeChangedIsNamedByItsCaption) {
  db::FieldDef total = db::FieldDef::numeric("vltotal", 4);
  total.displayName = "Total";
  total.readOnly = true;
  db::Dataset ds;
  ds.defineFields({total});
  ds.open();
  ds.append();
  auto* edit = new w::DbEdit(ds, "vltotal");
  layout_->addWidget(edit);
  edit->link().setInteraction(&person_);
  EXPECT_FALSE(edit->link().write([](db::Field& f) { f.setDouble(1); }));
  ASSERT_EQ(person_.messages().size(), 1u);
  EXPECT_EQ(person_.messages()[0].text, "O campo Total não pode ser alterado agora.");
  ds.cancel();
}

TEST_F(EditorsTest, NumbersDatesFlagsAndMasks) {
  db::Dataset& ds = *ds_;
  db::FieldDef doc = db::FieldDef::text("nucpf", 14);
  std::vector<db::FieldDef> defs = ds.fieldDefs();
  defs.push_back(doc);
  defs.push_back(db::FieldDef::text("nufone", 20));
  auto rows = orders();
  ds.defineFields(defs);
  ds.copyFrom(*rows, false);
  ds.first();
  auto* total = add<w::DbNumberEdit>("vltotal");
  auto* date = add<w::DbDateEdit>("dtemissao");
  auto* flag = add<w::DbCheckBox>("boentregue", QString("Entregue"));
  auto* cpf = add<w::DbMaskEdit>("nucpf", w::MaskKind::Cpf);
  auto* phone = add<w::DbMaskEdit>("nufone", w::MaskKind::Phone);
  auto* name = add<w::DbEdit>("nmcliente");
  showForm();
  name->setFocus();

  EXPECT_EQ(total->text(), "1.234,50");
  total->setFocus();
  EXPECT_EQ(total->text(), "1234,5");
  total->selectAll();
  QTest::keyClicks(total, "2.500,75");
  name->setFocus();
  EXPECT_EQ(ds.field("vltotal").asCurrency(), core::Currency::parse("2500.75"));
  EXPECT_EQ(total->text(), "2.500,75");

  EXPECT_EQ(date->date(), QDate(2026, 3, 10));
  EXPECT_TRUE(date->calendarPopup());
  date->setFocus();
  date->setDate(QDate(2026, 4, 1));
  name->setFocus();
  EXPECT_EQ(ds.field("dtemissao").asDate(), core::Date::fromCivil(2026, 4, 1));

  EXPECT_TRUE(flag->isChecked());
  flag->click();
  EXPECT_EQ(ds.field("boentregue").asString(), "N");
  EXPECT_FALSE(flag->isChecked());
  flag->setReadOnly(true);
  flag->click();
  EXPECT_EQ(ds.field("boentregue").asString(), "N");

  cpf->setFocus();
  cpf->setCursorPosition(0);
  QTest::keyClicks(cpf, "12345678901");
  name->setFocus();
  EXPECT_EQ(ds.field("nucpf").asString(), "123.456.789-01");
  phone->setFocus();
  QTest::keyClicks(phone, "11987654321");
  name->setFocus();
  EXPECT_EQ(ds.field("nufone").asString(), "(11)98765-4321") << "fits a phone column of 14";
  EXPECT_EQ(phone->text(), "(11)98765-4321");
  // An empty masked edit takes typing from its first position wherever the
  // cursor was left (a click past the blanks).
  ds.field("nucpf").setNull();
  cpf->setFocus();
  cpf->setCursorPosition(cpf->text().size());
  QTest::keyClicks(cpf, "98765432100");
  name->setFocus();
  EXPECT_EQ(ds.field("nucpf").asString(), "987.654.321-00");
  // Tab leaves a date edit, empty or not, instead of walking its sections;
  // Shift+Tab goes back.
  for (bool vazia : {false, true}) {
    if (vazia) ds.field("dtemissao").setNull();
    date->setFocus();
    ASSERT_TRUE(date->hasFocus() || date->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cpf) << (vazia ? "empty date" : "date") << ": the read-only box takes no Tab";
    date->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), total) << (vazia ? "empty date" : "date");
  }
  // A rate kept as a double, given a mask after the box is made, reads through
  // it at once ("2,00", not "2").
  {
    db::FieldDef rate = db::FieldDef::of("prmulta", db::FieldType::Double);
    db::Dataset taxas;
    taxas.defineFields({rate});
    taxas.open();
    taxas.append();
    taxas.field("prmulta").setDouble(2);
    auto* multa = new w::DbNumberEdit(taxas, "prmulta");
    layout_->addWidget(multa);
    EXPECT_EQ(multa->text(), "2");
    multa->setMask(std::string(w::kMoneyMask));
    EXPECT_EQ(multa->text(), "2,00");
    delete multa;
    taxas.cancel();
  }
  EXPECT_EQ(w::formatDocument(w::MaskKind::Cnpj, "12345678000195"), "12.345.678/0001-95");
  EXPECT_EQ(w::formatDocument(w::MaskKind::Cep, "01310100"), "01310-100");
  EXPECT_EQ(w::formatDocument(w::MaskKind::Phone, "1134567890"), "(11)3456-7890");
  ds.post();
}

// The CNPJ box takes the alphanumeric CNPJ: letters in the first twelve places,
// upper-cased as typed, digits only in the two check digits; the field keeps
// the punctuated text, or the fourteen characters alone.
// Opening the calendar of an empty date shows today's month, not janeiro
// 1900, and leaves the date empty; a date opens at its own month. The same for
// the data-aware edit and for a form's own date edit.
TEST_F(EditorsTest, TheCalendarOfAnEmptyDateOpensAtToday) {
  ds_->edit();
  ds_->field("dtemissao").setNull();
  ds_->post();
  auto* vazia = add<w::DbDateEdit>("dtemissao");
  auto propria = [this](QDate data) {
    auto* d = new QDateEdit(form_.get());
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1899, 12, 30));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(data.isValid() ? data : d->minimumDate());
    layout_->addWidget(d);
    return d;
  };
  QDateEdit* formVazia = propria({});
  QDateEdit* formData = propria(QDate(2021, 8, 15));
  showForm();
  const QDate hoje = QDate::currentDate();
  struct Caso {
    QDateTimeEdit* edit;
    QDate mes;
  };
  for (const Caso& c : {Caso{vazia, hoje}, Caso{formVazia, hoje}, Caso{formData, QDate(2021, 8, 1)}}) {
    const QDate antes = c.edit->date();
    QTest::mouseClick(c.edit, Qt::LeftButton, Qt::NoModifier, QPoint(c.edit->width() - 6, c.edit->height() / 2));
    QCalendarWidget* calendario = c.edit->calendarWidget();
    ASSERT_TRUE(calendario && calendario->isVisible()) << c.edit->objectName().toStdString();
    EXPECT_EQ(calendario->yearShown(), c.mes.year());
    EXPECT_EQ(calendario->monthShown(), c.mes.month());
    calendario->window()->close();
    EXPECT_EQ(c.edit->date(), antes) << "only the month shown changes";
  }
  EXPECT_TRUE(ds_->field("dtemissao").isNull());
}

// Scrolling a long form over its boxes moves the form, not the boxes: a
// list, date or number box takes the wheel only once it has the focus; a
// dialog opened over the form takes the keyboard.
TEST_F(EditorsTest, TheWheelChangesOnlyTheBoxWithTheFocusAndADialogTakesTheKeyboard) {
  w::instalarGuardaDeFormularios();
  ds_->edit();
  ds_->field("dtemissao").setDate(orvane::core::Date::fromCivil(2026, 1, 7));
  ds_->post();
  auto* rolagem = new QScrollArea(form_.get());
  auto* corpo = new QWidget;
  auto* l = new QVBoxLayout(corpo);
  auto* outro = new QLineEdit(corpo);
  l->addWidget(outro);
  auto* data = new w::DbDateEdit(*ds_, "dtemissao", false, corpo);
  auto* lista = new QComboBox(corpo);
  lista->addItems({"ENTRADA", "SAIDA", "BAIXA DE ESTOQUE"});
  lista->setCurrentIndex(1);
  auto* numero = new QSpinBox(corpo);
  numero->setValue(5);
  for (QWidget* c : std::initializer_list<QWidget*>{data, lista, numero}) l->addWidget(c);
  l->addSpacing(2000);
  rolagem->setWidget(corpo);
  rolagem->setWidgetResizable(true);
  layout_->addWidget(rolagem);
  form_->resize(400, 300);
  showForm();
  outro->setFocus();
  auto roda = [](QWidget* alvo) {
    const QPoint meio = alvo->rect().center();
    QWheelEvent e(meio, alvo->mapToGlobal(meio), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &e);
  };
  struct Caso {
    QWidget* caixa;
    std::function<std::string()> valor;
  };
  const Caso casos[] = {
      {data, [&] { return data->date().toString("dd/MM/yyyy").toStdString(); }},
      {lista, [&] { return lista->currentText().toStdString(); }},
      {numero, [&] { return std::to_string(numero->value()); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa->metaObject()->className());
    const std::string antes = c.valor();
    const int posicao = rolagem->verticalScrollBar()->value();
    roda(c.caixa);
    EXPECT_EQ(c.valor(), antes) << "without the focus";
    EXPECT_FALSE(c.caixa->hasFocus()) << "the wheel gives no focus";
    EXPECT_GT(rolagem->verticalScrollBar()->value(), posicao) << "the form scrolled";
    c.caixa->setFocus();
    roda(c.caixa);
    EXPECT_NE(c.valor(), antes) << "with the focus";
    outro->setFocus();
  }

  // A modal dialog opens whole, over any progress strip, and takes the keyboard.
  w::ProgressWindow progresso(1, form_.get());
  progresso.show();
  QDialog dialogo(form_.get());
  dialogo.setModal(true);
  auto* dl = new QVBoxLayout(&dialogo);
  auto* senha = new QLineEdit(&dialogo);
  dl->addWidget(senha);
  dl->addWidget(new QLabel(QStringLiteral("Arquivo de saída: /home/pessoa/Documentos/boletos.pdf"), &dialogo));
  dialogo.resize(20, 20);
  dialogo.show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
  (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == senha; }, 120000);
  EXPECT_EQ(QApplication::focusWidget(), senha);
  EXPECT_GE(dialogo.width(), dialogo.sizeHint().width());
  EXPECT_FALSE(progresso.isVisible()) << "no strip over the dialog";
  dialogo.hide();
  EXPECT_TRUE(progresso.isVisible()) << "back once it closed";

  // File and folder choosers open in the documents folder or the home, not
  // in the folder the program runs in.
  EXPECT_NE(w::pastaInicial(), QDir::currentPath());
  EXPECT_TRUE(w::pastaInicial().startsWith(QDir::homePath()));
}

TEST_F(EditorsTest, TheCnpjBoxTakesLettersBeforeItsCheckDigits) {
  db::Dataset& ds = *ds_;
  std::vector<db::FieldDef> defs = ds.fieldDefs();
  defs.push_back(db::FieldDef::text("nucnpj", 20));
  auto rows = orders();
  ds.defineFields(defs);
  ds.copyFrom(*rows, false);
  ds.first();
  ds.edit();
  auto* cnpj = add<w::DbMaskEdit>("nucnpj", w::MaskKind::Cnpj);
  auto* name = add<w::DbEdit>("nmcliente");
  showForm();
  struct Caso {
    const char* digitado;
    bool semMascara;
    const char* campo;
    const char* tela;
  };
  for (const Caso& c : {Caso{"11222333000181", false, "11.222.333/0001-81", "11.222.333/0001-81"},
                        Caso{"ab123456000110", false, "AB.123.456/0001-10", "AB.123.456/0001-10"},
                        Caso{"12abc34501de35", true, "12ABC34501DE35", "12.ABC.345/01DE-35"},
                        // A letter where a check digit goes is not taken.
                        Caso{"12ABC34501DEX35", true, "12ABC34501DE35", "12.ABC.345/01DE-35"}}) {
    SCOPED_TRACE(c.digitado);
    cnpj->setStoreUnmasked(c.semMascara);
    ds.field("nucnpj").setNull();
    cnpj->setFocus();
    cnpj->setCursorPosition(cnpj->text().size());
    QTest::keyClicks(cnpj, c.digitado);
    name->setFocus();
    EXPECT_EQ(ds.field("nucnpj").asString(), c.campo);
    EXPECT_EQ(cnpj->text().toStdString(), c.tela);
  }
  // A stored value shows through the mask, whichever form it was kept in.
  ds.field("nucnpj").setString("12.abc.345/01de-35");
  EXPECT_EQ(cnpj->text().toStdString(), "12.ABC.345/01DE-35");
  // A narrow window still shows the whole number.
  ds.field("nucnpj").setString("11.222.333/0001-81");
  form_->resize(40, form_->height());
  QApplication::processEvents();
  EXPECT_GE(cnpj->contentsRect().width(), cnpj->fontMetrics().horizontalAdvance(cnpj->text()));
  EXPECT_EQ(w::formatDocument(w::MaskKind::Cnpj, "12ABC34501DE35"), "12.ABC.345/01DE-35");
  EXPECT_EQ(w::formatDocument(w::MaskKind::Cpf, "123.ab456.789-01"), "123.456.789-01") << "a CPF has no letters";
  EXPECT_EQ(w::documentCharacters(w::MaskKind::Cnpj, "12.abc.345/01de-35"), "12ABC34501DE35");
  ds.cancel();
}

TEST_F(EditorsTest, LookupComboAndButtonEdit) {
  db::Dataset clientes;
  clientes.defineFields({db::FieldDef::of("cdcliente", db::FieldType::Integer), db::FieldDef::text("nmcliente", 40)});
  clientes.open();
  clientes.appendValues({1, std::string("Ana")});
  clientes.appendValues({2, std::string("Bruno")});
  // The order's customer code lives in cdpedido for this test's purpose.
  auto* combo = add<w::DbLookupCombo>("nucor", clientes, "cdcliente", "nmcliente");
  auto* button = add<w::DbButtonEdit>("nmcliente");
  showForm();
  EXPECT_EQ(combo->currentIndex(), -1);  // nucor 0: no customer
  combo->setFocus();
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  EXPECT_EQ(ds_->field("nucor").asInteger(), 2);
  EXPECT_EQ(combo->currentText(), "Bruno");
  ds_->cancel();
  ds_->next();  // nucor 255: no such customer
  EXPECT_EQ(combo->currentIndex(), -1);

  QSignalSpy searches(button, &w::DbButtonEdit::searchRequested);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_F11);
  button->button()->trigger();
  EXPECT_EQ(searches.count(), 2);
}

// What is being typed, in a box or in a grid's cell, goes into its field
// when an action asks for it (a click on a tool button leaves the focus where
// it was): the cell's editor closes, a refused value says why and answers
// false, and what is typed in another window is left alone.
TEST_F(EditorsTest, WhatIsBeingTypedGoesIntoItsFieldWhenAnActionAsks) {
  ds_->onValidate("nmcliente", [](db::Field& f) {
    if (f.asString() == "X") throw core::ValidationError("Nome muito curto.", "nmcliente");
  });
  auto* edit = add<w::DbEdit>("nmcliente");
  edit->link().setInteraction(&person_);
  auto* grid = add<w::DataGrid>();
  grid->setInteraction(&person_);
  QWidget outra;
  showForm();
  struct Caso {
    const char* nome;
    bool celula;
    QWidget* escopo;  // the action's window
    const char* digitado;
    bool aceito;
    const char* campo;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"box", false, form_.get(), "Dora", true, "Dora", ""},
      {"cell", true, form_.get(), "Dora", true, "Dora", ""},
      {"box, refused", false, form_.get(), "X", false, "Ana", "Nome muito curto."},
      {"cell, refused", true, form_.get(), "X", false, "Ana", "Nome muito curto."},
      {"another window's action", false, &outra, "Dora", true, "Ana", ""},
  };
  w::GridView* v = grid->view();
  const QModelIndex nome = grid->rows().index(0, grid->model().columnOf("nmcliente"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ds_->first();
    person_.clear();
    if (c.celula) {
      v->setFocus();
      v->setCurrentIndex(nome);
    } else {
      edit->setFocus();
      edit->selectAll();
    }
    for (const char* k = c.digitado; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
    ASSERT_NE(QApplication::focusWidget(), v) << "an editor is open";
    EXPECT_EQ(w::commitPendingEdit(c.escopo), c.aceito);
    EXPECT_EQ(ds_->field("nmcliente").asString(), c.campo);
    EXPECT_EQ(person_.messages().empty() ? "" : person_.messages().back().text, c.mensagem);
    if (c.celula) {
      EXPECT_EQ(QApplication::focusWidget(), v) << "the cell's editor closed";
    }
    if (ds_->editing()) ds_->cancel();
    edit->setFocus();
    edit->setModified(false);
  }
}

// A search asked while typing (F11, the box's button) replaces what was
// typed, which is not written first.
TEST_F(EditorsTest, ASearchAskedWhileTypingDropsWhatWasTyped) {
  auto* button = add<w::DbButtonEdit>("nmcliente");
  button->link().setInteraction(&person_);
  auto* grid = add<w::DataGrid>();
  grid->setInteraction(&person_);
  showForm();
  QSignalSpy buscaCaixa(button, &w::DbButtonEdit::searchRequested);
  QSignalSpy buscaGrade(grid, &w::DataGrid::searchRequested);
  button->setFocus();
  QTest::keyClicks(button, "Zz");
  QTest::keyClick(button, Qt::Key_F11);
  EXPECT_EQ(buscaCaixa.count(), 1);
  EXPECT_EQ(button->text(), "Ana");
  EXPECT_TRUE(w::commitPendingEdit(form_.get()));

  w::GridView* v = grid->view();
  v->setFocus();
  v->setCurrentIndex(grid->rows().index(0, grid->model().columnOf("nmcliente")));
  for (const char* k = "Zz"; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  EXPECT_EQ(buscaGrade.count(), 1);
  EXPECT_EQ(QApplication::focusWidget(), v) << "the cell's editor closed";
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Ana");
  EXPECT_EQ(ds_->state(), db::Dataset::State::Browse);
  EXPECT_TRUE(person_.messages().empty());
}

TEST_F(EditorsTest, SurfaceDrivesControlsByNameAndTag) {
  auto* name = add<w::DbEdit>("nmcliente");
  name->setProperty("tag", 1);
  auto* code = add<w::DbEdit>("cdpedido");
  code->setProperty("tag", 1);
  auto* label = new QLabel("x");
  label->setObjectName("lblnmcliente");
  label->setProperty("tag", 2);
  layout_->addWidget(label);
  auto* tabs = new QTabWidget;
  tabs->setObjectName("pgc");
  auto* consulta = new QWidget;
  consulta->setObjectName("tbsconsulta");
  auto* cadastro = new QWidget;
  cadastro->setObjectName("tbscadastro");
  tabs->addTab(cadastro, "Cadastro");
  tabs->addTab(consulta, "Consulta");
  layout_->addWidget(tabs);
  auto* save = new QAction("Salvar", form_.get());
  save->setObjectName("actSalvar");
  save->setProperty("tag", 3);
  // The table inside each grid is part of its grid: a form's grid named as
  // such a table ("tbv") is the one found, whatever grid comes first.
  add<w::DataGrid>()->setObjectName("grdconsulta");
  auto* itens = add<w::DataGrid>();
  itens->setObjectName("tbv");
  showForm();

  w::WidgetSurface s(form_.get());
  EXPECT_TRUE(s.has("ACTSALVAR"));
  EXPECT_EQ(s.kind("actsalvar"), w::ControlKind::Action);
  EXPECT_EQ(s.kind("lblnmcliente"), w::ControlKind::Label);
  EXPECT_EQ(s.kind("edtnmcliente"), w::ControlKind::Editor);
  EXPECT_EQ(s.kind("tbsconsulta"), w::ControlKind::TabSheet);
  EXPECT_EQ(s.kind("tbv"), w::ControlKind::Grid);
  s.setReadOnly("tbv", true);
  EXPECT_TRUE(itens->readOnly());
  const auto todos = s.controls();
  EXPECT_EQ(std::count(todos.begin(), todos.end(), "tbv"), 1);
  auto tagged = s.controls(1);
  EXPECT_EQ(tagged, (std::vector<std::string>{"edtnmcliente", "edtcdpedido"}));

  s.setEnabledByTag(1, false);
  EXPECT_FALSE(name->isEnabled());
  EXPECT_FALSE(code->isEnabled());
  s.setEnabledByTag(1, true);
  s.setReadOnly("edtnmcliente", true);
  EXPECT_TRUE(name->isReadOnly());
  s.setEnabled("actsalvar", false);
  EXPECT_FALSE(save->isEnabled());
  s.setVisible("actsalvar", false);
  EXPECT_FALSE(s.isVisible("actsalvar"));
  s.setVisible("tbsconsulta", false);
  EXPECT_FALSE(tabs->isTabVisible(1));
  EXPECT_FALSE(s.isVisible("tbsconsulta"));
  s.setText("lblnmcliente", "Ana Souza");
  EXPECT_EQ(label->text(), "Ana Souza");
  s.setText("tbscadastro", "Dados");
  EXPECT_EQ(tabs->tabText(0), "Dados");
  s.setColor("edtcdpedido", {1, 2, 3});
  EXPECT_EQ(base(code), QColor(1, 2, 3));
  s.setFocus("edtcdpedido");
  EXPECT_TRUE(code->hasFocus());
  EXPECT_THROW(s.setEnabled("nada", true), std::invalid_argument);
}

// A date typed into a date box takes, with its separators or without them,
// into an empty box as into one holding a date: the data-aware edit writes it
// into its field, a grid's date cell into its row, a form's own edit shows it.
TEST_F(EditorsTest, ADateTypedTakesInEveryDateBox) {
  auto* outro = new QLineEdit(form_.get());
  auto* edit = add<w::DbDateEdit>("dtemissao");
  auto* propria = new QDateEdit(form_.get());
  propria->setCalendarPopup(true);
  propria->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  propria->setMinimumDate(QDate(1899, 12, 30));
  propria->setSpecialValueText(QStringLiteral(" "));
  // The grid's date column names no editor (as the CT-e's NF-e grid's
  // "Emissão"): a date field's cell takes the date editor all the same.
  auto* grade = new w::DataGrid(*ds_, form_.get());
  grade->setColumns(w::columnsOf(*ds_));
  grade->setInteraction(&person_);
  for (QWidget* c : std::initializer_list<QWidget*>{outro, propria, grade}) layout_->addWidget(c);
  form_->resize(700, 500);
  showForm();
  const QDate typed(2026, 4, 15);
  // A click on the box's first characters, where a person's lands: on the
  // line edit inside it.
  auto clicar = [](QWidget* caixa) {
    const QPoint p(8, caixa->height() / 2);
    QWidget* alvo = caixa->childAt(p) ? caixa->childAt(p) : caixa;
    QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, alvo->mapFrom(caixa, p));
  };
  auto campo = [this] { return ds_->field("dtemissao").isNull() ? QDate() : [&] {
    const auto c = ds_->field("dtemissao").asDate().civil();
    return QDate(c.year, c.month, c.day);
  }(); };
  auto comecar = [this](bool vazia) {
    ds_->edit();
    if (vazia) ds_->field("dtemissao").setNull();
    else ds_->field("dtemissao").setDate(orvane::core::Date::fromCivil(2026, 3, 10));
    ds_->post();
    w::DatasetLink::checkAll();
  };
  for (bool vazia : {true, false})
    for (const char* digitado : {"15042026", "15/04/2026"}) {
      const std::string caso = std::string(vazia ? "empty, " : "filled, ") + digitado;
      comecar(vazia);
      outro->setFocus();
      clicar(edit);
      QTest::keyClicks(QApplication::focusWidget(), digitado);
      outro->setFocus();
      EXPECT_EQ(campo(), typed) << "data-aware edit, " << caso << " " << edit->text().toStdString();

      propria->setDate(vazia ? propria->minimumDate() : QDate(2026, 3, 10));
      clicar(propria);
      QTest::keyClicks(QApplication::focusWidget(), digitado);
      EXPECT_EQ(propria->date(), typed) << "form's own edit, " << caso << " " << propria->text().toStdString();

      comecar(vazia);
      w::GridView* v = grade->view();
      const QModelIndex celula = grade->rows().index(0, grade->model().columnOf("dtemissao"));
      v->setFocus();
      v->setCurrentIndex(celula);
      v->edit(celula);
      QApplication::processEvents();
      ASSERT_TRUE(qobject_cast<QDateEdit*>(QApplication::focusWidget())) << caso;
      auto* celulaEdit = qobject_cast<QDateEdit*>(QApplication::focusWidget());
      clicar(celulaEdit);
      QTest::keyClicks(celulaEdit, digitado);
      QTest::keyClick(celulaEdit, Qt::Key_Return);
      QApplication::processEvents();
      ds_->first();
      EXPECT_EQ(campo(), typed) << "grid cell, " << caso;
      if (ds_->editing()) ds_->post();
    }
}

}  // namespace
