/*
 * Presents a dataset's rows to Qt views as a table, reading through a cloned cursor and writing
 * through the dataset itself. rebuildView() makes the clone with its sort and filters,
 * resolveFields() then maps columns to field positions in it, and the row count is taken last; a
 * reload depends on that order. Cell reads go through seek(), which picks the clone or the live
 * dataset for a row. Signals from the link lead to a repaint, an appended block of rows or a full
 * reload. Edits enter by setData(), which brings the dataset to the row before assigning.
 */
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/errortext.h"
#include "platform/widgets/qtext.h"
#include "platform/widgets/campos.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringList>

#include <algorithm>

#include "core/errors.h"
#include "core/text.h"
#include "platform/db/query.h"
#include "platform/widgets/cellformat.h"
#include "platform/widgets/cellrefusal.h"
#include "platform/widgets/datasetlink.h"

namespace orvane::platform::widgets {
namespace {

// Used for a column whose field the dataset lacks. It is static because fieldOf() returns a
// reference, and its empty name tells headerData() to show the column's own field name.
const db::FieldDef& missingField() {
  static const db::FieldDef def = db::FieldDef::text("", 0);
  return def;
}

using orvane::platform::widgets::qs;

QDateTime toQDateTime(const core::DateTime& dt) {
  core::CivilDateTime c = dt.civil();
  return QDateTime(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second, c.millisecond));
}

// Null, an empty date and an empty date-time become an invalid QVariant, which callers test with
// isNull(). The last branch takes whatever type remains and reads its bytes, so a new alternative
// in core::Value needs its own branch unless it has such a member.
QVariant nativeValue(const core::Value& v) {
  return std::visit(
      [](const auto& x) -> QVariant {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, core::Null>) return {};
        else if constexpr (std::is_same_v<T, bool>) return x;
        else if constexpr (std::is_same_v<T, std::int32_t>) return x;
        else if constexpr (std::is_same_v<T, std::int64_t>) return static_cast<qlonglong>(x);
        else if constexpr (std::is_same_v<T, double>) return x;
        else if constexpr (std::is_same_v<T, core::Currency>) return x.toDouble();
        else if constexpr (std::is_same_v<T, std::string>) return qs(x);
        else if constexpr (std::is_same_v<T, core::Date>) return x.isEmpty() ? QVariant() : QVariant(toQDateTime(x.dateTime()).date());
        else if constexpr (std::is_same_v<T, core::Time>) return toQDateTime(x.dateTime()).time();
        else if constexpr (std::is_same_v<T, core::DateTime>) return x.isEmpty() ? QVariant() : QVariant(toQDateTime(x));
        else return QByteArray(x.bytes.data(), static_cast<qsizetype>(x.bytes.size()));
      },
      v);
}

// Check columns may hold a boolean or text: " s " counts as checked after trimming and
// upper-casing, while "N", null or a number counts as unchecked. setData() writes the same "S" for
// text fields.
bool isChecked(const core::Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* s = std::get_if<std::string>(&v)) return core::upperAscii(core::trimBlanks(*s)) == "S";
  return false;
}

}  // namespace

DatasetModel::DatasetModel(db::Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<DatasetLink>(dataset)) {
  connect(link_.get(), &DatasetLink::structureChanged, this, &DatasetModel::structureChanged);
  connect(link_.get(), &DatasetLink::rowsChanged, this, &DatasetModel::rowsChanged);
  connect(link_.get(), &DatasetLink::stateChanged, this, &DatasetModel::stateChanged);
  connect(link_.get(), &DatasetLink::fieldChanged, this, &DatasetModel::fieldChanged);
  columns_ = columnsOf(dataset);
  rebuildView();
  resolveFields();
  // The insert row is not in the clone, so it is counted on top: 20 records while inserting give
  // 21 rows, the new one at index 20.
  rowCount_ = (view_->active() ? view_->recordCount() : 0) + (insertRow_ ? 1 : 0);
}

// Defined here because the header only forward-declares DatasetLink, and unique_ptr needs the
// complete type to delete it.
DatasetModel::~DatasetModel() = default;

db::Dataset* DatasetModel::dataset() const { return link_->dataset(); }

const db::Dataset& DatasetModel::view() const { return *view_; }

