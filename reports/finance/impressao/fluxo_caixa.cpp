/*
 * Builds the cash flow day by day and lays it out in the print form's memory table. Previsto and
 * Realizado follow the same path: saldoInicial reads the seed, dias makes one row per day, ler
 * sums a source by date, postar adds those sums to the days and acumular turns them into running
 * totals. acumular overwrites the day amounts, so it has to come after the last postar. The two
 * differ in the dates each source covers and in whether realised sources get their own track.
 * Preencher then copies the fields a report names.
 */
#include "reports/finance/impressao/fluxo_caixa.h"

#include <map>
#include <string>
#include <vector>

#include "core/interaction.h"
#include "core/text.h"
#include "core/value.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/filtro_dfc.h"
#include "reports/finance/impressao/fluxo_caixa_previsto.h"
#include "reports/finance/impressao/fluxo_caixa_realizado.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace fluxocaixa {
namespace {

namespace db = platform::db;
using core::Currency;
using core::Date;
using core::Value;
using persistence::session;

Date diaSeguinte(const Date& d) { return Date(d.dateTime().addDays(1)); }
Date diaAnterior(const Date& d) { return Date(d.dateTime().addDays(-1)); }

// A query with its parameters, the company list among them.
struct Consulta {
  std::string sql;
  std::vector<std::pair<std::string, Value>> params;
  // " and <coluna> in (...)" over the companies.
  void empresas(const std::string& coluna, const std::vector<std::int64_t>& lista) {
    // The number in a marker is the count of parameters so far, which keeps it unique: after i, f
    // and n the first company is :e3. The list must not be empty, since "in ()" is not valid SQL;
    // Previsto ensures this through ouDaSessao, and Realizado passes one company.
    std::vector<std::string> marcas;
    for (std::int64_t e : lista) {
      marcas.push_back(":e" + std::to_string(params.size()));
      params.emplace_back(marcas.back().substr(1), Value(e));
    }
    sql += " and " + coluna + " in (" + core::join(marcas, ",") + ")";
  }
  void abrir(db::Query& q) const {
    q.setSql(sql);
    for (const auto& [n, v] : params) q.setParam(n, v);
    q.open();
  }
};

// Where the money of the period comes from: one grouped query each, giving
// per date one amount.
struct Fonte {
  // Selects the query in ler: a table name, one of the two cheque readings, or the nature (D or C)
  // of a bank move.
  const char* chave;
  // True for money coming in; postar takes the sign from it.
  bool entrada;
  // Previsto chooses the track by this flag, Realizado the date range.
  bool realizado;
};
const Fonte kFontes[] = {{"autpagto", false, false}, {"duplicata", true, false}, {"chequeE", true, false},
                         {"chequeS", false, true},   {"D", false, true},         {"C", true, true}};

// The amounts of a source by date in [i, f]. `contasDoFluxo`: bank moves
// only of the accounts marked for the cash flow.
std::map<Date, Currency> ler(const Fonte& fonte, const Date& i, const Date& f, const std::vector<std::int64_t>& empresas,
                             bool bosaldo, bool contasDoFluxo, core::Progress& progresso) {
  const std::string k = fonte.chave;
  Consulta c;
  c.params = {{"i", Value(i)}, {"f", Value(f)}};
  // `bosaldo` has no effect on this branch, as bank moves are summed by vllancamento. Their date
  // is renamed to dtprorrogacao so that one loop below reads both kinds of query.
  if (k == "D" || k == "C") {
    c.sql = "select movbancario.dtemissao as dtprorrogacao, sum(movbancario.vllancamento) as vl from movbancario";
    if (contasDoFluxo)
      c.sql += " inner join conta on conta.cdempresa=movbancario.cdempresa and conta.cdconta=movbancario.cdconta";
    c.sql += " where movbancario.cdnatureza=:n";
    if (contasDoFluxo) c.sql += " and conta.bofluxocaixa='S'";
    c.sql += " and movbancario.dtemissao between :i and :f";
    c.params.emplace_back("n", Value(k));
    c.empresas("movbancario.cdempresa", empresas);
    c.sql += " group by movbancario.dtemissao";
  } else {
    const bool cheque = k == "chequeE" || k == "chequeS";
    const std::string tabela = cheque ? "cheque" : k;
    // For duplicata this gives vlsaldo or vlduplicata, for cheques vlsaldo or vlcheque.
    const std::string valor = bosaldo ? "vlsaldo" : cheque ? "vlcheque" : "vl" + k;
    c.sql = "select dtprorrogacao, sum(" + valor + ") as vl from " + tabela + " where ";
    if (k == "chequeS") c.sql += "cdstcheque=5 and ";
    c.sql += "dtprorrogacao between :i and :f";
    c.empresas("cdempresa", empresas);
    c.sql += " group by dtprorrogacao";
  }
  db::Query q(session().confire());
  c.abrir(q);
  progresso.setMax(0, q.recordCount());
  progresso.setPosition(0, 0);
  std::map<Date, Currency> r;
  for (q.first(); !q.eof(); q.next()) {
    progresso.step(0, "Lendo registros. Aguarde...");
    r[financeiro::data(q, "dtprorrogacao")] += financeiro::moeda(q, "vl");
  }
  return r;
}

// The balances the companies' active accounts (with `contasDoFluxo` only
// those marked for the cash flow) had at the end of their last day in the
// history `tabela` before `d`; an account without one counts 0.
Currency saldoInicial(const std::string& tabela, const std::vector<std::int64_t>& empresas, const Date& d,
                      bool contasDoFluxo) {
  // The history tables name their date column after themselves: hcontasaldo has dthcontasaldo.
  const std::string dt = "dt" + tabela;
  Consulta c;
  c.params = {{"d", Value(d)}};
  c.sql = "select sum(h.vlsaldo) as vl from conta c inner join " + tabela +
          " h on h.cdempresa=c.cdempresa and h.cdconta=c.cdconta where c.cdstconta=1";
  if (contasDoFluxo) c.sql += " and c.bofluxocaixa='S'";
  // The day is chosen per account, and strictly before `d`. With history on the 3rd, 7th and 10th
  // and `d` on the 10th, the 7th is used, so the flow of the 10th is not already in the seed.
  c.sql += " and h." + dt + "=(select max(x." + dt + ") from " + tabela +
           " x where x.cdempresa=c.cdempresa and x.cdconta=c.cdconta and x." + dt + "<:d)";
  c.empresas("c.cdempresa", empresas);
  db::Query q(session().confire());
  c.abrir(q);
  return q.isEmpty() ? Currency() : financeiro::moeda(q, "vl");
}

// Both ends are included, so a day without movement still gets its row. The seeds are repeated on
// each row, where reports read them as vlsaldoI and vlextratoI.
std::vector<Dia> dias(const Date& dti, const Date& dtf, const Currency& saldo, const Currency& extrato) {
  std::vector<Dia> v;
  for (Date d = dti; d <= dtf; d = diaSeguinte(d)) {
    Dia x;
    x.dtprorrogacao = d;
    x.vlsaldoI = saldo;
    x.vlextratoI = extrato;
    v.push_back(x);
  }
  return v;
}

// Posts a source's amounts on their days: the flow field, and by its sign the
// day amount of the balance and the statement of its track.
void postar(std::vector<Dia>& v, const Fonte& fonte, bool realizado, const std::map<Date, Currency>& valores) {
  // The pointers stay valid because the vector is not resized while they are in use.
  std::map<Date, Dia*> porDia;
  for (Dia& d : v) porDia[d.dtprorrogacao] = &d;
  for (const auto& [data, vl] : valores) {
    auto it = porDia.find(data);
    if (it == porDia.end()) continue;
    Dia& d = *it->second;
    (fonte.entrada ? (realizado ? d.vlentradaR : d.vlentradaP) : (realizado ? d.vlsaidaR : d.vlsaidaP)) += vl;
    // The flow fields hold outflows as positive sums; only balance and statement carry the sign. A
    // payment of 30 adds 30 to the outflow and -30 to the balance.
    const Currency s = fonte.entrada ? vl : -vl;
    (realizado ? d.vlsaldoR : d.vlsaldoP) += s;
    (realizado ? d.vlextratoR : d.vlextratoP) += s;
  }
}

// The day amounts become running sums, and the account fields the seed plus them.
void acumular(std::vector<Dia>& v, Currency Dia::*dia, Currency Dia::*conta, const Currency& semente) {
  // With a seed of 100 and day amounts 10, -4 and 5, the day field becomes 10, 6, 11 and the
  // account field 110, 106, 111. A second call on the same fields would sum the sums.
  Currency soma;
  for (Dia& d : v) {
    soma += d.*dia;
    d.*dia = soma;
    d.*conta = semente + soma;
  }
}

std::vector<std::int64_t> ouDaSessao(const std::vector<std::int64_t>& e) {
  return e.empty() ? std::vector<std::int64_t>{session().cdempresa()} : e;
}

}  // namespace

