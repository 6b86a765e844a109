/*
 * Drives the widgets that sit around the grid: the one-record view, the tree, the dialogs, the
 * containers and the application's looks. The tests act through key strokes, clicks or model
 * calls, then read back both the widget and the dataset behind it. Dialog parts are found by
 * object name, so those names are part of what is checked. Dialogs are shown without a blocking
 * call, except where a timer queued beforehand answers them from inside their own loop. A view is
 * declared after the dataset it reads, so it is destroyed first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>

#include <cstdlib>
#include <functional>

#include "platform/widgets/containers.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/skins.h"
#include "platform/widgets/treelist.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/platform/widgets/fixtures.h"
#include "tests/support/testkit.h"

namespace w = orvane::platform::widgets;
using namespace orvane::widgets_test;

namespace {

// Four fields give five model rows, because two neighbours in the band Valores share one category
// row: nmcliente 0, the category 1, vltotal 2, qtitem 3, boentregue 4. Column 0 holds captions and
// column 1 values.
TEST(VerticalGrid, ShowsOneRecordAsCaptionsAndValues) {
  auto ds = orders();
  std::vector<w::Column> rows(4);
  rows[0].field = "nmcliente";
  rows[1].field = "vltotal";
  rows[1].band = "Valores";
  rows[2].field = "qtitem";
  rows[2].band = "Valores";
  rows[3].field = "boentregue";
  rows[3].caption = "Entregue";
  ds->onValidate("qtitem", [](db::Field& f) {
    if (f.asDouble() < 0) throw core::ValidationError("Quantidade inválida.");
  });
  w::VerticalGrid grid(*ds, rows);
  orvane::testkit::ScriptedInteraction person;
  // Records messages in place of showing them; a real message box would block the test at the
  // refused edit.
  grid.setInteraction(&person);
  w::RecordModel& m = grid.model();
  ASSERT_EQ(m.rowCount(), 5);  // a category row above the two values
  EXPECT_TRUE(m.isCategory(1));
  EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), "Valores");
  // The category has no value of its own, so its caption spans both columns.
  EXPECT_EQ(grid.columnSpan(1, 0), 2);
  EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), "Cliente");
  EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "Ana");
  EXPECT_EQ(m.data(m.index(2, 1), Qt::DisplayRole).toString(), "1.234,50");
  EXPECT_EQ(m.data(m.index(4, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
  // The view is read straight after the move, without checkAll, so it must follow the cursor at
  // once.
  ds->next();
  EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "Bruno");
  EXPECT_TRUE(m.setData(m.index(3, 1), "4,5", Qt::EditRole));
  EXPECT_EQ(ds->field("qtitem").asDouble(), 4.5);
  // The refused value reaches the person as one message, and the record keeps the 4.5 set before,
  // shown with three decimals.
  EXPECT_FALSE(m.setData(m.index(3, 1), "-1", Qt::EditRole));
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Quantidade inválida.");
  EXPECT_EQ(m.data(m.index(3, 1), Qt::DisplayRole).toString(), "4,500");
  EXPECT_TRUE(m.setData(m.index(4, 1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(ds->field("boentregue").asString(), "S");
  EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
}

// A row whose code comes from a list shows the list's text and is edited by
// choosing from it; the record takes the code.
TEST(VerticalGrid, ARowOfAListShowsItsTextAndChoosesFromTheList) {
  auto ds = orders();
  // The list is reached through a plain pointer in the column, so it has to outlive the grid;
  // declaring it first ensures that.
  db::Dataset situacoes;
  situacoes.defineFields({db::FieldDef::text("boentregue", 1), db::FieldDef::text("nmboentregue", 20)});
  situacoes.open();
  situacoes.appendValues({std::string("S"), std::string("Entregue")});
  situacoes.appendValues({std::string("N"), std::string("A entregar")});
  std::vector<w::Column> rows(1);
  rows[0].field = "boentregue";
  rows[0].caption = "Entrega";
  rows[0].lookup = &situacoes;
  rows[0].lookupKey = "boentregue";
  rows[0].lookupList = "nmboentregue";
  // Without a chosen kind this field is drawn as a check box, as the test above shows; Text makes
  // room for the list's wording.
  rows[0].kind = w::ColumnKind::Text;
  w::VerticalGrid grid(*ds, rows);
  grid.show();
  // The editor is found below through the focused widget, and focus needs a window that is really
  // on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  w::RecordModel& m = grid.model();
  EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "Entregue");
  const QModelIndex valor = m.index(0, 1);
  grid.setCurrentIndex(valor);
  grid.edit(valor);
  auto* caixa = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(caixa, nullptr) << "the value is chosen from the list";
  EXPECT_EQ(caixa->currentText(), "Entregue");
  caixa->setCurrentIndex(caixa->findText("A entregar"));
  // Tab is a key on which a Qt item delegate commits its editor and closes it, so the record is
  // read only after it. It then holds the code N, while the view shows A entregar.
  QTest::keyClick(caixa, Qt::Key_Tab);
  EXPECT_EQ(ds->field("boentregue").asString(), "N");
  EXPECT_EQ(m.data(valor, Qt::DisplayRole).toString(), "A entregar");
}

// Parents are named by key, so the tree comes from cdgrupopai alone: 1 holds 2 and 5, 2 holds 3,
// and 4 stands by itself. Children keep the order of the dataset, which puts Parafusos before
// Pregos.
TEST(TreeList, BuildsHierarchyAndFollowsTheCursor) {
  db::Dataset groups;
  groups.defineFields({db::FieldDef::of("cdgrupo", db::FieldType::Integer), db::FieldDef::of("cdgrupopai", db::FieldType::Integer),
                       db::FieldDef::text("nmgrupo", 40)});
  groups.open();
  groups.appendValues({1, core::Null{}, std::string("Ferragens")});
  groups.appendValues({2, 1, std::string("Parafusos")});
  groups.appendValues({3, 2, std::string("Sextavados")});
  groups.appendValues({4, core::Null{}, std::string("Tintas")});
  groups.appendValues({5, 1, std::string("Pregos")});
  // A row that is its own parent hangs from no root and would never be shown, or would send a walk
  // up the parents round for ever; it is treated as a root.
  groups.appendValues({6, 6, std::string("Órfão de si mesmo")});
  std::vector<w::Column> cols(1);
  cols[0].field = "nmgrupo";
  w::TreeList tree(groups, "cdgrupo", "cdgrupopai", cols);
  w::TreeModel& m = tree.model();
  ASSERT_EQ(m.rowCount(), 3);  // Ferragens, Tintas, and the row that names itself
  QModelIndex ferragens = m.index(0, 0);
  EXPECT_EQ(m.data(ferragens, Qt::DisplayRole).toString(), "Ferragens");
  ASSERT_EQ(m.rowCount(ferragens), 2);
  QModelIndex parafusos = m.index(0, 0, ferragens);
  EXPECT_EQ(m.data(m.index(1, 0, ferragens), Qt::DisplayRole).toString(), "Pregos");
  EXPECT_EQ(m.data(m.index(0, 0, parafusos), Qt::DisplayRole).toString(), "Sextavados");
  // Qt views climb through parent() to expand and select, so it must lead back to the very index
  // the child was asked from.
  EXPECT_EQ(m.parent(m.index(0, 0, parafusos)), parafusos);

  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  // Moving the dataset selects the node, and both ancestors have to be opened for it to be
  // visible.
  groups.setRecNo(3);  // Sextavados: its branch opens and it becomes current
  EXPECT_TRUE(tree.isExpanded(ferragens));
  EXPECT_TRUE(tree.isExpanded(parafusos));
  EXPECT_EQ(tree.currentIndex(), m.index(0, 0, parafusos));
  tree.collapse(ferragens);
  EXPECT_FALSE(tree.isExpanded(ferragens));
  // The other direction: choosing a node in the tree moves the dataset's cursor.
  tree.setCurrentIndex(m.index(1, 0));
  EXPECT_EQ(groups.field("nmgrupo").asString(), "Tintas");
  groups.appendValues({7, 4, std::string("Esmaltes")});
  w::DatasetLink::checkAll();
  // The index of Tintas is asked for again, because one taken before the append may no longer be
  // valid once the tree has been rebuilt.
  EXPECT_EQ(m.rowCount(m.index(1, 0)), 1);
}

TEST(Dialogs, ATextQuestionOffersItsBoxUntickedAndGivesBackWhatWasTypedAndTicked) {
  auto q = w::textQuestion("PIN do token", "Digite o PIN:", true, "Guardar o PIN neste computador");
  // Shown and not executed, so the test keeps control while the question is open.
  q->show();
  EXPECT_EQ(q->windowTitle(), "PIN do token");
  auto* edit = q->findChild<QLineEdit*>("edttexto");
  auto* box = q->findChild<QCheckBox*>("ckbescolha");
  ASSERT_TRUE(edit && box);
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(box->text(), "Guardar o PIN neste computador");
  EXPECT_FALSE(box->isChecked()) << "kept only when the person ticks it";
  QTest::keyClicks(edit, "1234");
  // typedText reads the dialog's present state, so it can be called before the question is closed
  // and follows each change.
  EXPECT_EQ(w::typedText(*q).text, "1234");
  EXPECT_FALSE(w::typedText(*q).ticked);
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(w::typedText(*q).ticked);
  q->findChild<QPushButton*>("btnok")->click();
  EXPECT_EQ(q->result(), QDialog::Accepted);

  // Without a choice: a plain question, no box; Cancelar rejects it.
  auto plain = w::textQuestion("Buscar Cep", "Digite o número do cep", false);
  // Searched without a name, so a check box under any name would be found.
  EXPECT_EQ(plain->findChild<QCheckBox*>(), nullptr);
  EXPECT_EQ(plain->findChild<QLineEdit*>("edttexto")->echoMode(), QLineEdit::Normal);
  plain->findChild<QPushButton*>("btncancelar")->click();
  EXPECT_EQ(plain->result(), QDialog::Rejected);
}

// Every caption and button in Portuguese: the library's English "Information" and
// "Confirm" are not left to the person.
TEST(Dialogs, PortugueseCaptionsAndButtons) {
  // The boxes in this test are built and inspected without being run. Enter answers Yes and Escape
  // answers No, so leaving a question by Escape never confirms it.
  auto box = w::messageBox(core::MessageKind::Confirmation, "Deseja excluir?", core::ButtonYes | core::ButtonNo);
  EXPECT_EQ(box->windowTitle(), "Confirmação");
  EXPECT_EQ(box->text(), "Deseja excluir?");
  EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Sim");
  EXPECT_EQ(box->button(QMessageBox::No)->text(), "&Não");
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
  auto err = w::messageBox(core::MessageKind::Error, "Falhou.", core::ButtonOk);
  EXPECT_EQ(err->windowTitle(), "Erro");
  EXPECT_EQ(err->button(QMessageBox::Ok)->text(), "OK");
  // The box is a temporary that lives to the end of the whole expression, long enough for its
  // button's text to be read.
  EXPECT_EQ(w::messageBox(core::MessageKind::Warning, "x", core::ButtonOk | core::ButtonCancel)->button(QMessageBox::Cancel)->text(),
            "Cancelar");
  EXPECT_EQ(w::messageBox(core::MessageKind::Information, "x", core::ButtonNone)->windowTitle(), "Informação");
  auto todos = w::messageBox(core::MessageKind::Confirmation, "x", core::ButtonYesToAll | core::ButtonNoToAll);
  // The two buttons take different Alt letters, T and A, since a shared one could not pick either
  // directly.
  EXPECT_EQ(todos->button(QMessageBox::YesToAll)->text(), "Sim para &Tudo");
  EXPECT_EQ(todos->button(QMessageBox::NoToAll)->text(), "N&ao para Tudo");
  EXPECT_EQ(w::messageBox(core::MessageKind::Warning, "x", core::ButtonOk)->windowTitle(), "Atenção");
  // A message starts with a capital letter however its text begins.
  const std::pair<const char*, const char*> textos[] = {
      {"nome é um campo obrigatório.", "Nome é um campo obrigatório."},
      {"é preciso escolher a conta.", "É preciso escolher a conta."},
      {"código 12 inexistente.\rverifique", "Código 12 inexistente.\nverifique"},
      {"\"Quantidade\" é um campo obrigatório.", "\"Quantidade\" é um campo obrigatório."},
      {"3 títulos baixados.", "3 títulos baixados."},
      {"", ""},
  };
  for (const auto& [texto, mostrado] : textos)
    EXPECT_EQ(w::messageBox(core::MessageKind::Error, texto, core::ButtonOk)->text(), QString::fromUtf8(mostrado)) << texto;

  w::ProgressWindow progress(1);
  progress.show();
  // Height with the outer bar alone, kept to show that the window grows when the second bar
  // appears.
  int one = progress.sizeHint().height();
  progress.setMax(0, 3);
  progress.step(0, "Registro 1 de 3");
  EXPECT_EQ(progress.caption(), "Registro 1 de 3");
  // The second bar exists from the start although one was asked for; it stays hidden until it is
  // put to use. isHidden tells that apart from a bar unseen for other reasons.
  EXPECT_TRUE(progress.bar(1)->isHidden());
  progress.setMax(1, 2);
  progress.step(1, "Item 1 de 2");
  EXPECT_FALSE(progress.bar(1)->isHidden());
  EXPECT_GT(progress.sizeHint().height(), one);
  EXPECT_EQ(progress.bar(1)->format(), "Item 1 de 2");
  // A bar asked for a fixed-pitch font gets one even where that family is missing.
  progress.setFixedPitch(1, "Lucida Console");
  // QFontInfo describes the font really found on the machine, where QFont would only repeat what
  // was asked for.
  EXPECT_TRUE(QFontInfo(progress.bar(1)->font()).fixedPitch());
  // The bar's maximum is 3 and it has already moved once, so these two steps fill it and it
  // returns to 0, ready for the next run.
  progress.step(0, "");
  progress.step(0, "");
  EXPECT_EQ(progress.bar(0)->value(), 0);  // the outer bar starts again when full

  // A detail comes in its box below the bars, under its caption.
  const int semDetalhe = progress.sizeHint().height();
  progress.setDetail("Comando SQL", "CREATE TABLE x (a INTEGER);");
  // A second detail replaces the first and is not added to it, so the box holds the latest command
  // alone.
  progress.setDetail("Comando SQL", "COMMIT;");
  auto* legenda = progress.findChild<QLabel*>("lblcomando");
  auto* memo = progress.findChild<QPlainTextEdit*>("mem");
  ASSERT_TRUE(legenda && memo);
  EXPECT_EQ(legenda->text(), "Comando SQL");
  EXPECT_EQ(memo->toPlainText(), "COMMIT;");
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_GT(progress.sizeHint().height(), semDetalhe);
  // The new boxes have no final position until the layout has run, and the geometry is compared
  // just below.
  progress.adjustSize();
  QApplication::processEvents();
  EXPECT_GE(legenda->geometry().top(), progress.bar(1)->geometry().bottom());
  EXPECT_GE(memo->geometry().top(), legenda->geometry().bottom());
  // Saves a picture of the window only when the variable names a directory; the checks do not
  // depend on it.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) progress.grab().save(QString::fromUtf8(dir) + "/atualizacao.png");

  // The loop's window takes no input while the strip lives.
  QWidget janela;
  auto* botao = new QPushButton("Gerar", &janela);
  int cliques = 0;
  QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
  janela.show();
  {
    // Given a button, the strip disables the whole window the button belongs to, so a second click
    // on Gerar cannot start the loop again while it runs.
    w::ProgressWindow p(1, botao);
    p.show();
    QTest::mouseClick(botao, Qt::LeftButton);
    p.step(0, "Registro 1 de 1");
    // Checked after a step, because the window has to stay disabled through the loop and not just
    // at its start.
    EXPECT_FALSE(janela.isEnabled());
  }
  EXPECT_EQ(cliques, 0);
  // The end of the block destroys the strip, and that gives the window its input back.
  EXPECT_TRUE(janela.isEnabled());
}

// What the person is asked during a long run never lies under its progress
// strip (which stays on top): the strip steps aside while the question is
// open and comes back once it is answered.
TEST(Dialogs, AQuestionDuringARunIsNeverUnderItsProgressStrip) {
  w::QtInteraction pessoa;
  std::unique_ptr<core::Progress> progresso = pessoa.startProgress("Sped Fiscal", 1);
  // startProgress returns the interface; the cast reaches the window behind it so that its
  // visibility can be read.
  auto* faixa = dynamic_cast<w::ProgressWindow*>(progresso.get());
  ASSERT_TRUE(faixa && faixa->isVisible());
  const std::pair<const char*, std::function<void()>> perguntas[] = {
      {"ask", [&] { pessoa.ask(core::MessageKind::Confirmation, "Deseja visualizá-los?", core::ButtonYes | core::ButtonNo, {}); }},
      {"askText", [&] { pessoa.askText("Vencimento", "Digite o dia", false); }},
      {"showText", [&] { pessoa.showText("Erros do arquivo", "Erros"); }},
  };
  for (const auto& [nome, perguntar] : perguntas) {
    // Both start at the opposite of what is expected, so the test fails if the timer never gets to
    // look.
    bool perguntaNaTela = false, faixaNaTela = true;
    // Queued before the question is asked, so it runs inside the question's own event loop, the
    // one moment when both windows can be looked at.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      perguntaNaTela = d && d->isVisible();
      faixaNaTela = faixa->isVisible();
      // Without an answer the blocking call below would never return.
      if (d) d->reject();
    });
    perguntar();
    EXPECT_TRUE(perguntaNaTela) << nome;
    EXPECT_FALSE(faixaNaTela) << nome;
    EXPECT_TRUE(faixa->isVisible()) << nome << ": back once answered";
  }
}

// A question with details: "Detalhes" shows them and leaves the question open.
TEST(Dialogs, DetailsButtonShowsTheDetailsAndKeepsTheQuestion) {
  // The button is there only when there are details to show.
  EXPECT_EQ(w::messageBox(core::MessageKind::Confirmation, "Deseja?", core::ButtonYes | core::ButtonNo)
                ->findChild<QPushButton*>("btndetalhes"),
            nullptr)
      << "no details, no button";
  const std::string details = "Banco de dados 127.0.0.1:/dados/x.fdb: I/O error\rNo such file or directory";
  auto box = w::messageBox(core::MessageKind::Confirmation, "Você gostaria de executar o Suporte Remoto?",
                           core::ButtonYes | core::ButtonNo, {}, nullptr, details);
  auto* detalhes = box->findChild<QPushButton*>("btndetalhes");
  ASSERT_NE(detalhes, nullptr);
  EXPECT_EQ(detalhes->text(), "Detalhes");
  // Adding the details button must not take Enter away from Yes.
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  QTest::mouseClick(detalhes, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(box->isVisible()) << "the question stays open";
  // QMessageBox closes on a click of one of its own buttons and remembers it as the answer.
  // Neither may happen here, or a caller would take Detalhes for a reply.
  EXPECT_EQ(box->clickedButton(), nullptr);
  auto* janela = box->findChild<QDialog*>("frmdetalhes");
  ASSERT_NE(janela, nullptr);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(janela->windowTitle(), "Detalhes");
  auto* texto = janela->findChild<QPlainTextEdit*>("memtexto");
  ASSERT_NE(texto, nullptr);
  // The carriage return between the two parts has become a line feed, so the details show as two
  // lines.
  EXPECT_EQ(texto->toPlainText(), "Banco de dados 127.0.0.1:/dados/x.fdb: I/O error\nNo such file or directory");
  janela->close();
  // The question can still be answered after its details were closed, and this click does close
  // it.
  QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  EXPECT_EQ(box->clickedButton(), box->button(QMessageBox::No));
  EXPECT_FALSE(box->isVisible());
}

TEST(Containers, OpenFormsBarAndStatusPanels) {
  w::OpenFormsBar bar;
  auto* a = new QWidget;
  a->setWindowTitle("Clientes");
  auto* b = new QWidget;
  b->setWindowTitle("Pedidos");
  bar.addForm(a);
  bar.addForm(b);
  // Adding a form again keeps its one entry, so the count stays at 2.
  bar.addForm(a);
  EXPECT_EQ(bar.formCount(), 2);
  // The entry follows the window's title after it was added, so the bar needs no call when a form
  // is renamed.
  b->setWindowTitle("Pedido 12");
  EXPECT_EQ(bar.actionOf(b)->text(), "Pedido 12");
  QSignalSpy activated(&bar, &w::OpenFormsBar::formActivated);
  // Triggering the entry from code acts like a click: the form is announced once and its entry
  // becomes the checked one.
  bar.actionOf(a)->trigger();
  EXPECT_EQ(activated.count(), 1);
  EXPECT_TRUE(bar.actionOf(a)->isChecked());
  delete a;
  // No event loop is running, so deletions that were put off until later are carried out here by
  // hand before the entries are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(bar.formCount(), 1);
  // Closing is enough to take a form off the bar; the widget itself still belongs to the test,
  // which deletes it below.
  b->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(bar.formCount(), 0);
  delete b;

  w::StatusPanels status({120, 200, 80});
  EXPECT_EQ(status.panelCount(), 3);
  status.setPanelText(1, "ADMINISTRADOR");
  EXPECT_EQ(status.panelText(1), "ADMINISTRADOR");
  // Panels run from 0 to 2, so text for panel 7 is dropped and causes no error.
  status.setPanelText(7, "ignorado");
  QWidget form;
  QAction* save = w::addAction(&form, "actsalvar", "Salvar", 3, QKeySequence(Qt::Key_F2));
  EXPECT_EQ(save->objectName(), "actsalvar");
  EXPECT_EQ(save->property("tag").toInt(), 3);
  // A shortcut works in Qt only when its action belongs to a widget, so F2 depends on the action
  // being added to the form.
  EXPECT_TRUE(form.actions().contains(save));
}

// What an entry's text is drawn with: the pixel of its area that stands
// farthest from the background beside the text.
int distancia(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
// Smoothed edges of letters blend into the background, so the strongest pixel stands for the ink:
// on white, black scores 765 and a mid grey of 128 only 381. Both bounds are inclusive, as QRect
// counts them. An area without text gives back the background itself.
QColor tinta(const QImage& img, const QRect& area, const QColor& fundo) {
  QColor melhor = fundo;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (distancia(img.pixelColor(x, y), fundo) > distancia(melhor, fundo)) melhor = img.pixelColor(x, y);
  return melhor;
}

// In every look a disabled menu entry and a disabled toolbar button are drawn
// greyed: their text nearer the background than an enabled one's.
TEST(Skins, DisabledMenuAndToolbarEntriesAreGreyedInEveryLook) {
  // Style and palette belong to the whole application, so both are kept here and put back at the
  // end for the tests that follow.
  const QString estilo = QApplication::style()->name();
  const QPalette paleta = QApplication::palette();
  using K = w::LookAndFeel::Kind;
  const std::pair<QString, std::function<void()>> aparencias[] = {
      {"Office11", [] { w::LookAndFeel::setKind(K::Office11); }},
      {"Ultraflat", [] { w::LookAndFeel::setKind(K::UltraFlat); }},
      {"Standard", [] { w::LookAndFeel::setKind(K::Standard); }},
      {"Flat", [] { w::LookAndFeel::setKind(K::Flat); }},
      {"DarkSide", [] { ASSERT_TRUE(w::LookAndFeel::setSkin("DarkSide")); }},
      {"Black", [] { ASSERT_TRUE(w::LookAndFeel::setSkin("Black")); }},
      {"Office2007Green", [] { ASSERT_TRUE(w::LookAndFeel::setSkin("Office2007Green")); }},
  };
  for (const auto& [nome, aplicar] : aparencias) {
    aplicar();
    // The same text enabled and disabled, so only the colour differs.
    auto medir = [&](QWidget& w, const QRect& ligada, const QRect& desligada) {
      const QImage img = w.grab().toImage();
      // Taken near the right edge at mid height, where the left-aligned text does not reach. Both
      // entries are measured against this one background.
      const QColor fundo = img.pixelColor(ligada.right() - 2, ligada.center().y());
      const QColor a = tinta(img, ligada, fundo), d = tinta(img, desligada, fundo);
      // The inks must differ by at least 60 of the 765 possible, enough to be seen and not just a
      // rounding of shades.
      EXPECT_GE(distancia(a, d), 60) << nome.toStdString() << ": " << a.name().toStdString() << " and "
                                     << d.name().toStdString() << " on " << fundo.name().toStdString();
      // A difference alone would also pass for a disabled entry stronger than the enabled one, so
      // the direction is checked as well.
      EXPECT_LT(distancia(d, fundo), distancia(a, fundo)) << nome.toStdString();
    };
    // Built after the look is applied, and anew for each look, so nothing is left over from the
    // one before.
    QMenu menu;
    QAction* ligada = menu.addAction(QStringLiteral("Cliente Fornecedor"));
    QAction* desligada = menu.addAction(QStringLiteral("Cliente Fornecedor"));
    desligada->setEnabled(false);
    // Gives the menu its size before the entries' rectangles are read; the bar below needs the
    // same.
    menu.adjustSize();
    medir(menu, menu.actionGeometry(ligada), menu.actionGeometry(desligada));

    QToolBar barra;
    barra.setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* botao = barra.addAction(QStringLiteral("Cliente"));
    QAction* botaoDesligado = barra.addAction(QStringLiteral("Cliente"));
    botaoDesligado->setEnabled(false);
    barra.adjustSize();
    medir(barra, barra.widgetForAction(botao)->geometry(), barra.widgetForAction(botaoDesligado)->geometry());
  }
  QApplication::setStyle(QStyleFactory::create(estilo));
  // Set after the style, so that anything the style change did to the palette is overwritten.
  QApplication::setPalette(paleta);
}

}  // namespace
