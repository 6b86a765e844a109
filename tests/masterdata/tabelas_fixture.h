#pragma once
// A test of the reference tables on its own copy of the template database, with
// a statement runner and a counter.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "persistence/rotina/retornasql.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace orvane::tabelastest {

class TabelasFixture : public ::testing::Test {
 protected:
  explicit TabelasFixture(const std::string& name) : s(name) {}
  void sql(const std::string& text) { platform::db::runScript(s.confire(), text); }
  std::int64_t count(const std::string& text) { return persistence::TGetSQL::getInt(text); }
  testkit::TestSession s;
};

}  // namespace orvane::tabelastest
