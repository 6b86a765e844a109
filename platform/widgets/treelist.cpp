/*
 * Turns flat rows that name their parent by key into a Qt tree and keeps the tree's current node
 * and the dataset's cursor on the same row. TreeModel reads all keys through a clone cursor into
 * nodes_, one node for each record, and every QModelIndex carries its node's place in that vector
 * as internal id. Cell texts are not stored: data positions the clone and reads them when asked.
 * Changes in the dataset rebuild the nodes inside a model reset, after which TreeList finds its
 * current row again by bookmark.
 */
#include "platform/widgets/treelist.h"
#include "platform/widgets/qtext.h"

#include <QHeaderView>

#include <map>

#include "core/text.h"
#include "platform/widgets/cellformat.h"
#include "platform/widgets/datasetlink.h"

namespace orvane::platform::widgets {
namespace {
using orvane::platform::widgets::qs;
}  // namespace

TreeModel::TreeModel(db::Dataset& dataset, std::string keyField, std::string parentField, std::vector<Column> columns,
                     QObject* parent)
    : QAbstractItemModel(parent),
      link_(std::make_unique<DatasetLink>(dataset)),
      key_(std::move(keyField)),
      parent_(std::move(parentField)),
      columns_(std::move(columns)) {
  if (columns_.empty()) columns_ = columnsOf(dataset);
  connect(link_.get(), &DatasetLink::structureChanged, this, &TreeModel::reload);
  connect(link_.get(), &DatasetLink::rowsChanged, this, &TreeModel::reload);
  // Nothing is rebuilt while a row is being edited; the tree catches up once the dataset leaves
  // the edit state.
  connect(link_.get(), &DatasetLink::stateChanged, this, [this] {
    db::Dataset* ds = this->dataset();
    if (ds && !ds->editing()) reload();  // a posted row may have a new parent
  });
  // Called without a model reset, since no view can be attached during construction.
  build();
}

// Defined here because the header only declares DatasetLink, and unique_ptr needs the complete
// type to delete it.
TreeModel::~TreeModel() = default;

db::Dataset* TreeModel::dataset() const { return link_->dataset(); }

// The internal ids point into nodes_, so old indexes mean nothing after build. The reset makes
// views drop them, and with them the current node and the expanded state.
void TreeModel::reload() {
  beginResetModel();
  build();
  endResetModel();
}

// Works in two passes, because a child may come before its parent: the first collects keys and
// parent keys, the second links the nodes. An inactive dataset or an unknown key or parent field
// leaves an empty tree.
void TreeModel::build() {
  nodes_.clear();
  roots_.clear();
  if (db::Dataset* ds = dataset()) view_ = ds->cloneCursor();
  if (!view_ || !view_->active()) return;
  int k = view_->fieldIndex(key_), p = view_->fieldIndex(parent_);
  if (k < 0 || p < 0) return;
  std::map<std::string, int> byKey;
  int n = view_->recordCount();
  nodes_.resize(static_cast<std::size_t>(n));
  std::vector<std::string> parents(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r) {
    // Record numbers start at 1, node numbers at 0.
    view_->setRecNo(r + 1);
    Node& node = nodes_[static_cast<std::size_t>(r)];
    node.row = r;
    node.bookmark = view_->bookmark();
    // emplace keeps the first entry, so when a key occurs twice the children go to the earlier
    // row.
    byKey.emplace(view_->field(k).asString(), r);
    parents[static_cast<std::size_t>(r)] = view_->field(p).isNull() ? std::string() : view_->field(p).asString();
  }
  for (int r = 0; r < n; ++r) {
    auto it = parents[static_cast<std::size_t>(r)].empty() ? byKey.end() : byKey.find(parents[static_cast<std::size_t>(r)]);
    // A row that names itself (or a missing parent) is a root, so no cycle hangs the tree.
    int parent = it == byKey.end() || it->second == r ? -1 : it->second;
    // Walks up the links made so far and makes r a root if it meets r again. With row 0 naming row
    // 1 and row 1 naming row 0, row 0 is placed under 1 first; then row 1 walks 0, 1, finds itself
    // and becomes the root. Since no cycle is ever stored, the walk ends.
    for (int a = parent; a >= 0 && parent >= 0; a = nodes_[static_cast<std::size_t>(a)].parent)
      if (a == r) parent = -1;
    Node& node = nodes_[static_cast<std::size_t>(r)];
    node.parent = parent;
    std::vector<int>& siblings = parent < 0 ? roots_ : nodes_[static_cast<std::size_t>(parent)].children;
    // Taken before push_back, so it is the node's index in its sibling list, which is the row
    // number Qt sees.
    node.position = static_cast<int>(siblings.size());
    siblings.push_back(r);
  }
}

db::Bookmark TreeModel::bookmarkOf(const QModelIndex& index) const {
  if (!index.isValid()) return db::kNoBookmark;
  return nodes_[static_cast<std::size_t>(index.internalId())].bookmark;
}

// A linear search; gives the first column's index, or an invalid one when the bookmark is not in
// the tree.
QModelIndex TreeModel::indexOf(db::Bookmark bookmark) const {
  for (const Node& n : nodes_)
    if (n.bookmark == bookmark) return createIndex(n.position, 0, static_cast<quintptr>(n.row));
  return {};
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
  const std::vector<int>& list = parent.isValid() ? nodes_[static_cast<std::size_t>(parent.internalId())].children : roots_;
  if (row < 0 || row >= static_cast<int>(list.size()) || column < 0 || column >= columnCount()) return {};
  return createIndex(row, column, static_cast<quintptr>(list[static_cast<std::size_t>(row)]));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  int p = nodes_[static_cast<std::size_t>(child.internalId())].parent;
  if (p < 0) return {};
  // Parents are reported in column 0, the only column for which rowCount admits children.
  return createIndex(nodes_[static_cast<std::size_t>(p)].position, 0, static_cast<quintptr>(p));
}

int TreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>((parent.isValid() ? nodes_[static_cast<std::size_t>(parent.internalId())].children : roots_).size());
}

