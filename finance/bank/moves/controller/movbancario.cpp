/*
 * Works out late interest on titles and tells whether an account's day is closed, reading the
 * database but writing nothing. JuroDocumento() is the core: it first lets off payments that a
 * weekend, holiday or carnival excuses, then counts months and days from due date to payment.
 * ValorSaldoJuros() runs it over a title's settlements and takes off the interest each one already
 * charged. InstalarJurosConsultaCliente() hands both to the customer form as callbacks, so a
 * change in the arithmetic shows there too.
 */
#include "finance/bank/moves/controller/movbancario.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <variant>

#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "core/text.h"
#include "finance/titles/payables/orm/valores.h"
#include "masterdata/customers/controller/consulta_cliente.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using core::Date;
using core::DateTime;

namespace {

// 0 Sunday ... 6 Saturday (day 0 of the calendar, 30/12/1899, was a Saturday).
int diaDaSemana(Date d) {
  // Day 0 gives (0 + 6) % 7 = 6, Saturday. The second + 7 serves days before day 0, where % yields
  // a negative: day -8 gives -2, then 5, Friday.
  const std::int64_t n = d.dateTime().dayNumber();
  return static_cast<int>(((n + 6) % 7 + 7) % 7);
}

std::int64_t dias(Date de, Date ate) { return ate.dateTime().dayNumber() - de.dateTime().dayNumber(); }

Date mais(Date d, int n) { return Date(d.dateTime().addDays(n)); }

// The session's holiday list; without the program's session (a tool, a
// test), the table as it stands.
template <class F>
bool nosFeriados(F&& teste) {
  if (app::TSessao* s = app::TSessao::instance()) return teste(s->feriado);
  masterdata::TFeriadoList lista;
  lista.Ler("", false);
  return teste(lista);
}

bool feriado(Date d) {
  return nosFeriados([&](const masterdata::TFeriadoList& l) { return l.VerificarFeriado(d.dateTime()); });
}

bool carnaval(Date d) {
  return nosFeriados([&](const masterdata::TFeriadoList& l) { return l.FeriadodeCarnaval(d.dateTime()); });
}

// Integers count as whole units, not cents; null or any other type gives zero.
Currency moedaDe(const core::Value& v) {
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return Currency::fromUnits(*i);
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return {};
}

std::int64_t inteiroDeMovControle(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

DateTime dataDe(const core::Value& v) {
  if (const auto* d = std::get_if<Date>(&v)) return d->dateTime();
  if (const auto* d = std::get_if<DateTime>(&v)) return *d;
  return {};
}

int diasDoMes(int ano, int mes) {
  static const int n[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
  return n[mes - 1];
}

}  // namespace

bool TControllerMovbancario::CaixaAberto(std::int32_t cdconta, Date dtemissao) {
  // Without an account or a date there is no day to look up, so nothing blocks the caller.
  if (cdconta == 0 || dtemissao.isEmpty()) return true;
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const core::Value n = tr.scalar(
      "select count(*) from contafechada where cdempresa=:e and cdconta=:c and dtemissao=:d",
      {{"e", persistence::session().cdempresa()}, {"c", cdconta}, {"d", dtemissao}});
  tr.commit();
  return inteiroDeMovControle(n) == 0;
}

bool TControllerMovbancario::vencimentoferiadopagamentoproximodiautil(Date d, Date p) {
  try {
    const int sd = diaDaSemana(d);
    const std::int64_t dist = dias(d, p);
    // The distance limit ties p to the weekend of d: Saturday to Monday is 2 days, Sunday to
    // Monday 1, a Monday one week later at least 8.
    if ((sd == 6 || sd == 0) && diaDaSemana(p) == 1 && dist < 3) return true;
    if (sd == 6 && diaDaSemana(p) == 0 && dist < 2) return true;
    // A holiday is decided wholly in this block, so the carnival test after it serves only weekend
    // due dates that are not holidays themselves.
    if (feriado(d)) {
      if (p == mais(d, 1)) return true;
      if (sd == 5 && p == mais(d, 3)) return true;
      return sd == 1 && carnaval(d) && p == mais(d, 2);
    }
    // Wednesday less 2 is carnival Monday: a title due on the Saturday (4 days before) or the
    // Sunday (3 days before) may wait until then.
    if ((sd == 6 && diaDaSemana(p) == 3 && p == mais(d, 4)) || (sd == 0 && diaDaSemana(p) == 3 && p == mais(d, 3)))
      return carnaval(mais(p, -2));
    return false;
  } catch (const std::exception&) {
    persistence::session().interaction().ask(core::MessageKind::Information,
                                             "Data de Prorrogação Inválida: " + core::displayDate(d), core::ButtonOk);
    return false;
  }
}

Currency TControllerMovbancario::JuroDocumento(DateTime adtemissao, Date dtprorrogacao, Currency prmoradiaria,
                                               Currency vlbaixa) {
  const Date p(adtemissao);
  const Date d = dtprorrogacao;
  if (p <= d) return Currency();
  if (vencimentoferiadopagamentoproximodiautil(d, p)) return Currency();
  if (app::TXDataHora::vencimentosabadodomingopagamentosegunda(d.dateTime(), p.dateTime()) && p < mais(d, 3))
    return Currency();
  const core::CivilDateTime cd = d.civil();
  const core::CivilDateTime cp = p.civil();
  long long meses = 0;
  // On different days of the month, whole months come from elapsed time over 30.4375 days: 36 days
  // make 1, 29 make 0. On the same day the calendar counts, so 10 February to 10 March is 1 month
  // although it has 28 days.
  if (cd.day != cp.day)
    meses = std::llabs(p.dateTime().ms() - d.dateTime().ms()) / 2629800000LL;
  else
    meses = (cp.year * 12LL + cp.month) - (cd.year * 12LL + cd.month);
  const long double v = static_cast<long double>(vlbaixa.toDouble());
  const long double r = static_cast<long double>(prmoradiaria.toDouble());
  // For example 1000.00 at 3 percent, 10 days late: 1000 * 3 / 100 / 30 * 10 = 10.00.
  if (meses == 0) return centavos(v * r / 100 / 30 * static_cast<long double>(dias(d, p)));
  long double a = v;
  for (long long i = 0; i < meses; ++i) a = a * (1 + r / 100);
  const long double mensal = a - v;
  long long n = 0;
  // Days left beyond the whole months. Due 20 January and paid 5 March gives 1 month and 5 + (31 -
  // 20) = 16 days.
  if (cp.day < cd.day)
    n = cp.day + (diasDoMes(cd.year, cd.month) - cd.day);
  else if (cd.day < cp.day)
    n = cp.day - cd.day;
  // The leftover days earn simple interest on the original value, not on the compounded one. With
  // 1000.00 at 3 percent, 1 month and 16 days: 30.00 + 16.00 = 46.00.
  const Currency diario = moeda(v * r / 100 / 30 * static_cast<long double>(n));
  return moeda(mensal + static_cast<long double>(diario.toDouble()));
}

Currency TControllerMovbancario::ValorSaldoJuros(const std::string& tipo, std::int32_t cddocumento,
                                                 std::int32_t cdbaixa) {
  // tipo becomes table and column names in the SQL below, where no parameter can stand, so only
  // these two words pass.
  if (tipo != "duplicata" && tipo != "autpagto") throw std::invalid_argument("tipo de título: " + tipo);
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  Date vencimento;
  Currency mora;
  {
    db::Statement t(tr, "select dtprorrogacao, prmoradiaria from " + tipo + " where cd" + tipo + "=:c");
    t.set("c", cddocumento);
    t.execute();
    if (t.fetch()) {
      vencimento = Date(dataDe(t.value(0)));
      mora = moedaDe(t.value(1));
    }
    t.closeCursor();
  }
  std::string sql = "select dtbaixa, vlbaixa, vljuro from baixa where cd" + tipo + "=:c";
  db::Params params{{"c", cddocumento}};
  if (cdbaixa != 0) {
    sql += " and cdbaixa<>:b";
    params.add("b", cdbaixa);
  }
  db::Statement b(tr, sql);
  b.setAll(params);
  b.execute();
  Currency soma;
  while (b.fetch()) {
    const DateTime dia = dataDe(b.value(0));
    const Currency valor = moedaDe(b.value(1));
    const Currency juro = moedaDe(b.value(2));
    // Differences are summed with their sign, so interest charged in excess on one settlement
    // offsets what another lacks; only the final sum is held at zero.
    soma = soma + JuroDocumento(dia, vencimento, mora, valor) - juro;
  }
  b.closeCursor();
  tr.commit();
  return soma > Currency() ? soma : Currency();
}

void TControllerMovbancario::InstalarJurosConsultaCliente() {
  auto& r = masterdata::TControllerClienteConsulta::regrasJuros();
  // The adapters fit the form's argument order and types to these methods; leaving cdbaixa at 0
  // makes the balance cover all settlements.
  r.saldoJuros = [](const std::string& tipo, std::int64_t cddocumento) {
    return ValorSaldoJuros(tipo, static_cast<std::int32_t>(cddocumento));
  };
  r.juroDocumento = [](core::Currency valor, double prmoradiaria, core::Date vencimento, core::Date dia) {
    return JuroDocumento(dia.dateTime(), vencimento, core::Currency::fromDouble(prmoradiaria), valor);
  };
}

}  // namespace orvane::finance
