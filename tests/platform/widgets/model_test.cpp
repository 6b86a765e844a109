/*
 * Checks how numbers, captions, colours and edits travel between a dataset and the table model
 * laid over it. The number masks are tried first as plain functions. DatasetModel then reads rows
 * without moving the dataset's cursor, while setData and makeCurrent send writes and moves back
 * through the dataset's own validation and posting. Where a test needs the work of the shared
 * timer it calls DatasetLink::checkAll itself, since no event loop is running to do it. Model rows
 * count from 0 and record numbers from 1, so row 1 is record 2.
 */
#include "platform/widgets/datasetmodel.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QFont>
#include <QSignalSpy>

#include "platform/db/query.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/numberformat.h"
#include "tests/platform/widgets/fixtures.h"
#include "tests/support/testkit.h"

namespace w = orvane::platform::widgets;
using namespace orvane::widgets_test;

namespace {

// Goes through toString, so a role with no value and an empty text both come back as an empty
// string; tests that must tell them apart ask data() and isValid() directly.
QString cell(const w::DatasetModel& m, int row, const char* column, int role = Qt::DisplayRole) {
  return m.data(m.index(row, m.columnOf(column)), role).toString();
}

// The masks are written with a point for decimals and a comma for thousands, and the output swaps
// them. Halves round away from zero on the decimal reading: 2.675 gives 2,68 although the double
// stored lies just below it. A value that rounds to zero loses its sign, so -0.004 gives 0,00. A #
// prints nothing for a missing digit, so 0.4 under a lone # is empty.
TEST(NumberMask, FormatsMoneyAndQuantities) {
  struct Case {
    std::string_view mask;
    double value;
    const char* text;
  } cases[] = {
      {w::kMoneyMask, 1234.5, "1.234,50"},     {w::kMoneyMask, 0, "0,00"},
      {w::kMoneyMask, -0.004, "0,00"},         {w::kMoneyMask, -1234567.895, "-1.234.567,90"},
      {w::kMoneyMask, 2.675, "2,68"},          {w::kQuantityMask, 10.1255, "10,126"},
      {w::kQuantityMask, 1e9, "1.000.000.000,000"}, {"#", 0.4, ""}, {"000", 7, "007"},
      {"0.00##", 2, "2,00"},                   {"#,##0.00##", 1234.56789, "1.234,5679"},
      {"0.0#", 2.5, "2,5"},                    {"0.##", 3, "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(w::formatMask(c.mask, c.value), c.text) << c.mask << " " << c.value;
  // Raw currency counts ten-thousandths: -12345 is -1.2345, shown as -1,23, and 12355 is 1.2355,
  // shown as 1,24.
  EXPECT_EQ(w::formatMask(w::kMoneyMask, core::Currency::fromRaw(-12345)), "-1,23");
  EXPECT_EQ(w::formatMask(w::kMoneyMask, core::Currency::fromRaw(12355)), "1,24");
  // Close to the signed 64-bit limit of about 9.22e18, so adding a rounding step or scaling up
  // inside the formatter must not overflow.
  EXPECT_EQ(w::formatMask(w::kMoneyMask, core::Currency::fromRaw(9'000'000'000'000'000'000)), "900.000.000.000.000,00");
  // formatMask takes digit masks alone and throws on literal text; the same mask is accepted by
  // formatDisplay in the next test.
  EXPECT_THROW(w::formatMask("R$ #0.00", 1.0), std::invalid_argument);
}

// Display formats of the catalogue: literal text around the digits and a
// section for negative values (and one for zero).
TEST(NumberMask, DisplayFormatsWithLiteralsAndSections) {
  struct Case {
    std::string_view format;
    double value;
    const char* text;
  } cases[] = {
      {"R$ ,0.00;-R$ ,0.00", 1234.5, "R$ 1.234,50"},   {"R$ ,0.00;-R$ ,0.00", -1234.5, "-R$ 1.234,50"},
      {"R$ ,0.00;-R$ ,0.00", 0, "R$ 0,00"},            {"R$,0.0000;-R$,0.0000", 2.5, "R$2,5000"},
      {"R$ #0.00", -3, "-R$ 3,00"},                     {"0.00 'kg'", 12.345, "12,35 kg"},
      {",0.00;(,0.00);'zero'", -5, "(5,00)"},           {",0.00;(,0.00);'zero'", 0, "zero"},
      {w::kMoneyMask, -1234.5, "-1.234,50"},
  };
  for (const Case& c : cases) EXPECT_EQ(w::formatDisplay(c.format, c.value), c.text) << c.format << " " << c.value;
  EXPECT_EQ(w::formatDisplay("R$ ,0.00;-R$ ,0.00", core::Currency::fromRaw(-123456)), "-R$ 12,35");
  // The decimals are counted within one section: four in the first mask, not the eight of both
  // sections together.
  EXPECT_EQ(w::maskDecimals("R$,0.0000;-R$,0.0000"), 4);
  EXPECT_EQ(w::maskDecimals("R$ ,0.00;-R$ ,0.00"), 2);
  // The prefix keeps its trailing blank, so an editor can put the digits straight after it.
  EXPECT_EQ(w::formatPrefix("R$ ,0.00;-R$ ,0.00"), "R$ ");
  EXPECT_EQ(w::formatPrefix(" ,0.00;- ,0.00"), "") << "blanks alone are no prefix";
  EXPECT_EQ(w::formatPrefix(w::kMoneyMask), "");
}

TEST(DatasetModel, ShowsFieldsWithFormatsAndCaptions) {
  auto ds = orders();
  w::DatasetModel m(*ds);
  ASSERT_EQ(m.rowCount(), 5);
  EXPECT_EQ(m.headerData(m.columnOf("nmcliente"), Qt::Horizontal, Qt::DisplayRole).toString(), "Cliente");
  // A field without a caption: the column catalogue's, else words made of its name.
  EXPECT_EQ(m.headerData(m.columnOf("cdpedido"), Qt::Horizontal, Qt::DisplayRole).toString(), "Código Pedido");
  // The catalogue is set by a free function and not on the model, so it reaches beyond this test's
  // model; it has to be cleared again below or captions in later tests would change.
  db::setCaptionCatalogue([](std::string_view c) { return c == "cdpedido" ? std::string("Pedido") : std::string(); });
  EXPECT_EQ(m.headerData(m.columnOf("cdpedido"), Qt::Horizontal, Qt::DisplayRole).toString(), "Pedido");
  EXPECT_EQ(m.headerData(m.columnOf("nmcliente"), Qt::Horizontal, Qt::DisplayRole).toString(), "Cliente")
      << "the field's own display name first";
  db::setCaptionCatalogue({});
  // A known two-letter prefix is turned into a word or dropped, whatever its case: dt becomes
  // Data, NU becomes Número, bo disappears. The rest is one capitalised word, because nothing
  // marks where TENTATIVA ends and OFFLINE begins. A name that is nothing but the prefix is kept,
  // or its caption would be empty.
  for (auto [nome, texto] : {std::pair{"boativar", "Ativar"}, std::pair{"NUTENTATIVAOFFLINE", "Número Tentativaoffline"},
                             std::pair{"dtemissao", "Data Emissao"}, std::pair{"email", "Email"}, std::pair{"bo", "Bo"}})
    EXPECT_EQ(db::readableColumnName(nome), texto) << nome;
  EXPECT_EQ(cell(m, 0, "vltotal"), "1.234,50");
  EXPECT_EQ(cell(m, 2, "vltotal"), "1.000.000,00");
  EXPECT_EQ(cell(m, 2, "qtitem"), "10,125");
  EXPECT_EQ(cell(m, 3, "qtitem"), "0,000");
  EXPECT_EQ(cell(m, 0, "dtemissao"), "10/03/2026");
  EXPECT_EQ(cell(m, 0, "nmcliente"), "Ana");
  // Flags are check boxes, numbers right-aligned.
  QModelIndex flag = m.index(0, m.columnOf("boentregue"));
  EXPECT_EQ(m.data(flag, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m.data(m.index(1, flag.column()), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // The flag gives no display value, otherwise the stored letter would be drawn beside the check
  // box.
  EXPECT_FALSE(m.data(flag, Qt::DisplayRole).isValid());
  // Masked with a single flag because the alignment value may carry vertical bits as well.
  EXPECT_TRUE(m.data(m.index(0, m.columnOf("vltotal")), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
  EXPECT_TRUE(m.data(m.index(0, m.columnOf("nmcliente")), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
  // A column's own mask wins.
  std::vector<w::Column> cols = w::columnsOf(*ds);
  // Position 4 is qtitem, which the two checks below confirm. Its value 10.125 was 10,125 under
  // the default mask and becomes 10,1 with one decimal.
  cols[4].mask = "0.0";
  cols[4].caption = "Qtde";
  m.setColumns(cols);
  EXPECT_EQ(cell(m, 2, "qtitem"), "10,1");
  EXPECT_EQ(m.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Qtde");
}

// A search grid is built before its query first opens: without chosen columns
// it shows the fields the dataset brings; chosen columns stay as chosen.
TEST(DatasetModel, TakesTheFieldsOfADatasetThatOpensLaterUnlessColumnsWereChosen) {
  auto full = orders();
  db::Dataset ds;
  w::DatasetModel livre(ds), escolhido(ds);
  w::Column nome;
  nome.field = "nmcliente";
  escolhido.setColumns({nome});
  EXPECT_EQ(livre.columnCount(), 0);
  // No checkAll follows, so the models must take the new fields and rows from the dataset's own
  // notice and not from the timer.
  ds.copyFrom(*full, true);
  EXPECT_EQ(livre.columnCount(), full->fieldCount());
  EXPECT_EQ(livre.rowCount(), full->recordCount());
  EXPECT_EQ(cell(livre, 0, "nmcliente"), "Ana");
  // Choosing columns freezes the columns alone; the rows still follow the dataset.
  EXPECT_EQ(escolhido.columnCount(), 1);
  EXPECT_EQ(cell(escolhido, 1, "nmcliente"), "Bruno");
}

TEST(DatasetModel, PaintsNucorRowsAsStoredColours) {
  auto ds = orders();
  w::DatasetModel m(*ds);
  int c = m.columnOf("nmcliente");
  // Row 2: 255 is red in blue-green-red order: red, bold and struck out.
  QBrush red = m.data(m.index(1, c), Qt::ForegroundRole).value<QBrush>();
  // The lowest byte is red, so 255 must not be handed to Qt as 0xRRGGBB, where it would be blue.
  EXPECT_EQ(red.color(), QColor(255, 0, 0));
  QFont f = m.data(m.index(1, c), Qt::FontRole).value<QFont>();
  EXPECT_TRUE(f.bold());
  EXPECT_TRUE(f.strikeOut());
  // Row 3: 0xFF0000 is blue: bold, not struck out.
  EXPECT_EQ(m.data(m.index(2, c), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
  f = m.data(m.index(2, c), Qt::FontRole).value<QFont>();
  EXPECT_TRUE(f.bold());
  EXPECT_FALSE(f.strikeOut());
  // Any other colour paints the row and keeps its font.
  ds->first();
  // Three steps from the first record reach the fourth, which is model row 3.
  ds->next();
  ds->next();
  ds->next();
  ds->edit();
  ds->field("nucor").setInteger(0x008000);
  ds->post();
  EXPECT_EQ(m.data(m.index(3, c), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
  // An invalid font, and not a default one, lets the view go on using its own.
  EXPECT_FALSE(m.data(m.index(3, c), Qt::FontRole).isValid());
  // 0: the row keeps the grid's colours.
  EXPECT_FALSE(m.data(m.index(0, c), Qt::ForegroundRole).isValid());
  EXPECT_FALSE(m.data(m.index(0, c), Qt::FontRole).isValid());
  // A bold and strike-out rule of the form adds to it.
  m.setRowStyle([](const db::Dataset& row) {
    // Row 0 has no stored colour and is flagged S, so a strike-out there can come from this rule
    // alone; bold is left unset and must stay off.
    w::RowStyle s;
    s.strikeOut = row.field("boentregue").asString() == "S";
    return s;
  });
  EXPECT_TRUE(m.data(m.index(0, c), Qt::FontRole).value<QFont>().strikeOut());
  EXPECT_FALSE(m.data(m.index(0, c), Qt::FontRole).value<QFont>().bold());
}

TEST(DatasetModel, ReadsWithoutMovingTheDatasetCursor) {
  auto ds = orders();
  ds->setRecNo(2);
  int scrolls = 0;
  // Set after setRecNo, so that first move is not counted.
  ds->afterScroll = [&](db::Dataset&) { ++scrolls; };
  w::DatasetModel m(*ds);
  for (int r = 0; r < m.rowCount(); ++r)
    for (int c = 0; c < m.columnCount(); ++c) m.data(m.index(r, c), Qt::DisplayRole);
  EXPECT_EQ(ds->recNo(), 2);
  EXPECT_EQ(scrolls, 0);
  // Record 2 is model row 1.
  EXPECT_EQ(m.currentRow(), 1);
  // Making a row current moves the dataset (once).
  EXPECT_TRUE(m.makeCurrent(3));
  EXPECT_EQ(ds->field("cdpedido").asInteger(), 4);
  EXPECT_EQ(scrolls, 1);
}

TEST(DatasetModel, EditsGoThroughTheDatasetAndItsValidation) {
  auto ds = orders();
  // The exception thrown here must not leave setData: the model turns it into a false result and
  // one errorRaised signal carrying the text.
  ds->onValidate("vltotal", [](db::Field& f) {
    if (f.asCurrency() < core::Currency()) throw core::ValidationError("O valor não pode ser negativo.", "vltotal");
  });
  // A handler that assigns another field: the grid shows the chain's result.
  ds->onChange("vltotal", [](db::Field& f) { f.setValue(core::Null{}); }, "never");
  // Suspending the group keeps the handler above from running; it would blank vltotal straight
  // after each edit and the 1.500,75 expected below would be lost.
  ds->suspendGroup("never");
  // Captures the raw pointer because the dataset stores this handler and must not be owned by it.
  // A quantity of 7 is above 5, so nucor becomes 255 and the row is painted struck out.
  ds->onValidate("qtitem", [ds = ds.get()](db::Field& f) { ds->field("nucor").setInteger(f.asDouble() > 5 ? 255 : 0); });
  w::DatasetModel m(*ds);
  QSignalSpy errors(&m, &w::DatasetModel::errorRaised);
  QModelIndex total = m.index(1, m.columnOf("vltotal"));

  // Typed text is read the way it is shown, comma for decimals and point for thousands. The edit
  // also brings the dataset to row 1, which is why its current field can be compared below.
  EXPECT_FALSE(m.setData(total, "-5,00", Qt::EditRole));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(0).toString(), "O valor não pode ser negativo.");
  EXPECT_EQ(m.data(total, Qt::DisplayRole).toString(), "50,00");
  EXPECT_EQ(ds->field("vltotal").asCurrency(), core::Currency::fromUnits(50));

  EXPECT_TRUE(m.setData(total, "1.500,75", Qt::EditRole));
  // A changed cell leaves the record in Edit; nothing is posted until the row is left, so several
  // cells can be changed and cancelled together.
  EXPECT_EQ(ds->state(), db::Dataset::State::Edit);
  EXPECT_EQ(m.data(total, Qt::DisplayRole).toString(), "1.500,75");
  EXPECT_TRUE(m.setData(m.index(1, m.columnOf("qtitem")), "7", Qt::EditRole));
  // Asked of column 0 although qtitem was edited, because the style belongs to the whole row.
  EXPECT_TRUE(m.data(m.index(1, 0), Qt::FontRole).value<QFont>().strikeOut());
  // Leaving the row posts it.
  EXPECT_TRUE(m.makeCurrent(0));
  EXPECT_EQ(ds->state(), db::Dataset::State::Browse);
  ds->setRecNo(2);
  EXPECT_EQ(ds->field("vltotal").asCurrency(), core::Currency::parse("1500.75"));
  EXPECT_EQ(ds->field("nucor").asInteger(), 255);

  // A check box writes "S"/"N".
  QModelIndex flag = m.index(1, m.columnOf("boentregue"));
  EXPECT_TRUE(m.setData(flag, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(ds->field("boentregue").asString(), "S");
  // Cancelling drops the S just written. checkAll then stands for the timer that would bring the
  // old value back to the view.
  ds->cancel();
  w::DatasetLink::checkAll();
  EXPECT_EQ(m.data(flag, Qt::CheckStateRole).toInt(), Qt::Unchecked);

  // Read-only columns and fields refuse edits.
  ds->setReadOnly("nmcliente", true);
  EXPECT_FALSE(m.flags(m.index(0, m.columnOf("nmcliente"))) & Qt::ItemIsEditable);
  // setData refuses too, since code can call it without looking at flags().
  EXPECT_FALSE(m.setData(m.index(0, m.columnOf("nmcliente")), "X", Qt::EditRole));
}

// A write-back of many cells under held notices repaints once when the hold
// ends: the grid gets one change of every row, an editor's link one change of
// its field; the change handlers still run at each assignment.
TEST(DatasetModel, HeldFieldNoticesArriveOnceWhenTheHoldEnds) {
  auto ds = orders();
  w::DatasetModel m(*ds);
  w::DatasetLink editor(*ds, "vltotal", nullptr);
  QSignalSpy grid(&m, &QAbstractItemModel::dataChanged);
  QSignalSpy campo(&editor, &w::DatasetLink::fieldChanged);
  int handled = 0;
  ds->onChange("qtitem", [&handled](db::Field&) { ++handled; });
  ds->setRecNo(2);
  ds->edit();
  // Delivers whatever the move and the edit left pending, so that clearing the grid's spy gives a
  // true zero. The link's spy is not cleared: it must not have counted the move or the edit as a
  // field change.
  w::DatasetLink::checkAll();
  grid.clear();
  {
    db::HoldFieldNotices hold(*ds);
    // Holds may be nested on one dataset and still end in a single repaint. Five rounds of three
    // fields make fifteen assignments, told as one change.
    db::HoldFieldNotices nested(*ds);
    for (int k = 1; k <= 5; ++k) {
      ds->field("qtitem").setDouble(k);
      ds->field("vltotal").setCurrency(core::Currency::fromUnits(k));
      ds->field("nmcliente").setString("Bruno " + std::to_string(k));
    }
    EXPECT_EQ(handled, 5);
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(campo.count(), 0);
  }
  ASSERT_EQ(grid.count(), 1);
  EXPECT_EQ(grid.at(0).at(0).value<QModelIndex>().row(), 0);
  EXPECT_EQ(grid.at(0).at(1).value<QModelIndex>().row(), m.rowCount() - 1);
  ASSERT_EQ(campo.count(), 1);
  // The signal carries the field's index in the dataset, not a column of the grid.
  EXPECT_EQ(campo.at(0).at(0).toInt(), ds->fieldIndex("vltotal"));
  EXPECT_EQ(cell(m, 1, "nmcliente"), "Bruno 5");
  // Without a hold every assignment is told at once.
  ds->field("qtitem").setDouble(9);
  EXPECT_EQ(grid.count(), 2);
}

TEST(DatasetModel, FollowsRowsChangedByCode) {
  auto ds = orders();
  w::DatasetModel m(*ds);
  QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
  ds->append();
  ds->field("cdpedido").setInteger(6);
  ds->field("nmcliente").setString("Davi");
  w::DatasetLink::checkAll();
  // The record being inserted shows as the last row.
  ASSERT_EQ(m.rowCount(), 6);
  EXPECT_TRUE(m.isInsertRow(5));
  EXPECT_EQ(cell(m, 5, "nmcliente"), "Davi");
  EXPECT_EQ(m.currentRow(), 5);
  ds->post();
  w::DatasetLink::checkAll();
  ASSERT_EQ(m.rowCount(), 6);
  EXPECT_FALSE(m.isInsertRow(5));
  EXPECT_EQ(m.currentRow(), 5);
  ds->appendValues({7, std::string("Elisa")});
  w::DatasetLink::checkAll();
  EXPECT_EQ(m.rowCount(), 7);
  // At least one, because rows may be announced singly or together; the row count is what must be
  // exact.
  EXPECT_GE(inserted.count(), 1);
  ds->first();
  ds->deleteRecord();  // the scroll it fires is enough
  EXPECT_EQ(m.rowCount(), 6);
  EXPECT_EQ(cell(m, 0, "nmcliente"), "Bruno");
  ds->setFilter("nmcliente = 'Bruno'");
  ds->setFiltered(true);
  w::DatasetLink::checkAll();  // what the shared timer does on its own
  // Matches two records named Bruno among the six left after the delete.
  EXPECT_EQ(m.rowCount(), 2);
  ds->close();
  w::DatasetLink::checkAll();
  EXPECT_EQ(m.rowCount(), 0);
  ds.reset();  // a model that outlives its dataset stays quiet
  w::DatasetLink::checkAll();
  EXPECT_EQ(m.dataset(), nullptr);
  EXPECT_EQ(m.rowCount(), 0);
}

class QueryModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_.open(orvane::testkit::settingsFor(orvane::testkit::emptyDatabase("widgets-model")));
  }
  // A member of the fixture, so a query local to a test body is destroyed before the connection it
  // uses.
  db::Connection conn_;
};

TEST_F(QueryModelTest, PagesAnOnDemandQueryAsTheViewOrTheCursorAsks) {
  db::Query q(conn_);
  // The recursive part adds one until 1000, which stays under Firebird's recursion limit of 1024,
  // so the row count is known without any table. Row n holds n * 1.5.
  q.setSql(
      "with recursive n (i) as (select 1 from rdb$database union all select i + 1 from n where i < 1000) "
      "select i as cditem, cast(i * 1.5 as numeric(18,4)) as vlitem from n");
  q.setFetchMode(db::FetchMode::OnDemand, 100);
  q.open();
  w::DatasetModel m(q);
  // The view's page is separate from the query's rowset of 100: opening brings 100, fetchMore adds
  // 250 and makes 350. Row 349 is then n = 350, and 350 * 1.5 is 525,00.
  m.setPageSize(250);
  ASSERT_EQ(m.rowCount(), 100);
  EXPECT_TRUE(m.canFetchMore({}));
  m.fetchMore({});
  EXPECT_EQ(m.rowCount(), 350);
  EXPECT_EQ(m.data(m.index(349, 1), Qt::DisplayRole).toString(), "525,00");
  // The dataset's own cursor reaching the end fetches its next rowset.
  q.setRecNo(350);
  // Stepping past the last fetched record brings one rowset of the query, 350 + 100 = 450, and not
  // a page of the view. The cursor lands on record 351, model row 350.
  q.next();
  EXPECT_EQ(m.rowCount(), 450);
  EXPECT_EQ(m.currentRow(), 350);
  // The last record is known only once everything is fetched, so this reads all that remain.
  q.last();
  EXPECT_EQ(m.rowCount(), 1000);
  EXPECT_FALSE(m.canFetchMore({}));
}

}  // namespace
