/*
 * Computes one row of financial indicators for each day of a range and replaces the stored rows
 * with them. `Calcular` reads titles and stock history once for the whole range, then works out
 * each day in memory from those lists. `Executar` wraps it with the progress window, splits off
 * the days that have no ratio and writes both groups after deleting the old rows. The balances of
 * past days are rebuilt backwards, from the balance now plus the settlements made later.
 */
#include "accounting/indicators/model/hindicadorfinanceiro.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;

namespace {

Date diaSeguinte(const Date &d) { return Date(d.dateTime().addDays(1)); }

// Accepts the amount in whichever numeric type the column arrives; any other kind of value counts
// as zero.
Currency moeda(const db::Statement &st, int k) {
  const core::Value v = st.value(k);
  if (const auto *m = std::get_if<Currency>(&v))
    return *m;
  if (const auto *d = std::get_if<double>(&v))
    return Currency::fromDouble(*d);
  // `fromRaw` takes scaled units, so a whole number is multiplied first: 5 becomes 5 x `kScale`.
  if (const auto *n = std::get_if<std::int64_t>(&v))
    return Currency::fromRaw(*n * Currency::kScale);
  if (const auto *n = std::get_if<std::int32_t>(&v))
    return Currency::fromRaw(std::int64_t{*n} * Currency::kScale);
  return {};
}
// Takes a plain date or a timestamp, and answers an empty date for anything else.
Date data(const db::Statement &st, int k) {
  const core::Value v = st.value(k);
  if (const auto *d = std::get_if<Date>(&v))
    return *d;
  if (const auto *t = std::get_if<core::DateTime>(&v))
    return Date(*t);
  return {};
}

// An open title as a day sees it: issued on `emissao`, settled in full on
// `baixa` (empty: still open), its open balance now and its settlements.
struct Titulo {
  Date emissao;
  Date baixa;
  Currency saldo;
  std::vector<std::pair<Date, Currency>> baixas;
};

// The company's titles of `tabela` that are open on some day of the range,
// each with its settlements dated after the first day.
std::vector<Titulo> lerTitulos(db::Transaction &tr, const std::string &tabela,
                               const db::Params &p) {
  // The table name also forms its key column, "duplicata" giving "cdduplicata". It is joined to
  // the SQL text, so callers pass literals.
  const std::string cd = "cd" + tabela;
  // The filter shared by both queries, which is why each must call the title table `t`. A title
  // settled on the first day itself is left out, as it has nothing open at the end of that day.
  const std::string aberto = "t.cdempresa=:e and t.dtemissao<=:f and "
                             "(t.dtbaixa is null or t.dtbaixa>:i)";
  std::map<std::int64_t, Titulo> m;
  {
    db::Statement st(tr, "select t." + cd +
                             ", t.dtemissao, t.dtbaixa, t.vlsaldo from " +
                             tabela + " t where " + aberto);
    st.setAll(p);
    st.execute();
    while (st.fetch()) {
      Titulo &t = m[st.asInt64(0)];
      t.emissao = data(st, 1);
      t.baixa = st.isNull(2) ? Date() : data(st, 2);
      t.saldo = st.isNull(3) ? Currency() : moeda(st, 3);
    }
  }
  // Settlements up to the first day are not needed: they are already out of the balance on every
  // day of the range.
  db::Statement st(
      tr, "select b." + cd + ", b.dtbaixa, b.vlbaixa from baixa b join " +
              tabela + " t on t.cdempresa=b.cdempresa and t." + cd + "=b." +
              cd + " where " + aberto + " and b.dtbaixa>:i");
  st.setAll(p);
  st.execute();
  while (st.fetch()) {
    auto it = m.find(st.asInt64(0));
    if (it != m.end() && !st.isNull(2))
      it->second.baixas.emplace_back(data(st, 1), moeda(st, 2));
  }
  std::vector<Titulo> v;
  v.reserve(m.size());
  for (auto &[cd_, t] : m)
    v.push_back(std::move(t));
  return v;
}

// What the titles had open at the end of day `d`.
Currency aberto(const std::vector<Titulo> &titulos, const Date &d) {
  Currency total;
  for (const Titulo &t : titulos) {
    // A title counts from its issue day up to the day before `baixa`.
    if (d < t.emissao || (!t.baixa.isEmpty() && t.baixa <= d))
      continue;
    // Example: a title of 100 has 40 settled on the 10th and a balance of 60 now. For the 9th this
    // gives 60 + 40 = 100, and for the 10th just 60, because a settlement lowers the balance of
    // its own day.
    total += t.saldo;
    for (const auto &[dt, vl] : t.baixas)
      if (d < dt)
        total += vl;
  }
  return total;
}

// The average-cost history of the company's stock products up to the last
// day, by product and date.
struct Custo {
  Date data;
  double qtestoque = 0;
  Currency vlsaldovalor;
};
std::map<std::int64_t, std::vector<Custo>> lerCustos(db::Transaction &tr,
                                                     const db::Params &p) {
  std::map<std::int64_t, std::vector<Custo>> m;
  // The order by date within a product is what the binary search in `estoque` relies on.
  db::Statement st(
      tr,
      "select h.cdproduto, h.dthistorico, h.qtestoque, h.vlsaldovalor from "
      "hcustomedio h "
      "join produto p on p.cdempresa=h.cdempresa and p.cdproduto=h.cdproduto "
      "join tpproduto tp on tp.cdempresa=p.cdempresa and "
      "tp.cdtpproduto=p.cdtpproduto "
      "where h.cdempresa=:e and tp.boestoque='S' and h.dthistorico<=:f "
      "order by h.cdproduto, h.dthistorico");
  st.setAll(p);
  st.execute();
  while (st.fetch())
    m[st.asInt64(0)].push_back({data(st, 1),
                                st.isNull(2) ? 0.0 : st.asDouble(2),
                                st.isNull(3) ? Currency() : moeda(st, 3)});
  return m;
}

// The stock value of day `d`: each product by its latest row on or before the
// day, when it has stock.
Currency estoque(const std::map<std::int64_t, std::vector<Custo>> &custos,
                 const Date &d) {
  Currency total;
  for (const auto &[cd, linhas] : custos) {
    // Finds the first row after the day, so the one before it is the row in force. With rows on
    // the 1st, 5th and 9th, the 7th stops at the 9th and uses the 5th.
    auto it = std::upper_bound(
        linhas.begin(), linhas.end(), d,
        [](const Date &dia, const Custo &c) { return dia < c.data; });
    // The product has no history yet on this day and adds nothing.
    if (it == linhas.begin())
      continue;
    const Custo &c = *std::prev(it);
    // A zero or negative quantity adds nothing, whatever value the row holds.
    if (c.qtestoque > 0)
      total += c.vlsaldovalor;
  }
  return total;
}

} // namespace

