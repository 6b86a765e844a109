#pragma once
// Internal to platform_db: the packed row buffers behind a Dataset.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"
#include "platform/db/dataset.h"

namespace orvane::platform::db {

// Row layout: [null bits][one 8-byte slot per field][variable data].
// Whole numbers, scaled numerics, dates (ms) and booleans live in the slot as
// int64, doubles as double, texts and blobs as (offset, length) into the tail.
struct Layout {
  std::vector<FieldDef> defs;
  std::unordered_map<std::string, int> byName;  // folded name -> index
  std::size_t nullBytes = 0;
  std::size_t fixedSize = 0;

  void build(std::vector<FieldDef> d);
  std::size_t slot(int i) const { return nullBytes + 8 * static_cast<std::size_t>(i); }
  bool isVar(int i) const {
    FieldType t = defs[static_cast<std::size_t>(i)].type;
    return t == FieldType::Text || t == FieldType::TextBlob || t == FieldType::Blob;
  }
  std::string emptyRow() const;  // every field NULL
};

struct Row {
  std::string data;
  std::string original;  // stored version while Modified/Deleted
  std::uint64_t id = 0;
  RowStatus status = RowStatus::Unmodified;
};

struct RowStore {
  Layout layout;
  std::vector<std::unique_ptr<Row>> rows;
  std::vector<std::unique_ptr<Row>> deleted;
  std::uint64_t nextId = 1;
  std::uint64_t version = 0;
  bool cached = false;
};

namespace rb {

inline bool isNull(const std::string& b, int i) {
  return (static_cast<unsigned char>(b[static_cast<std::size_t>(i) / 8]) >> (i % 8)) & 1u;
}
inline void setNullBit(std::string& b, int i, bool null) {
  unsigned char& c = reinterpret_cast<unsigned char&>(b[static_cast<std::size_t>(i) / 8]);
  if (null) c = static_cast<unsigned char>(c | (1u << (i % 8)));
  else c = static_cast<unsigned char>(c & ~(1u << (i % 8)));
}
inline std::int64_t i64(const Layout& l, const std::string& b, int i) {
  std::int64_t v;
  std::memcpy(&v, b.data() + l.slot(i), 8);
  return v;
}
inline double f64(const Layout& l, const std::string& b, int i) {
  double v;
  std::memcpy(&v, b.data() + l.slot(i), 8);
  return v;
}
inline std::string_view text(const Layout& l, const std::string& b, int i) {
  std::uint32_t off, len;
  std::memcpy(&off, b.data() + l.slot(i), 4);
  std::memcpy(&len, b.data() + l.slot(i) + 4, 4);
  return std::string_view(b.data() + off, len);
}
inline void setI64(const Layout& l, std::string& b, int i, std::int64_t v) {
  std::memcpy(b.data() + l.slot(i), &v, 8);
  setNullBit(b, i, false);
}
inline void setF64(const Layout& l, std::string& b, int i, double v) {
  std::memcpy(b.data() + l.slot(i), &v, 8);
  setNullBit(b, i, false);
}
void setText(const Layout& l, std::string& b, int i, std::string_view v);
void setNull(const Layout& l, std::string& b, int i);
// Equal cells (both NULL, or equal contents).
bool sameCell(const Layout& l, const std::string& a, const std::string& b, int i);

// Conversions between cells and values, by the field's type.
Value get(const Layout& l, const std::string& b, int i);
void put(const Layout& l, std::string& b, int i, const Value& v);  // throws DbError on a bad conversion

}  // namespace rb
}  // namespace orvane::platform::db
