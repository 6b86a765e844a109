#include "platform/widgets/datagrid.h"

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridheader.h"
#include "platform/widgets/gridmodel.h"
#include "tests/platform/widgets/fixtures.h"
#include "tests/support/qt_hands.h"
#include "tests/support/testkit.h"

namespace w = orvane::platform::widgets;
using namespace orvane::widgets_test;
using Kind = w::GridModel::RowKind;

namespace {

std::vector<w::Column> orderColumns(const db::Dataset& ds) {
  std::vector<w::Column> cols = w::columnsOf(ds);
  for (w::Column& c : cols) {
    if (c.field == "vltotal") {
      c.footer = w::Summary::Sum;
      c.groupFooter = w::Summary::Sum;
    }
    if (c.field == "cdpedido") {
      c.footer = w::Summary::Count;
      c.groupFooter = w::Summary::Count;
    }
  }
  return cols;
}

QString shown(const w::DataGrid& g, int row, const char* column) {
  return g.rows().data(g.rows().index(row, g.model().columnOf(column)), Qt::DisplayRole).toString();
}

// Keys go where the focus is, as from a keyboard: the first one opens the
// cell's editor, the rest reach that editor.
void typeText(const char* text) {
  for (const char* c = text; *c; ++c) {
    QTest::keyClick(QApplication::focusWidget(), *c);
    QApplication::processEvents();
  }
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_ = orders();
    grid_ = std::make_unique<w::DataGrid>(*ds_);
    grid_->setColumns(orderColumns(*ds_));
    grid_->setInteraction(&person_);
    grid_->resize(800, 400);
  }
  std::unique_ptr<db::Dataset> ds_;
  std::unique_ptr<w::DataGrid> grid_;
  orvane::testkit::ScriptedInteraction person_;
};

TEST_F(GridTest, GroupsByADroppedColumnWithGroupFooterSums) {
  grid_->setGroupBoxVisible(true);
  w::GridHeader* h = grid_->header();
  int cliente = grid_->model().columnOf("nmcliente");
  // A column of another grid's header is refused; this header's is taken.
  w::DataGrid other(*ds_);
  std::unique_ptr<QMimeData> foreign(other.header()->columnMime(cliente));
  EXPECT_EQ(h->columnOfMime(foreign.get()), -1);
  std::unique_ptr<QMimeData> mime(h->columnMime(cliente));
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid_->groupBox(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid_->groupBox(), &drop);
  ASSERT_EQ(grid_->groupColumns(), std::vector<std::string>{"nmcliente"});

  const w::GridModel& rows = grid_->rows();
  std::vector<Kind> kinds;
  for (int r = 0; r < rows.rowCount(); ++r) kinds.push_back(rows.rowKind(r));
  std::vector<Kind> want = {Kind::GroupHeader, Kind::Data, Kind::Data, Kind::GroupFooter,   // Ana
                            Kind::GroupHeader, Kind::Data, Kind::Data, Kind::GroupFooter,   // Bruno
                            Kind::GroupHeader, Kind::Data, Kind::GroupFooter};              // Carla
  ASSERT_EQ(kinds, want);
  EXPECT_EQ(rows.groupCaption(0), "Cliente: Ana (2)");
  EXPECT_EQ(shown(*grid_, 3, "vltotal"), "1.001.234,50");
  EXPECT_EQ(shown(*grid_, 3, "cdpedido"), "2");
  EXPECT_EQ(shown(*grid_, 7, "vltotal"), "300,50");
  EXPECT_EQ(shown(*grid_, 10, "vltotal"), "0,99");
  EXPECT_EQ(shown(*grid_, 5, "nmcliente"), "Bruno");
  // Group rows span the grid; the footer sums every row.
  EXPECT_EQ(grid_->view()->columnSpan(0, 0), grid_->model().columnCount());
  EXPECT_EQ(grid_->footerText("vltotal"), "1.001.535,99");
  EXPECT_EQ(grid_->footerText("cdpedido"), "5");

  // Collapsing a group hides its rows and footer; the state survives a rebuild.
  grid_->rows().setExpanded(0, false);
  EXPECT_EQ(grid_->rows().rowCount(), 8);
  EXPECT_FALSE(grid_->rows().isExpanded(0));
  ds_->appendValues({6, std::string("Bruno"), core::Date::fromCivil(2026, 3, 15), core::Currency::fromUnits(1)});
  w::DatasetLink::checkAll();
  EXPECT_EQ(grid_->rows().rowCount(), 9);
  EXPECT_EQ(grid_->rows().groupCaption(1), "Cliente: Bruno (3)");
  EXPECT_EQ(shown(*grid_, 5, "vltotal"), "301,50");

  grid_->ungroup("nmcliente");
  EXPECT_EQ(grid_->rows().rowCount(), 6);
  EXPECT_EQ(grid_->rows().rowKind(0), Kind::Data);
}

