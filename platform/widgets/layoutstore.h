#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/column.h"

// A person's column layout of one grid view: which columns, in which order,
// how wide, shown or hidden. Qt-free, so the store that keeps layouts in the
// database can live with the record forms.
namespace orvane::platform::widgets {

struct ColumnLayout {
  std::string name;  // the column's component name
  int width = 0;
  int position = 0;  // the column's index in the view
  bool visible = true;
};

struct GridLayout {
  std::vector<ColumnLayout> columns;  // in the view's column order when saved
};

// Whose layout of which view: the user, the form and the grid view's name.
struct LayoutKey {
  std::int64_t user = 0;
  std::string form;
  std::string view;
};

class LayoutStore {
 public:
  virtual ~LayoutStore() = default;
  // Nothing when the user has no layout of that view.
  virtual std::optional<GridLayout> load(const LayoutKey& key) = 0;
  virtual void save(const LayoutKey& key, const GridLayout& layout) = 0;
};

// The layout of columns as they are.
GridLayout layoutOf(const std::vector<Column>& columns);
// Applies a saved layout: each saved column, in saved order, that matches a
// column by name (case-insensitively) takes the saved width and visibility
// and then moves to the saved position; saved names without a column are
// skipped, and columns the layout does not name keep their width and place.
void applyLayout(std::vector<Column>& columns, const GridLayout& layout);

}  // namespace orvane::platform::widgets
