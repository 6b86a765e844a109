/*
 * Turns the texts typed in a filter row into a single row test. filterPredicate passes each
 * criterion that is not blank to makeTest, which resolves the column, strips a leading operator
 * and parses the rest once into the member that fits the column's type. The returned function then
 * only reads the row's fields and compares them, stopping at the first test that fails. Tests keep
 * field indexes, so the function must run over datasets with the same field order as structure.
 */
#include "platform/widgets/filtercriteria.h"

#include <memory>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/widgets/cellformat.h"

namespace orvane::platform::widgets {
namespace {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Like };

// '%' and '*' match any run of characters (folded texts).
bool likeMatch(std::string_view s, std::string_view p) {
  // Only the last wildcard is kept for retries: on a mismatch it takes in one more character and
  // matching resumes after it. With "abcbd" and "a%bd", the first b is tried, c fails against d,
  // and the wildcard grows until the second b fits.
  std::size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '%' || p[pi] == '*')) {
      star = pi++;
      mark = si;
    } else if (pi < p.size() && p[pi] == s[si]) {
      ++pi;
      ++si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && (p[pi] == '%' || p[pi] == '*')) ++pi;
  return pi == p.size();
}

template <class T>
bool compare(Op op, const T& a, const T& b) {
  switch (op) {
    case Op::Eq: case Op::Like: return a == b;
    case Op::Ne: return !(a == b);
    case Op::Lt: return a < b;
    case Op::Le: return !(b < a);
    case Op::Gt: return b < a;
    case Op::Ge: return !(a < b);
  }
  return false;
}

struct Test {
  int field = -1;
  Op op = Op::Like;
  db::FieldType type = db::FieldType::Text;
  bool never = false;
  std::string text;  // folded for texts
  core::Currency money;
  double number = 0;
  std::int64_t whole = 0;
  core::DateTime date;
  bool flag = false;

  bool operator()(const db::Dataset& ds) const {
    if (never) return false;
    db::Field f = ds.field(field);
    // A null meets <> whatever the operand and fails the other operators, since there is no value
    // to compare.
    if (f.isNull()) return op == Op::Ne;
    switch (type) {
      case db::FieldType::Numeric: return compare(op, f.asCurrency(), money);
      case db::FieldType::Double: return compare(op, f.asDouble(), number);
      case db::FieldType::SmallInt: case db::FieldType::Integer: case db::FieldType::BigInt:
        return compare(op, f.asInt64(), whole);
      case db::FieldType::Date: return compare(op, f.asDateTime().datePart(), date);
      case db::FieldType::Timestamp: case db::FieldType::Time: {
        core::DateTime v = f.asDateTime();
        // A date alone matches the whole day.
        if (date.msOfDay() == 0 && op == Op::Eq) return v.datePart() == date;
        return compare(op, v, date);
      }
      case db::FieldType::Boolean: return compare(op, f.asBoolean(), flag);
      default: {
        std::string v = core::foldCase(core::trimRight(f.asString()));
        // The added wildcard makes this a prefix match: "ab" finds "abc".
        if (op == Op::Like) return likeMatch(v, text + "%");
        return compare(op, v, text);
      }
    }
  }
};

Test makeTest(const FilterCriterion& c, const db::Dataset& ds) {
  Test t;
  t.field = ds.fieldIndex(c.field);
  if (t.field < 0) {
    t.never = true;
    return t;
  }
  const db::FieldDef& def = ds.fieldDef(t.field);
  t.type = def.type;
  std::string s = core::trimBlanks(c.text);
  // Two-character operators come first; otherwise "<=5" would be read as < with "=5" left as the
  // value.
  static const std::pair<const char*, Op> ops[] = {{"<>", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
                                                   {"=", Op::Eq},  {"<", Op::Lt},  {">", Op::Gt}};
  for (const auto& [sym, op] : ops) {
    if (core::startsWith(s, sym)) {
      t.op = op;
      s = core::trimBlanks(s.substr(std::string_view(sym).size()));
      break;
    }
  }
  bool isFlagText = def.type == db::FieldType::Text && def.size == 1 && core::startsWith(core::lowerAscii(def.name), "bo");
  try {
    switch (def.type) {
      case db::FieldType::Numeric:
        t.money = core::Currency::parse(normalizeNumberText(s));
        break;
      case db::FieldType::Double:
        t.number = core::parseDouble(normalizeNumberText(s));
        break;
      case db::FieldType::SmallInt: case db::FieldType::Integer: case db::FieldType::BigInt:
        t.whole = core::parseInt64(s);
        break;
      case db::FieldType::Date: case db::FieldType::Timestamp: case db::FieldType::Time:
        if (!core::parseDateTimeText(s, t.date)) t.never = true;
        break;
      case db::FieldType::Boolean:
        t.flag = core::upperAscii(s) == "S";
        if (t.op == Op::Like) t.op = Op::Eq;
        break;
      default:
        t.text = core::foldCase(s);
        if (isFlagText && t.op == Op::Like) t.op = Op::Eq;
        break;
    }
  } catch (const std::exception&) {
    // never is tested before the operator, so an unreadable value after <> matches no row rather
    // than every row.
    t.never = true;
  }
  // Needed for timestamps: the whole-day match asks for Op::Eq, so a bare date left as Like would
  // match midnight alone.
  if (t.op == Op::Like && def.type != db::FieldType::Text && def.type != db::FieldType::TextBlob) t.op = Op::Eq;
  return t;
}

}  // namespace

std::function<bool(const db::Dataset&)> filterPredicate(const std::vector<FilterCriterion>& criteria,
                                                        const db::Dataset& structure) {
  auto tests = std::make_shared<std::vector<Test>>();
  for (const FilterCriterion& c : criteria)
    if (!core::trimBlanks(c.text).empty()) tests->push_back(makeTest(c, structure));
  // With nothing to test the result is an empty std::function, which throws when called, so
  // callers must check it first.
  if (tests->empty()) return {};
  return [tests](const db::Dataset& ds) {
    for (const Test& t : *tests)
      if (!t(ds)) return false;
    return true;
  };
}

}  // namespace orvane::platform::widgets
