#pragma once
// What a screen tells of the fields behind its controls to whoever reads it
// through Qt alone (the person of the installed program's test, which loads
// into the program and knows none of its classes): the link of a field's
// editor, a child of the editor, carries the field's name in a property, and a
// grid's header gives each column's (or, in a vertical grid, each row's) field
// under a role of its own.
#include <Qt>

namespace orvane::platform::widgets {

// The property of a field link: its field's name (QString).
inline constexpr const char* kCampoPropriedade = "orvane_campo";
// The header role of a grid model: the names its column (or row) answers to,
// the column's own name first and then its field's (QStringList).
inline constexpr int kCampoRole = Qt::UserRole + 60;

}  // namespace orvane::platform::widgets
