/*
 * Reads a form's menu entries from the database and builds the SQL condition and print request for
 * a chosen report. The condition comes either from the current row of a dataset or from the rows
 * picked in a grid; both prefer or require the report's own parameter lines and write values
 * through Valor. Pedido then packs a condition into a TParamReport. No state is kept between
 * calls; company and connection come from the session.
 */
#include "reports/menu/controller/menu_relat.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/definitions/orm/report.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace db = platform::db;

namespace {

// The rows of `sql` (number, title) with the company and form codes as :e and :f.
std::vector<TMenuRelat::Entrada> entradas(const std::string& sql, std::int32_t cdform) {
  // The SQL passed in must use :e and :f and select the number first and the title second; a
  // caption then reads like "12 - Title".
  std::vector<TMenuRelat::Entrada> out;
  db::Query q(persistence::session().confire());
  q.setSql(sql);
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("f", cdform);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    TMenuRelat::Entrada e;
    e.codigo = q.field(0).asInteger();
    e.caption = q.field(0).asString() + " - " + core::trimBlanks(q.field(1).asString());
    out.push_back(std::move(e));
  }
  return out;
}

// An unknown number throws, so callers can use the result without checking that it was loaded.
TReportUser relatorio(std::int32_t cdreportuser) {
  TReportUser r;
  if (!r.Select(persistence::session().cdempresa(), std::int64_t{cdreportuser}))
    throw core::ValidationError("Relatório do usuário " + std::to_string(cdreportuser) + " não encontrado.");
  return r;
}

// The parameter lines of a user report (table.field), without empty ones.
std::vector<std::string> parametros(const TReportUser& r) {
  std::vector<std::string> out;
  // Splitting at CR leaves the LF of a CR LF at the start of the next piece, so the pieces are
  // trimmed before the test for empty.
  for (const std::string& l : core::split(r.ObterDsopcoesParametro(), '\r')) {
    const std::string t = core::trimControl(l);
    if (!t.empty()) out.push_back(t);
  }
  return out;
}

}  // namespace

std::vector<TMenuRelat::Entrada> TMenuRelat::RelatoriosUsuario(std::int32_t cdform, const std::string& flag) {
  const std::string f = core::lowerAscii(flag);
  // The flag becomes a column name in the SQL, which a query parameter cannot carry, so only these
  // two names pass, in either case.
  if (f != "boimprimir" && f != "boemail") throw std::invalid_argument("Marca de relatório desconhecida: " + flag);
  return entradas("select cdreportuser, dstitulo from reportuser where cdempresa=:e and cdform=:f and cdstreport=1 "
                  "and " + f + "='S' order by nusequenciamenu, cdreportuser",
                  cdform);
}

std::vector<TMenuRelat::Entrada> TMenuRelat::EventosEmail(std::int32_t cdform) {
  return entradas("select cdeventoemail, dstitulo from eventoemail where cdempresa=:e and cdform=:f "
                  "order by cdeventoemail",
                  cdform);
}

std::int32_t TMenuRelat::CodigoFormulario(const std::string& nmcomponente) {
  db::Query q(persistence::session().confire());
  q.setSql("select cdform from form where upper(nmcomponente)=:n order by cdform");
  // Both sides are compared in upper case; if several rows share the name, the lowest code is
  // taken.
  q.setParam("n", core::upperLatin(nmcomponente));
  q.open();
  return q.isEmpty() ? 0 : q.field(0).asInteger();
}

std::string TMenuRelat::ComponenteDados(std::int32_t cdreportuser) {
  const std::string nome = relatorio(cdreportuser).ObterDsopcoes("[dataset]");
  return core::trimBlanks(nome).empty() ? std::string("qry") : core::trimBlanks(nome);
}

// Null, numbers and booleans go in bare and the rest is quoted; a type without a branch of its own
// enters as its quoted display text.
std::string TMenuRelat::Valor(const core::Value& v) {
  if (core::isNull(v)) return "null";
  if (const auto* s = std::get_if<std::string>(&v)) return core::quoteSql(*s);
  if (const auto* d = std::get_if<core::Date>(&v)) return core::quoteSql(core::sqlDate(*d));
  if (const auto* t = std::get_if<core::DateTime>(&v)) return core::quoteSql(core::sqlTimestamp(*t));
  if (const auto* c = std::get_if<core::Currency>(&v)) return c->toString();
  if (const auto* x = std::get_if<double>(&v)) return core::formatDouble(*x);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<std::int32_t>(&v)) return core::formatInt(*i);
  if (const auto* l = std::get_if<std::int64_t>(&v)) return core::formatInt(*l);
  return core::quoteSql(core::displayText(v));
}

