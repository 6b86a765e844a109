#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::platform::widgets {

// How a column shows its field.
enum class ColumnKind {
  Auto,   // by the field: "bo" flags as check boxes, blobs as images, the rest as text
  Text,
  Check,  // "S"/"N" (or a Boolean field) as a check box
  Image,  // a binary field holding a picture
};

// The editor of a cell beyond its kind. Auto: a text editor (a drop-down for
// lookup columns, a check box for flags).
enum class Editor {
  Auto,
  Currency,  // money: a number editor with the mask's decimals (two without one)
  Calc,      // a number editor with the mask's decimals
  Date,      // a date editor with a calendar
  Digits,    // a text editor that takes the digits 0 to 9 only
  Upper,     // a text editor that turns what is typed or pasted into upper case
  Color,     // a colour value (0x00BBGGRR) chosen by name from a drop-down of named colours
  Search,    // a text editor with an ellipsis button that asks for the grid's search, as F11 does
};

enum class Align { Auto, Left, Right, Center };

enum class Summary { None, Sum, Count, Average, Min, Max };

// One column of a grid over a dataset field.
struct Column {
  std::string field;    // the dataset field
  std::string name;     // the component name kept in layouts; empty: the field name
  std::string caption;  // empty: the field's display name
  // Number mask ("###,###,##0.00") or display format with literal text and
  // sections for negative and zero values ("R$ ,0.00;-R$ ,0.00"); empty:
  // money for NUMERIC, quantity for "qt" fields; "hh:nn" shows a time as hours
  // and minutes, midnight as empty.
  std::string mask;
  std::string band;     // banded views: the caption of the band above the column
  int width = 0;        // pixels; 0: from the field
  bool visible = true;
  bool readOnly = false;
  bool focusable = true;  // false: the cursor passes over the column and it is never edited
  ColumnKind kind = ColumnKind::Auto;
  Editor editor = Editor::Auto;
  // A regular expression the text typed or pasted into the cell must match as
  // it is entered (a phone mask's digits and signs, for example); empty: any text.
  std::string inputPattern;
  Align align = Align::Auto;
  Summary footer = Summary::None;       // summary under the grid
  // Display format of the column's summaries ("R$ ,0.00;-R$ ,0.00"), the
  // cells keeping `mask`; empty: the summaries take `mask` too.
  std::string footerMask;
  Summary groupFooter = Summary::None;  // summary in each group's footer row
  // A code chosen from a list: the cell shows `lookupList` of the row of
  // `lookup` whose `lookupKey` holds the field's value, and is edited with a
  // drop-down of that list (the grid does not own the list).
  db::Dataset* lookup = nullptr;
  std::string lookupKey;
  std::string lookupList;

  const std::string& key() const { return name.empty() ? field : name; }
};

// The named colours a colour column offers (the X11/SVG names), each with its
// value as a colour column stores it (0x00BBGGRR), in name order.
const std::vector<std::pair<std::string, unsigned>>& namedColors();
// The name of a stored colour value; the value's digits when no name has it.
std::string colorName(unsigned bgr);

// The list text of `code` in a lookup column; empty when the list lacks it.
std::string lookupText(const Column& column, const std::string& code);
// The codes and texts of a lookup column's list, in list order.
std::vector<std::pair<std::string, std::string>> lookupItems(const Column& column);

// Row painting rules beyond the `nucor` colour: bold and struck-out rows
// decided from the row's fields (read them through the dataset given).
struct RowStyle {
  bool bold = false;
  bool strikeOut = false;
  std::optional<unsigned> color;  // 0x00BBGGRR, as stored in `nucor`
  bool underline = false;
};
using RowStyleRule = std::function<RowStyle(const db::Dataset& row)>;
// The style of one cell: the row's style and the cell's field in, the cell's out.
using CellStyleRule = std::function<RowStyle(const db::Dataset& row, const std::string& field, RowStyle rowStyle)>;

// The columns of every field of a dataset, in field order.
std::vector<Column> columnsOf(const db::Dataset& dataset);

}  // namespace orvane::platform::widgets