// A summary with a display format of its own: the footer and the group
// footers take it, the cells keep theirs.
TEST_F(GridTest, ASummaryFormatOfItsOwnLeavesTheCellsAlone) {
  std::vector<w::Column> cols = orderColumns(*ds_);
  for (w::Column& c : cols)
    if (c.field == "vltotal") c.footerMask = "R$ ,0.00;-R$ ,0.00";
  grid_->setColumns(cols);
  EXPECT_EQ(grid_->footerText("vltotal"), "R$ 1.001.535,99");
  EXPECT_EQ(shown(*grid_, 0, "vltotal"), "1.234,50");
  grid_->groupBy("nmcliente");
  EXPECT_EQ(shown(*grid_, 3, "vltotal"), "R$ 1.001.234,50");
  EXPECT_EQ(shown(*grid_, 1, "vltotal"), "1.234,50");
}

// A form sets its grid's footer, then its columns, before it shows: the
// footer stays as the form asked, shown or hidden.
TEST_F(GridTest, TheFooterKeepsItsVisibilityThroughColumnsSetBeforeShowing) {
  for (bool visivel : {true, false}) {
    SCOPED_TRACE(visivel);
    w::DataGrid g(*ds_);
    g.setFooterVisible(visivel);
    g.setColumns(orderColumns(*ds_));
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_EQ(g.footerVisible(), visivel);
    g.setColumns(orderColumns(*ds_));
    EXPECT_EQ(g.footerVisible(), visivel);
  }
}

TEST_F(GridTest, FooterSumsTheSelectedRows) {
  grid_->setMultiSelect(true);
  grid_->setFooterScope(w::FooterScope::SelectedRows);
  auto* sel = grid_->view()->selectionModel();
  sel->clearSelection();
  sel->select(grid_->rows().index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  sel->select(grid_->rows().index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(grid_->footerText("vltotal"), "300,50");
  EXPECT_EQ(grid_->footerText("cdpedido"), "2");
  EXPECT_EQ(grid_->selectedModelRows(), (std::vector<int>{1, 4}));
  ds_->setRecNo(2);
  auto marks = grid_->selectedBookmarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0], ds_->bookmark());
}

TEST_F(GridTest, FilterRowCriteriaFilterTheGridAndTheDataset) {
  grid_->setFilterRowVisible(true);
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  QLineEdit* edit = grid_->header()->filterEdit(grid_->model().columnOf("nmcliente"));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isVisible());
  // The filter row sits under the captions, inside the header.
  EXPECT_GE(edit->geometry().top(), grid_->header()->captionTop() + grid_->header()->captionHeight());
  QTest::keyClicks(edit, "an");
  EXPECT_EQ(grid_->model().rowCount(), 2);
  EXPECT_EQ(ds_->recordCount(), 2);  // the dataset's cursor sees the same rows
  EXPECT_EQ(shown(*grid_, 1, "cdpedido"), "3");
  grid_->setFilterText("vltotal", ">1.000,00");
  EXPECT_EQ(grid_->model().rowCount(), 2);
  grid_->setFilterText("vltotal", ">1500");
  EXPECT_EQ(grid_->model().rowCount(), 1);
  EXPECT_EQ(grid_->footerText("vltotal"), "1.000.000,00");

  struct Case {
    const char* column;
    const char* text;
    int rows;
  } cases[] = {
      {"nmcliente", "%r%", 3},   {"nmcliente", "bruno", 2},  {"nmcliente", "<>Ana", 3},
      {"cdpedido", ">=4", 2},    {"cdpedido", "x", 0},       {"dtemissao", "12/03/2026", 1},
      {"dtemissao", "<12/03/2026", 2}, {"boentregue", "S", 3}, {"qtitem", "10,125", 1},
      {"vltotal", "50", 1},      {"nmcliente", "", 5},
  };
  for (const Case& c : cases) {
    grid_->clearFilter();
    grid_->setFilterText(c.column, c.text);
    EXPECT_EQ(grid_->model().rowCount(), c.rows) << c.column << " " << c.text;
  }
  grid_->clearFilter();
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_EQ(ds_->recordCount(), 5);

  // Filtering the grid alone leaves the dataset whole.
  grid_->setFilterTarget(w::FilterTarget::View);
  grid_->setFilterText("nmcliente", "carla");
  EXPECT_EQ(grid_->model().rowCount(), 1);
  EXPECT_EQ(ds_->recordCount(), 5);
}

