#pragma once
#include <string>
#include <string_view>

#include "core/value.h"
#include "platform/db/fielddef.h"
#include "platform/widgets/column.h"

namespace orvane::platform::widgets {

// The mask a numeric field shows when its column names none: money for
// NUMERIC and "vl" fields, quantities for "qt" fields, none otherwise.
std::string defaultMask(const db::FieldDef& field);
// The column's kind once Auto is resolved against its field.
ColumnKind resolveKind(const Column& column, const db::FieldDef& field);
Align resolveAlign(const Column& column, const db::FieldDef& field);
bool isNumericType(db::FieldType type);
// The text a cell shows: numbers through the mask, dates as dd/mm/yyyy,
// flags as "S"/"N", NULL as the empty text.
std::string displayText(const core::Value& value, const db::FieldDef& field, std::string_view mask);
// Parses a number typed in a cell ("1.234,50", "1234.5", "-3") as the text
// Field::setAsString takes (grouping dots dropped when a comma is present).
std::string normalizeNumberText(std::string_view text);

}  // namespace orvane::platform::widgets
