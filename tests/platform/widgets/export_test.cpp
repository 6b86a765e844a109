/*
 * Checks two ways rows leave a data grid: written to an .xlsx file, and dragged into a second
 * grid. For the first, a grouped and banded grid is exported, the file is unzipped and parsed
 * apart from the exporter, and cells are compared by reference. For the second, drag events go
 * straight to the target's viewport and the receiving dataset is inspected. Both start from the
 * fixture's five orders, so the expected totals and row positions follow from them.
 */
#include "platform/widgets/xlsxexport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/numberformat.h"
#include "platform/widgets/rowpicker.h"
#include "tests/platform/widgets/fixtures.h"
#include "tests/support/testkit.h"

namespace w = orvane::platform::widgets;
namespace fs = std::filesystem;
using namespace orvane::widgets_test;

namespace {

// The cells of the first sheet of an .xlsx, by reference ("B3"), read back
// with libzip and Qt's XML reader: shared strings resolved, numbers as written.
std::map<std::string, std::string> readSheet(const fs::path& file, std::map<std::string, std::string>* styles = nullptr) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!z) throw std::runtime_error("not a zip file: " + file.string());
  // An absent entry comes back as an empty string, so a workbook without shared strings gives an
  // empty table, and at() below throws if a cell still refers to it.
  auto entry = [&](const char* name) {
    std::string out;
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f) return out;
    char buf[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
    return out;
  };
  std::string shared = entry("xl/sharedStrings.xml"), sheet = entry("xl/worksheets/sheet1.xml");
  zip_close(z);

  std::vector<std::string> strings;
  QXmlStreamReader ss(QByteArray::fromStdString(shared));
  while (!ss.atEnd()) {
    // Strings are kept in file order because cells refer to them by index. One si may hold several
    // t runs, which are joined; the else branch looks at the token just read, so none is skipped.
    if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QStringLiteral("si")) strings.emplace_back();
    else if (ss.isStartElement() && ss.name() == QStringLiteral("t")) strings.back() += ss.readElementText().toStdString();
  }
  std::map<std::string, std::string> cells;
  QXmlStreamReader xs(QByteArray::fromStdString(sheet));
  // These carry over from a c element to the v inside it. A cell with no v stays out of the map,
  // so count() tells it from a written one.
  std::string ref, type, style;
  while (!xs.atEnd()) {
    xs.readNext();
    if (xs.isStartElement() && xs.name() == QStringLiteral("c")) {
      ref = xs.attributes().value("r").toString().toStdString();
      type = xs.attributes().value("t").toString().toStdString();
      style = xs.attributes().value("s").toString().toStdString();
    } else if (xs.isStartElement() && xs.name() == QStringLiteral("v")) {
      std::string v = xs.readElementText().toStdString();
      cells[ref] = type == "s" ? strings.at(std::stoul(v)) : v;
      if (styles) (*styles)[ref] = style;
    }
  }
  return cells;
}

