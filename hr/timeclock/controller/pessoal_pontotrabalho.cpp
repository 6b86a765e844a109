/*
 * Keeps one employee's time-clock days in a cached query owned by the caller. Atualizar opens the
 * period and has CriarDias fill its gaps; edits and Calcular then change rows in the cache until
 * Salvar applies them or Cancelar drops them. Whatever the route, a row passes through the
 * beforePost hook, which recalculates it in the shared ponto_. The static methods need no open
 * query: they work out periods and create occurrences directly in the database.
 */
#include "hr/timeclock/controller/pessoal_pontotrabalho.h"

#include <set>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "hr/occurrences/orm/rhocorrencia.h"
#include "masterdata/company/orm/funcionario.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/registro.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace orvane::hr {

namespace db = platform::db;
using persistence::session;

namespace {

core::Date proximoDia(core::Date d) { return core::Date(d.dateTime().addDays(1)); }

core::Date ultimoDia(core::Date d) { return core::Date(app::UltimoDiaDoMes(d.dateTime())); }

// The whole month around any moment in it: 17 February 2024 gives 1 and 29 February 2024.
std::pair<core::Date, core::Date> mes(core::DateTime d) {
  const core::Date i = app::PrimeiroDiaMes(d);
  return {i, ultimoDia(i)};
}

// The SQL must return the date in its first column and take :i and :f; `empresa` tells whether it
// also has :e to fill. Dates are kept as day numbers, so a caller tests a row's day with a plain
// integer lookup, and a date listed twice counts once.
std::set<std::int64_t> feriados(const char* sql, core::Date dti, core::Date dtf, bool empresa) {
  std::set<std::int64_t> dias;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.set("i", dti);
  st.set("f", dtf);
  if (empresa) st.set("e", session().cdempresa());
  st.execute();
  while (st.fetch())
    if (!st.isNull(0)) dias.insert(std::get<core::Date>(st.value(0)).dateTime().dayNumber());
  tr.commit();
  return dias;
}

}  // namespace

// Builds a select of the days plus one colour for each of the first four absence codes: for i = 2
// it adds A2.NUCOR as NUCOR2, joined on CDTPABONO2. The joins are outer ones, so a day without a
// code still appears, with a null colour.
TControllerPontoTrabalho::TControllerPontoTrabalho(db::Query& grade)
    : q_(grade), ponto_(std::make_unique<TPontoTrabalho>()) {
  std::string sql = "SELECT P.*";
  for (int i = 1; i <= 4; ++i) sql += ", A" + std::to_string(i) + ".NUCOR NUCOR" + std::to_string(i);
  sql += " FROM PONTOTRABALHO P";
  for (int i = 1; i <= 4; ++i) {
    const std::string a = "A" + std::to_string(i);
    sql += " LEFT JOIN TPABONO " + a + " ON " + a + ".CDEMPRESA=P.CDEMPRESA AND " + a + ".CDTPABONO=P.CDTPABONO" +
           std::to_string(i);
  }
  sql += " WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDFUNCIONARIO=:CDFUNCIONARIO AND P.DTEMISSAO BETWEEN :DTI AND :DTF "
         "ORDER BY P.DTEMISSAO";
  q_.setSql(sql);
  // The select joins several tables, so the query is told which one to write to and the key that
  // finds a row in it.
  q_.setUpdateTable("pontotrabalho", "cdempresa;cdfuncionario;dtemissao");
  q_.setCachedUpdates(true);
  // Every post calculates the day; a refused calculation abandons the post.
  q_.beforePost = [this](db::Dataset& ds) {
    // Load, calculate and write back, in this order: ponto_ still holds the previously posted row
    // until Select replaces it. The hook captures this controller, which must therefore be alive
    // whenever the query posts.
    TPontoTrabalho& p = *ponto_;
    p.Select(ds);
    p.CalcularHoras();
    p.Atribuir(ds);
  };
}

TControllerPontoTrabalho::~TControllerPontoTrabalho() = default;

