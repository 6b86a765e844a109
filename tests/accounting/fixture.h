/*
 * Gives each test its own database session, opened in SetUp and dropped in TearDown, with rows
 * written by plain SQL. The insert helpers go through exec on that session, while num and str read
 * back through TGetSQL, which is handed no connection here. recusa turns a validation refusal into
 * text a test can compare.
 */
#pragma once
// A private copy of the template database with the company's masks set, and
// small helpers to put accounts and cost centres into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {

namespace db = platform::db;

class ArvoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Three segments of one, two and three digits, so 1, 1.01 and 1.01.001 are the three depths.
    exec("update empresa set dsmaskplconta='0.00.000', dsmaskcntcusto='0.00.000' where cdempresa=1");
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  std::int64_t num(const std::string& sql, const db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  std::string str(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getStr(sql, p); }

  // An account of company 1 (parent 0: a root; nature 0: none).
  void conta(std::int32_t cd, std::int32_t pai, const std::string& nu, const std::string& nome, int natureza,
             const std::string& bloqueio = "N", const std::string& ativo = "S") {
    // The level code is stored as given, not derived from the parent, so callers keep both in
    // step: code 2, parent 1, "1.01". Parent 0 is bound as null.
    exec("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta, cdnatureza, bobloqueio, "
         "boativar, bodre) values (1, :c, :p, :nu, :nm, :n, :b, :a, 'S')",
         {{"c", cd}, {"p", pai ? core::Value(std::int64_t{pai}) : core::Value(core::Null{})}, {"nu", nu},
          {"nm", nome}, {"n", natureza ? core::Value(std::int64_t{natureza}) : core::Value(core::Null{})},
          {"b", bloqueio}, {"a", ativo}});
  }
  void centro(std::int32_t cd, std::int32_t pai, const std::string& nu, const std::string& nome,
              const std::string& bloqueio = "N", const std::string& ativo = "S") {
    exec("insert into cntcusto (cdempresa, cdcntcusto, cdcntcustopai, nunivel, nmcntcusto, bobloqueio, boativar) "
         "values (1, :c, :p, :nu, :nm, :b, :a)",
         {{"c", cd}, {"p", pai ? core::Value(std::int64_t{pai}) : core::Value(core::Null{})}, {"nu", nu},
          {"nm", nome}, {"b", bloqueio}, {"a", ativo}});
  }
  // The text of the refusal `f` raises; "" when it raises nothing.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      // Only ValidationError is caught; another exception leaves the helper and fails the test.
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }

  // Null outside SetUp to TearDown, and exec dereferences it unchecked.
  std::unique_ptr<testkit::TestSession> s;
};

}  // namespace orvane::accountingtest
