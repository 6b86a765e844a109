// The search dialogs and the table editor as the person uses them, offscreen:
// keys typed into the dialog, the result handed back to the code edit, F7
// exports and the generic table editor in a host widget.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QBrush>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QScreen>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <zip.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/controller/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/lista_codigos.h"
#include "ui/search/controller/filtros.h"
#include "ui/search/controller/localizar_base.h"
#include "ui/search/view/localizar.h"
#include "ui/search/view/localizar_banco.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_negociacao.h"
#include "ui/search/view/pesquisas_qt.h"

namespace orvane::uitest {
namespace {

namespace fs = std::filesystem;
using ui::view::TfrmLocalizarBase;

// Shows a dialog without a modal loop and lets the test drive it; the
// dialog's result is what the person's last click left.
class Conduzir : public ui::view::ExecucaoDialogo {
 public:
  // Each test assigns this before the dialog runs, with a lambda that captures the test's locals
  // by reference. It stays set until the next assignment, so a test with two searches replaces it
  // in between.
  std::function<void(QDialog&)> passo;
  int chamadas = 0;
  // QDialog::hide() leaves the result alone, so a dialog that the step neither accepted nor
  // rejected comes back as 0. An ASSERT inside the step leaves just the lambda: the dialog is
  // still hidden here and the test body goes on.
  int executar(QDialog& d) override {
    ++chamadas;
    d.show();
    QCoreApplication::processEvents();
    if (passo) passo(d);
    d.hide();
    return d.result();
  }
};

// Stands in for the program that would open an exported file: it notes the path and reports
// success, so the export takes its normal way without starting anything.
class Gravador : public ui::AbridorArquivos {
 public:
  std::vector<fs::path> abertos;
  bool abrir(const fs::path& a) override {
    abertos.push_back(a);
    return true;
  }
};

// A search of payment terms by name, with the code of a payment term as a
// second criterion (its edit searches through F11).
class BuscaCondpagto : public ui::TLocalizarBase {
 public:
  // The alias "c" must be the one that SelectBase gives to condpagto, as OrderBy and the filters
  // in Criterios prefix their columns with it.
  explicit BuscaCondpagto(platform::db::Connection& c) : TLocalizarBase(c, "condpagto", "c") {}
  // The SELECT has no company condition, yet the tests expect company 1's rows alone from it. That
  // restriction comes from the base class, not from here.
  std::string SelectBase() const override {
    return "select c.cdcondpagto, c.nmcondpagto from condpagto c";
  }
  // The order by code is what lets the tests name rows by position: after a search for "A" the
  // first row is code 1 and the second is code 2.
  std::string OrderBy() const override { return "order by c.cdcondpagto"; }
  // Works on the two strings below, not on the edits, so they have to be filled before the
  // condition is built. With nothing in them the search is refused with a message, as the first
  // search test checks.
  void Criterios(std::string& where) const override {
    ui::AdicionarFiltroLike(nome, "c", "nmcondpagto", where, 0, false);
    ui::AdicionarFiltroCodigo(codigo, "c", "cdcondpagto", where, 0);
  }
  std::string nome, codigo;
};

// The model is held by reference here and handed to the base as well, so it must outlive the
// dialog. The tests declare the model first, which destroys it last.
class DialogoBusca : public TfrmLocalizarBase {
 public:
  explicit DialogoBusca(BuscaCondpagto& m) : TfrmLocalizarBase(m, "Localizar Condição"), m_(m) {
    edtnome = AdicionarTexto("Nome", "edtnmcondpagto");
    // Besides the edit, this makes the label "lblnmcondpagto" that shows the name of the code; the
    // tests find it by that object name.
    edtcodigo = AdicionarCodigo("Condição", "condpagto");
    setContarEnter(true);
  }
  QLineEdit* edtnome;
  QLineEdit* edtcodigo;

 protected:
  // Carries the typed text from the widgets to the model. The tests set an edit's text and then
  // search, so this has to run before the model builds its condition.
  void LerCriterios() override {
    m_.nome = edtnome->text().toStdString();
    m_.codigo = edtcodigo->text().toStdString();
  }