std::vector<std::int64_t> Empresas(const std::string& lista) { return financeiro::empresas(lista); }

std::vector<Dia> Previsto(const Pedido& p, bool umaTrilha) {
  // An inverted period gives no rows instead of an error, and Preencher then leaves the table
  // empty.
  if (p.dtf < p.dti) return {};
  const std::vector<std::int64_t> empresas = ouDaSessao(p.empresas);
  // `bosaldodia` moves only the date of the seeds; rows and sources still cover dti to dtf. `hoje`
  // must be set in that case, as PedidoDe does.
  const Date d = p.bosaldodia ? p.hoje : p.dti;
  // Restricted to the cash-flow accounts, like the bank moves read below, so seed and moves cover
  // the same accounts.
  const Currency saldo = saldoInicial("hcontasaldo", empresas, d, true);
  const Currency extrato = saldoInicial("hcontaextrato", empresas, d, true);
  std::vector<Dia> v = dias(p.dti, p.dtf, saldo, extrato);
  auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  // On a single track the realised sources go to the P fields too, and nothing is posted to the R
  // fields.
  for (const Fonte& f : kFontes)
    postar(v, f, f.realizado && !umaTrilha, ler(f, p.dti, p.dtf, empresas, p.bosaldo, true, *progresso));
  acumular(v, &Dia::vlsaldoP, &Dia::vlsaldocontaP, saldo);
  if (!umaTrilha) acumular(v, &Dia::vlsaldoR, &Dia::vlsaldocontaR, saldo);
  acumular(v, &Dia::vlextratoP, &Dia::vlextratocontaP, extrato);
  if (!umaTrilha) acumular(v, &Dia::vlextratoR, &Dia::vlextratocontaR, extrato);
  return v;
}

