#pragma once
// A private copy of the template database with two accounts, a customer, a
// supplier and helpers that write titles, advances, moves and settlements the
// way the money code does: titles and advances as rows, settlements and moves
// through the balance service. `semDiferencas()` is the check every step ends
// with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_check.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace orvane::finance::teste {

namespace db = platform::db;
using core::Currency;

inline Currency reais(double v) { return Currency::fromDouble(v); }
inline core::Date dia(int d, int m = 3, int a = 2026) { return core::Date::fromCivil(a, m, d); }

class SaldosFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    s->fixedNow = core::DateTime::fromCivil(2026, 3, 20, 10, 0, 0);
    db::runScript(s->confire(), R"(
      INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo)
        VALUES (1, 1, 1, 1, 'BANCO', '2026-02-28', 1000, 1000);
      INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo)
        VALUES (1, 2, 1, 2, 'CAIXA', '2026-02-28', 0, 0);
    )");
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  // A statement run under the balance service's mark: a row the service
  // would never write, made by hand.
  void comMarca(const std::string& sql) { testkit::comMarcaDeSaldos(s->confire(), sql); }
  std::int64_t num(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getInt(sql, p); }
  Currency valor(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getCurr(sql, p); }
  std::string texto(const std::string& sql, const db::Params& p = {}) {
    return core::trimRight(persistence::TGetSQL::getStr(sql, p));
  }

  void duplicata(std::int32_t cd, double face, double comissao = 0) {
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, "
         "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlcomissao) values (1, :c, :n, 1, 1, '2026-03-01', "
         "'2026-03-10', '2026-03-10', :v, :v, :k)",
         {{"c", cd}, {"n", core::formatInt(cd) + "/1"}, {"v", reais(face)}, {"k", reais(comissao)}});
  }
  void autpagto(std::int32_t cd, double face) {
    exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, "
         "dtprorrogacao, vlautpagto, vlsaldo) values (1, :c, :n, 1, '2026-03-01', '2026-03-10', '2026-03-10', :v, :v)",
         {{"c", cd}, {"n", core::formatInt(cd)}, {"v", reais(face)}});
  }

  // A settlement row through the service, in its own transaction.
  TBaixa baixa(double vlbaixa, std::int32_t cdduplicata = 0, std::int32_t cdautpagto = 0,
               std::int32_t cdmovbancario = 0) {
    TBaixa b;
    b.cdduplicata = cdduplicata;
    b.cdautpagto = cdautpagto;
    b.cdmovbancario = cdmovbancario;
    b.vlbaixa = b.vlliquido = reais(vlbaixa);
    b.dtbaixa = b.dtapuracao = dia(15);
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
    return b;
  }
  TMovBancario novoMovimento(std::int32_t conta, core::Date d, const char* natureza, double v,
                             std::int32_t movimentacao = 0) {
    TMovBancario m;
    m.cdconta = conta;
    m.dtemissao = d;
    m.cdnatureza = natureza;
    m.cdmovimentacao = movimentacao ? movimentacao : (std::string(natureza) == "C" ? 201 : 200);
    m.vllancamento = reais(v);
    return m;
  }
  TMovBancario movimento(std::int32_t conta, core::Date d, const char* natureza, double v, std::int32_t movimentacao = 0) {
    TMovBancario m = novoMovimento(conta, d, natureza, v, movimentacao);
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirMovimento(m); });
    return m;
  }

  // Every difference BalanceCheck finds, one a line ("" when none).
  std::string diferencas() {
    std::string out;
    for (const DiferencaSaldo& d : BalanceCheck::Verificar(1))
      out += d.tabela + " " + d.chave + " " + d.coluna + " " + d.gravado + " -> " + d.recalculado + "\n";
    return out;
  }
  void semDiferencas() { EXPECT_EQ(diferencas(), ""); }

  // The refusal `f` raises; "" when it raises nothing.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }

  std::unique_ptr<testkit::TestSession> s;
};

}  // namespace orvane::finance::teste

namespace orvane::finance::teste {

// Every row of the money tables, as text: what a failed operation must leave
// as it found.
inline std::string retratoDasTabelas(db::Connection& c) {
  std::string out;
  db::Transaction tr(c, db::Transaction::Mode::ReadOnly);
  for (const char* t : {"baixa", "movbancario", "duplicata", "autpagto", "adntcliente", "adntfornecedor", "conta",
                        "hcontasaldo", "haprovacaoautpagto"}) {
    db::Statement st(tr, std::string("select * from ") + t + " order by 1, 2");
    st.execute();
    out += std::string("[") + t + "]\n";
    while (st.fetch()) {
      for (int i = 0; i < static_cast<int>(st.columns().size()); ++i) out += (st.isNull(i) ? "~" : st.asString(i)) + "|";
      out += "\n";
    }
  }
  tr.commit();
  return out;
}

// A trigger on every money table that raises at the n-th write of a
// transaction, n being the connection's context variable FALHA_EM.
inline void instalarFalhas(db::Connection& c) {
  for (const char* t : {"baixa", "movbancario", "duplicata", "autpagto", "adntcliente", "adntfornecedor", "conta",
                        "hcontasaldo", "haprovacaoautpagto"}) {
    db::runScript(c, std::string("SET TERM ^ ;\nCREATE TRIGGER teste_falha_") + t + " FOR " + t +
                         " ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 99 AS\n"
                         "DECLARE VARIABLE n INTEGER;\n"
                         "BEGIN\n"
                         "  n = COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHA_N') AS INTEGER), 0) + 1;\n"
                         "  RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHA_N', n);\n"
                         "  IF (n = CAST(RDB$GET_CONTEXT('USER_SESSION', 'FALHA_EM') AS INTEGER)) THEN\n"
                         "    EXCEPTION orvane_saldos 'falha de teste';\n"
                         "END^\nSET TERM ; ^\n");
  }
}

inline void falharNaEscrita(db::Connection& c, int n) {
  c.scalar("select rdb$set_context('USER_SESSION', 'FALHA_EM', " + std::to_string(n) + ") from rdb$database");
}

// Runs `operacao` made to fail at its 1st, 2nd, ... write until it goes
// through; every failure must leave the money tables as they were. The
// failure triggers must be installed. The number of writes made to fail.
inline int falharCadaEscrita(db::Connection& c, const std::function<void()>& operacao) {
  const std::string antes = retratoDasTabelas(c);
  int falhas = 0;
  for (int n = 1; n < 100; ++n) {
    falharNaEscrita(c, n);
    try {
      operacao();
    } catch (const db::DbError&) {
      ++falhas;
      EXPECT_EQ(retratoDasTabelas(c), antes) << "failure at write " << n;
      continue;
    }
    break;
  }
  falharNaEscrita(c, 0);
  return falhas;
}

}  // namespace orvane::finance::teste
