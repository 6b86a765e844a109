/*
 * Turns a grid's columns into a storable layout and puts a stored one back on the columns matched
 * by key, reordering the given list in place.
 */
#include "platform/widgets/layoutstore.h"

#include <algorithm>

#include "core/text.h"

namespace orvane::platform::widgets {

GridLayout layoutOf(const std::vector<Column>& columns) {
  GridLayout l;
  for (std::size_t i = 0; i < columns.size(); ++i)
    l.columns.push_back({columns[i].key(), columns[i].width, static_cast<int>(i), columns[i].visible});
  return l;
}

void applyLayout(std::vector<Column>& columns, const GridLayout& layout) {
  for (const ColumnLayout& saved : layout.columns) {
    auto it = std::find_if(columns.begin(), columns.end(),
                           [&](const Column& c) { return core::equalsIgnoreCase(c.key(), saved.name); });
    if (it == columns.end()) continue;
    if (saved.width > 0) it->width = saved.width;
    it->visible = saved.visible;
    int from = static_cast<int>(it - columns.begin());
    // Clamped to the last index, which is still a valid insertion point once the column is erased:
    // with A, B, C and C saved at 0, the list becomes C, A, B.
    int to = std::clamp(saved.position, 0, static_cast<int>(columns.size()) - 1);
    if (from == to) continue;
    Column c = std::move(*it);
    columns.erase(columns.begin() + from);
    columns.insert(columns.begin() + to, std::move(c));
  }
}

}  // namespace orvane::platform::widgets
