// Rows of rentals and equipment written as the forms would leave them, and the
// balance invariant every rental step must keep.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"

namespace orvane::testkit::locacao {

namespace db = platform::db;
using persistence::TGetSQL;

// Seeds rental rows through the session's connection with literal SQL and reads back single
// numbers, so a test can set a starting state, run the code under test and compare balances. A
// derived suite opens the shared static session once from its own suite setup, before any other
// helper runs, and the inherited teardown deletes it. Nothing here clears rows between tests, so
// tests of one suite need distinct keys. The insert helpers don't adjust each other's rows: the
// caller passes quantities that already agree.
class Base : public ::testing::Test {
 protected:
  static void abrir(const char* nome) {
    s = new TestSession(nome);
    // The item defaults depend on this clock: an expected return of 2027-01-10 is 59 days past on
    // 2027-03-10.
    s->fixedNow = core::DateTime::fromCivil(2027, 3, 10, 14, 30, 0);
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  static void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  static std::int64_t num(const std::string& sql, const db::Params& p = {}) { return TGetSQL::getInt(sql, p); }

  // An equipment type that prices by days: 150.00 for 7 days, 25.00 a day.
  static void tipo(std::int32_t t, const char* vllocacao = "0") {
    // `vllocacao` is spliced into the statement as text, so it must be a valid SQL number such as
    // "12.50".
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, vllocacao, boqtitemautomatico) "
         "values (1, :t, 'TIPO', " + std::string(vllocacao) + ", 'N')",
         {{"t", t}});
    exec("insert into tpequipamentopreco (cdempresa, cdtpequipamento, nudias, vlpreco) values (1, :t, 7, 150)",
         {{"t", t}});
    exec("insert into tpequipamentopreco (cdempresa, cdtpequipamento, nudias, vlpreco) values (1, :t, 1, 25)",
         {{"t", t}});
  }
  // A company-owned equipment with `qtitem` units of which `qtsaldo` are at hand.
  static void equipamento(std::int32_t e, std::int32_t qtitem, std::int32_t qtsaldo, std::int32_t t = 0) {
    // `qtsaldo` is stored as given. With 5 units and an item still holding 2, the caller must pass
    // 3 or `invariante` fails from the start. A `t` of 0 stores an empty type instead of code 0.
    exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, nupatrimonio, bopertenceempresa, qtitem, "
         "qtsaldo, vlequipamento, cdtpequipamento) values (1, :e, 'BETONEIRA', :p, 'S', :q, :s, 100, :t)",
         {{"e", e}, {"p", "P" + std::to_string(e)}, {"q", qtitem}, {"s", qtsaldo}, {"t", t == 0 ? core::Value() : core::Value(t)}});
  }
  static void contrato(std::int32_t l, std::int32_t status = 4) {
    exec("insert into locacao (cdempresa, cdlocacao, cdcliente, cdstlocacao, dtemissao, bodescontoitem) values "
         "(1, :l, 1, :s, '2026-12-12', 'N')",
         {{"l", l}, {"s", status}});
  }
  static void item(std::int32_t i, std::int32_t l, std::int32_t e, std::int32_t status, std::int32_t qtitem,
                   std::int32_t qtsaldo, const char* dtprevista = "2027-01-10") {
    // The returned units are derived: `qtitem` 3 with `qtsaldo` 2 stores `qtdevolvido` 1. Both
    // prices stay 150 whatever the quantity, and `cddigitado` repeats the "P" code that
    // `equipamento` stores as `nupatrimonio`.
    exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cddigitado, cdstitlocacao, qtitem, "
         "qtsaldo, qtdevolvido, qtsaida, nudias, dtinicio, hrinicio, dtprevista, vlunitario, vltotal, vlequipamento, "
         "vlacessorio, vlcaucao, vlacrescimo, vlrecebido) values (1, :i, :l, :e, :d, :s, :q, :qs, :qd, 0, 30, "
         "'2026-12-12', '08:00:00', '" + std::string(dtprevista) + "', 150, 150, 100, 0, 0, 0, 0)",
         {{"i", i}, {"l", l}, {"e", e}, {"d", "P" + std::to_string(e)}, {"s", status}, {"q", qtitem}, {"qs", qtsaldo},
          {"qd", qtitem - qtsaldo}});
  }
  static void linha(std::int32_t d, std::int32_t i, std::int32_t q, const char* vltotal = "10") {
    // Only the return line is written; the item's `qtsaldo` and `qtdevolvido` keep their values.
    // The total isn't computed from `q`: 3 units at 10 still store 10 unless the caller passes
    // another.
    exec("insert into locacaodevolucao (cdempresa, cdlocacaodevolucao, cditlocacao, qtitem, nudias, vlunitario, "
         "vltotal, dtentrega) values (1, :d, :i, :q, 1, 10, " + std::string(vltotal) + ", '2027-03-10')",
         {{"d", d}, {"i", i}, {"q", q}});
  }
  static void historico(std::int32_t cd, std::int32_t i, std::int32_t status) {
    // The key doubles as the age: `cd` 60 is stamped 00:01:00, so a higher key is a newer row.
    exec("insert into hstitlocacao (cdempresa, cdhstitlocacao, cditlocacao, cdstitlocacao, tsinclusao) values "
         "(1, :c, :i, :s, dateadd(:c second to timestamp '2026-01-01 00:00:00'))",
         {{"c", cd}, {"i", i}, {"s", status}});
  }
  static std::int64_t status(std::int32_t i) {
    return num("select cdstitlocacao from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", i}});
  }
  static std::int64_t saldoItem(std::int32_t i) {
    return num("select qtsaldo from itlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", i}});
  }
  static std::int64_t saldoEquipamento(std::int32_t e) {
    return num("select qtsaldo from equipamento where cdempresa = 1 and cdequipamento = :e", {{"e", e}});
  }
  static std::int64_t historicos(std::int32_t i) {
    return num("select count(*) from hstitlocacao where cdempresa = 1 and cditlocacao = :i", {{"i", i}});
  }
  // `qtsaldo` = `qtitem` − the units still out on the equipment's rental items.
  static ::testing::AssertionResult invariante(std::int32_t e) {
    const std::int64_t saldo = saldoEquipamento(e);
    // Items count whatever their status, so a closed one must have `qtsaldo` 0 to release its
    // units. Without items, `coalesce` turns the null sum into 0 and the whole `qtitem` is
    // expected at hand.
    const std::int64_t esperado =
        num("select qtitem from equipamento where cdempresa = 1 and cdequipamento = :e", {{"e", e}}) -
        num("select coalesce(sum(qtsaldo), 0) from itlocacao where cdempresa = 1 and cdequipamento = :e", {{"e", e}});
    if (saldo == esperado) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "equipment " << e << ": qtsaldo " << saldo << ", expected " << esperado;
  }

  static TestSession* s;
};
// `inline` lets several test sources include this header without defining the pointer twice at
// link time.
inline TestSession* Base::s = nullptr;

}  // namespace orvane::testkit::locacao