// A predicate the code puts on the dataset hides the same rows in the grid
// (its model and the rows it draws), alone and beside the filter row, which
// leaves the code's predicate in place when it is cleared.
TEST_F(GridTest, APredicateOnTheDatasetHidesTheSameRowsInTheGrid) {
  ds_->setFilterPredicate([](const db::Dataset& d) { return d.field("nmcliente").asString() != "Ana"; });
  ds_->setFiltered(true);
  ASSERT_EQ(ds_->recordCount(), 3);
  EXPECT_EQ(grid_->model().rowCount(), 3);
  EXPECT_EQ(grid_->rows().rowCount(), 3);
  EXPECT_EQ(shown(*grid_, 0, "cdpedido"), "2");
  EXPECT_EQ(grid_->model().currentRow(), 0) << "the cursor's row is a shown row";

  grid_->setFilterText("nmcliente", "bruno");
  EXPECT_EQ(grid_->model().rowCount(), 2);
  EXPECT_EQ(ds_->recordCount(), 2);
  grid_->setFilterText("cdpedido", "1");
  EXPECT_EQ(grid_->model().rowCount(), 0) << "row 1 is Ana's, hidden by the code";
  grid_->clearFilter();
  EXPECT_EQ(grid_->model().rowCount(), 3);
  EXPECT_EQ(ds_->recordCount(), 3) << "the code's predicate is still on the dataset";

  ds_->setFiltered(false);
  EXPECT_EQ(grid_->model().rowCount(), 5);
  EXPECT_EQ(grid_->rows().rowCount(), 5);
}

TEST_F(GridTest, MovesWithTheDatasetAndTheKeyboard) {
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  GridTest::grid_->view()->setFocus();
  // The dataset's cursor moves the grid's current row, and the other way round.
  ds_->setRecNo(3);
  EXPECT_EQ(grid_->view()->currentIndex().row(), 2);
  QTest::keyClick(grid_->view(), Qt::Key_Down);
  EXPECT_EQ(ds_->recNo(), 4);
  QTest::keyClick(grid_->view(), Qt::Key_Up);
  QTest::keyClick(grid_->view(), Qt::Key_Up);
  EXPECT_EQ(ds_->recNo(), 2);

  QSignalSpy exports(grid_.get(), &w::DataGrid::exportRequested);
  QSignalSpy searches(grid_.get(), &w::DataGrid::searchRequested);
  QSignalSpy activated(grid_.get(), &w::DataGrid::rowActivated);
  QSignalSpy escaped(grid_.get(), &w::DataGrid::escapePressed);
  QTest::keyClick(grid_->view(), Qt::Key_F7);
  QTest::keyClick(grid_->view(), Qt::Key_F6);
  QTest::keyClick(grid_->view(), Qt::Key_F11);
  EXPECT_EQ(exports.count(), 1);
  EXPECT_EQ(searches.count(), 1);
  QTest::keyClick(grid_->view(), Qt::Key_Return);
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.at(0).at(0).value<db::Bookmark>(), ds_->bookmark());

  // Escape first cancels a pending edit, then leaves.
  ds_->edit();
  ds_->field("nmcliente").setString("Outro");
  QTest::keyClick(grid_->view(), Qt::Key_Escape);
  EXPECT_EQ(ds_->state(), db::Dataset::State::Browse);
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Bruno");
  EXPECT_EQ(escaped.count(), 0);
  QTest::keyClick(grid_->view(), Qt::Key_Escape);
  EXPECT_EQ(escaped.count(), 1);

  // A move the dataset refuses (a required field left empty) shows its message
  // and keeps the grid on the row being edited.
  ds_->setRequired("nmcliente", true);
  ds_->edit();
  ds_->field("nmcliente").setNull();
  w::DatasetLink::checkAll();
  QTest::keyClick(grid_->view(), Qt::Key_Down);
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(person_.messages().size(), 1u);
  EXPECT_EQ(person_.messages()[0].text, "Cliente é um campo obrigatório.");
  EXPECT_EQ(ds_->recNo(), 2);
  EXPECT_EQ(grid_->view()->currentIndex().row(), 1);
  EXPECT_EQ(grid_->view()->currentIndex().column(), grid_->model().columnOf("nmcliente")) << "the cell refused";
  ds_->cancel();
}

