#pragma once
#include <QAbstractTableModel>
#include <QMimeData>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/widgets/column.h"

namespace orvane::platform::widgets {

class DatasetLink;

// A Qt table model over a dataset. It reads the rows through a clone cursor of
// the dataset (same rows, own position), so painting never moves the
// dataset's cursor or fires its events; the row being edited or inserted is
// read from the dataset itself. Edits go through the dataset (edit, field
// assignment with its validation, post when the cursor leaves the row).
class DatasetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role {
    ValueRole = Qt::UserRole + 1,  // the cell as a native QVariant (numbers, dates, texts)
    BookmarkRole,                  // the row's bookmark (qulonglong)
  };
  using RowPredicate = std::function<bool(const db::Dataset&)>;

  explicit DatasetModel(db::Dataset& dataset, QObject* parent = nullptr);
  ~DatasetModel() override;

  // Null once the dataset was destroyed.
  db::Dataset* dataset() const;
  // The model's own cursor over the rows it shows (filters and sort included).
  const db::Dataset& view() const;
  DatasetLink& link() const { return *link_; }

  void setColumns(std::vector<Column> columns);
  const std::vector<Column>& columns() const { return columns_; }
  const Column& column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
  int columnOf(std::string_view key) const;  // by component or field name; -1
  // The dataset's definition of a column's field (a text field when missing).
  const db::FieldDef& fieldOf(int column) const;
  int fieldIndexOf(int column) const { return fieldIdx_.at(static_cast<std::size_t>(column)); }
  void moveColumn(int from, int to);
  void setColumnVisible(int column, bool visible);
  // The number mask or display format the column shows its values with.
  void setColumnMask(int column, std::string mask);
  // What the column's text editor accepts (Column::inputPattern).
  void setColumnInputPattern(int column, std::string pattern);
  void setColumnWidth(int column, int width);

  void setReadOnly(bool readOnly);
  bool readOnly() const { return readOnly_; }
  void setRowStyle(RowStyleRule rule);
  void setCellStyle(CellStyleRule rule);
  RowStyle rowStyle(int row) const;
  RowStyle cellStyle(int row, int column) const;

  // Rows shown: those the dataset's own filter lets through (its text and its
  // predicate), narrowed by a predicate over the row (read its fields through
  // the dataset given) applied to the model's cursor, and with `onDataset` to
  // the dataset's own filter too, so its cursor and aggregates see the same rows.
  void setRowFilter(RowPredicate predicate, bool onDataset);
  // A further condition of this model's rows alone (a detail grid's link to
  // its master row), kept apart from the row filter.
  void setBaseFilter(RowPredicate predicate);
  // The order of the rows shown (empty: the dataset's own order).
  void setViewSort(std::vector<db::SortKey> keys);
  const std::vector<db::SortKey>& viewSort() const { return viewSort_; }

  db::Bookmark bookmarkAt(int row) const;
  int rowOf(db::Bookmark bookmark) const;
  // The row of the dataset's current record (the insert row while inserting), -1.
  int currentRow() const;
  bool isInsertRow(int row) const;
  // Moves the dataset to the row (posting a pending edit); a refusal is
  // reported through errorRaised and gives false.
  bool makeCurrent(int row);
  core::Value value(int row, int column) const;
  std::string text(int row, int column) const;
  // Values of every field of the row, by field name.
  std::vector<std::pair<std::string, core::Value>> rowValues(int row) const;

  // Rows fetched per page of an on-demand query.
  void setPageSize(int rows) { pageSize_ = rows; }
  // Re-reads everything (after changes the dataset does not announce).
  void reload();
  // How many values typed into a cell the dataset has refused so far.
  long refusals() const { return refusals_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

 signals:
  void errorRaised(const QString& message);
  // A move off the row being typed was refused for that field of the row.
  void fieldRefused(const QString& field);
  void columnsChanged();
  // The columns were taken again from the dataset's fields (no columns chosen),
  // or the chosen columns met the fields of a dataset that changed structure.
  void columnsFromFields();

 private:
  const db::Dataset* seek(int row) const;
  void rebuildView();
  void resolveFields();
  void structureChanged();
  void rowsChanged();
  void stateChanged();
  void fieldChanged(int field);

  std::unique_ptr<DatasetLink> link_;
  std::unique_ptr<db::Dataset> view_;
  std::vector<Column> columns_;
  bool autoColumns_ = true;
  std::vector<int> fieldIdx_;
  int nucorField_ = -1;
  int rowCount_ = 0;
  int pageSize_ = 500;
  bool readOnly_ = false;
  bool insertRow_ = false;
  RowStyleRule rowStyle_;
  CellStyleRule cellStyle_;
  RowPredicate rowFilter_;
  RowPredicate baseFilter_;
  bool filterOnDataset_ = false;
  bool datasetWasFiltered_ = false;
  RowPredicate datasetPredicate_;  // the dataset's own, while the row filter is put on it
  std::vector<db::SortKey> viewSort_;
  mutable int rowHint_ = -1;
  long refusals_ = 0;
};

// Rows dragged out of a grid: the model they come from and their bookmarks.
class RowsMimeData : public QMimeData {
  Q_OBJECT
 public:
  static constexpr const char* kMimeType = "application/x-orvane-rows";
  QPointer<DatasetModel> source;
  std::vector<db::Bookmark> bookmarks;
};

}  // namespace orvane::platform::widgets
