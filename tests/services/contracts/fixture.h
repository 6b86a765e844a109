// The session the contract tests share: a private copy of the template with
// customer 77, the clock fixed, and the statement helpers.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"

namespace orvane::testkit::contratos {

class Base : public ::testing::Test {
 protected:
  static void abrir(const char* nome, core::DateTime agora) {
    s = new TestSession(nome);
    s->fixedNow = agora;
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 77, 'CLIENTE DO CONTRATO')");
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  static void exec(const std::string& sql, const platform::db::Params& p = {}) { s->confire().execute(sql, p); }
  static std::int64_t num(const std::string& sql, const platform::db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  static core::Date data(int ano, int mes, int dia) { return core::Date::fromCivil(ano, mes, dia); }

  static TestSession* s;
};
inline TestSession* Base::s = nullptr;

}  // namespace orvane::testkit::contratos
