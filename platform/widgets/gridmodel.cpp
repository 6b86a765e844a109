/*
 * Lays group headers, group footers and detail rows between the records of a DatasetModel, as a
 * flat list of rows. rebuild computes that list from the group columns, collapsed_ and
 * expandedMasters_, filling rows_ (grid row to source) and rowOfSource_ (the reverse), which the
 * mapping and data methods then look up. With no grouping and nothing expanded, identity_ is set,
 * both tables stay empty and row numbers pass through. Setters and structural source changes
 * rebuild inside a model reset and then emit rowsRebuilt; rows inserted into a plain grid are
 * passed on as insertions.
 */
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/qtext.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>

#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/summary.h"

namespace orvane::platform::widgets {
namespace {
using orvane::platform::widgets::qs;
}  // namespace

GridModel::GridModel(DatasetModel& source, QObject* parent) : QAbstractProxyModel(parent), source_(&source) {
  QAbstractProxyModel::setSourceModel(&source);
  auto reset = [this] {
    beginResetModel();
    rebuild();
    endResetModel();
    emit rowsRebuilt();
  };
  connect(&source, &QAbstractItemModel::modelReset, this, reset);
  // Rows fetched at the end of a plain grid keep the view's selection.
  connect(&source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
    if (!identity_) return;
    // Remembers that beginInsertRows was called, because rowsInserted must either close that
    // insertion or, when none was opened, do a full reset.
    pendingInsert_ = true;
    beginInsertRows({}, first, last);
  });
  connect(&source, &QAbstractItemModel::rowsInserted, this, [this, reset] {
    if (!pendingInsert_) return reset();
    pendingInsert_ = false;
    endInsertRows();
  });
  connect(&source, &QAbstractItemModel::rowsRemoved, this, reset);
  connect(&source, &QAbstractItemModel::columnsMoved, this, reset);
  connect(&source, &QAbstractItemModel::layoutChanged, this, reset);
  connect(&source, &QAbstractItemModel::dataChanged, this, &GridModel::sourceDataChanged);
  connect(&source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  rebuild();
}

void GridModel::setGroupColumns(std::vector<std::string> keys) {
  beginResetModel();
  groups_ = std::move(keys);
  rebuild();
  endResetModel();
  emit rowsRebuilt();
}

void GridModel::setGroupFooters(bool on) {
  beginResetModel();
  groupFooters_ = on;
  rebuild();
  endResetModel();
  emit rowsRebuilt();
}

void GridModel::setHasDetail(bool on) {
  beginResetModel();
  hasDetail_ = on;
  // An entry left here would keep identity_ false and the row tables in use with no detail to
  // show.
  if (!on) expandedMasters_.clear();
  rebuild();
  endResetModel();
  emit rowsRebuilt();
}

// Rows are grouped by cell text, so values that read the same fall into one group.
std::string GridModel::groupKey(int sourceRow, int column) const { return source_->text(sourceRow, column); }

void GridModel::rebuild() {
  rows_.clear();
  rowOfSource_.clear();
  std::vector<int> groupCols;
  for (const std::string& g : groups_) {
    int c = source_->columnOf(g);
    if (c >= 0) groupCols.push_back(c);
  }
  int n = source_->rowCount();
  // A plain grid needs no tables: grid row 7 is source row 7. Opening one detail or grouping by a
  // known column ends this.
  identity_ = groupCols.empty() && expandedMasters_.empty();
  if (identity_) return;
  // -1 stays for records that get no grid row, those inside a collapsed group.
  rowOfSource_.assign(static_cast<std::size_t>(n), -1);
  // The record being inserted is not part of any group yet: it goes last.
  int grouped = n > 0 && source_->isInsertRow(n - 1) ? n - 1 : n;
  build(0, 0, grouped - 1, {}, groupCols);
  for (int r = grouped; r < n; ++r) {
    rowOfSource_[static_cast<std::size_t>(r)] = static_cast<int>(rows_.size());
    rows_.push_back({RowKind::Data, r, 0, r, r, {}});
  }
}

// Splits first to last, both inclusive, into runs of neighbouring rows with equal keys and
// recurses one level deeper for each open run; past the last level it adds the records. Nothing is
// sorted here, so a key that returns later gets a second header. With keys A, A, B and footers on,
// the rows are header A, 0, 1, footer A, header B, 2, footer B. With A collapsed they are header
// A, header B, 2, footer B, and rowOfSource_ is -1, -1, 2.
void GridModel::build(int level, int first, int last, const std::string& path, std::vector<int>& groupCols) {
  if (level == static_cast<int>(groupCols.size())) {
    for (int r = first; r <= last; ++r) {
      rowOfSource_[static_cast<std::size_t>(r)] = static_cast<int>(rows_.size());
      rows_.push_back({RowKind::Data, r, level, r, r, {}});
      // The detail row directly follows its master; detailRowOf looks nowhere else.
      if (hasDetail_ && !expandedMasters_.empty() && expandedMasters_.count(source_->bookmarkAt(r)))
        rows_.push_back({RowKind::Detail, r, level, r, r, {}});
    }
    return;
  }
  int col = groupCols[static_cast<std::size_t>(level)];
  int r = first;
  while (r <= last) {
    std::string key = groupKey(r, col);
    int end = r;
    while (end + 1 <= last && groupKey(end + 1, col) == key) ++end;
    // The path holds the keys of the outer groups too, so the same key under two parents collapses
    // separately. It also identifies the group across rebuilds, when row numbers change.
    std::string p = path + '\x1f' + key;
    rows_.push_back({RowKind::GroupHeader, -1, level, r, end, p});
    if (!collapsed_.count(p)) {
      build(level + 1, r, end, p, groupCols);
      if (groupFooters_) rows_.push_back({RowKind::GroupFooter, -1, level, r, end, p});
    }
    r = end + 1;
  }
}

// Does not regroup: a record whose group value was edited stays where it is until the next
// rebuild.
void GridModel::sourceDataChanged(const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
  if (identity_) {
    emit dataChanged(index(tl.row(), tl.column()), index(br.row(), br.column()), roles);
    return;
  }
  // Footers may change with any cell: repaint everything shown.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), roles);
}

// Rows out of range count as Data, so a caller that gets another kind may index rows_ without a
// check of its own.
GridModel::RowKind GridModel::rowKind(int row) const {
  if (identity_ || row < 0 || row >= static_cast<int>(rows_.size())) return RowKind::Data;
  return rows_[static_cast<std::size_t>(row)].kind;
}

int GridModel::sourceRowOf(int row) const {
  if (identity_) return row >= 0 && row < source_->rowCount() ? row : -1;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return -1;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  return r.kind == RowKind::Data ? r.source : -1;
}

int GridModel::rowOfSource(int sourceRow) const {
  if (identity_) return sourceRow;
  if (sourceRow < 0 || sourceRow >= static_cast<int>(rowOfSource_.size())) return -1;
  return rowOfSource_[static_cast<std::size_t>(sourceRow)];
}

int GridModel::groupLevel(int row) const {
  if (identity_ || row < 0 || row >= static_cast<int>(rows_.size())) return 0;
  return rows_[static_cast<std::size_t>(row)].level;
}

std::pair<int, int> GridModel::groupRange(int row) const {
  // Both ends are inclusive. A plain grid or a row out of range yields the whole source, {0, -1}
  // when it is empty.
  if (identity_ || row < 0 || row >= static_cast<int>(rows_.size())) return {0, source_->rowCount() - 1};
  const Row& r = rows_[static_cast<std::size_t>(row)];
  return {r.first, r.last};
}

QString GridModel::groupCaption(int row) const {
  if (rowKind(row) != RowKind::GroupHeader) return {};
  const Row& r = rows_[static_cast<std::size_t>(row)];
  int col = source_->columnOf(groups_.at(static_cast<std::size_t>(r.level)));
  QString caption = source_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
  // Counts records, not grid rows: a run from 4 to 6 shows 3, also with inner groups in it.
  return QStringLiteral("%1: %2 (%3)").arg(caption, qs(source_->text(r.first, col))).arg(r.last - r.first + 1);
}

bool GridModel::isExpanded(int row) const {
  RowKind k = rowKind(row);
  if (k == RowKind::GroupHeader) return !collapsed_.count(rows_[static_cast<std::size_t>(row)].path);
  int s = sourceRowOf(row);
  return k == RowKind::Data && s >= 0 && expandedMasters_.count(source_->bookmarkAt(s));
}

void GridModel::setExpanded(int row, bool expanded) {
  RowKind k = rowKind(row);
  if (k == RowKind::GroupHeader) {
    // Refers into rows_, so it must be used before rebuild clears them.
    const std::string& p = rows_[static_cast<std::size_t>(row)].path;
    if (expanded) collapsed_.erase(p);
    else collapsed_.insert(p);
  } else if (k == RowKind::Data && hasDetail_) {
    int s = sourceRowOf(row);
    // Expansion is kept by bookmark because source row numbers shift as records are inserted or
    // removed.
    db::Bookmark b = source_->bookmarkAt(s);
    if (b == db::kNoBookmark) return;
    if (expanded) expandedMasters_.insert(b);
    else expandedMasters_.erase(b);
  } else {
    return;
  }
  beginResetModel();
  rebuild();
  endResetModel();
  emit rowsRebuilt();
}

void GridModel::expandAll(bool expanded) {
  beginResetModel();
  collapsed_.clear();
  // Closing marks the outermost groups alone; with collapsed_ cleared, inner groups show open once
  // their parent is opened. The headers come from the old rows_, so this must run before rebuild.
  if (!expanded) {
    for (const Row& r : rows_)
      if (r.kind == RowKind::GroupHeader && r.level == 0) collapsed_.insert(r.path);
  }
  rebuild();
  endResetModel();
  emit rowsRebuilt();
}

int GridModel::detailRowOf(int sourceRow) const {
  int r = rowOfSource(sourceRow);
  if (r < 0 || identity_ || r + 1 >= static_cast<int>(rows_.size())) return -1;
  return rows_[static_cast<std::size_t>(r + 1)].kind == RowKind::Detail ? r + 1 : -1;
}

std::vector<int> GridModel::detailRows() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].kind == RowKind::Detail) out.push_back(static_cast<int>(i));
  return out;
}

