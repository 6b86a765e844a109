/*
 * Breaks payables down by cost centre into one dataset and hands it to the print form. Gerar
 * defines the columns and runs four queries in turn on a single Query object: payables charged
 * directly, apportioned payables, payables tied to a goods receipt, and the receipts with their
 * item totals per centre. Rows of the first two are written as they are read, while the third
 * result is held in a map by receipt so that the fourth can share it out. inserir writes the rows
 * and scales the amounts. Imprimir calls Gerar first, because the index and the form's data link
 * need the finished dataset.
 */
#include "reports/finance/impressao/sintetico_autpagto_cntcusto.h"

#include <cstdint>
#include <map>
#include <vector>

#include "core/currency.h"
#include "core/text.h"
#include "core/value.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "reports/finance/impressao/memoria.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace db = platform::db;
using core::Currency;
using core::Value;
using persistence::session;

namespace {

// The receipts query repeats this expression in its GROUP BY, so a change here must be made there
// too.
const char* const kCentro = "cntcusto.nunivel||'-'||cntcusto.nmcntcusto as nmcntcusto";
const char* const kTitulo =
    "autpagto.dshistorico, autpagto.nuautpagto, autpagto.dtemissao, autpagto.dtbaixa, autpagto.dtprorrogacao, "
    "autpagto.vlautpagto, autpagto.vlsaldo, tpcobranca.nmtpcobranca";
// Left joins keep a payable that has no charge type or supplier. The query that collects the
// receipts' payables selects no supplier column but still joins fornecedor, so one caller
// condition can name it in each of the three queries on autpagto. The leading blank separates the
// text from the table name before it.
const char* const kJuncoes =
    " left join tpcobranca on tpcobranca.cdempresa=autpagto.cdempresa and "
    "tpcobranca.cdtpcobranca=autpagto.cdtpcobranca"
    " left join fornecedor on fornecedor.cdempresa=autpagto.cdempresa and "
    "fornecedor.cdfornecedor=autpagto.cdfornecedor";

std::string textoSc(db::Query& q, const char* c) { return core::trimBlanks(q.field(c).asString()); }
// A null date stays an empty Value instead of going through asDate.
Value dataSc(db::Query& q, const char* c) {
  const db::Field f = q.field(c);
  return f.isNull() ? Value() : Value(f.asDate());
}
// The receipt's number as the integer the templates print (none when it
// holds anything but digits).
Value numeroSc(db::Query& q, const char* c) {
  const std::string t = textoSc(q, c);
  // Nine digits at most, since 999999999 fits in 32 bits and a ten-digit number may not. "004512"
  // gives 4512; "12-A" and an empty text give none.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9) return Value();
  return Value(static_cast<std::int32_t>(core::parseInt64(t)));
}
// An amount times a share, rounded to the currency.
Currency parte(const Currency& v, double pr) { return Currency::fromDouble(v.toDouble() * pr); }

// A payable's own columns.
struct Titulo {
  std::string dshistorico, nuautpagto, nmtpcobranca;
  Value dtemissao, dtbaixa, dtprorrogacao;
  Currency vlautpagto, vlsaldo;
};
// Reads the current row by column name, so the query must select kTitulo. The braces follow the
// field order of Titulo.
Titulo tituloSc(db::Query& q) {
  return {textoSc(q, "dshistorico"),     textoSc(q, "nuautpagto"),       textoSc(q, "nmtpcobranca"),
          dataSc(q, "dtemissao"),        dataSc(q, "dtbaixa"),           dataSc(q, "dtprorrogacao"),
          memoria::moedaDe(q, "vlautpagto"), memoria::moedaDe(q, "vlsaldo")};
}

// The values must stay in the column order that Gerar passes to Criar. Both amounts take the same
// share: with pr 0.25, a vlautpagto of 1000 and a vlsaldo of 400 become 250 and 100.
void inserir(db::Dataset& m, const std::string& nmcntcusto, std::int64_t cdfornecedor, const std::string& nmfornecedor,
             const std::string& nmempresa, const Titulo& t, double pr, const Value& nuentrada) {
  m.appendValues({Value(nmcntcusto), Value(t.dshistorico), Value(t.nuautpagto), t.dtemissao, t.dtbaixa,
                  t.dtprorrogacao, Value(cdfornecedor), Value(nmfornecedor), Value(nmempresa),
                  Value(parte(t.vlautpagto, pr)), Value(parte(t.vlsaldo, pr)), Value(t.nmtpcobranca), nuentrada});
}

// Binds the company code, so the SQL passed in must contain :e. Reopening q replaces the previous
// result, which is why each loop ends before the next call.
void abrir(db::Query& q, const std::string& sql) {
  q.setSql(sql);
  q.setParam("e", session().cdempresa());
  q.open();
}

}  // namespace