TEST(XlsxExport, WritesTheGridAsShownAndReadsBack) {
  auto ds = orders();
  w::DataGrid grid(*ds);
  std::vector<w::Column> cols = w::columnsOf(*ds);
  for (w::Column& c : cols) {
    if (c.field == "vltotal") c.footer = c.groupFooter = w::Summary::Sum;
    if (c.field == "nucor") c.visible = false;
    if (c.field == "cdpedido" || c.field == "nmcliente") c.band = "Pedido";
  }
  grid.setColumns(cols);
  grid.groupBy("nmcliente");
  // Row 4 is Bruno's header because Ana's group takes rows 0 to 3: header, two orders, footer. The
  // number holds only once groupBy has run.
  grid.rows().setExpanded(4, false);  // Bruno shown collapsed: exported open all the same
  fs::path file = orvane::testkit::testDir() / "grade-exportada.xlsx";
  // A file left by an earlier run could otherwise satisfy the checks below with nothing exported.
  fs::remove(file);
  w::exportXlsx(grid, file);

  std::map<std::string, std::string> styles;
  auto cells = readSheet(file, &styles);
  // Row 1 the band over its two columns, row 2 the captions in the grid's order.
  EXPECT_EQ(cells["A1"], "Pedido");
  EXPECT_EQ(cells["A2"], "Código Pedido");
  EXPECT_EQ(cells["B2"], "Cliente");
  EXPECT_EQ(cells["D2"], "Total");
  EXPECT_EQ(cells["F2"], "Entregue");
  // G would be nucor, the seventh field; count() looks without inserting the key, as operator[]
  // would.
  EXPECT_EQ(cells.count("G2"), 0u);  // the hidden column stays out
  // Groups open with their rows and footers, values native.
  EXPECT_EQ(cells["A3"], "Cliente: Ana (2)");
  EXPECT_EQ(cells["A4"], "1");
  EXPECT_EQ(cells["B4"], "Ana");
  EXPECT_EQ(cells["D4"], "1234.5");
  EXPECT_EQ(cells["E5"], "10.125");
  // Serial days count from 30/12/1899: 01/01/2026 is 46023, and 68 days later is 46091.
  EXPECT_EQ(cells["C4"], "46091");  // 10/03/2026 as a spreadsheet date
  EXPECT_EQ(cells["F4"], "S");
  EXPECT_EQ(cells["D6"], "1001234.5");  // Ana's group footer
  EXPECT_EQ(cells["A7"], "Cliente: Bruno (2)");
  EXPECT_EQ(cells["A8"], "2");
  // 50.00 + 250.50, below Bruno's rows 8 and 9, which the collapsed view was hiding.
  EXPECT_EQ(cells["D10"], "300.5");
  EXPECT_EQ(cells["A11"], "Cliente: Carla (1)");
  // Carla's order and group footer take rows 12 and 13; 1001234.50 + 300.50 + 0.99 gives this
  // total.
  EXPECT_EQ(cells["D14"], "1001535.99");  // the grid's footer, last
  EXPECT_NE(styles["D4"], styles["B4"]);  // money carries its number format

  // A folder that cannot take the file is an error, not a silent success.
  EXPECT_THROW(w::exportXlsx(grid, orvane::testkit::testDir() / "sem-pasta" / "x.xlsx"), w::ExportError);
  EXPECT_EQ(w::spreadsheetFormat(w::kMoneyMask), "#,##0.00");
  EXPECT_EQ(w::spreadsheetFormat("0.000"), "0.000");
}

TEST(RowPicker, CollectsDraggedRowsEachOnce) {
  auto ds = orders();
  w::DataGrid source(*ds);
  source.setMultiSelect(true);
  source.setDragRows(true);
  source.setReadOnly(true);
  db::Dataset picked;
  picked.defineFields({db::FieldDef::of("cdpedido", db::FieldType::Integer), db::FieldDef::text("nmcliente", 40),
                       db::FieldDef::numeric("vltotal", 4)});
  picked.open();
  w::DataGrid target(picked);
  w::RowPicker picker(target, "cdpedido");
  QSignalSpy pickedSpy(&picker, &w::RowPicker::rowsPicked);
  source.show();
  target.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

  auto drag = [&](std::initializer_list<int> rows) {
    auto* sel = source.view()->selectionModel();
    sel->clearSelection();
    for (int r : rows) sel->select(source.rows().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The events only borrow the mime data, so it has to outlive both. Sending them by hand avoids
    // the blocking loop of a real QDrag.
    std::unique_ptr<QMimeData> mime(source.rows().mimeData(sel->selectedIndexes()));
    QWidget* port = target.view()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &drop);
  };
  drag({1, 3});
  // Grid rows count from 0, so 1 and 3 are orders 2 (Bruno) and 4 (Carla).
  ASSERT_EQ(picked.recordCount(), 2);
  EXPECT_EQ(target.model().rowCount(), 2);
  picked.first();
  EXPECT_EQ(picked.field("cdpedido").asInteger(), 2);
  EXPECT_EQ(picked.field("nmcliente").asString(), "Bruno");
  picked.next();
  EXPECT_EQ(picked.field("cdpedido").asInteger(), 4);
  EXPECT_EQ(picked.field("vltotal").asCurrency(), core::Currency::parse("0.99"));
  // Dragged again with one more: only the new row comes in.
  drag({1, 3, 4});
  EXPECT_EQ(picked.recordCount(), 3);
  ASSERT_EQ(pickedSpy.count(), 2);
  // The second signal carries 1, for order 5 alone, not 3 for the rows dragged.
  EXPECT_EQ(pickedSpy.at(1).at(0).toInt(), 1);
  // A grid does not take its own rows.
  std::unique_ptr<QMimeData> own(target.rows().mimeData({target.rows().index(0, 0)}));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, own.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target.view()->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
