/*
 * Turns a grid into an .xlsx sheet with libxlsxwriter: an optional band row, the captions, the
 * grid's rows with outline levels, then a summary row. exportXlsx is the way in and translates
 * workbook errors, while writeXlsx does the work and moves one row counter down the sheet, so its
 * blocks depend on the order they stand in. Cell values come from the grid's dataset model, the
 * grouping from a second GridModel over that same model, and the summaries from the grid itself.
 * Number masks reach the cells through spreadsheetFormat.
 */
#include "platform/widgets/xlsxexport.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDateTime>
#include <QHeaderView>

#include <map>

#include "platform/office/workbook.h"
#include "platform/widgets/cellformat.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridheader.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/numberformat.h"

namespace orvane::platform::widgets {
namespace {

// Milliseconds travel as a fraction of the seconds, since lxw_datetime has no field for them: 5 s
// and 250 ms become 5.25.
lxw_datetime toLxw(const QDateTime& dt) {
  lxw_datetime out{};
  out.year = dt.date().year();
  out.month = dt.date().month();
  out.day = dt.date().day();
  out.hour = dt.time().hour();
  out.min = dt.time().minute();
  out.sec = dt.time().second() + dt.time().msec() / 1000.0;
  return out;
}

void writeXlsx(const DataGrid& grid, const std::filesystem::path& file, std::string_view sheetName);

}  // namespace

// An empty mask gives an empty format, which the caller reads as "set no number format". Grouping
// counts only when a comma stands before the first point: "###,###,##0.00" gives "#,##0.00", while
// "0.00" stays "0.00". Without a point the whole mask is searched.
std::string spreadsheetFormat(std::string_view mask) {
  if (mask.empty()) return {};
  int decimals = maskDecimals(mask);
  bool grouping = mask.substr(0, mask.find('.')).find(',') != std::string_view::npos;
  std::string f = grouping ? "#,##0" : "0";
  if (decimals > 0) f += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return f;
}

void exportXlsx(const DataGrid& grid, const std::filesystem::path& file, std::string_view sheetName) {
  try {
    writeXlsx(grid, file, sheetName);
  } catch (const office::OfficeError& e) {
    // Callers need to know only ExportError; exceptions other than OfficeError pass through
    // unchanged.
    throw ExportError(e.what());
  }
}

namespace {

void writeXlsx(const DataGrid& grid, const std::filesystem::path& file, std::string_view sheetName) {
  DatasetModel& model = grid.model();
  QHeaderView* header = grid.view()->horizontalHeader();
  // The model's numbers of the columns that are not hidden. Further down, i is a column of the
  // sheet and c = cols[i] one of the model: with model column 1 of three hidden, cols is {0, 2}
  // and model column 2 lands in sheet column 1.
  std::vector<int> cols;
  for (int c = 0; c < model.columnCount(); ++c)
    if (!header->isSectionHidden(c)) cols.push_back(c);

  office::Workbook book(file);
  lxw_workbook* wb = static_cast<lxw_workbook*>(book.handle());
  book.addSheet(sheetName);
  lxw_worksheet* ws = static_cast<lxw_worksheet*>(book.sheet());

  // Formats belong to the workbook, which frees them, so none is released here.
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  lxw_format* caption = workbook_add_format(wb);
  format_set_bold(caption);
  format_set_bottom(caption, LXW_BORDER_THIN);
  format_set_bg_color(caption, 0xE4E9F2);
  format_set_align(caption, LXW_ALIGN_CENTER);
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd/mm/yyyy");
  lxw_format* stamp = workbook_add_format(wb);
  format_set_num_format(stamp, "dd/mm/yyyy hh:mm:ss");
  lxw_format* time = workbook_add_format(wb);
  format_set_num_format(time, "hh:mm:ss");
  std::map<std::string, lxw_format*> numbers, boldNumbers;
  // Columns whose masks come to the same spreadsheet format share one lxw_format. Bold is part of
  // a format, hence the second cache: a bold total must not turn the data cells of its column
  // bold.
  auto numberFormat = [&](int c, bool strong) -> lxw_format* {
    std::string mask = model.column(c).mask.empty() ? defaultMask(model.fieldOf(c)) : model.column(c).mask;
    std::string f = spreadsheetFormat(mask);
    auto& cache = strong ? boldNumbers : numbers;
    auto it = cache.find(f);
    if (it != cache.end()) return it->second;
    lxw_format* fmt = workbook_add_format(wb);
    if (!f.empty()) format_set_num_format(fmt, f.c_str());
    if (strong) format_set_bold(fmt);
    return cache[f] = fmt;
  };

  lxw_row_t row = 0;
  // Bands over their columns, then the captions.
  bool bands = false;
  for (int c : cols) bands = bands || !model.column(c).band.empty();
  if (bands) {
    std::size_t i = 0;
    while (i < cols.size()) {
      const std::string& band = model.column(cols[i]).band;
      // A run is a stretch of neighbouring columns with the same band: bands A, A, B merge sheet
      // columns 0 to 1 and write column 2 alone. libxlsxwriter refuses to merge a single cell, so
      // a run of one is written as a plain string.
      std::size_t j = i;
      while (j + 1 < cols.size() && model.column(cols[j + 1]).band == band) ++j;
      if (j > i) worksheet_merge_range(ws, row, static_cast<lxw_col_t>(i), row, static_cast<lxw_col_t>(j), band.c_str(), caption);
      else worksheet_write_string(ws, row, static_cast<lxw_col_t>(i), band.c_str(), caption);
      i = j + 1;
    }
    ++row;
  }
  for (std::size_t i = 0; i < cols.size(); ++i) {
    int c = cols[i];
    worksheet_write_string(ws, row, static_cast<lxw_col_t>(i),
                           model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toUtf8().constData(), caption);
    // The section size is in pixels and the sheet wants character widths: 140 pixels become a
    // width of 20.
    worksheet_set_column(ws, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), header->sectionSize(c) / 7.0, nullptr);
  }
  // The split falls on the first row below the captions, so one row stays in view without bands
  // and two with them.
  worksheet_freeze_panes(ws, row + 1, 0);
  ++row;

