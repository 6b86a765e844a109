#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::platform::widgets {

// What a person types in a column of the filter row. A leading operator
// (=, <>, <, <=, >, >=) compares with the rest; without one, texts match rows
// that begin with it (case and accents folded, '%' or '*' standing for any
// run of characters), numbers and dates match equal values, and flags "S"/"N".
// A criterion that cannot be read as the column's type matches no row.
struct FilterCriterion {
  std::string field;
  std::string text;
};

// A predicate over the row the dataset shows; every criterion must hold.
std::function<bool(const db::Dataset&)> filterPredicate(const std::vector<FilterCriterion>& criteria,
                                                        const db::Dataset& structure);

}  // namespace orvane::platform::widgets
