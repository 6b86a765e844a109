/*
 * Gives finance reports short builders for memory-table fields, null-tolerant column readers and
 * the opening balance of accounts. Criar takes the fields made by the builders and leaves the
 * table open for rows.
 */
#include "reports/finance/impressao/memoria.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace orvane::reports::memoria {

namespace db = platform::db;
using persistence::session;

db::FieldDef texto(const char* nome, int tamanho) { return db::FieldDef::text(nome, tamanho); }
db::FieldDef inteiro(const char* nome) { return db::FieldDef::of(nome, db::FieldType::Integer); }
db::FieldDef grande(const char* nome) { return db::FieldDef::of(nome, db::FieldType::BigInt); }
db::FieldDef moeda(const char* nome) { return db::FieldDef::numeric(nome, 4); }
db::FieldDef data(const char* nome) { return db::FieldDef::of(nome, db::FieldType::Date); }

void Criar(db::Dataset& m, std::vector<db::FieldDef> campos) {
  // The table is closed and its old sort dropped before the fields are replaced.
  m.close();
  m.setSort({});
  m.defineFields(std::move(campos));
  m.open();
}

std::int64_t inteiroDe(db::Query& q, const char* coluna) {
  const db::Field f = q.field(coluna);
  return f.isNull() ? 0 : f.asInt64();
}

core::Currency moedaDe(db::Query& q, const char* coluna) {
  const db::Field f = q.field(coluna);
  return f.isNull() ? core::Currency() : f.asCurrency();
}

core::Date DataZero() { return core::Date::fromCivil(1899, 12, 30); }

core::Currency SaldoContas(const core::Date& dia, std::int64_t cdconta) {
  // The newest history row before the day wins, then the account's initial balance, then zero. An
  // account with no history and an initial balance of 50 counts 50, whereas saldoInicial of the
  // cash flows counts it as 0.
  std::string sql =
      "select sum(coalesce((select first 1 h.vlsaldo from hcontasaldo h where h.cdempresa=c.cdempresa and "
      "h.cdconta=c.cdconta and h.dthcontasaldo<:d order by h.dthcontasaldo desc), c.vlsaldoinicial, 0)) "
      "from conta c where c.cdempresa=:e and ";
  db::Params p{{"d", dia}, {"e", session().cdempresa()}};
  // An account asked for by code is read whatever its status; only the total is limited to active
  // ones.
  if (cdconta != 0) {
    sql += "c.cdconta=:c";
    p.add("c", cdconta);
  } else {
    sql += "c.cdstconta=1";
  }
  return persistence::TGetSQL::getCurr(sql, p);
}

}  // namespace orvane::reports::memoria