void DatasetModel::rebuildView() {
  db::Dataset* ds = dataset();
  if (!ds) {
    // The rows stay readable through the clone we already have.
    if (!view_) view_ = std::make_unique<db::Dataset>();
    insertRow_ = false;
    return;
  }
  // The fresh clone replaces the old one, so sort and filters must be put on again, and pointers
  // taken from the earlier view_ are no longer valid.
  view_ = ds->cloneCursor();
  if (ds->active()) {
    view_->setSort(viewSort_.empty() ? ds->sort() : viewSort_);
    bool filtered = false;
    if (ds->filtered() && !core::trimBlanks(ds->filter()).empty()) {
      view_->setFilter(ds->filter());
      filtered = true;
    }
    // The dataset's own predicate (set by code, or the grid's filter put on
    // it) hides the same rows here, so the grid never shows a row its
    // cursor cannot reach.
    RowPredicate own = ds->filtered() ? ds->filterPredicate() : RowPredicate();
    if (rowFilter_ || baseFilter_ || own) {
      RowPredicate row = rowFilter_, base = baseFilter_;
      // The lambda owns copies of the predicates, so it does not depend on the model's members. An
      // empty predicate passes every row; otherwise all three must accept, with the row filter
      // asked last.
      view_->setFilterPredicate([row, base, own](const db::Dataset& d) {
        return (!base || base(d)) && (!own || own(d)) && (!row || row(d));
      });
      filtered = true;
    }
    view_->setFiltered(filtered);
  }
  insertRow_ = ds->state() == db::Dataset::State::Insert;
  // Row numbers may mean other records after a rebuild, so the starting point kept for rowOf() is
  // dropped.
  rowHint_ = -1;
}

// Keeps fieldIdx_ parallel to columns_, with -1 for a field the view lacks. It must run again
// after columns are replaced or moved and after view_ is rebuilt, or cells would read the wrong
// field.
void DatasetModel::resolveFields() {
  fieldIdx_.clear();
  for (const Column& c : columns_) fieldIdx_.push_back(view_->fieldIndex(c.field));
  nucorField_ = view_->fieldIndex("nucor");
}

void DatasetModel::setColumns(std::vector<Column> columns) {
  beginResetModel();
  // From here on structureChanged() keeps these columns and only looks up their fields again,
  // instead of taking the dataset's whole field list.
  autoColumns_ = false;
  columns_ = std::move(columns);
  resolveFields();
  endResetModel();
  emit columnsChanged();
}

// Two passes let a key win over a field name wherever it stands: if column 0 has key "a" and field
// "b" and column 1 has key "b", asking for "b" gives 1.
int DatasetModel::columnOf(std::string_view key) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (core::equalsIgnoreCase(columns_[i].key(), key)) return static_cast<int>(i);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (core::equalsIgnoreCase(columns_[i].field, key)) return static_cast<int>(i);
  return -1;
}

// The definition comes from view_, which reload() replaces, so fetch it again after a reload
// rather than keeping the reference. A column number out of range throws from at().
const db::FieldDef& DatasetModel::fieldOf(int column) const {
  int f = fieldIdx_.at(static_cast<std::size_t>(column));
  return f < 0 ? missingField() : view_->fieldDef(f);
}

void DatasetModel::moveColumn(int from, int to) {
  int n = static_cast<int>(columns_.size());
  if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
  // Qt wants the destination as the gap before the move, while the insert below works on the list
  // with the column already removed. Moving 1 to 3 passes 4 to Qt; A B C D E becomes A C D B E,
  // with B at index 3.
  beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to);
  Column c = std::move(columns_[static_cast<std::size_t>(from)]);
  columns_.erase(columns_.begin() + from);
  columns_.insert(columns_.begin() + to, std::move(c));
  resolveFields();
  endMoveColumns();
  emit columnsChanged();
}

void DatasetModel::setColumnVisible(int column, bool visible) {
  columns_.at(static_cast<std::size_t>(column)).visible = visible;
  emit columnsChanged();
}

