#pragma once
#include <string>
#include <vector>

#include "core/value.h"
#include "platform/widgets/column.h"

namespace orvane::platform::widgets {

class DatasetModel;

// A footer summary of one column over some rows of a model: sums of money
// stay exact (Currency), counts are whole numbers, min and max keep the
// field's type. NULL cells count for nothing.
core::Value summarize(const DatasetModel& model, int column, Summary kind, const std::vector<int>& rows);
core::Value summarizeRange(const DatasetModel& model, int column, Summary kind, int first, int last);
// The text of a summary value as the column shows it (counts without a mask).
std::string summaryText(const DatasetModel& model, int column, Summary kind, const core::Value& value);

}  // namespace orvane::platform::widgets
