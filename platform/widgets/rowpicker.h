#pragma once
#include <QObject>

#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace orvane::platform::widgets {

class DataGrid;
class DatasetModel;

// An item picker: rows dragged from other grids onto the target grid are
// appended to the target's dataset (fields copied by name, through append
// and post so the target's defaults and validation run), each row once: a
// row whose key fields (';'-separated) are already there is skipped.
class RowPicker : public QObject {
  Q_OBJECT
 public:
  RowPicker(DataGrid& target, std::string keyFields);

  // Adds the rows of the source model with these bookmarks; returns how many came in.
  int add(const DatasetModel& source, const std::vector<db::Bookmark>& bookmarks);

 signals:
  void rowsPicked(int count);

 private:
  DataGrid* target_;
  std::vector<std::string> keys_;
};

}  // namespace orvane::platform::widgets