void DatasetModel::setColumnMask(int column, std::string mask) {
  columns_.at(static_cast<std::size_t>(column)).mask = std::move(mask);
  // The mask affects only the displayed text, as the edit and native values are made without it,
  // so one role is announced for the column.
  if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

void DatasetModel::setColumnInputPattern(int column, std::string pattern) {
  columns_.at(static_cast<std::size_t>(column)).inputPattern = std::move(pattern);
}

void DatasetModel::setColumnWidth(int column, int width) { columns_.at(static_cast<std::size_t>(column)).width = width; }

void DatasetModel::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

void DatasetModel::setRowStyle(RowStyleRule rule) {
  rowStyle_ = std::move(rule);
  if (rowCount_ > 0) emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

void DatasetModel::setCellStyle(CellStyleRule rule) {
  cellStyle_ = std::move(rule);
  if (rowCount_ > 0) emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

// The cell rule receives the finished row style and its result is used as it is, so a rule that
// wants to keep the row's colour or bold must return them itself.
RowStyle DatasetModel::cellStyle(int row, int col) const {
  RowStyle s = rowStyle(row);
  if (!cellStyle_) return s;
  const db::Dataset* src = seek(row);
  return src ? cellStyle_(*src, column(col).field, s) : s;
}

void DatasetModel::setRowFilter(RowPredicate predicate, bool onDataset) {
  db::Dataset* ds = dataset();
  // Worked out before the predicate is moved away below. An empty predicate never goes onto the
  // dataset, so clearing the filter takes the restoring branch even with onDataset set.
  bool take = onDataset && predicate;
  if (ds && take) {
    // The dataset's own filter follows the grid's, so its cursor stays on
    // shown rows; a predicate the code had set on it keeps working beside it.
    if (!filterOnDataset_) {
      datasetWasFiltered_ = ds->filtered();
      datasetPredicate_ = ds->filterPredicate();
    }
    // The saved predicate is combined with the new one, not with the previous combination: with P
    // on the dataset and grid filters A and then B, it gets P and A, then P and B. A predicate
    // that was switched off when saved is left out.
    RowPredicate own = datasetWasFiltered_ ? datasetPredicate_ : RowPredicate();
    ds->setFilterPredicate(own ? RowPredicate([own, predicate](const db::Dataset& d) { return own(d) && predicate(d); })
                               : predicate);
    ds->setFiltered(true);
  } else if (ds && filterOnDataset_) {
    // Gives the dataset back the predicate and the on or off switch it had before the first grid
    // filter was put on it.
    ds->setFilterPredicate(datasetPredicate_);
    ds->setFiltered(datasetWasFiltered_);
    datasetPredicate_ = {};
  }
  rowFilter_ = std::move(predicate);
  filterOnDataset_ = take;
  reload();
}

void DatasetModel::setBaseFilter(RowPredicate predicate) {
  baseFilter_ = std::move(predicate);
  reload();
}

void DatasetModel::setViewSort(std::vector<db::SortKey> keys) {
  viewSort_ = std::move(keys);
  reload();
}

void DatasetModel::reload() {
  beginResetModel();
  rebuildView();
  resolveFields();
  rowCount_ = (view_->active() ? view_->recordCount() : 0) + (insertRow_ ? 1 : 0);
  endResetModel();
}

// ------------------------------------------------------------------ change tracking

// A model whose columns nobody chose shows every field of the dataset as it
// is now: a query opened after the grid was built brings its fields with it.
void DatasetModel::structureChanged() {
  if (!autoColumns_) {
    // The chosen columns find their fields now: the widths they take from
    // them (a grid built before its query opened) are worked out again.
    reload();
    emit columnsFromFields();
    return;
  }
  beginResetModel();
  if (db::Dataset* ds = dataset()) columns_ = columnsOf(*ds);
  rebuildView();
  resolveFields();
  rowCount_ = (view_->active() ? view_->recordCount() : 0) + (insertRow_ ? 1 : 0);
  endResetModel();
  emit columnsFromFields();
}

void DatasetModel::rowsChanged() {
  db::Dataset* ds = dataset();
  // Appending is assumed only when nothing can reorder or hide rows: no sort, no filter and no
  // insert row on either cursor. Otherwise new rows could land anywhere, and a full reload is
  // needed.
  bool sameOrder = ds && viewSort_.empty() && ds->sort().empty() && view_->sort().empty() && !view_->filtered() &&
                   !ds->filtered() && !insertRow_ && ds->state() != db::Dataset::State::Insert;
  int n = view_->active() ? view_->recordCount() : 0;
  if (sameOrder && n > rowCount_) {
    // Rows fetched or appended at the end: the view keeps its selection.
    beginInsertRows({}, rowCount_, n - 1);
    rowCount_ = n;
    endInsertRows();
    return;
  }
  reload();
}

void DatasetModel::stateChanged() {
  db::Dataset* ds = dataset();
  bool inserting = ds && ds->state() == db::Dataset::State::Insert;
  // Entering or leaving insert adds or removes the extra last row, which needs a reload. Other
  // state changes keep the row count but can change which cursor seek() reads from, so a repaint
  // is enough.
  if (inserting != insertRow_) {
    reload();
    return;
  }
  if (rowCount_ > 0) emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

void DatasetModel::fieldChanged(int field) {
  if (field < 0) {
    if (rowCount_ > 0) emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
    return;
  }
  // The whole row is repainted, not one cell, because the row and cell style rules may depend on
  // the assigned field.
  int r = currentRow();
  if (r >= 0) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

// ------------------------------------------------------------------ rows

bool DatasetModel::isInsertRow(int row) const { return insertRow_ && row == rowCount_ - 1; }

// Gives the cursor to read a row from, or null when the row is out of range. The clone is shared
// and moves with each call, so use the result before asking for another row. The dataset itself is
// returned for the insert row and for the row in edit, so values not yet posted are shown.
const db::Dataset* DatasetModel::seek(int row) const {
  db::Dataset* ds = dataset();
  if (row < 0 || row >= rowCount_) return nullptr;
  if (isInsertRow(row)) return ds;
  if (!view_->active() || row >= view_->recordCount()) return nullptr;
  // Model rows start at 0 and record numbers at 1, so row 4 is record 5. The test avoids a move
  // when several cells of one row are read in turn.
  if (view_->recNo() != row + 1) view_->setRecNo(row + 1);
  if (ds && ds->state() == db::Dataset::State::Edit && view_->bookmark() == ds->bookmark()) return ds;
  return view_.get();
}

db::Bookmark DatasetModel::bookmarkAt(int row) const {
  if (isInsertRow(row) || row < 0 || row >= rowCount_ || !view_->active()) return db::kNoBookmark;
  if (view_->recNo() != row + 1) view_->setRecNo(row + 1);
  return view_->bookmark();
}

// Tries the last row found and its neighbours before scanning from the top: after a hit at 10 it
// probes 10, 11 and 9, which makes stepping through a large grid cheap. Probing moves the clone,
// never the dataset. A record hidden by the model's filters gives -1.
int DatasetModel::rowOf(db::Bookmark b) const {
  if (b == db::kNoBookmark) return -1;
  int n = view_->active() ? view_->recordCount() : 0;
  for (int probe : {rowHint_, rowHint_ + 1, rowHint_ - 1})
    if (probe >= 0 && probe < n && bookmarkAt(probe) == b) return rowHint_ = probe;
  for (int i = 0; i < n; ++i)
    if (bookmarkAt(i) == b) return rowHint_ = i;
  return -1;
}

int DatasetModel::currentRow() const {
  db::Dataset* ds = dataset();
  if (!ds || !ds->active()) return -1;
  // A record being inserted is found by its place at the end, as bookmarkAt() gives no bookmark
  // for it.
  if (ds->state() == db::Dataset::State::Insert) return insertRow_ ? rowCount_ - 1 : -1;
  return rowOf(ds->bookmark());
}

bool DatasetModel::makeCurrent(int row) {
  db::Dataset* ds = dataset();
  if (!ds || row < 0 || row >= rowCount_) return false;
  if (isInsertRow(row)) return true;
  db::Bookmark b = bookmarkAt(row);
  // While inserting, the dataset stands on the new record, so an equal bookmark does not prove it
  // is on this row and the move is still made.
  if (ds->bookmark() == b && ds->state() != db::Dataset::State::Insert) return true;
  try {
    if (!ds->gotoBookmark(b)) return false;
  } catch (const core::Abort&) {
    return false;
  } catch (const core::ValidationError& e) {
    emit errorRaised(QString::fromUtf8(e.what()));
    if (!e.field().empty()) emit fieldRefused(QString::fromStdString(e.field()));
    return false;
  } catch (const std::exception& e) {
    emit errorRaised(QString::fromStdString(errorText(e)));
    return false;
  }
  return true;
}

core::Value DatasetModel::value(int row, int column) const {
  const db::Dataset* src = seek(row);
  // A column out of range or without a field reads as null, like a row that cannot be reached, so
  // painting needs no checks of its own.
  int f = column >= 0 && column < static_cast<int>(fieldIdx_.size()) ? fieldIdx_[static_cast<std::size_t>(column)] : -1;
  if (!src || f < 0) return core::Null{};
  return src->field(f).value();
}

std::string DatasetModel::text(int row, int col) const {
  return displayText(value(row, col), fieldOf(col), column(col).mask);
}

std::vector<std::pair<std::string, core::Value>> DatasetModel::rowValues(int row) const {
  std::vector<std::pair<std::string, core::Value>> out;
  const db::Dataset* src = seek(row);
  if (!src) return out;
  for (int i = 0; i < src->fieldCount(); ++i) out.emplace_back(src->fieldDef(i).name, src->field(i).value());
  return out;
}

RowStyle DatasetModel::rowStyle(int row) const {
  RowStyle style;
  const db::Dataset* src = seek(row);
  if (!src) return style;
  if (nucorField_ >= 0) {
    // `nucor` holds a colour in blue-green-red order; any value but 0 paints
    // the row in that colour; pure red is also bold and struck out, pure blue
    // bold, any other colour keeps the font.
    db::Field f = src->field(nucorField_);
    if (!f.isNull()) {
      std::int64_t c = 0;
      // Becomes false for a value that is no whole number, such as 2.5 or text that does not
      // parse; the row then keeps its plain style instead of failing while it is painted.
      bool whole = true;
      try {
        core::Value v = f.value();
        if (auto* s = std::get_if<std::string>(&v)) c = core::parseInt64(core::trimBlanks(*s));
        else if (std::holds_alternative<double>(v) || std::holds_alternative<core::Currency>(v)) {
          double d = f.asDouble();
          whole = d == static_cast<double>(static_cast<std::int64_t>(d));
          c = static_cast<std::int64_t>(d);
        } else c = f.asInt64();
      } catch (const std::exception&) {
        whole = false;
      }
      if (whole && c != 0) {
        // Only the low 24 bits are kept as colour. The value 255 is red, so bold and struck out;
        // 0xFF0000 is blue, so bold; 0x00FF00 is green and keeps the font.
        style.color = static_cast<unsigned>(c & 0xFFFFFF);
        style.bold = c == 255 || c == 0xFF0000;
        style.strikeOut = c == 255;
      }
    }
  }
  // The rule can add bold or strike-out to what the field gave but cannot take them off, while a
  // colour it sets replaces the field's.
  if (rowStyle_) {
    RowStyle extra = rowStyle_(*src);
    style.bold = style.bold || extra.bold;
    style.strikeOut = style.strikeOut || extra.strikeOut;
    if (extra.color) style.color = extra.color;
  }
  return style;
}

// ------------------------------------------------------------------ Qt model

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_; }

int DatasetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount_) return {};
  int col = index.column();
  const Column& c = column(col);
  const db::FieldDef& def = fieldOf(col);
  ColumnKind kind = resolveKind(c, def);
  switch (role) {
    case Qt::DisplayRole: {
      // Check and image columns show no text; they are drawn from the check state and decoration
      // roles below.
      if (kind != ColumnKind::Text) return {};
      if (c.lookup) {
        // The lookup is made with the plain text of the value, without the column's mask, so
        // formatting cannot spoil the match. Null stays empty and is not looked up.
        core::Value v = value(index.row(), col);
        return core::isNull(v) ? QVariant() : qs(lookupText(c, displayText(v, def, {})));
      }
      if (c.editor == Editor::Color) {
        const QVariant v = nativeValue(value(index.row(), col));
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return v.isNull() || !ok ? QVariant() : qs(colorName(static_cast<unsigned>(n)));
      }
      return qs(text(index.row(), col));
    }
    case Qt::EditRole: {
      // Editors get the text without the column's mask, and an image has no text to edit.
      if (kind == ColumnKind::Image) return {};
      core::Value v = value(index.row(), col);
      if (isNumericType(def.type) && !core::isNull(v)) {
        std::string t = displayText(v, def, {});
        return qs(t);
      }
      return qs(displayText(v, def, {}));
    }
    case ValueRole:
      return nativeValue(value(index.row(), col));
    case BookmarkRole:
      return static_cast<qulonglong>(bookmarkAt(index.row()));
    case Qt::CheckStateRole:
      if (kind != ColumnKind::Check) return {};
      return isChecked(value(index.row(), col)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      Align a = resolveAlign(c, def);
      int h = a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
      return h | Qt::AlignVCenter;
    }
    case Qt::ForegroundRole: {
      RowStyle s = cellStyle(index.row(), index.column());
      if (!s.color) return {};
      // The lowest byte is red: 0xFF8000 gives red 0, green 128 and blue 255.
      unsigned bgr = *s.color;
      return QBrush(QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                           static_cast<int>((bgr >> 16) & 0xFF)));
    }
    case Qt::FontRole: {
      RowStyle s = cellStyle(index.row(), index.column());
      if (!s.bold && !s.strikeOut && !s.underline) return {};
      QFont f;
      f.setBold(s.bold);
      f.setStrikeOut(s.strikeOut);
      f.setUnderline(s.underline);
      return f;
    }
    case Qt::DecorationRole: {
      // A colour column draws a swatch beside the name given for the display role; null or a value
      // that is not a number draws none.
      if (c.editor == Editor::Color) {
        const QVariant v = nativeValue(value(index.row(), col));
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (v.isNull() || !ok) return {};
        const unsigned bgr = static_cast<unsigned>(n);
        return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                      static_cast<int>((bgr >> 16) & 0xFF));
      }
      if (kind != ColumnKind::Image) return {};
      core::Value v = value(index.row(), col);
      const std::string* bytes = nullptr;
      if (auto* b = std::get_if<core::Blob>(&v)) bytes = &b->bytes;
      else if (auto* s = std::get_if<std::string>(&v)) bytes = s;
      if (!bytes || bytes->empty()) return {};
      QByteArray raw(bytes->data(), static_cast<qsizetype>(bytes->size()));
      QString key = QStringLiteral("orvane-cell-%1-%2").arg(qHash(raw)).arg(raw.size());
      QPixmap pm;
      // Views ask for this often, so a decoded picture is kept in Qt's shared cache. Bytes that do
      // not decode give no picture and are not cached, so they are tried again at the next
      // request.
      if (!QPixmapCache::find(key, &pm)) {
        if (!pm.loadFromData(raw)) return {};
        QPixmapCache::insert(key, pm);
      }
      return pm;
    }
    default:
      return {};
  }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) {
    const Column& c = column(section);
    if (!c.caption.empty()) return qs(c.caption);
    // The field's caption: its display name, the column catalogue's, or words made of its name.
    const db::FieldDef& d = fieldOf(section);
    return qs(d.name.empty() ? c.field : db::columnCaption(d));
  }
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
  if (role == kCampoRole) return QStringList{qs(column(section).key()), qs(column(section).field)};
  return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  const Column& c = column(index.column());
  const db::FieldDef& def = fieldOf(index.column());
  // A locked grid still opens a memo's text to be read (its editor takes no typing).
  const bool aberto = !readOnly_ || def.type == db::FieldType::TextBlob;
  // A cell is editable only if the column and the field both allow it, the field is a stored data
  // field present in the view, and the dataset still exists. Image columns get neither the check
  // nor the edit flag.
  bool editable = aberto && !c.readOnly && c.focusable && !def.readOnly && def.kind == db::FieldKind::Data &&
                  fieldIdx_[static_cast<std::size_t>(index.column())] >= 0 && dataset() != nullptr;
  ColumnKind kind = resolveKind(c, def);
  if (editable && kind == ColumnKind::Check) f |= Qt::ItemIsUserCheckable;
  else if (editable && kind == ColumnKind::Text) f |= Qt::ItemIsEditable;
  return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  db::Dataset* ds = dataset();
  // The test of readOnly_ is needed beside the flags, because flags() keeps memo text editable in
  // a locked grid so that it can be opened for reading.
  if (!ds || readOnly_ || !index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
    return false;
  if (role != Qt::EditRole && role != Qt::CheckStateRole) return false;
  int row = index.row();
  int f = fieldIdx_[static_cast<std::size_t>(index.column())];
  std::string typed;
  try {
    if (!isInsertRow(row)) {
      db::Bookmark b = bookmarkAt(row);
      // Moving first makes the assignment land on the edited row and not on the dataset's current
      // one. Leaving another row may post its pending edit, so this move can be refused and throws
      // into the handlers below.
      if (ds->bookmark() != b || ds->state() == db::Dataset::State::Insert)
        if (!ds->gotoBookmark(b)) return false;
    }
    // Edit or insert may already be under way from an earlier cell of the row; edit() is called
    // only to start one.
    if (!ds->editing()) ds->edit();
    db::Field field = ds->field(f);
    if (role == Qt::CheckStateRole) {
      bool on = value.toInt() == Qt::Checked;
      if (field.type() == db::FieldType::Boolean) field.setBoolean(on);
      else field.setString(on ? "S" : "N");
    } else {
      std::string t = value.toString().toStdString();
      typed = isNumericType(field.type()) ? normalizeNumberText(t) : t;
      field.setAsString(typed);
    }
  } catch (const core::Abort&) {
    // An abort counts as a refusal and repaints the cell but raises no message.
    ++refusals_;
    emit dataChanged(index, index);
    return false;
  } catch (const std::exception& e) {
    // The dataset put the old value back; the cell shows it again.
    ++refusals_;
    emit dataChanged(index, index);
    // The refusal's exception, field and typed text are available only while errorRaised is being
    // emitted, so a slot must read them during a direct call; a queued slot would find them
    // cleared.
    detail::pendingCellRefusal() = {std::current_exception(), ds->field(f).name(), typed};
    emit errorRaised(QString::fromStdString(errorText(e)));
    detail::pendingCellRefusal() = {};
    return false;
  }
  // The move or the assignment may have changed row numbers, for instance when leaving an insert
  // removes its row, so the row is looked up again. The old number serves if it is not found.
  int r = currentRow();
  if (r < 0) r = row;
  emit dataChanged(this->index(r, 0), this->index(r, columnCount() - 1));
  return true;
}

