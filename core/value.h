#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::core {

// Binary large object contents (bytes, not text).
struct Blob {
  std::string bytes;
  bool operator==(const Blob&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};

// A typed value as it travels between records, datasets and statement parameters.
using Value = std::variant<Null, bool, std::int32_t, std::int64_t, double, Currency, std::string, Date, Time,
                           DateTime, Blob>;

inline bool isNull(const Value& v) { return std::holds_alternative<Null>(v); }

}  // namespace orvane::core