std::vector<Dia> Realizado(const Date& dti, const Date& dtf, const Date& hoje) {
  if (dtf < dti) return {};
  const std::vector<std::int64_t> empresa{session().cdempresa()};
  const Currency saldo = saldoInicial("hcontasaldo", empresa, dti, false);
  // There is no statement seed: this flow accumulates only the balance, and report 431 shows no
  // statement column.
  std::vector<Dia> v = dias(dti, dtf, saldo, {});
  // Before today what happened, from today on what is due.
  Date ri, rf, pi, pf;
  // For a period from the 1st to the 10th, today being the 5th gives realised 1 to 4 and due 5 to
  // 10; today being the 10th gives 1 to 9 and the 10th alone. With today on the 1st or earlier all
  // is due, and after the 10th all is realised.
  if (hoje > dtf) {
    ri = dti, rf = dtf;
  } else if (hoje > dti) {
    ri = dti, rf = diaAnterior(hoje), pi = hoje, pf = dtf;
  } else {
    pi = dti, pf = dtf;
  }
  auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  for (bool realizado : {false, true}) {
    const Date& i = realizado ? ri : pi;
    const Date& f = realizado ? rf : pf;
    // A range left empty above means that half does not occur, so its sources are not queried.
    if (i.isEmpty()) continue;
    // Both halves are posted as forecast, so one running balance crosses from the past into the
    // days to come.
    for (const Fonte& fonte : kFontes)
      if (fonte.realizado == realizado) postar(v, fonte, false, ler(fonte, i, f, empresa, true, false, *progresso));
  }
  acumular(v, &Dia::vlsaldoP, &Dia::vlsaldocontaP, saldo);
  return v;
}

