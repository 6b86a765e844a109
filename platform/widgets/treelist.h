#pragma once
#include <QAbstractItemModel>
#include <QTreeView>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/widgets/column.h"

namespace orvane::platform::widgets {

class DatasetLink;

// Hierarchical rows of a dataset: each row's `parentField` names the
// `keyField` of its parent; rows without a parent found are roots, in the
// dataset's order. Read through a clone cursor like the grids.
class TreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  TreeModel(db::Dataset& dataset, std::string keyField, std::string parentField, std::vector<Column> columns,
            QObject* parent = nullptr);
  ~TreeModel() override;
  db::Dataset* dataset() const;
  db::Bookmark bookmarkOf(const QModelIndex& index) const;
  QModelIndex indexOf(db::Bookmark bookmark) const;
  void reload();
  // The picture beside each node's first column, from the value of `field` of its
  // row (an empty QVariant: none).
  void setDecoration(std::string field, std::function<QVariant(const core::Value&)> picture);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Node {
    int row = -1;  // in the clone
    db::Bookmark bookmark = db::kNoBookmark;
    int parent = -1;
    int position = 0;  // among its siblings
    std::vector<int> children;
  };
  void build();
  std::unique_ptr<DatasetLink> link_;
  std::unique_ptr<db::Dataset> view_;
  std::string key_, parent_;
  std::vector<Column> columns_;
  std::string decorationField_;
  std::function<QVariant(const core::Value&)> decoration_;
  std::vector<Node> nodes_;
  std::vector<int> roots_;
};

// A tree list: expand and collapse with the mouse or the keyboard; the
// current node follows the dataset's cursor and moves it.
class TreeList : public QTreeView {
  Q_OBJECT
 public:
  TreeList(db::Dataset& dataset, std::string keyField, std::string parentField, std::vector<Column> columns,
           QWidget* parent = nullptr);
  TreeModel& model() const { return *model_; }

 private:
  void follow();
  TreeModel* model_;
  bool syncing_ = false;
};

}  // namespace orvane::platform::widgets