void TReportSinteticoAutpagtoCntcusto::Gerar(db::Dataset& m, const std::string& sqlwhere,
                                             const std::string& sqlwhere2) {
  using namespace memoria;
  Criar(m, {texto("nmcntcusto"), texto("dshistorico"), texto("nuautpagto"), data("dtemissao"), data("dtbaixa"),
            data("dtprorrogacao"), grande("cdfornecedor"), texto("nmfornecedor"), texto("nmempresa"),
            moeda("vlautpagto"), moeda("vlsaldo"), texto("nmtpcobranca"), inteiro("nuentrada")});
  // The blank keeps the condition apart from :e, which it follows directly in three of the
  // queries.
  const std::string condicao = " " + sqlwhere;
  db::Query q(session().confire());

  // Charged to one cost centre.
  abrir(q, std::string("select ") + kCentro + ", fornecedor.nmfornecedor, autpagto.cdfornecedor, " + kTitulo +
               ", empresa.nmempresa from autpagto" + kJuncoes +
               " left join cntcusto on cntcusto.cdempresa=autpagto.cdempresa and "
               "cntcusto.cdcntcusto=autpagto.cdcntcusto"
               " left join empresa on empresa.cdempresa=autpagto.cdempresa"
               " where autpagto.cdcntcusto is not null and (autpagto.borateio is null or autpagto.borateio='N') "
               "and autpagto.cdempresa=:e" +
               condicao);
  for (q.first(); !q.eof(); q.next())
    inserir(m, textoSc(q, "nmcntcusto"), inteiroDe(q, "cdfornecedor"), textoSc(q, "nmfornecedor"),
            textoSc(q, "nmempresa"), tituloSc(q), 1.0, Value());

  // Apportioned: one row per apportionment line, by its share of the value.
  abrir(q, std::string("select ") + kCentro + ", fornecedor.nmfornecedor, autpagto.cdfornecedor, " + kTitulo +
               ", rateio.vlrateio, empresa.nmempresa from autpagto" + kJuncoes +
               " left join rateio on rateio.cdempresa=autpagto.cdempresa and rateio.cdautpagto=autpagto.cdautpagto"
               " left join cntcusto on cntcusto.cdempresa=rateio.cdempresa and cntcusto.cdcntcusto=rateio.cdcntcusto"
               " left join empresa on empresa.cdempresa=autpagto.cdempresa"
               " where autpagto.cdcntcusto is null and autpagto.cdentrada is null and autpagto.borateio='S' "
               "and autpagto.cdempresa=:e" +
               condicao);
  for (q.first(); !q.eof(); q.next()) {
    const Titulo t = tituloSc(q);
    // A line of 250 on a payable of 1000 gives 0.25. A payable of zero takes share 0, which avoids
    // the division and still prints the row with zero amounts.
    const double pr = t.vlautpagto.isZero() ? 0.0 : moedaDe(q, "vlrateio").toDouble() / t.vlautpagto.toDouble();
    inserir(m, textoSc(q, "nmcntcusto"), inteiroDe(q, "cdfornecedor"), textoSc(q, "nmfornecedor"),
            textoSc(q, "nmempresa"), t, pr, Value());
  }

  // Goods receipts: the payables of each receipt, split by the share of its
  // items going to each cost centre.
  std::map<std::int64_t, std::vector<Titulo>> porEntrada;
  abrir(q, std::string("select autpagto.cdentrada, ") + kTitulo + " from autpagto" + kJuncoes +
               " where autpagto.cdcntcusto is null and autpagto.cdentrada is not null and autpagto.cdempresa=:e" +
               condicao);
  // Gathered in memory because q is reopened below for the receipts; one receipt may hold several
  // payables.
  for (q.first(); !q.eof(); q.next()) porEntrada[inteiroDe(q, "cdentrada")].push_back(tituloSc(q));
  std::string w = core::trimBlanks(sqlwhere2);
  // The clause becomes a further condition after the company test: "where a=1 or b=2" turns into "
  // and ( a=1 or b=2)". The parentheses keep an OR from letting in receipts of other companies. An
  // empty clause adds nothing.
  if (core::lowerAscii(w.substr(0, 5)) == "where") w = " and (" + w.substr(5) + ")";
  abrir(q, std::string("select ") + kCentro +
               ", fornecedor.nmfornecedor, entrada.cdfornecedor, sum(itentrada.vltotal) as vlitens, entrada.vltotal, "
               "entrada.cdentrada, empresa.nmempresa, entrada.nuentrada from entrada"
               " inner join fornecedor on fornecedor.cdempresa=entrada.cdempresa and "
               "fornecedor.cdfornecedor=entrada.cdfornecedor"
               " inner join itentrada on itentrada.cdempresa=entrada.cdempresa and "
               "itentrada.cdentrada=entrada.cdentrada and entrada.vltotal>0"
               " inner join cntcusto on cntcusto.cdempresa=itentrada.cdempresa and "
               "cntcusto.cdcntcusto=itentrada.cdcntcusto"
               " left join empresa on empresa.cdempresa=entrada.cdempresa"
               " where entrada.cdempresa=:e" +
               w +
               " group by cntcusto.nunivel||'-'||cntcusto.nmcntcusto, fornecedor.nmfornecedor, entrada.cdfornecedor, "
               "entrada.vltotal, entrada.cdentrada, empresa.nmempresa, entrada.nuentrada");
  for (q.first(); !q.eof(); q.next()) {
    // A row here is one receipt at one centre, so a receipt spread over two centres uses its
    // payables twice, each time with that centre's share. Receipts without collected payables are
    // passed over.
    auto it = porEntrada.find(inteiroDe(q, "cdentrada"));
    if (it == porEntrada.end()) continue;
    // Items of 300 on a receipt of 1200 give 0.25, so a payable of 600 shows 150 at this centre.
    // The join's entrada.vltotal>0 keeps the divisor from being zero.
    const double pr = moedaDe(q, "vlitens").toDouble() / moedaDe(q, "vltotal").toDouble();
    for (const Titulo& t : it->second)
      inserir(m, textoSc(q, "nmcntcusto"), inteiroDe(q, "cdfornecedor"), textoSc(q, "nmfornecedor"),
              textoSc(q, "nmempresa"), t, pr, numeroSc(q, "nuentrada"));
  }
}

void TReportSinteticoAutpagtoCntcusto::Imprimir(TfrmPrint& form) {
  Gerar(form.fmtbl.m, form.fdados.sqlwhere, form.fdados.sqlwhere2);
  // Gerar appends in three blocks, so the rows of one centre can lie apart until this index on
  // nmcntcusto brings them together.
  form.fmtbl.adicionarIndice("pk", "nmcntcusto", true, false);
  form.fmtbl.m.first();
  // The form is given a pointer to its own dataset, not a copy of the rows.
  form.dbd[0] = &form.fmtbl.m;
}

}  // namespace orvane::reports