  // Every row with all groups open, whatever the grid shows collapsed.
  GridModel rows(model);
  // This model is separate from the one the grid displays, so the export leaves the user's
  // collapsed groups alone. Footers and group columns have to be copied for it to yield the same
  // group rows.
  rows.setGroupFooters(grid.rows().groupFooters());
  rows.setGroupColumns(grid.rows().groupColumns());
  const int levels = static_cast<int>(rows.groupColumns().size());
  auto writeCell = [&](lxw_row_t r, lxw_col_t col, int c, const QVariant& v, bool strong) {
    // A null leaves the cell unwritten, so it stays blank and does not turn into 0 or an empty
    // text.
    if (!v.isValid() || v.isNull()) return;
    switch (v.typeId()) {
      case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong:
        worksheet_write_number(ws, r, col, v.toDouble(), numberFormat(c, strong));
        break;
      case QMetaType::QDate: {
        lxw_datetime dt = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
        worksheet_write_datetime(ws, r, col, &dt, date);
        break;
      }
      case QMetaType::QDateTime: {
        lxw_datetime dt = toLxw(v.toDateTime());
        worksheet_write_datetime(ws, r, col, &dt, stamp);
        break;
      }
      case QMetaType::QTime: {
        // The date is there only to build a valid QDateTime and is cleared again below, so that
        // the cell holds just the fraction of a day: 06:00:00 is stored as 0.25.
        lxw_datetime dt = toLxw(QDateTime(QDate(1899, 12, 31), v.toTime()));
        dt.year = 0, dt.month = 0, dt.day = 0;
        worksheet_write_datetime(ws, r, col, &dt, time);
        break;
      }
      case QMetaType::Bool:
        worksheet_write_string(ws, r, col, v.toBool() ? "S" : "N", strong ? bold : nullptr);
        break;
      case QMetaType::QByteArray:
        break;  // pictures stay out of the sheet
      default:
        worksheet_write_string(ws, r, col, v.toString().toUtf8().constData(), strong ? bold : nullptr);
    }
  };
  for (int r = 0; r < rows.rowCount(); ++r, ++row) {
    GridModel::RowKind kind = rows.rowKind(r);
    int level = rows.groupLevel(r);
    if (levels > 0) {
      lxw_row_col_options opt{};
      // A spreadsheet allows at most seven outline levels. With two group columns a data row gets
      // level 2, and a header whose groupLevel is 0 gets level 1.
      opt.level = static_cast<uint8_t>(std::min(7, kind == GridModel::RowKind::Data ? levels : level + 1));
      worksheet_set_row_opt(ws, row, LXW_DEF_ROW_HEIGHT, nullptr, &opt);
    }
    if (kind == GridModel::RowKind::GroupHeader) {
      QString text = rows.groupCaption(r);
      if (cols.size() > 1)
        worksheet_merge_range(ws, row, 0, row, static_cast<lxw_col_t>(cols.size() - 1), text.toUtf8().constData(), bold);
      else
        worksheet_write_string(ws, row, 0, text.toUtf8().constData(), bold);
      continue;
    }
    for (std::size_t i = 0; i < cols.size(); ++i) {
      int c = cols[i];
      QModelIndex idx = rows.index(r, c);
      if (kind == GridModel::RowKind::GroupFooter) {
        // Group footers exist only in the GridModel, so their values are asked of it; data cells
        // are read below from the dataset model by source row.
        writeCell(row, static_cast<lxw_col_t>(i), c, rows.data(idx, DatasetModel::ValueRole), true);
        continue;
      }
      int src = rows.sourceRowOf(r);
      if (src < 0) continue;
      ColumnKind k = resolveKind(model.column(c), model.fieldOf(c));
      if (k == ColumnKind::Image) continue;
      if (k == ColumnKind::Check) {
        // The check state is asked of the model, not the raw value, so whatever the field stores
        // for "on" comes out as S or N.
        bool on = model.data(model.index(src, c), Qt::CheckStateRole).toInt() == Qt::Checked;
        worksheet_write_string(ws, row, static_cast<lxw_col_t>(i), on ? "S" : "N", nullptr);
        continue;
      }
      writeCell(row, static_cast<lxw_col_t>(i), c, model.data(model.index(src, c), DatasetModel::ValueRole), false);
    }
  }
  // The footer summaries, as the grid computes them.
  bool footer = false;
  for (int c : cols) footer = footer || model.column(c).footer != Summary::None;
  if (footer) {
    for (std::size_t i = 0; i < cols.size(); ++i) {
      // The row counter already stands just below the last grid row. Currency and double totals
      // follow the column's mask, but an integer result does not: a count of 12 under a column
      // with two decimals stays 12, not 12.00. A result of another type is written as the grid's
      // footer text, if there is any.
      const std::string& key = model.column(cols[i]).key();
      core::Value v = grid.footerValue(key);
      if (auto* m = std::get_if<core::Currency>(&v))
        worksheet_write_number(ws, row, static_cast<lxw_col_t>(i), m->toDouble(), numberFormat(cols[i], true));
      else if (auto* d = std::get_if<double>(&v))
        worksheet_write_number(ws, row, static_cast<lxw_col_t>(i), *d, numberFormat(cols[i], true));
      else if (auto* n = std::get_if<std::int64_t>(&v))
        worksheet_write_number(ws, row, static_cast<lxw_col_t>(i), static_cast<double>(*n), bold);
      else if (!grid.footerText(key).isEmpty())
        worksheet_write_string(ws, row, static_cast<lxw_col_t>(i), grid.footerText(key).toUtf8().constData(), bold);
    }
  }
  // libxlsxwriter puts the file together when the workbook is closed, so nothing can be added
  // after this.
  book.close();
}

}  // namespace
}  // namespace orvane::platform::widgets
