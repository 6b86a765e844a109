/*
 * Rounds money half to even, fills records from queries and turns records into statements for a
 * list. The account change at the end joins these parts: it loads each title, sets the new
 * account, queues its UPDATE and runs the whole list once.
 */
#include "finance/titles/payables/orm/valores.h"

#include <cmath>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;

namespace {
// `x` to a whole number, a tie going to the even one. A fraction within a
// ten-millionth of one half counts as the tie it stands for (0.30 * 111.15
// is 33.344999... in binary).
long double inteiroPar(long double x) {
  const long double f = std::floor(x);
  const long double frac = x - f;
  // With 33.345 reais in cents, x may arrive as 3334.4999..., which counts as a tie; the floor
  // 3334 is even and stays, while 3335.5 goes to 3336. Negatives work too: -2.5 has floor -3,
  // which is odd, so the result is -2.
  if (std::fabs(frac - 0.5L) < 1e-7L) return std::fmod(f, 2.0L) == 0 ? f : f + 1;
  return frac < 0.5L ? f : f + 1;
}
}  // namespace

core::Currency moeda(long double reais) {
  long double raw = inteiroPar(reais * core::Currency::kScale);
  // The limit sits just under the 64-bit integer range, since converting a larger floating value
  // to an integer is undefined.
  if (std::fabs(raw) > 9.2e18L) throw std::overflow_error("valor monetário fora do limite");
  return core::Currency::fromRaw(static_cast<std::int64_t>(raw));
}

core::Currency centavos(long double reais) {
  long double c = inteiroPar(reais * 100);
  // Checked in cents, before the multiplication by 100 that brings the value to the currency's
  // four decimals.
  if (std::fabs(c) > 9.2e14L) throw std::overflow_error("valor monetário fora do limite");
  return core::Currency::fromRaw(static_cast<std::int64_t>(c) * 100);
}

core::Currency centavos(core::Currency valor) {
  std::int64_t raw = valor.raw();
  std::int64_t q = raw / 100, r = raw % 100;
  // Division truncates toward zero, so a negative remainder is moved into 0..99 and the quotient
  // lowered. For -1.2345, raw -12345 gives q -123 and r -45, then q -124 and r 55, which rounds up
  // to -123, that is -1.23.
  if (r < 0) {
    r += 100;
    --q;
  }
  // A tie moves only an odd quotient: 1.2350 becomes 1.24, and 1.2450 stays at 1.24.
  if (r > 50 || (r == 50 && (q % 2 != 0))) ++q;
  return core::Currency::fromRaw(q * 100);
}

void TValorContribuicao::Calcular() {
  // The raw base is brought back to reais first. A base of 111.15 at 0.65% gives 0.722475, stored
  // as 0.7225.
  valor = moeda(static_cast<long double>(vlbase.raw()) / core::Currency::kScale * static_cast<long double>(aliquota) / 100);
}

bool carregarRegistro(db::Transaction& tr, persistence::TPersistentObject& registro, const std::string& sql,
                      const db::Params& params) {
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  // With no row the record keeps the values it had, so callers must test the result before using
  // it.
  if (!st.fetch()) return false;
  persistence::StatementRow row(st);
  registro.fill(row, registro.columnMap(row));
  st.closeCursor();
  return true;
}

bool carregarRegistro(persistence::TPersistentObject& registro, const std::string& sql, const db::Params& params) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  bool ok = carregarRegistro(tr, registro, sql, params);
  tr.commit();
  return ok;
}

persistence::SqlCommand comandoExcluir(const persistence::TPersistentObject& registro) {
  std::string sql = registro.SQLDelete();
  // The closing semicolon is dropped from the record's own DELETE before it joins the list.
  if (!sql.empty() && sql.back() == ';') sql.pop_back();
  std::string texto = "DELETE FROM " + registro.tableName() + registro.KeyCondition();
  return {texto, sql, registro.KeyParams()};
}

persistence::SqlCommand comandoIncluir(const persistence::TPersistentObject& registro) {
  return {registro.SQLInsert(), registro.SQLInsert(), registro.AllParams()};
}

persistence::SqlCommand comandoAlterar(const persistence::TPersistentObject& registro) {
  return {registro.SQLUpdate(), registro.SQLUpdate(), registro.AllParams()};
}

namespace {

template <class T>
void alterarPlconta(T& titulo, const std::string& nivel, persistence::TCmdSQLList& lista) {
  const std::int64_t cdplconta = persistence::TGetSQL::getInt(
      "select cdplconta from plconta where cdempresa=:e and nunivel=:n", {{"e", titulo.cdempresa}, {"n", nivel}});
  // Zero means that the title's company has no such level. Throwing here, while statements are
  // only being queued, keeps the titles already handled from being written.
  if (cdplconta == 0)
    throw core::ValidationError("Plano de contas " + nivel + " não cadastrado na empresa " +
                                core::formatInt(titulo.cdempresa) + ".");
  titulo.nuplconta = nivel;
  titulo.cdplconta = static_cast<std::int32_t>(cdplconta);
  // The account fields are set and `Update(true)` is called before the statement is built, because
  // `comandoAlterar` takes the parameters as they stand at that moment.
  titulo.Update(true);
  lista.Adicionar(comandoAlterar(titulo));
}

}  // namespace

int alterarPlcontaTitulos(const std::string& tabela, const std::vector<std::int32_t>& codigos,
                          const std::string& nuplconta) {
  const std::string nivel = core::trimBlanks(nuplconta);
  // A blank level changes nothing and returns 0, even before the table name is checked.
  if (nivel.empty()) return 0;
  const bool receber = tabela == "duplicata";
  if (!receber && tabela != "autpagto") throw std::invalid_argument("alterarPlcontaTitulos: " + tabela);
  persistence::TCmdSQLList lista;
  for (std::int32_t cd : codigos) {
    if (receber) {
      TDuplicata d;
      // A code that finds no title is skipped and not counted; a code given twice is loaded,
      // queued and counted twice.
      if (carregarRegistro(d, "select * from duplicata where cdduplicata=:c", {{"c", cd}}))
        alterarPlconta(d, nivel, lista);
    } else {
      TAutPagto a;
      if (carregarRegistro(a, "select * from autpagto where cdautpagto=:c", {{"c", cd}}))
        alterarPlconta(a, nivel, lista);
    }
  }
  const int n = lista.Count();
  if (n > 0) lista.ExecutaScript();
  return n;
}

}  // namespace orvane::finance
