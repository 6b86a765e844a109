// Every finance test ends with BalanceCheck over its database: whatever the
// test did through the money code, no stored balance differs from what its
// rows make of it. A test that wrote balances by hand on purpose (under the
// balance service's mark) says so with testkit::saldosFeitosAMao().
#include <gtest/gtest.h>

#include <string>

#include "finance/balances/model/balance_check.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace orvane::finance::teste {
namespace {

void conferirSaldos() {
  if (!persistence::hasSession() || testkit::saldosFeitosAMao()) return;
  std::string out;
  for (const std::int64_t e : {std::int64_t{1}, std::int64_t{2}}) {
    if (persistence::TGetSQL::getInt("select count(*) from empresa where cdempresa=:e", {{"e", e}}) == 0) continue;
    for (const DiferencaSaldo& d : BalanceCheck::Verificar(e))
      out += "empresa " + std::to_string(e) + ": " + d.tabela + " " + d.chave + " " + d.coluna + " " + d.gravado +
             " -> " + d.recalculado + "\n";
  }
  if (!out.empty()) ADD_FAILURE() << "BalanceCheck at the end of the test:\n" << out;
}

const bool instalada = [] {
  testkit::aoEncerrarSessao(conferirSaldos);
  return true;
}();

}  // namespace
}  // namespace orvane::finance::teste