TEST_F(GridTest, ExpandsADetailGridUnderAMasterRow) {
  db::Dataset items;
  items.name = "itpedido";
  items.defineFields({db::FieldDef::of("cditpedido", db::FieldType::Integer), db::FieldDef::of("cdpedido", db::FieldType::Integer),
                      db::FieldDef::text("nmproduto", 30), db::FieldDef::of("qtitem", db::FieldType::Double)});
  items.open();
  items.appendValues({10, 1, std::string("Parafuso"), 2.0});
  items.appendValues({11, 1, std::string("Porca"), 3.0});
  items.appendValues({20, 2, std::string("Prego"), 5.0});
  grid_->setDetail(items, "cdpedido", "cdpedido");
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  EXPECT_EQ(grid_->detailGrid(0), nullptr);

  grid_->setExpanded(0, true);
  ASSERT_EQ(grid_->rows().rowCount(), 6);
  EXPECT_EQ(grid_->rows().rowKind(1), Kind::Detail);
  w::DataGrid* detail = grid_->detailGrid(0);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(grid_->view()->indexWidget(grid_->rows().index(1, 0)), detail);
  EXPECT_TRUE(detail->isVisible());
  EXPECT_GT(grid_->view()->rowHeight(1), grid_->view()->rowHeight(0) * 2);
  ASSERT_EQ(detail->model().rowCount(), 2);
  EXPECT_EQ(detail->model().text(1, detail->model().columnOf("nmproduto")), "Porca");
  EXPECT_EQ(detail->model().text(0, detail->model().columnOf("qtitem")), "2,000");
  // The detail's filter row narrows that detail only, within its master's rows.
  detail->setFilterText("nmproduto", "p");
  EXPECT_EQ(detail->model().rowCount(), 2);
  detail->setFilterText("nmproduto", "por");
  EXPECT_EQ(detail->model().rowCount(), 1);
  EXPECT_EQ(items.recordCount(), 3);
  detail->clearFilter();

  // '+' on a master row opens its detail too; both stay open.
  grid_->view()->setFocus();
  grid_->view()->setCurrentIndex(grid_->rows().index(2, 0));
  QTest::keyClick(grid_->view(), Qt::Key_Plus);
  ASSERT_NE(grid_->detailGrid(1), nullptr);
  EXPECT_NE(grid_->detailGrid(0), nullptr);
  EXPECT_EQ(grid_->detailGrid(1)->model().rowCount(), 1);
  EXPECT_EQ(grid_->rows().rowCount(), 7);
  QTest::keyClick(grid_->view(), Qt::Key_Minus);
  EXPECT_EQ(grid_->detailGrid(1), nullptr);
  grid_->setExpanded(0, false);
  EXPECT_EQ(grid_->rows().rowCount(), 5);
  EXPECT_EQ(grid_->detailGrid(0), nullptr);

  // A detail wider than its master scrolls sideways under its rows, all of
  // them still in view.
  std::vector<w::Column> largas;
  for (const char* f : {"cditpedido", "nmproduto", "qtitem"}) {
    w::Column c;
    c.field = f;
    c.width = 600;
    largas.push_back(c);
  }
  grid_->setDetail(items, "cdpedido", "cdpedido", largas);
  grid_->setExpanded(0, true);
  QApplication::processEvents();
  w::DataGrid* largo = grid_->detailGrid(0);
  ASSERT_NE(largo, nullptr);
  QTableView* lv = largo->view();
  ASSERT_GT(lv->horizontalHeader()->length(), lv->viewport()->width()) << "the case needs a wide detail";
  EXPECT_GE(lv->viewport()->height(), lv->rowViewportPosition(1) + lv->rowHeight(1)) << "the last row is covered";
}

// Layouts kept in memory, as the database store keeps them per user, form and view.
class MemoryLayoutStore : public w::LayoutStore {
 public:
  std::optional<w::GridLayout> load(const w::LayoutKey& key) override {
    auto it = layouts_.find(id(key));
    if (it == layouts_.end()) return std::nullopt;
    return it->second;
  }
  void save(const w::LayoutKey& key, const w::GridLayout& layout) override {
    layouts_[id(key)] = layout;
    ++saves;
  }
  int saves = 0;

 private:
  static std::string id(const w::LayoutKey& k) { return std::to_string(k.user) + "/" + k.form + "/" + k.view; }
  std::map<std::string, w::GridLayout> layouts_;
};

