/*
 * Computes footer totals by feeding the cells of one column into an Accumulator, which gathers
 * count, sums and extremes in one pass and picks the asked figure at the end. The two summarize
 * functions differ only in how they choose rows. summaryText then turns the resulting value into
 * text, and needs the same kind and column, because the value's type alone does not say how to
 * show it.
 */
#include "platform/widgets/summary.h"

#include "platform/widgets/cellformat.h"
#include "platform/widgets/datasetmodel.h"

namespace orvane::platform::widgets {
namespace {

// Order of two non-null values of one field.
bool less(const core::Value& a, const core::Value& b) {
  // Values of different types are ordered by their place in the variant; past this test both hold
  // the same type, so std::get cannot throw.
  if (a.index() != b.index()) return a.index() < b.index();
  return std::visit(
      [&](const auto& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        // Blobs never compare as less, so the first one met stays both min and max.
        if constexpr (std::is_same_v<T, core::Null> || std::is_same_v<T, core::Blob>) return false;
        else return x < std::get<T>(b);
      },
      a);
}

class Accumulator {
 public:
  explicit Accumulator(Summary kind) : kind_(kind) {}
  void add(const core::Value& v) {
    // Skipped before counting, so a null does not lower an average: 10, null and 20 average 15.
    if (core::isNull(v)) return;
    ++count_;
    if (auto* c = std::get_if<core::Currency>(&v)) {
      money_ += *c;
      hasMoney_ = true;
    } else if (auto* i = std::get_if<std::int32_t>(&v)) {
      whole_ += *i;
    } else if (auto* l = std::get_if<std::int64_t>(&v)) {
      whole_ += *l;
    } else if (auto* d = std::get_if<double>(&v)) {
      real_ += *d;
      hasReal_ = true;
    } else if (auto* t = std::get_if<core::Time>(&v)) {
      time_ += t->msOfDay();
      hasTime_ = true;
    }
    // The first value is taken without comparing, since min_ and max_ still hold Null.
    if (count_ == 1 || less(v, min_)) min_ = v;
    if (count_ == 1 || less(max_, v)) max_ = v;
  }
  core::Value result() const {
    switch (kind_) {
      case Summary::None: return core::Null{};
      case Summary::Count: return static_cast<std::int64_t>(count_);
      case Summary::Min: return min_;
      case Summary::Max: return max_;
      case Summary::Sum:
        // The type met decides the type of the sum. With no values no flag is set and the sum is a
        // whole 0, whereas min, max and average give Null.
        if (hasTime_) return core::DateTime::fromMs(time_);
        if (hasMoney_) return money_;
        if (hasReal_) return real_ + static_cast<double>(whole_);
        return whole_;
      case Summary::Average: {
        if (count_ == 0) return core::Null{};
        if (hasMoney_) return core::Currency::fromDouble(money_.toDouble() / count_);
        return (real_ + static_cast<double>(whole_)) / count_;
      }
    }
    return core::Null{};
  }

 private:
  Summary kind_;
  long count_ = 0;
  core::Currency money_;
  std::int64_t whole_ = 0;
  double real_ = 0;
  std::int64_t time_ = 0;  // a sum of times of day: a span that may pass 24 hours
  bool hasMoney_ = false, hasReal_ = false, hasTime_ = false;
  core::Value min_ = core::Null{}, max_ = core::Null{};
};

}  // namespace

core::Value summarize(const DatasetModel& model, int column, Summary kind, const std::vector<int>& rows) {
  Accumulator acc(kind);
  for (int r : rows) acc.add(model.value(r, column));
  return acc.result();
}

// Both ends are included; a last below first gives the result of no rows.
core::Value summarizeRange(const DatasetModel& model, int column, Summary kind, int first, int last) {
  Accumulator acc(kind);
  for (int r = first; r <= last; ++r) acc.add(model.value(r, column));
  return acc.result();
}

std::string summaryText(const DatasetModel& model, int column, Summary kind, const core::Value& value) {
  // A count is formatted as a whole number of its own, so the type and mask of the column, say a
  // date, do not touch it.
  if (kind == Summary::Count) return displayText(value, db::FieldDef::of("n", db::FieldType::BigInt), {});
  db::FieldDef def = model.fieldOf(column);
  // A sum of times is a span: whole hours (past 24 too), ":" and two-digit
  // minutes, seconds dropped; nothing for an empty or zero sum.
  if (kind == Summary::Sum && def.type == db::FieldType::Time) {
    const auto* span = std::get_if<core::DateTime>(&value);
    // 93,900,000 ms are 1565 minutes, shown as 26:05.
    const std::int64_t minutos = span ? span->ms() / 60000 : 0;
    if (minutos <= 0) return {};
    const std::string mm = std::to_string(minutos % 60);
    return std::to_string(minutos / 60) + ":" + (mm.size() < 2 ? "0" + mm : mm);
  }
  const Column& col = model.column(column);
  const std::string& mask = col.footerMask.empty() ? col.mask : col.footerMask;
  // An average of whole numbers is shown with the decimals it has.
  if (kind == Summary::Average && std::holds_alternative<double>(value) && def.type != db::FieldType::Double) {
    // The type is changed before defaultMask is asked, so 1 and 2 average to 1.5 and are formatted
    // as a decimal number; the fixed mask serves only when neither the column nor the type brings
    // one.
    def.type = db::FieldType::Double;
    if (mask.empty() && defaultMask(def).empty()) return displayText(value, def, "###,###,##0.00");
  }
  return displayText(value, def, mask);
}

}  // namespace orvane::platform::widgets