void Preencher(TfrmPrint& form, const std::vector<Dia>& v, const std::vector<Campo>& campos, const char* dti,
               const char* dtf) {
  const std::string nmempresa = core::trimBlanks(persistence::TGetSQL::getStr(
      "select nmempresa from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
  std::vector<db::FieldDef> defs{db::FieldDef::text("nmempresa", 100),
                                 db::FieldDef::of("dtprorrogacao", db::FieldType::Date)};
  for (const Campo& c : campos) defs.push_back(db::FieldDef::numeric(c.nome, 4));
  // The end date comes before the start date. Rows are appended by position, so the values below
  // must keep exactly this order.
  defs.push_back(db::FieldDef::of(dtf, db::FieldType::Date));
  defs.push_back(db::FieldDef::of(dti, db::FieldType::Date));
  db::Dataset& m = form.fmtbl.m;
  m.close();
  m.setSort({});
  m.defineFields(std::move(defs));
  m.open();
  for (const Dia& d : v) {
    std::vector<Value> l{Value(nmempresa), Value(d.dtprorrogacao)};
    for (const Campo& c : campos) l.emplace_back(d.*(c.valor));
    l.emplace_back(form.fdados.dtf);
    l.emplace_back(form.fdados.dti);
    m.appendValues(l);
  }
  form.fmtbl.adicionarIndice("pk", "dtprorrogacao", true, false);
  m.first();
  form.dbd[0] = &m;
}

Date Hoje() { return Date(session().serverTimestamp()); }

Pedido PedidoDe(const TfrmPrint& form, bool bosaldo, bool bosaldodia) {
  Pedido p;
  p.empresas = Empresas(form.fdados.sqlwhere);
  p.dti = form.fdados.dti;
  p.dtf = form.fdados.dtf;
  p.bosaldo = bosaldo;
  p.bosaldodia = bosaldodia;
  // The server's clock is read only when the seeds depend on it.
  if (bosaldodia) p.hoje = Hoje();
  return p;
}

}  // namespace fluxocaixa

void TReportFluxoCaixa::Imprimir(TfrmPrint& form, bool bosaldo, bool bosaldodia) {
  using namespace fluxocaixa;
  Preencher(form, Previsto(PedidoDe(form, bosaldo, bosaldodia), false),
            {{"vlentradaP", &Dia::vlentradaP},
             {"vlentradaR", &Dia::vlentradaR},
             {"vlsaidaP", &Dia::vlsaidaP},
             {"vlsaidaR", &Dia::vlsaidaR},
             {"vlsaldoP", &Dia::vlsaldoP},
             {"vlsaldoR", &Dia::vlsaldoR},
             {"vlsaldoI", &Dia::vlsaldoI},
             {"vlsaldocontaP", &Dia::vlsaldocontaP},
             {"vlsaldocontaR", &Dia::vlsaldocontaR},
             {"vlextratoP", &Dia::vlextratoP},
             {"vlextratoR", &Dia::vlextratoR},
             {"vlextratoI", &Dia::vlextratoI},
             {"vlextratocontaP", &Dia::vlextratocontaP},
             {"vlextratocontaR", &Dia::vlextratocontaR}},
            "dti", "dtf");
}

void registrarRelatoriosFluxoCaixa() {
  // Each lambda fixes the report's flags, so every registered step takes just the form. The first
  // flag asks for open balances, the second for the opening balance as of today.
  TRelatoriosCodificados::registrar(280, [](TfrmPrint& f) { TReportFluxoCaixaPrevisto::Imprimir(f); });
  TRelatoriosCodificados::registrar(410, [](TfrmPrint& f) { TReportFluxoCaixa::Imprimir(f, false, false); });
  TRelatoriosCodificados::registrar(418, [](TfrmPrint& f) { TReportFluxoCaixa::Imprimir(f, true, false); });
  TRelatoriosCodificados::registrar(230, [](TfrmPrint& f) { TReportFluxoCaixa::Imprimir(f, true, false); });
  TRelatoriosCodificados::registrar(475, [](TfrmPrint& f) { TReportFluxoCaixa::Imprimir(f, true, true); });
  TRelatoriosCodificados::registrar(431, [](TfrmPrint& f) { TReportFluxoCaixaRealizado::Imprimir(f); });
}

}  // namespace orvane::reports