TEST_F(GridTest, SavesAndRestoresAPersonsColumnLayout) {
  MemoryLayoutStore store;
  w::LayoutKey key{7, "FRMPEDIDO", "TBV"};
  grid_->setLayoutStore(&store, key);
  EXPECT_FALSE(grid_->restoreLayout());
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  QHeaderView* h = grid_->header();
  // The person drags "Total" to the front, widens "Cliente" and hides the colour column.
  h->moveSection(h->visualIndex(grid_->model().columnOf("vltotal")), 0);
  EXPECT_EQ(grid_->model().column(0).field, "vltotal");
  EXPECT_EQ(h->visualIndex(0), 0);  // the view's order is the model's
  h->resizeSection(grid_->model().columnOf("nmcliente"), 321);
  grid_->setColumnVisible("nucor", false);
  grid_->saveLayout();
  ASSERT_EQ(store.saves, 1);

  // Another day: a new grid over the same rows takes the saved layout.
  w::DataGrid again(*ds_);
  again.setColumns(orderColumns(*ds_));
  again.setLayoutStore(&store, key);
  ASSERT_TRUE(again.restoreLayout());
  std::vector<std::string> order;
  for (const w::Column& c : again.columns()) order.push_back(c.field);
  EXPECT_EQ(order, (std::vector<std::string>{"vltotal", "cdpedido", "nmcliente", "dtemissao", "qtitem", "boentregue", "nucor"}));
  EXPECT_EQ(again.header()->sectionSize(again.model().columnOf("nmcliente")), 321);
  EXPECT_TRUE(again.header()->isSectionHidden(again.model().columnOf("nucor")));
  EXPECT_EQ(again.model().text(0, 0), "1.234,50");
  // Another user has no layout.
  w::DataGrid third(*ds_);
  third.setLayoutStore(&store, {8, "FRMPEDIDO", "TBV"});
  EXPECT_FALSE(third.restoreLayout());
}

// A code column over a list shows the list's text and edits with a drop-down
// of it; the empty entry clears the code; the list's own cursor stays put.
TEST_F(GridTest, ALookupColumnShowsAndEditsTheCodeThroughItsList) {
  db::Dataset cores;
  cores.defineFields({db::FieldDef::of("cdcor", db::FieldType::Integer, true), db::FieldDef::text("nmcor", 20)});
  cores.open();
  cores.appendValues({255, std::string("VERMELHO")});
  cores.appendValues({0xFF0000, std::string("AZUL")});
  cores.first();
  std::vector<w::Column> cols = orderColumns(*ds_);
  for (w::Column& c : cols)
    if (c.field == "nucor") {
      c.lookup = &cores;
      c.lookupKey = "cdcor";
      c.lookupList = "nmcor";
    }
  grid_->setColumns(cols);
  EXPECT_EQ(shown(*grid_, 1, "nucor"), "VERMELHO");
  EXPECT_EQ(shown(*grid_, 2, "nucor"), "AZUL");
  EXPECT_EQ(shown(*grid_, 3, "nucor"), "") << "a code the list lacks shows nothing";
  EXPECT_TRUE(grid_->rows().index(1, grid_->model().columnOf("nucor")).data(Qt::TextAlignmentRole).toInt() &
              Qt::AlignLeft)
      << "the list's text, not a number";

  QAbstractItemDelegate* del = grid_->view()->itemDelegate();
  const QModelIndex cell = grid_->rows().index(1, grid_->model().columnOf("nucor"));
  QWidget* ed = del->createEditor(grid_->view()->viewport(), QStyleOptionViewItem(), cell);
  auto* box = qobject_cast<QComboBox*>(ed);
  ASSERT_NE(box, nullptr);
  del->setEditorData(ed, cell);
  EXPECT_EQ(box->currentText(), "VERMELHO");
  box->setCurrentIndex(box->findText("AZUL"));
  del->setModelData(ed, &grid_->rows(), cell);
  ds_->post();
  EXPECT_EQ(shown(*grid_, 1, "nucor"), "AZUL");
  box->setCurrentIndex(0);
  del->setModelData(ed, &grid_->rows(), cell);
  ds_->post();
  EXPECT_EQ(shown(*grid_, 1, "nucor"), "");
  delete ed;
  EXPECT_EQ(cores.field("cdcor").asInteger(), 255) << "the list's cursor did not move";
  // Other columns keep the plain editor.
  QWidget* texto = del->createEditor(grid_->view()->viewport(), QStyleOptionViewItem(),
                                     grid_->rows().index(0, grid_->model().columnOf("nmcliente")));
  EXPECT_EQ(qobject_cast<QComboBox*>(texto), nullptr);
  delete texto;
}

TEST(LayoutApply, FollowsSavedNamesAndLeavesTheRest) {
  auto cols = [](std::initializer_list<const char*> names) {
    std::vector<w::Column> out;
    for (const char* n : names) {
      w::Column c;
      c.field = n;
      c.width = 50;
      out.push_back(c);
    }
    return out;
  };
  auto names = [](const std::vector<w::Column>& c) {
    std::string s;
    for (const w::Column& x : c) s += x.field + (x.visible ? "" : "-") + ",";
    return s;
  };
  struct Case {
    std::vector<w::ColumnLayout> saved;
    const char* order;
  } cases[] = {
      {{}, "a,b,c,d,"},
      {{{"C", 80, 0, true}}, "c,a,b,d,"},
      {{{"zz", 80, 0, true}, {"d", 10, 1, false}}, "a,d-,b,c,"},
      {{{"a", 0, 3, true}, {"b", 0, 9, true}}, "c,d,a,b,"},
  };
  for (const Case& c : cases) {
    std::vector<w::Column> v = cols({"a", "b", "c", "d"});
    w::applyLayout(v, w::GridLayout{c.saved});
    EXPECT_EQ(names(v), c.order);
  }
  std::vector<w::Column> v = cols({"a", "b"});
  w::applyLayout(v, w::GridLayout{{{"b", 99, 1, true}, {"a", 0, 0, true}}});
  EXPECT_EQ(v[1].width, 99);
  EXPECT_EQ(v[0].width, 50);  // no saved width keeps the design width
}