// ------------------------------------------------------------------ Qt model

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const {
  // The model is flat: group levels show in GroupLevelRole, not as parents, so a valid parent has
  // no children.
  if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
  return createIndex(row, column);
}

QModelIndex GridModel::parent(const QModelIndex&) const { return {}; }

int GridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return identity_ ? source_->rowCount() : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->columnCount(); }

QModelIndex GridModel::mapToSource(const QModelIndex& proxy) const {
  if (!proxy.isValid()) return {};
  // Headers, footers and detail rows have no record and map to an invalid index.
  int s = sourceRowOf(proxy.row());
  return s < 0 ? QModelIndex() : source_->index(s, proxy.column());
}

QModelIndex GridModel::mapFromSource(const QModelIndex& src) const {
  if (!src.isValid()) return {};
  int r = rowOfSource(src.row());
  return r < 0 ? QModelIndex() : index(r, src.column());
}

QVariant GridModel::data(const QModelIndex& idx, int role) const {
  if (!idx.isValid()) return {};
  RowKind k = rowKind(idx.row());
  if (role == RowKindRole) return static_cast<int>(k);
  if (role == GroupLevelRole) return groupLevel(idx.row());
  if (k == RowKind::Data) return source_->data(mapToSource(idx), role);
  if (k == RowKind::Detail) return {};
  const Row& r = rows_[static_cast<std::size_t>(idx.row())];
  if (role == Qt::BackgroundRole) return QBrush(k == RowKind::GroupHeader ? QColor(0xE4, 0xE9, 0xF2) : QColor(0xF3, 0xF3, 0xF3));
  if (role == Qt::FontRole) {
    QFont f;
    f.setBold(true);
    return f;
  }
  if (k == RowKind::GroupHeader) {
    if (role == Qt::DisplayRole && idx.column() == 0)
      return QStringLiteral("%1 %2").arg(isExpanded(idx.row()) ? QStringLiteral("▾") : QStringLiteral("▸"),
                                         groupCaption(idx.row()));
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
  }
  // Group footer: the column's group summary.
  Summary kind = source_->column(idx.column()).groupFooter;
  if (kind == Summary::None) return {};
  if (role == Qt::DisplayRole)
    return qs(summaryText(*source_, idx.column(), kind, summarizeRange(*source_, idx.column(), kind, r.first, r.last)));
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
  // Gives the summary as a number where it is one, so a reader of this role need not parse the
  // formatted text.
  if (role == DatasetModel::ValueRole) {
    core::Value v = summarizeRange(*source_, idx.column(), kind, r.first, r.last);
    if (auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<qlonglong>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return qs(summaryText(*source_, idx.column(), kind, v));
  }
  return {};
}

// Columns are the model's, whatever the first row is.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) return source_->headerData(section, orientation, role);
  return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& idx) const {
  if (!idx.isValid()) return Qt::NoItemFlags;
  switch (rowKind(idx.row())) {
    case RowKind::Data: return source_->flags(mapToSource(idx));
    case RowKind::GroupHeader: return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Footers and detail rows cannot be selected.
    default: return Qt::ItemIsEnabled;
  }
}

// Rows fetched this way come back through rowsInserted: a plain grid inserts them, any other
// resets.
bool GridModel::canFetchMore(const QModelIndex& parent) const { return source_->canFetchMore(parent); }
void GridModel::fetchMore(const QModelIndex& parent) { source_->fetchMore(parent); }

QStringList GridModel::mimeTypes() const { return source_->mimeTypes(); }

QMimeData* GridModel::mimeData(const QModelIndexList& indexes) const {
  QModelIndexList mapped;
  for (const QModelIndex& i : indexes) {
    QModelIndex s = mapToSource(i);
    // Group headers can be selected but have no source index, so they are dropped from the drag.
    if (s.isValid()) mapped.push_back(s);
  }
  return source_->mimeData(mapped);
}

}  // namespace orvane::platform::widgets