void TControllerPontoTrabalho::Atualizar(std::int32_t cdfuncionario, core::Date dti, core::Date dtf) {
  q_.close();
  if (cdfuncionario == 0 || dti.isEmpty() || dtf.isEmpty() || dtf < dti) return;
  fcdfuncionario = cdfuncionario;
  q_.setParam("CDEMPRESA", session().cdempresa());
  q_.setParam("CDFUNCIONARIO", cdfuncionario);
  q_.setParam("DTI", dti);
  q_.setParam("DTF", dtf);
  q_.open();
  const bool vazio = q_.isEmpty();
  CriarDias(dti, dtf);
  // Days created in an empty period are read again, so that they come from the select itself, with
  // the joined colours. CriarDias has already applied them by then, so closing the query loses
  // none. A period that had rows keeps its open dataset.
  if (vazio && !q_.isEmpty()) {
    q_.close();
    q_.open();
  }
}

// Relies on the query being open for the employee in fcdfuncionario, as Atualizar leaves it.
void TControllerPontoTrabalho::CriarDias(core::Date dti, core::Date dtf) {
  masterdata::TFuncionario f;
  if (!f.Select(session().cdempresa(), fcdfuncionario)) return;
  if (f.cdstfuncionario == 3) return;
  core::Date inicio = dti;
  // With a period of 1 to 31 March and an admission on 10 March, days are created from the 10th
  // on, 22 at most. An admission after the end creates none.
  if (!f.dtadmissao.isEmpty() && inicio < f.dtadmissao) inicio = f.dtadmissao;
  if (dtf < inicio) return;
  std::set<std::int64_t> existentes;
  {
    db::DatasetPositionGuard guarda(q_);
    for (q_.first(); !q_.eof(); q_.next()) existentes.insert(q_.field("dtemissao").asDate().dateTime().dayNumber());
  }
  bool adicionou = false;
  for (core::Date d = inicio; d <= dtf; d = proximoDia(d)) {
    if (existentes.count(d.dateTime().dayNumber())) continue;
    // Checked only once a day is really missing, so a complete period opens even for an employee
    // without a shift. The shift is the same for the whole loop, so the refusal comes before the
    // first row is appended.
    if (f.cdturno == 0) throw core::ValidationError("Turno não está definido no funcionário.");
    q_.append();
    q_.field("cdempresa").setInt64(session().cdempresa());
    q_.field("cdfuncionario").setInt64(fcdfuncionario);
    q_.field("dtemissao").setDate(d);
    q_.field("boferiado").setString(app::TXDataHora::get_dia_eh_feriado(d.dateTime()));
    q_.field("cdturno").setInt64(f.cdturno);
    persistence::AtribuirAuditoriaDataSet(q_);
    // The post runs the calculation, so the shift, the date and the holiday flag must be set
    // before it.
    q_.post();
    adicionou = true;
  }
  // Applies everything pending in the cache, not just the new days. Called from Atualizar, right
  // after the open, there is nothing else pending.
  if (adicionou) q_.applyUpdates();
}

// The dates must span the loaded rows: the holidays are read only between them, so a row outside
// would be flagged "N".
void TControllerPontoTrabalho::Calcular(core::Date dti, core::Date dtf) {
  const auto locais = feriados("select dtferiado from feriadolocal where cdempresa=:e and dtferiado between :i and :f",
                               dti, dtf, true);
  const auto gerais = feriados("select dtferiado from feriado where dtferiado between :i and :f", dti, dtf, false);
  for (q_.first(); !q_.eof(); q_.next()) {
    const std::int64_t dia = q_.field("dtemissao").asDate().dateTime().dayNumber();
    // Each row is edited and posted even when its flag stays the same, because the post is what
    // recalculates the totals.
    q_.edit();
    q_.field("boferiado").setString(locais.count(dia) || gerais.count(dia) ? "S" : "N");
    q_.post();
  }
  q_.first();
}