// A person adds a row, clicks one of its cells and types two columns, Tab
// between them: the row takes both values and stays unposted until the
// cursor leaves it.
TEST_F(GridTest, TypesIntoTheCellsOfAnAppendedRowAndPostsItOnLeaving) {
  ds_->setRequired("cdpedido", true);
  int posts = 0;
  ds_->afterPost = [&posts](db::Dataset&) { ++posts; };
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  ds_->append();
  w::DatasetLink::checkAll();
  QApplication::processEvents();
  w::GridView* v = grid_->view();
  const int row = grid_->rows().rowCount() - 1;
  ASSERT_EQ(row, 5);
  auto cell = [&](const char* column) { return grid_->rows().index(row, grid_->model().columnOf(column)); };
  v->scrollTo(cell("cdpedido"));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cell("cdpedido")).center());
  QApplication::processEvents();
  EXPECT_EQ(v->currentIndex(), cell("cdpedido"));
  EXPECT_EQ(ds_->state(), db::Dataset::State::Insert);
  typeText("6");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(v->currentIndex(), cell("nmcliente"));
  EXPECT_EQ(ds_->state(), db::Dataset::State::Insert);
  EXPECT_EQ(posts, 0);
  typeText("Dora");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ds_->state(), db::Dataset::State::Insert);
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(ds_->field("cdpedido").asInt64(), 6);
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Dora");
  EXPECT_TRUE(person_.messages().empty());

  // Leaving the row posts it.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                    v->visualRect(grid_->rows().index(0, grid_->model().columnOf("nmcliente"))).center());
  QApplication::processEvents();
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(ds_->state(), db::Dataset::State::Browse);
  EXPECT_EQ(ds_->recNo(), 1);
  ASSERT_EQ(ds_->recordCount(), 6);
  ds_->last();
  EXPECT_EQ(ds_->field("cdpedido").asInt64(), 6);
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Dora");
  EXPECT_TRUE(person_.messages().empty());
}

namespace {

using orvane::testkit::doubleClick;

// The cell whose editor holds the focus (invalid when none is open).
QModelIndex editedCell(w::GridView* v) {
  QWidget* f = QApplication::focusWidget();
  while (f && f->parentWidget() != v->viewport()) f = f->parentWidget();
  return f ? v->indexAt(f->geometry().center()) : QModelIndex();
}

}  // namespace

// A person fills a new row by double clicks into its cells, one after the
// other: each opens its cell's editor and takes the keys; the row is checked
// only when it is posted, so no cell complains the row is not complete.
TEST_F(GridTest, DoubleClicksIntoTheRowBeingTypedOpenItsCellsAndPostNothing) {
  ds_->setRequired("cdpedido", true);
  ds_->setRequired("nmcliente", true);
  int posts = 0;
  ds_->afterPost = [&posts](db::Dataset&) { ++posts; };
  QSignalSpy activated(grid_.get(), &w::DataGrid::rowActivated);
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  ds_->append();
  w::DatasetLink::checkAll();
  QApplication::processEvents();
  w::GridView* v = grid_->view();
  const int row = grid_->rows().rowCount() - 1;
  auto cell = [&](const char* column) { return grid_->rows().index(row, grid_->model().columnOf(column)); };
  for (auto [column, text] : {std::pair{"nmcliente", "Dora"}, std::pair{"qtitem", "4"}, std::pair{"cdpedido", "6"}}) {
    SCOPED_TRACE(column);
    v->scrollTo(cell(column));
    doubleClick(v->viewport(), v->visualRect(cell(column)).center());
    EXPECT_TRUE(person_.messages().empty()) << person_.messages().front().text;
    EXPECT_EQ(editedCell(v), cell(column));
    typeText(text);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ds_->state(), db::Dataset::State::Insert);
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(activated.count(), 0);
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Dora");
  EXPECT_DOUBLE_EQ(ds_->field("qtitem").asDouble(), 4);
  EXPECT_EQ(ds_->field("cdpedido").asInt64(), 6);
  EXPECT_TRUE(person_.messages().empty());
}

