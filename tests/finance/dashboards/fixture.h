/*
 * Gives each dashboard test a database session of its own, filled with the same small set of rows,
 * and drops it when the test ends. The face values all differ, so a wrong total points to the row
 * that was added or left out. SetUp creates the session first, since `exec` and the seeding both
 * work through its connection. A derived fixture that overrides SetUp has to call this one before
 * it touches `s`.
 */
#pragma once
// A session on a copy of the template database with a second company and,
// from 28 January to 3 March 2024, payables, receivables and the instalments
// of purchase and sales orders in every status, and a bank balance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/datetime.h"
#include "platform/db/connection.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {

// The expected sums in the tests are worked out from these rows, so a changed amount, date or
// status here changes them too.
class PainelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Company 2 owns a payable of 999 due inside the period. A query that forgets the company
    // filter shows it at once in February's total.
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
    // The open balances are written by hand: P1 has 60 of 100 open with no settlement row to
    // account for the other 40. That is why these rows go in under the balance mark.
    testkit::comMarcaDeSaldos(
        s->confire(),
        // Payables: open, settled and returned.
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtprorrogacao, vlautpagto, "
        "vlsaldo) values (1, 1, 'P1', 1, '2024-01-02', '2024-01-28', 100, 60);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtprorrogacao, vlautpagto, "
        "vlsaldo) values (1, 2, 'P2', 2, '2024-01-05', '2024-02-10', 50, 0);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtprorrogacao, vlautpagto, "
        "vlsaldo) values (1, 3, 'P3', 3, '2024-02-07', '2024-03-03', 30, 30);"
        "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtprorrogacao, vlautpagto, "
        "vlsaldo) values (2, 4, 'OUTRA', 1, '2024-02-01', '2024-02-01', 999, 999);"
        // Receivables: open, in part and returned.
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, dtemissao, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 1, 'D1', 1, '2024-01-03', '2024-01-30', 300, 300);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, dtemissao, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 2, 'D2', 4, '2024-02-03', '2024-03-01', 200, 150);"
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, dtemissao, dtprorrogacao, "
        "vlduplicata, vlsaldo) values (1, 3, 'D3', 3, '2024-02-04', '2024-02-15', 20, 20);"
        "insert into conta (cdempresa, cdconta, nmconta, cdstconta) values (1, 1, 'BANCO', 1);"
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (1, 1, '2024-01-27', 1000);"
        "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, vlsaldo) values (1, 1, '2024-02-01', 5000)");
    // Purchase orders open (1) and settled (2); sales orders of a status that leads to an invoice and of one that does not.
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, dtemissao) values (1, 1, 1, '2024-01-20')");
    // The settled order has an instalment of 7 due on 6 February. If it were counted, February's
    // expenses would be 97 and not 90.
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, dtemissao) values (1, 2, 2, '2024-01-21')");
    exec("insert into ordcompraautpagto (cdempresa, cdordcompraautpagto, cdordcompra, vlordcompraautpagto, "
         "dtprorrogacao, dtemissao, vlsaldo) values (1, 1, 1, 40, '2024-02-05', '2024-01-20', 40)");
    exec("insert into ordcompraautpagto (cdempresa, cdordcompraautpagto, cdordcompra, vlordcompraautpagto, "
         "dtprorrogacao, dtemissao, vlsaldo) values (1, 2, 2, 7, '2024-02-06', '2024-01-21', 7)");
    // The status code may already exist in the template database, so the row is updated if found
    // and inserted if not; a plain insert could fail on the key.
    exec("update or insert into stpedido (cdempresa, cdstpedido, nmstpedido, bogerarsaida) values (1, 91, 'FATURAR', "
         "'S') matching (cdempresa, cdstpedido)");
    exec("update or insert into stpedido (cdempresa, cdstpedido, nmstpedido, bogerarsaida) values (1, 92, 'ORCADO', "
         "'N') matching (cdempresa, cdstpedido)");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, dtemissao) values (1, 1, 'PV1', 91, "
         "'2024-02-20')");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdstpedido, dtemissao) values (1, 2, 'PV2', 92, "
         "'2024-02-21')");
    exec("insert into pedidotpag (cdempresa, cdpedidotpag, cdpedido, vlpedidotpag, dtprorrogacao) values (1, 1, 1, 25, "
         "'2024-03-02')");
    // This order's status does not lead to an invoice, so its 11 must stay out: March nets 195,
    // and 206 would mean it was counted.
    exec("insert into pedidotpag (cdempresa, cdpedidotpag, cdpedido, vlpedidotpag, dtprorrogacao) values (1, 2, 2, 11, "
         "'2024-03-03')");
  }
  void TearDown() override { s.reset(); }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s->confire().execute(sql, p); }
  // The month comes first: dia(1, 28) is 28 January. Both are plain integers, so the compiler does
  // not notice them swapped.
  static core::Date dia(int m, int d) { return core::Date::fromCivil(2024, m, d); }

  std::unique_ptr<testkit::TestSession> s;
};

}  // namespace orvane::accountingtest