ThindicadorfinanceiroList
TModelHIndicadorFinanceiro::Calcular(const TRecDtSaldo &a,
                                     core::Progress &progresso) {
  ThindicadorfinanceiroList lista;
  if (a.dtf < a.dti)
    return lista;
  const db::Params p{{"e", a.cdempresa}, {"i", a.dti}, {"f", a.dtf}};
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  progresso.step(0, "Contas a receber");
  const std::vector<Titulo> receber = lerTitulos(tr, "duplicata", p);
  // This loop creates the rows, both ends included; the later steps fill the same rows by their
  // `dtsaldo`.
  for (Date d = a.dti; d <= a.dtf; d = diaSeguinte(d)) {
    THIndicadorFinanceiro &r = *lista.New();
    r.cdempresa = a.cdempresa;
    r.dtsaldo = d;
    r.vlduplicata = aberto(receber, d);
  }
  progresso.step(0, "Contas a pagar");
  const std::vector<Titulo> pagar = lerTitulos(tr, "autpagto", p);
  for (auto &r : lista.items)
    r->vlautpagto = aberto(pagar, r->dtsaldo);
  progresso.step(0, "Estoque");
  // Bound apart from `p`, since this query has no `:i`: the history must reach back before the
  // first day.
  const auto custos = lerCustos(tr, {{"e", a.cdempresa}, {"f", a.dtf}});
  for (auto &r : lista.items)
    r->vlestoque = estoque(custos, r->dtsaldo);
  tr.commit();
  progresso.step(0, "Liquidez seca");
  // The ratios come last because they are made of the three amounts filled in above.
  lista.CalcularLiquidezSeca();
  progresso.step(0, "Liquidez corrente");
  lista.CalcularLiquidezCorrente();
  return lista;
}

bool TModelHIndicadorFinanceiro::Executar(const TRecDtSaldo &a) {
  if (a.dtf < a.dti)
    return false;
  {
    // The enclosing block ends the progress object before the closing message is shown.
    auto progresso =
        session().interaction().startProgress("Indicador Financeiro", 1);
    // Five steps are made in `Calcular` and one below; a step added there must be counted here
    // too.
    progresso->setMax(0, 6);
    ThindicadorfinanceiroList lista = Calcular(a, *progresso);
    progresso->step(0, "Gravar indicadores");
    if (lista.items.empty())
      return false;
    // The days without open payables have no ratio: their ratios go as NULL.
    ThindicadorfinanceiroList semIndice;
    // The stable partition keeps both groups in day order. The slots emptied by the move must be
    // erased, or the first insert would run over them.
    auto fim =
        std::stable_partition(lista.items.begin(), lista.items.end(),
                              [](const auto &r) { return r->comIndice(); });
    std::move(fim, lista.items.end(), std::back_inserter(semIndice.items));
    lista.items.erase(fim, lista.items.end());
    db::Transaction tr(session().confire());
    tr.execute("delete from hindicadorfinanceiro where cdempresa=:e and "
               "dtsaldo between :i and :f",
               {{"e", a.cdempresa}, {"i", a.dti}, {"f", a.dtf}});
    using persistence::TModelFiredacArrayDML;
    if (!lista.items.empty())
      TModelFiredacArrayDML::Insert(tr, lista);
    if (!semIndice.items.empty()) {
      persistence::BatchOptions o = persistence::BatchOptions::plain();
      // Kept to this group on purpose: a day with payables can have a true ratio of zero, when
      // receivables equal stock, and that zero has to be stored as it is.
      o.zeroAsNull = {"prliquidezseca", "prliquidezcorrente"};
      TModelFiredacArrayDML::write(persistence::BatchOperation::Insert,
                                   TModelFiredacArrayDML::records(semIndice), o,
                                   &tr);
    }
    tr.commit();
  }
  session().interaction().inform("Indicador gerado.");
  return true;
}

} // namespace orvane::accounting
