/*
 * Decides how a dataset field appears in a grid cell: its kind, alignment, mask and text. A
 * setting on the column wins; otherwise the field's type, and for some fields the start of its
 * name, decides. Lookup lists are read through one walker that moves a cloned cursor, used both to
 * list all entries and to find the text of one code. Colours are numbers with red in the low byte,
 * named through a table built once from Qt's colour names.
 */
#include "platform/widgets/cellformat.h"

#include <QColor>

#include <algorithm>
#include <memory>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/widgets/numberformat.h"

namespace orvane::platform::widgets {

bool isNumericType(db::FieldType t) {
  using T = db::FieldType;
  return t == T::SmallInt || t == T::Integer || t == T::BigInt || t == T::Numeric || t == T::Double;
}

// The "qt" test comes first, so a Numeric field "QTITEM" shows as a quantity, not money. A Double
// "VLTOTAL" shows as money, and a Double with neither prefix has no mask. Integer fields never get
// one.
std::string defaultMask(const db::FieldDef& f) {
  std::string n = core::lowerAscii(f.name);
  if (f.type == db::FieldType::Double || f.type == db::FieldType::Numeric) {
    if (core::startsWith(n, "qt")) return std::string(kQuantityMask);
    if (f.type == db::FieldType::Numeric || core::startsWith(n, "vl")) return std::string(kMoneyMask);
  }
  return {};
}

ColumnKind resolveKind(const Column& c, const db::FieldDef& f) {
  if (c.kind != ColumnKind::Auto) return c.kind;
  if (f.type == db::FieldType::Boolean) return ColumnKind::Check;
  // A one-character text field whose name starts with "bo" in any letter case is treated as a
  // flag; with a size of 2 it stays text.
  if (f.type == db::FieldType::Text && f.size == 1 && core::startsWith(core::lowerAscii(f.name), "bo"))
    return ColumnKind::Check;
  if (f.type == db::FieldType::Blob) return ColumnKind::Image;
  return ColumnKind::Text;
}

Align resolveAlign(const Column& c, const db::FieldDef& f) {
  if (c.align != Align::Auto) return c.align;
  // Uses the resolved kind, so checks and images are centred even when the column leaves its kind
  // on Auto.
  if (resolveKind(c, f) != ColumnKind::Text) return Align::Center;
  // A code shown by its list's text reads as that text.
  return isNumericType(f.type) && !c.lookup ? Align::Right : Align::Left;
}

std::string displayText(const core::Value& v, const db::FieldDef& f, std::string_view mask) {
  // An empty mask means the field's default. The mask affects numbers and, for "hh:nn" alone,
  // times; text, flags and dates ignore it.
  std::string m = mask.empty() ? defaultMask(f) : std::string(mask);
  return std::visit(
      [&](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, core::Null>) return {};
        else if constexpr (std::is_same_v<T, bool>) return x ? "S" : "N";
        else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>)
          return m.empty() ? core::formatInt(x) : formatDisplay(m, core::Currency::fromUnits(x));
        else if constexpr (std::is_same_v<T, double>) return m.empty() ? core::formatDouble(x, ',') : formatDisplay(m, x);
        else if constexpr (std::is_same_v<T, core::Currency>)
          return m.empty() ? core::replaceAll(x.toString(), ".", ",") : formatDisplay(m, x);
        else if constexpr (std::is_same_v<T, std::string>) return x;
        else if constexpr (std::is_same_v<T, core::Date>) return x.isEmpty() ? std::string() : core::displayDate(x);
        else if constexpr (std::is_same_v<T, core::Time>) {
          if (m != "hh:nn") return core::displayTime(x);
          // Hours and minutes; midnight stands for an empty time.
          if (x.msOfDay() == 0) return std::string();
          // Keeps the first five characters, so 14:05:30 shows as 14:05.
          return core::displayTime(x).substr(0, 5);
        }
        else if constexpr (std::is_same_v<T, core::DateTime>)
          return x.isEmpty() ? std::string() : core::displayDateTime(x);
        else return {};
      },
      v);
}

std::string normalizeNumberText(std::string_view text) {
  std::string t = core::trimBlanks(text);
  // A comma marks the dots as grouping: "1.234,50" becomes "1234,50", with the comma kept. Without
  // a comma the dots stay, so "1.234" keeps its point.
  if (t.find(',') != std::string::npos) t = core::removeAll(t, '.');
  return t;
}

std::vector<Column> columnsOf(const db::Dataset& ds) {
  std::vector<Column> out;
  for (const db::FieldDef& f : ds.fieldDefs()) {
    Column c;
    c.field = f.name;
    out.push_back(std::move(c));
  }
  return out;
}


namespace {

// Walks the list of a lookup column on a cursor of its own (the list's
// position, and any box showing it, stay) until `visitar` answers false.
template <class F>
void percorrerLista(const Column& column, F&& visitar) {
  // No list, an inactive one or one lacking either field visits no row: lookupItems then returns
  // no entries and lookupText an empty text.
  if (!column.lookup || !column.lookup->active()) return;
  if (!column.lookup->hasField(column.lookupKey) || !column.lookup->hasField(column.lookupList)) return;
  std::unique_ptr<db::Dataset> c = column.lookup->cloneCursor();
  // The visitor gets the trimmed code and the cursor placed on that row; it must read what it
  // needs before returning, as the cursor then moves on.
  for (c->first(); !c->eof(); c->next())
    if (!visitar(core::trimBlanks(c->field(column.lookupKey).asString()), *c)) return;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> lookupItems(const Column& column) {
  std::vector<std::pair<std::string, std::string>> out;
  percorrerLista(column, [&](std::string code, db::Dataset& row) {
    out.emplace_back(std::move(code), core::trimRight(row.field(column.lookupList).asString()));
    return true;
  });
  return out;
}

// Painted for every cell shown: stops at the code, copying no other entry.
const std::vector<std::pair<std::string, unsigned>>& namedColors() {
  static const std::vector<std::pair<std::string, unsigned>> cores = [] {
    std::vector<std::pair<std::string, unsigned>> out;
    for (const QString& n : QColor::colorNames()) {
      // Its red, green and blue are all 0, so without alpha it would be a second name for black.
      if (n == QLatin1String("transparent")) continue;
      const QColor c = QColor::fromString(n);
      out.emplace_back(n.toStdString(), static_cast<unsigned>(c.red()) | static_cast<unsigned>(c.green()) << 8 |
                                            static_cast<unsigned>(c.blue()) << 16);
    }
    // Sorted by name, which also settles the name colorName() gives to a shared value: "aqua"
    // comes before "cyan".
    std::sort(out.begin(), out.end());
    return out;
  }();
  return cores;
}

std::string colorName(unsigned bgr) {
  for (const auto& [nome, valor] : namedColors())
    if (valor == bgr) return nome;
  // A value without a name shows as its decimal number, the same text the colour editor offers for
  // it.
  return std::to_string(bgr);
}

std::string lookupText(const Column& column, const std::string& code) {
  std::string out;
  percorrerLista(column, [&](const std::string& k, db::Dataset& row) {
    // Keys arrive trimmed but `code` is compared as given, so it must have no surrounding blanks.
    // The first matching row wins, and no match leaves the text empty.
    if (k != code) return true;
    out = core::trimRight(row.field(column.lookupList).asString());
    return false;
  });
  return out;
}

}  // namespace orvane::platform::widgets
