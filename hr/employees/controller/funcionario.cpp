/*
 * Decides whether an employee has a restriction in a period and derives from it the discount on an
 * agreement (convênio). ObterRestricao runs a chain of checks, from the employee's own fields to
 * database reads of holidays, allowances, occurrences and debit hours, and returns the text of the
 * first that applies; an empty string means no restriction. ObterVldescontoConvenio uses just that
 * emptiness to choose a rate. The reads go through the current session's connection, so a session
 * must be in place before these methods are called.
 */
#include "hr/employees/controller/funcionario.h"

#include <map>
#include <vector>

#include "session/rotina/datahora.h"
#include "core/text.h"
#include "masterdata/company/orm/funcionario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::hr {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// A counter of the food-basket rule: how many distinct days it counted, and
// the last one.
struct Contador {
  // Days 3, 3, 5 give n = 1, 1, 2. Only the last day is remembered, so repeats of a day must
  // arrive one after another to count once.
  int n = 0;
  core::Date ultimo;
  bool iniciado = false;
  void contar(core::Date dia) {
    if (!iniciado) {
      iniciado = true;
      n = 1;
    } else if (dia != ultimo) {
      ++n;
    }
    ultimo = dia;
  }
};

// Returns the name of the first allowance type, or the id of the first group, whose count of days
// reaches the type's quantity, with that quantity in brackets; empty when none does.
std::string restricaoAbono(const masterdata::TFuncionario& f, core::Date dti, core::Date dtf) {
  struct Dia {
    core::Date data;
    std::int32_t abono[4];
    // A null code is stored as 0 in abono, so this flag is what keeps it from matching a type
    // whose code is 0.
    bool nulo[4];
  };
  struct Tipo {
    std::int32_t cd;
    std::string nome, grupo;
    // A null quantity becomes 0. Counters stand at 1 or more when compared, so such a type doesn't
    // restrict by itself.
    int qt;
  };
  std::vector<Dia> dias;
  std::vector<Tipo> tipos;
  // One transaction serves both reads. The rows are copied into vectors, so the counting runs
  // after the commit, with both statements already closed by their blocks.
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  {
    db::Statement st(tr, "select dtemissao, cdtpabono1, cdtpabono2, cdtpabono3, cdtpabono4 from pontotrabalho where "
                         "cdempresa=:e and cdfuncionario=:f and dtemissao between :i and :t");
    st.setAll({{"e", f.cdempresa}, {"f", f.cdfuncionario}, {"i", dti}, {"t", dtf}});
    st.execute();
    while (st.fetch()) {
      Dia d{};
      d.data = std::get<core::Date>(st.value(0));
      for (int k = 0; k < 4; ++k) {
        // Column 0 is the date, so allowance k sits in column k + 1.
        d.nulo[k] = st.isNull(k + 1);
        d.abono[k] = d.nulo[k] ? 0 : static_cast<std::int32_t>(st.asInt64(k + 1));
      }
      dias.push_back(d);
    }
  }
  {
    db::Statement st(tr, "select cdtpabono, nmtpabono, qtncestabasica, idgrupoabono from tpabono where cdempresa=:e "
                         "and boncestabasica='S'");
    st.set("e", f.cdempresa);
    st.execute();
    while (st.fetch())
      tipos.push_back({static_cast<std::int32_t>(st.asInt64(0)), st.asString(1), core::trimBlanks(st.asString(3)),
                       st.isNull(2) ? 0 : static_cast<int>(st.asInt64(2))});
  }
  tr.commit();
  std::map<std::int32_t, Contador> porTipo;
  // The loop over days must stay outside the loop over types: with types outside, a group's
  // counter would go through the days again for each of its types and count the same day twice.
  std::map<std::string, Contador> porGrupo;
  for (const Dia& d : dias)
    for (const Tipo& t : tipos)
      for (int k = 0; k < 4; ++k) {
        if (d.nulo[k] || d.abono[k] != t.cd) continue;
        Contador& c = porTipo[t.cd];
        c.contar(d.data);
        if (c.n == t.qt) return t.nome + " (" + std::to_string(t.qt) + ")";
        Contador& g = porGrupo[t.grupo];
        g.contar(d.data);
        // With types A and B in one group, both of quantity 2, A on day 3 and B on day 10 leave
        // each type at 1 but bring the group to 2, so the group is reported.
        if (g.n == t.qt) return t.grupo + " (" + std::to_string(t.qt) + ")";
      }
  return {};
}

}  // namespace

// Matches on the start date alone, both ends of the period included, and takes the earliest. On
// false, inicio and fim are untouched; on true, fim is an empty date when the holiday has no end
// recorded.
bool TControllerFuncionario::RestricaoFerias(std::int64_t cdempresa, std::int32_t cdfuncionario, core::Date dti,
                                             core::Date dtf, core::Date& inicio, core::Date& fim) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select dtinicial, dtfinal from funcionarioferias where cdempresa=:e and cdfuncionario=:f and "
                       "dtinicial between :i and :t order by dtinicial, cdfuncionarioferias");
  st.setAll({{"e", cdempresa}, {"f", cdfuncionario}, {"i", dti}, {"t", dtf}});
  st.execute();
  if (!st.fetch()) return false;
  inicio = std::get<core::Date>(st.value(0));
  fim = st.isNull(1) ? core::Date{} : std::get<core::Date>(st.value(1));
  return true;
}