// A double click on another row of a grid scrolled sideways while a new row
// is being typed: the press posts the new row and the rows are read again,
// the grid stays on the column pressed (no jump back to the first column),
// and even where the press moved the cells under the pointer the second
// click is on the cell pressed, which takes what is typed next.
TEST_F(GridTest, ADoubleClickThatPostsTheRowBeingTypedEditsTheCellPressed) {
  std::vector<w::Column> cols = orderColumns(*ds_);
  for (w::Column& c : cols) c.width = 120;
  grid_->setColumns(cols);
  grid_->resize(300, 300);
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  ds_->append();
  ds_->field("cdpedido").setInteger(6);
  ds_->field("nmcliente").setString("Dora");
  w::DatasetLink::checkAll();
  QApplication::processEvents();
  w::GridView* v = grid_->view();
  v->horizontalScrollBar()->setValue(grid_->model().columnOf("dtemissao"));
  QApplication::processEvents();
  const QModelIndex qt = grid_->rows().index(1, grid_->model().columnOf("qtitem"));
  const QRect r = v->visualRect(qt);
  ASSERT_GT(r.right(), v->viewport()->width()) << "the cell is cut by the grid's edge";
  doubleClick(v->viewport(), QPoint(r.left() + 10, r.center().y()));
  ASSERT_EQ(ds_->state(), db::Dataset::State::Browse) << "the new row was posted";
  ASSERT_EQ(ds_->recordCount(), 6);
  EXPECT_EQ(v->currentIndex(), grid_->rows().index(1, grid_->model().columnOf("qtitem")));
  typeText("7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Bruno");
  EXPECT_DOUBLE_EQ(ds_->field("qtitem").asDouble(), 7);
  EXPECT_EQ(ds_->field("boentregue").asString(), "N") << "its neighbour untouched";
  EXPECT_TRUE(person_.messages().empty());
}

// The keys of a data grid that add a row: Insert anywhere, the down arrow on
// the last row; the row being typed is posted first, and a read-only grid
// adds nothing.
TEST_F(GridTest, InsertAndTheDownArrowOnTheLastRowAddARow) {
  grid_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
  w::GridView* v = grid_->view();
  v->setFocus();
  v->setCurrentIndex(grid_->rows().index(1, grid_->model().columnOf("nmcliente")));
  QTest::keyClick(v, Qt::Key_Insert);
  QApplication::processEvents();
  EXPECT_EQ(ds_->state(), db::Dataset::State::Insert);
  EXPECT_EQ(grid_->rows().rowCount(), 6);
  EXPECT_EQ(v->currentIndex().row(), 5) << "the new row is the current one";
  ds_->field("cdpedido").setInteger(6);
  ds_->field("nmcliente").setString("Dora");
  ds_->field("vltotal").setCurrency(core::Currency::fromUnits(1));
  QApplication::processEvents();
  EXPECT_EQ(grid_->footerText("vltotal"), "1.001.536,99") << "the sums take the row being typed";
  QTest::keyClick(v, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(ds_->state(), db::Dataset::State::Insert) << "a new row after the typed one";
  EXPECT_EQ(grid_->rows().rowCount(), 7);
  ds_->cancel();
  ASSERT_EQ(ds_->recordCount(), 6) << "the typed row posted";
  ds_->last();
  EXPECT_EQ(ds_->field("nmcliente").asString(), "Dora");
  QApplication::processEvents();
  v->setCurrentIndex(grid_->rows().index(2, 0));
  QTest::keyClick(v, Qt::Key_Down);
  EXPECT_EQ(ds_->state(), db::Dataset::State::Browse) << "not on the last row: the arrow only moves";

  grid_->setReadOnly(true);
  v->setCurrentIndex(grid_->rows().index(grid_->rows().rowCount() - 1, 0));
  QTest::keyClick(v, Qt::Key_Insert);
  QTest::keyClick(v, Qt::Key_Down);
  EXPECT_EQ(ds_->state(), db::Dataset::State::Browse);
  EXPECT_EQ(ds_->recordCount(), 6);
}

namespace {

// Columns chosen before their query opens (a form builds its grids first):
// with no fields yet they have no size of their own, and once the fields come
// each is as wide as its field asks (twelve digits for a value or a date, the
// text's size up to 24 characters), never the few letters of an unknown text;
// a width the form gave stays.
TEST(GridColumnWidths, ChosenBeforeTheQueryOpensTheyTakeTheirFieldsWidthsWhenItOpens) {
  db::Dataset ds;
  w::DataGrid grid(ds);
  std::vector<w::Column> cols(5);
  const char* campos[] = {"vltotal", "dtemissao", "nmcliente", "cdpedido", "nmobservacao"};
  for (int i = 0; i < 5; ++i) {
    cols[static_cast<std::size_t>(i)].field = campos[i];
    cols[static_cast<std::size_t>(i)].caption = "C";
  }
  cols[3].width = 77;
  grid.setColumns(cols);
  ds.defineFields({db::FieldDef::numeric("vltotal", 2), db::FieldDef::of("dtemissao", db::FieldType::Date),
                   db::FieldDef::text("nmcliente", 20), db::FieldDef::of("cdpedido", db::FieldType::Integer),
                   db::FieldDef::text("nmobservacao", 250)});
  ds.open();
  QApplication::processEvents();
  const QFontMetrics fm = grid.fontMetrics();
  const int doze = fm.horizontalAdvance(QString(12, QLatin1Char('0')));
  EXPECT_EQ(grid.header()->sectionSize(0), doze) << "a value";
  EXPECT_EQ(grid.header()->sectionSize(1), doze) << "a date";
  EXPECT_EQ(grid.header()->sectionSize(2), fm.horizontalAdvance(QString(20, QLatin1Char('0')))) << "a text of 20";
  EXPECT_EQ(grid.header()->sectionSize(3), 77) << "the form's own width";
  EXPECT_EQ(grid.header()->sectionSize(4), fm.horizontalAdvance(QString(24, QLatin1Char('0')))) << "a long text";
}

// A caption longer than its field's values, or than the width the form gives
// its column: the column takes the whole caption as the header draws it, bold
// while its column is current, with the style's margins, so nothing of it is
// cut. A width the person saved narrower stays theirs.
TEST(GridColumnWidths, ALongCaptionOverAShortFieldIsNotCut) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdsetboletorespemissao", db::FieldType::Integer), db::FieldDef::text("dsespecie", 10),
                   db::FieldDef::text("nucntcusto", 10)});
  ds.open();
  w::DataGrid grid(ds);
  std::vector<w::Column> cols(3);
  cols[0].field = "cdsetboletorespemissao";
  cols[0].caption = "Responsável pela Emissão";
  cols[1].field = "dsespecie";
  cols[1].caption = "Característica do Título";
  cols[2].field = "nucntcusto";
  cols[2].caption = "Cód Centro Custo";
  cols[2].width = 40;
  grid.setColumns(cols);
  grid.show();
  QApplication::processEvents();
  QFont negrito = grid.header()->font();
  negrito.setBold(true);
  const QFontMetrics fm(negrito);
  const int margens = 2 * grid.header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.header());
  for (int i = 0; i < 3; ++i)
    EXPECT_GE(grid.header()->sectionSize(i), fm.horizontalAdvance(QString::fromStdString(cols[i].caption)) + margens)
        << cols[i].caption;
  grid.applyLayout(w::GridLayout{{{"nucntcusto", 40, 2, true}}});
  EXPECT_EQ(grid.header()->sectionSize(2), 40) << "the person's own width";
}

}  // namespace

}  // namespace