int TreeModel::columnCount(const QModelIndex&) const { return static_cast<int>(columns_.size()); }

// The nodes stay as they are; the reset only makes views ask for the pictures again.
void TreeModel::setDecoration(std::string field, std::function<QVariant(const core::Value&)> picture) {
  beginResetModel();
  decorationField_ = std::move(field);
  decoration_ = std::move(picture);
  endResetModel();
}

// Although const, this moves the clone's record, so each read positions it first and nothing may
// rely on where it stands. A valid index implies a node, and so a view_.
QVariant TreeModel::data(const QModelIndex& index, int role) const {
  if (index.isValid() && role == Qt::DecorationRole) {
    if (index.column() != 0 || !decoration_) return {};
    const int f = view_->fieldIndex(decorationField_);
    if (f < 0) return {};
    view_->setRecNo(nodes_[static_cast<std::size_t>(index.internalId())].row + 1);
    return decoration_(view_->field(f).value());
  }
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)) return {};
  const Column& c = columns_[static_cast<std::size_t>(index.column())];
  int f = view_->fieldIndex(c.field);
  if (f < 0) return {};
  if (role == Qt::TextAlignmentRole)
    return static_cast<int>((resolveAlign(c, view_->fieldDef(f)) == Align::Right ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
  view_->setRecNo(nodes_[static_cast<std::size_t>(index.internalId())].row + 1);
  return qs(displayText(view_->field(f).value(), view_->fieldDef(f), c.mask));
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  const Column& c = columns_[static_cast<std::size_t>(section)];
  if (!c.caption.empty()) return qs(c.caption);
  // Headers can be asked for before there is a clone; the field name then stands in for the
  // caption.
  int f = view_ ? view_->fieldIndex(c.field) : -1;
  if (f < 0) return qs(c.field);
  return qs(db::columnCaption(view_->fieldDef(f)));
}

TreeList::TreeList(db::Dataset& dataset, std::string keyField, std::string parentField, std::vector<Column> columns,
                   QWidget* parent)
    : QTreeView(parent), model_(new TreeModel(dataset, std::move(keyField), std::move(parentField), std::move(columns), this)) {
  setModel(model_);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* link = new DatasetLink(dataset, this);
  connect(link, &DatasetLink::scrolled, this, &TreeList::follow);
  // A reset clears the current index, so it is looked up again. Connected after setModel, so the
  // view's own reset runs before follow.
  connect(model_, &QAbstractItemModel::modelReset, this, &TreeList::follow);
  // setModel creates the selection model, so this connection has to come after it.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    db::Dataset* ds = model_->dataset();
    db::Bookmark b = model_->bookmarkOf(current);
    // Skips moves made by follow itself and rows the dataset is already on, which would otherwise
    // send the two cursors chasing each other.
    if (syncing_ || !ds || b == db::kNoBookmark || ds->bookmark() == b) return;
    try {
      ds->gotoBookmark(b);
    } catch (const std::exception&) {
      follow();  // refused: back to the dataset's row
    }
  });
  follow();
}

void TreeList::follow() {
  db::Dataset* ds = model_->dataset();
  if (!ds || syncing_) return;
  QModelIndex i = model_->indexOf(ds->bookmark());
  // Compared by first column, so a current cell in another column of the right row is left alone.
  if (!i.isValid() || i == currentIndex().siblingAtColumn(0)) return;
  syncing_ = true;
  // Opens the ancestors, so that the row is visible when it becomes current.
  for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) expand(p);
  setCurrentIndex(i);
  syncing_ = false;
}

}  // namespace orvane::platform::widgets
