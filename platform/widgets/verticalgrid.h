#pragma once
#include <QAbstractTableModel>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/widgets/column.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::platform::widgets {

class DatasetLink;

// One record as rows of caption and value: the dataset's current row, read
// and written through the dataset (edit, assignment with validation). Columns
// with a band are listed under that band's category row.
class RecordModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RecordModel(db::Dataset& dataset, std::vector<Column> rows, QObject* parent = nullptr);
  ~RecordModel() override;
  db::Dataset* dataset() const;
  bool isCategory(int row) const;
  // The model row of a field (-1).
  int rowOf(std::string_view field) const;
  // The column of a row (null for a category row).
  const Column* columnAt(int row) const;
  // How many values typed into a row the dataset has refused so far.
  long refusals() const { return refusals_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  void errorRaised(const QString& message);

 private:
  struct Entry {
    bool category;
    int column;  // index into columns_ (fields), -1 for categories
    std::string caption;
  };
  void changed();
  std::unique_ptr<DatasetLink> link_;
  std::vector<Column> columns_;
  std::vector<Entry> entries_;
  long refusals_ = 0;
};

class VerticalGrid : public QTableView {
  Q_OBJECT
 public:
  VerticalGrid(db::Dataset& dataset, std::vector<Column> rows, QWidget* parent = nullptr);
  RecordModel& model() const { return *model_; }
  void setInteraction(core::Interaction* interaction) { interaction_ = interaction; }
  // The ellipsis button of a search row's editor (Editor::Search): what was
  // typed is kept, the editor closes and searchRequested names the field.
  void requestSearch(QWidget* editor, const std::string& field);

 signals:
  void searchRequested(const QString& field);

 private:
  RecordModel* model_;
  core::Interaction* interaction_ = nullptr;
};

}  // namespace orvane::platform::widgets
