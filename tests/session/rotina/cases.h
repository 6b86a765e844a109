#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

// A row of a table whose operations differ: what was called, what it gave, what it should give.
struct TextCase {
  std::string call;
  std::string got;
  std::string want;
};

inline void expectAll(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) EXPECT_EQ(c.got, c.want) << c.call;
}

inline orvane::core::Currency money(const char* text) { return orvane::core::Currency::parse(text); }

inline orvane::core::DateTime dt(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  return orvane::core::DateTime::fromCivil(y, m, d, hh, mm, ss);
}

// One row: the call as written, its result and the expected text.
#define CASE(expr, want) TextCase{#expr, std::string(expr), std::string(want)}