TMenuRelat::Condicao TMenuRelat::CondicaoLinha(std::int32_t cdreportuser, db::Dataset& ds, const std::string& tabela) {
  Condicao c;
  // Without a current row the condition stays empty and the report is not looked up.
  if (!ds.active() || ds.isEmpty()) return c;
  const std::vector<std::string> linhas = parametros(relatorio(cdreportuser));
  std::vector<std::string> partes;
  if (!linhas.empty()) {
    for (const std::string& l : linhas) {
      const std::string campo = TReportUser::ObterNmfield(l);
      if (!ds.hasField(campo))
        throw core::ValidationError("Parâmetro " + campo + " não encontrado nos dados do formulário para o relatório.");
      // The whole line stays on the left and only its field name is used to read the row:
      // "fornecedor.cdfornecedor" with 12 gives "fornecedor.cdfornecedor=12".
      partes.push_back(l + "=" + Valor(ds.field(campo).value()));
    }
  } else if (auto* q = dynamic_cast<db::Query*>(&ds)) {
    // With tabela "Fornecedor" and keys cdempresa 1 and cdfornecedor 12, the condition is "where
    // fornecedor.cdempresa = 1 and fornecedor.cdfornecedor = 12" and codigo is "12". Only this
    // branch fills cdempresa and codigo; parameter lines leave both empty.
    const std::string t = core::lowerAscii(tabela);
    for (const std::string& k : q->keyFields()) {
      const std::string campo = core::lowerAscii(k);
      const db::Field f = ds.field(campo);
      const std::string valor = Valor(f.value());
      partes.push_back(t + "." + campo + " = " + valor);
      if (campo == "cdempresa") c.cdempresa = f.isNull() ? std::string() : f.asString();
      if (campo == "cd" + t) c.codigo = f.isNull() ? std::string() : f.asString();
    }
  }
  // Without parts the word "where" is left out too, as it would not be valid SQL alone.
  if (!partes.empty()) c.where = "where " + core::join(partes, " and ");
  return c;
}

std::string TMenuRelat::CondicaoGrade(std::int32_t cdreportuser, const Linhas& linhas) {
  const std::vector<std::string> ps = parametros(relatorio(cdreportuser));
  // No chosen rows give an empty condition even for a report without parameters, so this test
  // comes before the refusal. The columns are then checked before values are read.
  if (linhas.quantidade() == 0) return {};
  if (ps.empty()) throw core::ValidationError("Não está definido parâmetro(s) para o relatório.");
  for (const std::string& p : ps) {
    const std::string campo = TReportUser::ObterNmfield(p);
    if (!linhas.temColuna(campo))
      throw core::ValidationError("Parâmetro " + campo + " " + "não encontrado na grade para o relatório.");
  }
  std::vector<std::string> grupos;
  for (int i = 0; i < linhas.quantidade(); ++i) {
    std::vector<std::string> partes;
    // The parentheses keep one row's fields together: codes 1 and 2 give "where (t.cd=1) OR
    // (t.cd=2)".
    for (const std::string& p : ps) partes.push_back(p + "=" + Valor(linhas.valor(i, TReportUser::ObterNmfield(p))));
    grupos.push_back("(" + core::join(partes, " and ") + ")");
  }
  return "where " + core::join(grupos, " OR ");
}

TParamReport TMenuRelat::Pedido(std::int32_t cdreportuser, const std::string& dssaida, const Condicao& c) {
  TParamReport p;
  p.inicializar();
  p.cdreport = cdreportuser;
  p.sqlwhere = c.where;
  p.sqlwhere2.clear();
  p.sqlwhere3.clear();
  // The day comes from the server, not the local clock, and serves as both start and end of the
  // period.
  const core::Date hoje(persistence::session().serverTimestamp());
  p.dti = hoje;
  p.dtf = hoje;
  p.vlinteger = 0;
  p.parBloco = nullptr;
  p.dssaida = dssaida;
  p.email.clear();
  p.listaemail.clear();
  p.dstitulo.clear();
  p.dsassunto.clear();
  p.bomostrarpreview = true;
  // Goes with cdreport above, which holds a reportuser number.
  p.Tabela = TipoTabela::ttReportUser;
  p.cdempresa = c.cdempresa;
  p.codigo = c.codigo;
  return p;
}

}  // namespace orvane::reports