std::string TControllerFuncionario::ObterRestricao(const masterdata::TFuncionario& f, core::Date dti, core::Date dtf) {
  // Both date checks are strict. For 1 to 31 March, admission on the 1st passes and on the 2nd
  // restricts; dismissal on the 31st passes and on the 30th restricts.
  if (f.dtadmissao > dti) return "Novato - admissão " + core::displayDate(f.dtadmissao);
  if (!f.dtdemissao.isEmpty() && f.dtdemissao < dtf) return "Demitido - Data " + core::displayDate(f.dtdemissao);
  core::Date inicio, fim;
  if (RestricaoFerias(f.cdempresa, f.cdfuncionario, dti, dtf, inicio, fim))
    return "Férias - Período " + core::displayDate(inicio) + " até " + core::displayDate(fim);
  if (f.cdstfuncionario == 4) return "Funcionário está afastado.";
  if (std::string r = restricaoAbono(f, dti, dtf); !r.empty()) return r;
  const db::Params p{{"e", f.cdempresa}, {"f", f.cdfuncionario}, {"i", dti}, {"t", dtf}};
  // Occurrences are counted per type and compared with the type's quantity. Here a null quantity
  // counts as 0, so a single occurrence is enough, unlike in the allowance check.
  const std::string ocorrencia = TGetSQL::getStr(
      "select first 1 t.nmtprhocorrencia from rhocorrencia o inner join tprhocorrencia t on t.cdempresa=o.cdempresa "
      "and t.cdtprhocorrencia=o.cdtprhocorrencia where o.cdempresa=:e and o.cdfuncionario=:f and o.dtemissao between "
      ":i and :t and t.boncestabasica='S' group by t.cdtprhocorrencia, t.nmtprhocorrencia, t.qtncestabasica having "
      "count(*)>=coalesce(t.qtncestabasica, 0)",
      p);
  if (!ocorrencia.empty()) return ocorrencia;
  // Net debit hours: debit less justified over the period's days.
  std::int64_t saldo = 0;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select hrdebito, hrjustificada from pontotrabalho where cdempresa=:e and cdfuncionario=:f "
                         "and dtemissao between :i and :t and hrdebito is not null");
    st.setAll(p);
    st.execute();
    while (st.fetch()) {
      // Milliseconds: debits of 2:00 and 1:00 with 0:30 justified give 7,200,000 + 3,600,000 -
      // 1,800,000 = 9,000,000, or 2:30. Days with no debit are left out by the query, along with
      // their justified time.
      saldo += std::get<core::Time>(st.value(0)).msOfDay();
      if (!st.isNull(1)) saldo -= std::get<core::Time>(st.value(1)).msOfDay();
    }
    tr.commit();
  }
  const core::DateTime limite =
      TGetSQL::getTimeStamp("select qthoranegativa from empresa where cdempresa=:e", {{"e", f.cdempresa}});
  // A balance equal to the limit is still accepted.
  if (saldo > limite.ms())
    return "Hora negativa " + app::TXDataHora::get_total_hora_minuto(core::DateTime::fromMs(saldo));
  return {};
}

core::Currency TControllerFuncionario::ObterVlbaseTpconvenio(std::int64_t cdempresa, std::int32_t cdfuncionario,
                                                             std::int32_t cdtpconvenio) {
  return TGetSQL::getCurr("select first 1 vlbase from funcionariotpconvenio where cdempresa=:e and cdfuncionario=:f "
                          "and cdtpconvenio=:t",
                          {{"e", cdempresa}, {"f", cdfuncionario}, {"t", cdtpconvenio}});
}

core::Currency TControllerFuncionario::ObterVlfixoTpconvenio(std::int64_t cdempresa, std::int32_t cdfuncionario,
                                                             std::int32_t cdtpconvenio) {
  return TGetSQL::getCurr("select first 1 vlfixo from funcionariotpconvenio where cdempresa=:e and cdfuncionario=:f "
                          "and cdtpconvenio=:t",
                          {{"e", cdempresa}, {"f", cdfuncionario}, {"t", cdtpconvenio}});
}

core::Currency TControllerFuncionario::ObterVldescontoConvenio(const masterdata::TFuncionario& f,
                                                               std::int32_t cdtpconvenio, core::Date dti,
                                                               core::Date dtf) {
  const core::Currency base = ObterVlbaseTpconvenio(f.cdempresa, f.cdfuncionario, cdtpconvenio);
  // The rate is 60% of the base without a restriction and 40% with one: a base of 100.00 gives
  // 60.00 or 40.00. The fixed value plays no part here.
  return base.times(ObterRestricao(f, dti, dtf).empty() ? 0.6 : 0.4);
}

}  // namespace orvane::hr