 private:
  BuscaCondpagto& m_;
};

class Telas : public SessionFixture {
 protected:
  // The base comes first because exec needs its open database. The three setters then receive the
  // addresses of this fixture's own members, so the dialogs, searches and exports of each test end
  // up in the objects declared below.
  void SetUp() override {
    SessionFixture::SetUp();
    ui::setPesquisas(&qt);
    ui::view::setExecucaoDialogo(&conduzir);
    ui::setAbridorArquivos(&gravador);
    // The names are picked so that counts tell filters apart: "A" at the start matches codes 1 and
    // 2, "BOL" matches code 3 alone and "PRAZO" code 2 alone.
    for (auto [c, n] : {std::pair{1, "A VISTA"}, {2, "A PRAZO 30"}, {3, "BOLETO 60"}})
      exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, :c, :n, 'S')",
           {{"c", std::int64_t{c}}, {"n", std::string(n)}});
    // A row of company 2 that also begins with "A". If a search lost its company condition, the
    // tests would count 3 rows instead of 2.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (2, 9, 'A OUTRA', 'S')");
  }
  // The hooks are cleared while the members they point to still exist, and before the base closes
  // the session.
  void TearDown() override {
    ui::setAbridorArquivos(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  // Gives an empty string when nothing was said, since back() on an empty list is undefined.
  // Messages add up during a test, so this is the latest one, not necessarily that of the last
  // action.
  std::string ultimaMensagem() const {
    return person.messages().empty() ? std::string() : person.messages().back().text;
  }
  ui::view::PesquisasQt qt;
  Conduzir conduzir;
  Gravador gravador;
};

// The renegotiation and instalment-plan searches offer no "Todos os registros",
// whatever the company's setting.
TEST_F(Telas, TheRenegotiationAndPlanSearchesHaveNoAllRecordsBox) {
  exec("update empresa set boallrecords='N' where cdempresa=1");
  // The casts give both elements of the braced list one pointer type, without which the loop could
  // not deduce it.
  for (TfrmLocalizarBase* d : {static_cast<TfrmLocalizarBase*>(&TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarNegociacao>()),
                               static_cast<TfrmLocalizarBase*>(&TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarParcelamento>())}) {
    d->show();
    // isVisible() is false for every child of a window that is not shown, so without the show()
    // above this check would pass even if the box were offered.
    EXPECT_FALSE(d->findChild<QCheckBox*>("ckballrecords")->isVisible()) << d->objectName().toStdString();
    d->hide();
  }
  // The test took references to instances it does not own, so it has them dropped here, while the
  // session is still up, before TearDown ends it.
  TfrmLocalizarBase::DescartarInstancias();
}

// Drives one dialog through two calls of Executar. Both run through Conduzir, so each call carries
// out the step that was assigned just before it.
TEST_F(Telas, AnEmptySearchIsRefusedEnterSearchesArrowsMoveAndTheSecondEnterReturnsTheRow) {
  BuscaCondpagto modelo(conn);
  DialogoBusca d(modelo);
  conduzir.passo = [&](QDialog&) {
    // Nothing has been typed yet, so this click must produce the message and leave Ok disabled.
    // Later checks of an enabled Ok therefore prove that the search enabled it.
    QTest::mouseClick(d.btnFind(), Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
    EXPECT_FALSE(d.btnOk()->isEnabled());

    d.edtnome->setFocus();
    QTest::keyClicks(d.edtnome, "A");
    QTest::keyClick(d.edtnome, Qt::Key_Return);
    ASSERT_EQ(modelo.query().recordCount(), 2);  // the company's rows only
    EXPECT_TRUE(d.btnOk()->isEnabled());
    EXPECT_EQ(modelo.Codigo(), 1);
    // The key goes to the name edit, which keeps the focus, yet the current row of the results
    // moves from code 1 to code 2.
    QTest::keyClick(d.edtnome, Qt::Key_Down);
    EXPECT_EQ(modelo.Codigo(), 2);
    // Up returns to code 1 and Down to code 2 again, so the Return that follows accepts code 2,
    // the value Executar gives back below.
    QTest::keyClick(d.edtnome, Qt::Key_Up);
    QTest::keyClick(d.edtnome, Qt::Key_Down);
    QTest::keyClick(d.edtnome, Qt::Key_Return);
  };
  EXPECT_EQ(d.Executar(), 2);

  // The next call keeps criteria and results, and the code follows the row.
  conduzir.passo = [&](QDialog&) {
    EXPECT_EQ(d.edtnome->text(), "A");
    EXPECT_EQ(modelo.query().recordCount(), 2);
    QTest::mouseClick(d.btnCancelar(), Qt::LeftButton);
  };
  // Row 2 is still there in the kept results, but cancelling gives 0, the value for no choice, and
  // not the current row's code.
  EXPECT_EQ(d.Executar(), 0);
}

// "Limpar Critério" empties every criterion: the typed texts and the code's
// name beside it, "Todos os registros" and the chosen option of a radio
// group; a label that is no name of a code keeps its caption.
TEST_F(Telas, ClearingTheCriteriaLeavesNothingChosenButKeepsTheFixedLabels) {
  BuscaCondpagto modelo(conn);
  DialogoBusca d(modelo);
  auto* grupo = new QButtonGroup(&d);
  for (const char* o : {"Início", "Qualquer parte"}) grupo->addButton(new QRadioButton(QString::fromUtf8(o), &d));
  // Radio buttons made outside the dialog's own Adicionar methods have to be registered as a
  // criterion, so that LimparCriterio knows the group.
  d.RegistrarCriterio(grupo);
  auto* fixo = new QLabel(QStringLiteral("Fixo"), &d);
  auto* nome = d.findChild<QLabel*>("lblnmcondpagto");
  ASSERT_NE(nome, nullptr);
  d.edtnome->setText("A");
  d.edtcodigo->setText("2");
  // The name is written by hand, so the check does not depend on a lookup having filled it from
  // the code.
  nome->setText("A PRAZO 30");
  d.ckballrecords()->setChecked(true);
  grupo->buttons().at(1)->setChecked(true);
  d.LimparCriterio();
  EXPECT_EQ(d.edtnome->text(), "");
  EXPECT_EQ(d.edtcodigo->text(), "");
  EXPECT_EQ(nome->text(), "");
  EXPECT_FALSE(d.ckballrecords()->isChecked());
  // Qt does not let the checked button of an exclusive group be unchecked directly. Clearing has
  // to lift the exclusivity for a moment, and the next check makes sure that it was put back.
  EXPECT_EQ(grupo->checkedButton(), nullptr);
  EXPECT_TRUE(grupo->exclusive()) << "the group still allows one choice";
  EXPECT_EQ(fixo->text(), "Fixo");
}

// While a company reads search results in steps the footer stays hidden, as its
// sums would cover the rows read so far; "Todos os registros" reads every row
// and shows it.
TEST_F(Telas, TheFooterShowsOnlyWhileEveryRowIsRead) {
  // This test changes the session's company object in memory rather than the empresa row, so it
  // keeps the old value and writes it back at the end.
  const std::string antes = sessao->empresa.boallrecords;
  sessao->empresa.boallrecords = "N";
  sessao->empresa.nuallrecords = 2;
  BuscaCondpagto modelo(conn);
  DialogoBusca d(modelo);
  // The wish for a footer is stated before any search. The dialog must hold it back during a
  // stepwise read and honour it once all rows are read, without being asked again.
  d.grd()->setFooterVisible(true);  // as a member with sums asks for it
  conduzir.passo = [&](QDialog&) {
    d.edtnome->setText("A");
    QTest::mouseClick(d.btnFind(), Qt::LeftButton);
    EXPECT_FALSE(d.grd()->footerVisible());
    d.ckballrecords()->setChecked(true);
    QTest::mouseClick(d.btnFind(), Qt::LeftButton);
    EXPECT_EQ(modelo.query().recordCount(), 2);
    EXPECT_TRUE(d.grd()->footerVisible());
  };
  d.Executar();
  sessao->empresa.boallrecords = antes;
}

TEST_F(Telas, F11InACodeEditOpensTheSearchAndTheChosenRowComesBackToTheEdit) {
  BuscaCondpagto modelo(conn);
  DialogoBusca d(modelo);
  // Shown directly and not through Executar, so the step in Conduzir runs for the search that F11
  // opens and buscas counts that search alone.
  d.show();
  auto* lbl = d.findChild<QLabel*>("lblnmcondpagto");
  ASSERT_TRUE(lbl);

  int buscas = 0;
  conduzir.passo = [&](QDialog& busca) {
    ++buscas;
    // A cast to a reference throws std::bad_cast when another kind of dialog opened, which fails
    // the test instead of letting it go on with a null pointer.
    auto& f = dynamic_cast<ui::view::TfrmLocalizar&>(busca);
    // Typing is enough here: the generic search narrows its rows at each key, with no Enter and no
    // find button. "BOL" leaves the row with code 3.
    QTest::keyClicks(f.edtnome(), "BOL");
    ASSERT_EQ(f.query().recordCount(), 1);
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  d.edtcodigo->setFocus();
  QTest::keyClick(d.edtcodigo, Qt::Key_F11);
  EXPECT_EQ(buscas, 1);
  EXPECT_EQ(d.edtcodigo->text(), "3");
  EXPECT_EQ(lbl->text(), "BOLETO 60");

  // A cancelled search leaves edit and label as they were.
  conduzir.passo = [&](QDialog& busca) { busca.reject(); };
  QTest::keyClick(d.edtcodigo, Qt::Key_F11);
  EXPECT_EQ(d.edtcodigo->text(), "3");
  EXPECT_EQ(lbl->text(), "BOLETO 60");

  // Letters never enter a code edit.
  d.edtcodigo->clear();
  // The "a" is dropped while the digits around it are kept, so "1a2" ends as "12" and the input is
  // not refused as a whole.
  QTest::keyClicks(d.edtcodigo, "1a2");
  EXPECT_EQ(d.edtcodigo->text(), "12");
}

// Over the caller's own SELECT a typed name narrows the rows on the screen:
// the grid shows exactly the rows the cursor can reach, and Ok gives one of them.
TEST_F(Telas, TheGenericSearchOverACallersSelectNarrowsItsGridAsItsCursor) {
  int buscas = 0;
  conduzir.passo = [&](QDialog& busca) {
    ++buscas;
    auto& f = dynamic_cast<ui::view::TfrmLocalizar&>(busca);
    ASSERT_EQ(f.grd()->model().rowCount(), 3);
    QTest::keyClicks(f.edtnome(), "PRAZO");
    EXPECT_EQ(f.query().recordCount(), 1);
    // The cursor and the grid count rows separately, so both are checked, as is rows(), the row
    // model the view displays. A filter applied to one of them alone would let the person pick a
    // row the query is not on.
    EXPECT_EQ(f.grd()->model().rowCount(), 1) << "the grid hides what the cursor cannot reach";
    EXPECT_EQ(f.grd()->rows().rowCount(), 1);
    EXPECT_EQ(f.grd()->model().text(0, 1), "A PRAZO 30");
    EXPECT_TRUE(f.btnok()->isEnabled());
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  // This form returns the code as text: "PRAZO" leaves the row with code 2, and Ok turns it into
  // "2".
  EXPECT_EQ(ui::view::TfrmLocalizar::Pesquisar(
                "condpagto", "select cdcondpagto, nmcondpagto from condpagto where cdempresa=1 order by cdcondpagto"),
            "2");
  EXPECT_EQ(buscas, 1);

  // A name no row has empties the grid and Ok with it.
  conduzir.passo = [&](QDialog& busca) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizar&>(busca);
    QTest::keyClicks(f.edtnome(), "NADA");
    EXPECT_EQ(f.grd()->model().rowCount(), 0);
    EXPECT_FALSE(f.btnok()->isEnabled());
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  // With no row left, Ok is disabled and the click on it does nothing. The dialog ends without a
  // choice, which this function reports as an empty string.
  EXPECT_EQ(ui::view::TfrmLocalizar::Pesquisar("condpagto", "select cdcondpagto, nmcondpagto from condpagto"), "");
}

// The arrow keys move the list from the name edit and from the options
// alike; the option chosen stays.
TEST_F(Telas, TheGenericSearchsArrowKeysMoveTheListFromItsControls) {
  // By default a radio button uses the arrow keys to move the choice within its group, so the
  // dialog has to take these keys before the button does.
  conduzir.passo = [&](QDialog& busca) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizar&>(busca);
    ASSERT_EQ(f.query().recordCount(), 3);
    ASSERT_EQ(f.findChildren<QRadioButton*>().size(), 2);
    const std::string primeiro = f.codigo();
    QTest::keyClick(f.edtnome(), Qt::Key_Down);
    const std::string segundo = f.codigo();
    EXPECT_NE(segundo, primeiro);
    std::vector<bool> opcoes;
    for (QRadioButton* r : f.findChildren<QRadioButton*>()) opcoes.push_back(r->isChecked());
    // Each option gets a Down and an Up, so the list is back on the second row after the loop. The
    // Up sent to the first option below then leads to the first row.
    for (QRadioButton* r : f.findChildren<QRadioButton*>()) {
      QTest::keyClick(r, Qt::Key_Down);
      QTest::keyClick(r, Qt::Key_Up);
    }
    std::vector<bool> depois;
    for (QRadioButton* r : f.findChildren<QRadioButton*>()) depois.push_back(r->isChecked());
    EXPECT_EQ(depois, opcoes) << "the arrows do not change the option";
    QTest::keyClick(f.findChildren<QRadioButton*>().front(), Qt::Key_Up);
    EXPECT_EQ(f.codigo(), primeiro);
    QTest::keyClick(f.findChild<QCheckBox*>("ckballrecords"), Qt::Key_Down);
    EXPECT_EQ(f.codigo(), segundo);
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  EXPECT_NE(ui::view::TfrmLocalizar::Localizar("condpagto", false, {}), 0);
}

// Installed as the program installs them at start-up, the searches answer a
// table without a dialog of its own with the generic search.
TEST_F(Telas, TheProgramsSearchesOpenTheGenericSearchForASmallTable) {
  // Takes away the searches that the fixture installed, so the dialog opened below can come only
  // from InstalarPesquisas. The throw shows that asking for searches before any are installed is
  // an error, not a null result.
  ui::setPesquisas(nullptr);
  EXPECT_THROW(ui::pesquisas(), std::logic_error);
  ui::view::InstalarPesquisas();
  conduzir.passo = [&](QDialog& busca) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizar&>(busca);
    QTest::keyClicks(f.edtnome(), "BOL");
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  // The whole way from the table's name to the chosen code: the generic search opens, "BOL" leaves
  // one row, and Ok returns its code 3 as a number.
  EXPECT_EQ(ui::PesquisarTabela("condpagto"), 3);
}

TEST_F(Telas, F7OnASearchGridWritesASpreadsheetThatOpens) {
  const fs::path pasta = testkit::testDir() / "telas-exportar";
  fs::create_directories(pasta);
  // The export takes its folder from the company's row, so the test points it at its own directory
  // and later checks that the file landed there.
  exec("update empresa set dspathexportarexcel=:p where cdempresa=1", {{"p", pasta.string()}});
  BuscaCondpagto modelo(conn);
  DialogoBusca d(modelo);
  d.show();
  modelo.nome = "A";
  d.edtnome->setText("A");
  d.btnFindClick();
  ASSERT_EQ(modelo.query().recordCount(), 2);
  // The key is sent to the grid's inner view, the widget that has the focus when a person works in
  // the list.
  QTest::keyClick(d.grd()->view(), Qt::Key_F7);
  // An ASSERT, because front() below needs an element. Exactly one path also shows that a single
  // F7 writes a single file.
  ASSERT_EQ(gravador.abertos.size(), 1u);
  const fs::path arquivo = gravador.abertos.front();
  EXPECT_EQ(arquivo.parent_path(), pasta);
  int err = 0;
  // An xlsx file is a zip archive, so opening it as one tells a real workbook from plain text
  // under that extension. The ASSERT leaves before a null handle is used.
  zip_t* z = zip_open(arquivo.c_str(), ZIP_RDONLY, &err);
  ASSERT_TRUE(z) << "not a spreadsheet: " << arquivo;
  std::string textos;
  // Cell texts may sit in the shared strings or inline in the sheet, so both parts are gathered,
  // and a part that is absent is skipped. zip_fread gives 0 at the end and -1 on an error; either
  // ends the loop before the count is cast to an unsigned size.
  for (const char* parte : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
    if (zip_file_t* f = zip_fopen(z, parte, 0)) {
      char buf[4096];
      zip_int64_t n;
      while ((n = zip_fread(f, buf, sizeof buf)) > 0) textos.append(buf, static_cast<std::size_t>(n));
      zip_fclose(f);
    }
  // Even a minimal workbook has content types, relationships, the workbook and one sheet, hence at
  // least four entries.
  EXPECT_GE(zip_get_num_entries(z, 0), 4);
  zip_close(z);
  EXPECT_NE(textos.find("A VISTA"), std::string::npos);
  EXPECT_NE(textos.find("A PRAZO 30"), std::string::npos);
  // The table holds this row but the search for "A" does not, so its absence shows that the export
  // writes the search's result and not the whole table.
  EXPECT_EQ(textos.find("BOLETO 60"), std::string::npos);
}

TEST_F(Telas, TheMainWindowsTableFormEditsATableInItsHostAndRefusesAnUnknownOne) {
  // The form becomes a child of this widget, which deletes it at the end of the test, so the raw
  // pointer below needs no delete.
  QWidget host;
  QWidget* f = ui::view::AbrirFrmTabela(&host, "condpagto");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->objectName(), "frmTabela1");
  EXPECT_EQ(f->parentWidget(), &host);
  auto* grade = f->findChild<ui::view::TabelaGrade*>();
  ASSERT_TRUE(grade);
  EXPECT_EQ(grade->modelo().dados().recordCount(), 3);  // the company's rows
  EXPECT_TRUE(grade->actinserir()->isVisible());
  EXPECT_FALSE(grade->actalterarcontador()->isVisible());
  grade->actinserir()->trigger();
  auto& ds = grade->modelo().dados();
  ASSERT_TRUE(ds.editing());
  // The new row's cell is the current one: what is typed next goes there.
  const QModelIndex atual = grade->grd()->view()->currentIndex();
  ASSERT_TRUE(atual.isValid());
  // The view's row is translated to the source row first, since sorting or filtering can make the
  // two numbers differ and isInsertRow works on the source model.
  EXPECT_TRUE(grade->grd()->model().isInsertRow(grade->grd()->rows().sourceRowOf(atual.row())));
  ds.field("nmcondpagto").setString("NOVA");
  grade->actgravar()->trigger();
  // The test writes nothing but the name. The company and a code above zero must have been filled
  // in by the editor when it saved.
  EXPECT_EQ(getInt("select count(*) from condpagto where cdempresa=1 and nmcondpagto='NOVA' and cdcondpagto>0"), 1);
  EXPECT_TRUE(person.messages().empty()) << ultimaMensagem();

  // An unknown table gives a null pointer and a message to the person, not an exception, so a
  // caller has to check the result.
  EXPECT_EQ(ui::view::AbrirFrmTabela(&host, "naoexiste"), nullptr);
  EXPECT_FALSE(ultimaMensagem().empty());
}

TEST_F(Telas, NavigatorButtonsToggleTheGridAndTheSelectedRowsGiveTheirCodes) {
  BuscaCondpagto modelo(conn);
  DialogoBusca d(modelo);
  d.show();
  d.grd()->setMultiSelect(true);
  EXPECT_EQ(ui::view::ObterMultiSelect("condpagto", *d.grd(), "antes"), "antes");  // no rows yet
  d.edtnome->setText("A");
  d.btnFindClick();
  ASSERT_EQ(modelo.query().recordCount(), 2);
  auto* v = d.grd()->view();
  // Select without Clear adds to the selection, so row 0 stays selected when row 1 joins it, and
  // Rows extends each index to its full row.
  for (int r : {0, 1})
    v->selectionModel()->select(v->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(ui::view::ObterMultiSelect("condpagto", *d.grd()), "1\r\n2");

  // The states are noted first and compared with NE, so the checks hold whatever the grid starts
  // with.
  const bool filtro = d.grd()->filterRowVisible(), grupo = d.grd()->groupBoxVisible();
  ui::view::NavigatorButtonsButtonClick(16, *d.grd());
  ui::view::NavigatorButtonsButtonClick(18, *d.grd());
  ui::view::NavigatorButtonsButtonClick(19, *d.grd());
  EXPECT_NE(d.grd()->filterRowVisible(), filtro);
  EXPECT_NE(d.grd()->groupBoxVisible(), grupo);

  // The search's navigator moves the list and tells where it stands.
  auto* posicao = d.findChild<QLabel*>("navlocalizarposicao");
  ASSERT_NE(posicao, nullptr);
  // The search leaves the cursor on its first row, and recNo counts from 1. The label must follow
  // each of the four moves: 2, 1, 2 and back to 1.
  EXPECT_EQ(posicao->text(), "1 de 2");
  d.findChild<QAction*>("navlocalizarultimo")->trigger();
  EXPECT_EQ(modelo.query().recNo(), 2);
  EXPECT_EQ(posicao->text(), "2 de 2");
  d.findChild<QAction*>("navlocalizaranterior")->trigger();
  EXPECT_EQ(posicao->text(), "1 de 2");
  d.findChild<QAction*>("navlocalizarproximo")->trigger();
  EXPECT_EQ(posicao->text(), "2 de 2");
  d.findChild<QAction*>("navlocalizarprimeiro")->trigger();
  EXPECT_EQ(modelo.query().recNo(), 1);
  // Read again because the button calls above have already toggled the filter row; the value noted
  // earlier would be out of date.
  const bool linhaFiltro = d.grd()->filterRowVisible();
  d.findChild<QAction*>("navlocalizarfiltrar")->trigger();
  EXPECT_NE(d.grd()->filterRowVisible(), linhaFiltro);

  ui::view::mudarcontroles(&d, false);
  EXPECT_FALSE(d.actfiltro()->isEnabled());
  ui::view::mudarcontroles(&d, true);
  EXPECT_TRUE(d.actfiltro()->isEnabled());

  QWidget juridica, fisica;
  QLabel rotulo;
  // The first argument is the chosen option's index: 1 asks for a full name and disables the first
  // panel, 0 asks for a company name, enables that panel and disables the last one.
  ui::view::ConfigurarRDBTpPessoaPropertiesChange(1, &juridica, &rotulo, &fisica);
  EXPECT_EQ(rotulo.text(), "Nome Completo");
  EXPECT_FALSE(juridica.isEnabled());
  ui::view::ConfigurarRDBTpPessoaPropertiesChange(0, &juridica, &rotulo, &fisica);
  EXPECT_EQ(rotulo.text(), "Razão Social");
  EXPECT_TRUE(juridica.isEnabled());
  EXPECT_FALSE(fisica.isEnabled());
}

// The document chooser's lists: where the row stands, the CT-e list's sum of
// what is to be received, the filter and export buttons on the payables' list
// only, and the invoice list shown only to be seen (no "&Cancelar").
TEST_F(Telas, TheDocumentListsTellTheirPlaceSumTheCteAndShowTheInvoicesOnlyToBeSeen) {
  // The rows are literals selected from rdb$database, Firebird's one-row system table, so the list
  // is tested without filling any document table. In a union the column names come from the first
  // SELECT, so the second needs none.
  const std::string ctes =
      "select 7 nucte, cast('2024-03-01' as date) dtemissao, 1 cdremetente, 'ALFA' nmremetente, 2 cddestinatario, "
      "'BETA' nmdestinatario, cast(10.50 as numeric(18,2)) vlreceber, 70 cdcte from rdb$database union all "
      "select 7, cast('2024-02-01' as date), 1, 'ALFA', 3, 'GAMA', cast(20.75 as numeric(18,2)), 71 "
      "from rdb$database";
  ui::view::TfrmSelecionarEntrada cte("Selecionar CTE", ctes, "cte");
  cte.show();
  auto* posicao = cte.findChild<QLabel*>("navposicao");
  ASSERT_NE(posicao, nullptr);
  EXPECT_EQ(posicao->text(), "1 de 2");
  cte.findChild<QAction*>("navultimo")->trigger();
  EXPECT_EQ(posicao->text(), "2 de 2");
  // 10.50 + 20.75 = 31.25, written with a decimal comma. The test looks for the number inside the
  // text, so other text around it in the footer does no harm.
  EXPECT_NE(cte.grd()->footerText("vlreceber").toStdString().find("31,25"), std::string::npos)
      << cte.grd()->footerText("vlreceber").toStdString();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"))
    cte.grab().save(QString::fromUtf8(dir) + "/selecionar-cte.png");
  EXPECT_FALSE(cte.findChild<QAction*>("navfiltrar")->isVisible());
  EXPECT_TRUE(cte.btnCancelar()->isVisibleTo(&cte));

  const std::string titulos =
      "select 'A1' nuautpagto, cast('2024-03-01' as date) dtemissao, 1 cdfornecedor, 'ALFA' nmfornecedor, "
      "cast(5 as numeric(18,2)) vlautpagto, 'ABERTO' nmstautpagto, 255 nucor, 9 cdautpagto from rdb$database";
  ui::view::TfrmSelecionarEntrada pagar("Selecionar Contas a Pagar", titulos, "autpagto");
  pagar.show();
  EXPECT_TRUE(pagar.findChild<QAction*>("navfiltrar")->isVisible());
  EXPECT_TRUE(pagar.findChild<QAction*>("navexportar")->isVisible());

  // The starting values are the opposite of what is expected (no title, a visible cancel button,
  // no rows), so the checks at the end also fail if the dialog never opens.
  std::string titulo;
  bool cancelar = true;
  int linhas = 0;
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmSelecionarEntrada&>(d);
    titulo = d.windowTitle().toStdString();
    cancelar = f.btnCancelar()->isVisibleTo(&d);
    linhas = f.query().recordCount();
    f.btnOk()->click();
  };
  ui::TfrmSelecionarEntrada::GetListaSaida(
      "Notas não enviadas",
      "select 15 nusaida, '1' nmserie, cast('2024-03-01' as date) dtemissao, cast('2024-03-01' as date) dtsaida, "
      "'VENDA' nmreduzido, cast(99 as numeric(18,2)) vltotal, '' nmfornecedor, 'ALFA' nmcliente, 150 cdsaida "
      "from rdb$database");
  EXPECT_EQ(titulo, "Notas não enviadas");
  EXPECT_FALSE(cancelar);
  EXPECT_EQ(linhas, 1);
}

TEST_F(Telas, AListCriterionTakesCodesNamesAndSearchesAndDeletesByKey) {
  ui::view::CriterioLista c("condpagto");
  c.show();
  // The letter is dropped as in any code edit. Return then moves the code into the list and
  // empties the edit, ready for the next one.
  QTest::keyClicks(c.edtcd(), "2x");
  EXPECT_EQ(c.edtcd()->text(), "2");
  QTest::keyClick(c.edtcd(), Qt::Key_Return);
  EXPECT_EQ(c.edtcd()->text(), "");
  QTest::keyClicks(c.edtnm(), "BOLETO 60");
  // The name is resolved to its code, so this adds 3 to the list. The button below adds a third
  // entry, code 1, through the search dialog.
  QTest::keyClick(c.edtnm(), Qt::Key_Return);
  conduzir.passo = [&](QDialog& busca) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizar&>(busca);
    QTest::keyClicks(f.edtnome(), "A VISTA");
    QTest::mouseClick(f.btnok(), Qt::LeftButton);
  };
  QTest::mouseClick(c.btnadicionar(), Qt::LeftButton);
  // Codes come in the order they were added, not sorted, and are joined by a line feed with none
  // at the end.
  EXPECT_EQ(c.codigos(), "2\n3\n1");
  ASSERT_EQ(c.lsv()->topLevelItemCount(), 3);
  EXPECT_EQ(c.lsv()->topLevelItem(1)->text(1), "BOLETO 60");
  c.lsv()->setCurrentItem(c.lsv()->topLevelItem(0));
  QTest::keyClick(c.lsv(), Qt::Key_Delete);
  EXPECT_EQ(c.codigos(), "3\n1");
  // Plain Delete took away just the current entry, leaving 3 and 1. With Ctrl the key empties the
  // whole list.
  QTest::keyClick(c.lsv(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(c.codigos(), "");
}

// A search opens at least at a working size within the screen, not squeezed
// to the least its layout accepts.
TEST_F(Telas, ASearchOpensAtAWorkingSize) {
  ui::view::TfrmLocalizarCheque f;
  f.show();
  const QRect tela = f.screen()->availableGeometry();
  // On a screen 800 wide the bound is min(1100, 720) = 720, and from about 1223 on it is 1100.
  // Multiplying before dividing matters, as 9 / 10 alone is 0 in whole numbers.
  EXPECT_GE(f.width(), std::min(1100, tela.width() * 9 / 10));
  EXPECT_GE(f.height(), std::min(650, tela.height() * 9 / 10));
  EXPECT_LE(f.width(), tela.width());
  EXPECT_LE(f.height(), tela.height());
}

// The bank-movement search names its two fixed lists beside them.
TEST_F(Telas, TheBankMovementSearchLabelsItsOriginAndNatureLists) {
  ui::view::TfrmLocalizarMovBancario f;
  for (auto [combo, texto] : {std::pair{"cbxorigem", "Origem Pl Contas e Cnt Custo"}, std::pair{"cbxnatureza", "Natureza"}}) {
    SCOPED_TRACE(combo);
    auto* c = f.findChild<QComboBox*>(combo);
    ASSERT_NE(c, nullptr);
    QLabel* rotulo = nullptr;
    // A label is matched to its list by Qt's buddy link, not by its position or name, so a caption
    // that merely stands beside the list does not count.
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->buddy() == c) rotulo = l;
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text().toStdString(), texto);
  }
  EXPECT_EQ(f.findChild<QComboBox*>("cbxorigem")->currentText().toStdString(), "Movimento Bancário");
  // The cheque search's dates read "até" between their two days; other pairs "Entre".
  ui::view::TfrmLocalizarCheque cheque;
  // Gives the text of the first label tied to the named control, or an empty string if none is,
  // which fails the comparisons below rather than crashing.
  auto rotulo = [&cheque](const char* controle) {
    for (QLabel* l : cheque.findChildren<QLabel*>())
      if (l->buddy() && l->buddy()->objectName() == controle) return l->text().toStdString();
    return std::string();
  };
  // The names ending in "f" are the later ends of the pairs and those ending in "i" the earlier
  // ones; the field's own caption stands at the earlier end.
  for (const char* data : {"edtdtemissaof", "edtdtprorrogacaof", "edtdtentradaf", "edtdtvencimentof"})
    EXPECT_EQ(rotulo(data), "até") << data;
  EXPECT_EQ(rotulo("edtdtvencimentoi"), "Vencimento");
  EXPECT_EQ(rotulo("edtvlchequef"), "Entre");
}

// The bank-movement search takes the chart account and the cost centre by their
// level number on the origin's own columns and shows the origin's title number;
// the collection and stock-movement searches fetch as their own rules say, and a
// stock move's type is blue for an entry and red otherwise.
TEST_F(Telas, TheBankAndStockSearchesTakeTheirOwnCriteriaColumnsAndColours) {
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 10, '3.01.001', 'VENDAS')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 7, '1.02', 'OFICINA')");
  ui::view::TfrmLocalizarMovBancario f;
  // With ORVANE_SCREENSHOT_DIR set, the search as a picture there.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    f.resize(1366, 700);
    f.grab().save(QString::fromUtf8(dir) + "/localizar-movbancario.png");
  }
  // A column that does not exist also counts as not visible, so a false result alone would not
  // reveal a wrong name. Both names are expected to be visible at some point below, which covers
  // that.
  auto visivel = [&f](const char* coluna) {
    for (const auto& c : f.grd()->columns())
      if (c.field == coluna) return c.visible;
    return false;
  };
  EXPECT_FALSE(visivel("NUAUTPAGTO"));
  EXPECT_FALSE(visivel("NUDUPLICATA"));
  for (const char* nome : {"lblnmplconta", "lblnmcntcusto"}) {
    auto* l = f.findChild<QLabel*>(nome);
    ASSERT_NE(l, nullptr) << nome;
    EXPECT_EQ(l->property("tag").toInt(), 2);
  }
  // The person types the level number, but the condition must carry the code: "3.01.001" becomes
  // cdplconta=10 and "1.02" becomes cdcntcusto=7, from the rows inserted above.
  f.findChild<QLineEdit*>("edtnuplconta")->setText("3.01.001");
  f.findChild<QLineEdit*>("edtnucntcusto")->setText("1.02");
  f.cbxorigem()->setCurrentIndex(1);
  // The columns are checked after a search because the origin chosen in the list takes effect on
  // them there.
  f.btnFindClick();
  const std::string w = f.modeloMov().MontarCriterio();
  EXPECT_NE(w.find("duplicata.cdplconta=10"), std::string::npos) << w;
  EXPECT_NE(w.find("duplicata.cdcntcusto=7"), std::string::npos) << w;
  EXPECT_FALSE(visivel("NUAUTPAGTO"));
  EXPECT_TRUE(visivel("NUDUPLICATA"));
  // The same two typed values stay in place; changing the origin alone must move the condition
  // from duplicata's columns to autpagto's and swap the title columns.
  f.cbxorigem()->setCurrentIndex(0);
  f.btnFindClick();
  EXPECT_NE(f.modeloMov().MontarCriterio().find("autpagto.cdplconta=10"), std::string::npos);
  EXPECT_TRUE(visivel("NUAUTPAGTO"));
  EXPECT_FALSE(visivel("NUDUPLICATA"));

  ui::view::Tfrmlocalizarcobranca cobranca;
  // isHidden() tells whether the widget itself was hidden, so unlike isVisible() it means
  // something here, where the dialog is never shown.
  EXPECT_TRUE(cobranca.ckballrecords()->isHidden());
  EXPECT_NE(cobranca.findChild<ui::view::EdtCodigo*>("edtnuduplicata"), nullptr);

  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 901, 'ENTRADA X', 'E')");
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 902, 'SAIDA X', 'S')");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 901, '2026-03-02')");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 2, 902, '2026-03-03')");
  ui::view::TfrmLocalizarMovto movto;
  EXPECT_TRUE(movto.ckballrecords()->isHidden());
  movto.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 3, 1));
  movto.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 3, 31));
  movto.btnFindClick();
  platform::db::Query& q = movto.modeloMovto().query();
  // The loop below reads two rows, so the test stops here if they are missing and prints the
  // condition that was built.
  ASSERT_EQ(q.recordCount(), 2) << movto.modeloMovto().MontarCriterio();
  for (int linha = 0; linha < 2; ++linha) {
    const QModelIndex i = movto.grd()->rows().index(linha, movto.grd()->model().columnOf("NMTPMOVTO"));
    const QString tipo = i.data(Qt::DisplayRole).toString();
    const QColor cor = i.data(Qt::ForegroundRole).value<QBrush>().color();
    // The expected colour comes from the text of the same row, so the check does not depend on the
    // order in which the search returns the two moves.
    EXPECT_EQ(cor, tipo == "ENTRADA X" ? QColor(0, 0, 255) : QColor(255, 0, 0)) << tipo.toStdString();
  }
}

}  // namespace
}  // namespace orvane::uitest