namespace {

// A locked grid still opens a memo to be read, and nothing typed there is kept;
// its other cells stay closed. Unlocked, the memo is edited as any text.
TEST(LockedGrid, OpensAMemoToBeReadAndKeepsNothing) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::text("nmproduto", 20), db::FieldDef::of("dsobservacao", db::FieldType::TextBlob)});
  ds.open();
  ds.appendValues({std::string("Parafuso"), std::string("Entregar só pela manhã")});
  w::DataGrid grid(ds);
  grid.resize(600, 300);
  grid.setReadOnly(true);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  const int memo = grid.model().columnOf("dsobservacao"), nome = grid.model().columnOf("nmproduto");
  w::GridView* v = grid.view();
  EXPECT_FALSE(grid.rows().flags(grid.rows().index(0, nome)) & Qt::ItemIsEditable);

  v->setCurrentIndex(grid.rows().index(0, memo));
  QTest::keyClick(v, Qt::Key_F2);
  auto* e = v->findChild<QLineEdit*>();
  ASSERT_NE(e, nullptr) << "the memo opens";
  EXPECT_TRUE(e->isReadOnly());
  EXPECT_EQ(e->text(), QString::fromUtf8("Entregar só pela manhã"));
  e->setText("outra coisa");  // as a program could, past the read-only editor
  QTest::keyClick(e, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ds.state(), db::Dataset::State::Browse);
  EXPECT_EQ(ds.field("dsobservacao").asString(), "Entregar só pela manhã");
  EXPECT_FALSE(grid.model().setData(grid.model().index(0, memo), "x", Qt::EditRole));

  grid.setReadOnly(false);
  EXPECT_TRUE(grid.model().setData(grid.model().index(0, memo), "Tarde", Qt::EditRole));
  EXPECT_EQ(ds.field("dsobservacao").asString(), "Tarde");
}

}  // namespace