void TControllerPontoTrabalho::Salvar() {
  // A row still being edited is not in the cache yet; it is posted first so that its changes are
  // applied too. If the calculation refuses it, the exception leaves before anything is applied.
  if (q_.editing()) q_.post();
  q_.applyUpdates();
}

void TControllerPontoTrabalho::Cancelar() {
  // The open edit is abandoned first, then the rows already posted to the cache.
  if (q_.editing()) q_.cancel();
  q_.cancelUpdates();
}

std::pair<core::Date, core::Date> TControllerPontoTrabalho::Anterior(core::Date dti) {
  return mes(app::TXDataHora::Primeiro_dia_mes_anterior(dti.dateTime()));
}
std::pair<core::Date, core::Date> TControllerPontoTrabalho::Proximo(core::Date dti) {
  return mes(app::TXDataHora::Primeiro_dia_mes_proximo(dti.dateTime()));
}
std::pair<core::Date, core::Date> TControllerPontoTrabalho::Primeiro() {
  const core::DateTime d = persistence::TGetSQL::SQLMinDate("pontotrabalho", "dtemissao");
  if (d.isEmpty()) return MesAtual();
  return {core::Date(d), ultimoDia(core::Date(d))};
}
std::pair<core::Date, core::Date> TControllerPontoTrabalho::Ultimo() {
  const core::DateTime d = persistence::TGetSQL::SQLMaxDate("pontotrabalho", "dtemissao");
  // Without any recorded day, the current month stands in.
  if (d.isEmpty()) return MesAtual();
  return mes(d);
}
std::pair<core::Date, core::Date> TControllerPontoTrabalho::MesAtual() { return mes(session().serverTimestamp()); }

std::vector<std::string> TControllerPontoTrabalho::TiposOcorrencia() {
  std::vector<std::string> nomes;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nmtprhocorrencia from tprhocorrencia where cdempresa=:e order by nmtprhocorrencia");
  st.set("e", session().cdempresa());
  st.execute();
  while (st.fetch()) nomes.push_back(core::trimBlanks(st.asString(0)));
  tr.commit();
  return nomes;
}

int TControllerPontoTrabalho::AdicionarOcorrencias(const std::string& tipo, std::int32_t cdfuncionario,
                                                   const std::vector<std::pair<core::Date, core::Time>>& celulas) {
  std::string nome;
  for (char c : tipo)
    if (c != '&') nome += c;
  nome = core::upperLatin(core::trimBlanks(nome));
  // The menu shows the names title-cased: the kind is the company's one of that
  // name whatever the case it was typed in; none refuses before anything is
  // written (an occurrence without its kind would justify nothing).
  std::int64_t cdtipo = 0;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdtprhocorrencia, nmtprhocorrencia from tprhocorrencia where cdempresa=:e order by "
                         "cdtprhocorrencia");
    st.set("e", session().cdempresa());
    st.execute();
    // Stops at the first match in code order, so when two kinds have the same name after trimming
    // and upper-casing, the lower code is used.
    while (cdtipo == 0 && st.fetch())
      if (core::upperLatin(core::trimBlanks(st.asString(1))) == nome) cdtipo = st.asInt64(0);
    st.closeCursor();
    tr.commit();
  }
  if (cdtipo == 0) throw core::ValidationError("O tipo de ocorrência de RH " + nome + " não está cadastrado.");
  int feitas = 0;
  for (const auto& [dia, hora] : celulas) {
    TRHOcorrencia o;
    o.cdempresa = session().cdempresa();
    o.cdfuncionario = cdfuncionario;
    o.cdtprhocorrencia = static_cast<std::int32_t>(cdtipo);
    o.dtemissao = dia;
    o.hremissao = hora;
    // Tested before a code is generated, so a skipped cell uses up no number. Five cells of which
    // two already have the occurrence return 3.
    if (o.Existe()) continue;
    o.cdrhocorrencia = persistence::TGerar::GerarCodigo("rhocorrencia");
    o.Insert();
    ++feitas;
  }
  return feitas;
}

}  // namespace orvane::hr
