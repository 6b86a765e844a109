#pragma once
#include <QAbstractProxyModel>

#include <set>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace orvane::platform::widgets {

class DatasetModel;

// The rows a grid shows over a dataset model: data rows, and with grouping
// the group rows (a caption spanning the row) and group footers (each
// column's group summary), and the detail row under an expanded master row.
// Without groups or expanded details the rows are the model's rows as they are.
class GridModel : public QAbstractProxyModel {
  Q_OBJECT
 public:
  enum class RowKind { Data, GroupHeader, GroupFooter, Detail };
  enum Role { RowKindRole = Qt::UserRole + 40, GroupLevelRole };

  explicit GridModel(DatasetModel& source, QObject* parent = nullptr);
  DatasetModel& source() const { return *source_; }

  // Groups by the columns (component or field names), outermost first; the
  // rows are ordered by them.
  void setGroupColumns(std::vector<std::string> keys);
  const std::vector<std::string>& groupColumns() const { return groups_; }
  void setGroupFooters(bool on);
  bool groupFooters() const { return groupFooters_; }
  // Master rows may expand a detail row under them.
  void setHasDetail(bool on);
  bool hasDetail() const { return hasDetail_; }

  RowKind rowKind(int row) const;
  int sourceRowOf(int row) const;  // -1 for group, footer and detail rows
  int rowOfSource(int sourceRow) const;
  int groupLevel(int row) const;
  // The model rows a group row or footer covers.
  std::pair<int, int> groupRange(int row) const;
  QString groupCaption(int row) const;

  // Group rows and master rows open and close; the state follows the group
  // values and the master's bookmark across rebuilds.
  bool isExpanded(int row) const;
  void setExpanded(int row, bool expanded);
  void expandAll(bool expanded);
  // The detail row under an expanded master, -1 when collapsed.
  int detailRowOf(int sourceRow) const;
  std::vector<int> detailRows() const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QModelIndex mapToSource(const QModelIndex& proxy) const override;
  QModelIndex mapFromSource(const QModelIndex& source) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  QStringList mimeTypes() const override;

 signals:
  // After every rebuild of the rows (spans and detail widgets are laid again).
  void rowsRebuilt();

 private:
  struct Row {
    RowKind kind;
    int source = -1;  // data and detail rows: the model row
    int level = 0;
    int first = 0, last = -1;  // groups and footers
    std::string path;          // group rows: the values of the enclosing groups and this one
  };
  bool identity() const { return identity_; }
  void rebuild();
  void build(int level, int first, int last, const std::string& path, std::vector<int>& groupCols);
  std::string groupKey(int sourceRow, int column) const;
  void sourceDataChanged(const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles);

  DatasetModel* source_;
  std::vector<std::string> groups_;
  bool groupFooters_ = true;
  bool hasDetail_ = false;
  bool identity_ = true;
  bool pendingInsert_ = false;
  std::vector<Row> rows_;
  std::vector<int> rowOfSource_;
  std::set<std::string> collapsed_;       // group paths
  std::set<db::Bookmark> expandedMasters_;
};

}  // namespace orvane::platform::widgets