// Only an open on-demand query with rows still to come can grow by scrolling. A plain dataset
// fails the cast and so does a destroyed one, whose pointer is null.
bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid()) return false;
  auto* q = dynamic_cast<db::Query*>(dataset());
  return q && q->active() && !q->allFetched() && q->fetchMode() == db::FetchMode::OnDemand;
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  auto* q = dynamic_cast<db::Query*>(dataset());
  try {
    q->fetchNext(pageSize_);
  } catch (const std::exception& e) {
    emit errorRaised(QString::fromStdString(errorText(e)));
  }
  // The check turns the larger record count into rowsChanged(), which adds the rows to the model.
  // It also runs after a failed fetch; if the count was already reported, it finds no difference
  // there and adds nothing twice.
  link_->check();
}

QStringList DatasetModel::mimeTypes() const { return {QString::fromLatin1(RowsMimeData::kMimeType)}; }

QMimeData* DatasetModel::mimeData(const QModelIndexList& indexes) const {
  auto* mime = new RowsMimeData;
  mime->source = const_cast<DatasetModel*>(this);
  std::vector<int> rows;
  // A selection holds one index per cell, so a row with five selected cells comes five times;
  // sorting and unique leave each row once, in grid order. The insert row is left out, as it has
  // no bookmark to drag.
  for (const QModelIndex& i : indexes)
    if (i.isValid() && i.model() == this && !isInsertRow(i.row())) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int r : rows) mime->bookmarks.push_back(bookmarkAt(r));
  // The data under the MIME type is just the number of rows as text. A drop target gets the rows
  // themselves from the object's source and bookmarks, so it must cast to RowsMimeData within the
  // same process.
  mime->setData(QString::fromLatin1(RowsMimeData::kMimeType), QByteArray::number(static_cast<int>(rows.size())));
  return mime;
}

}  // namespace orvane::platform::widgets
