/*
 * Builds the production appointment lines in a memory table, and holds the helper that puts the
 * session company's condition in front of a WHERE text. The stored command gets that completed
 * text, runs once, and its rows are read in a single pass. Each row is either added to the line
 * written last or appended as a new one, so the result depends on the order in which the command
 * returns its rows.
 */
#include "reports/production/impressao/apontamento156.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "reports/print/classe/print.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

std::string whereComEmpresa(const std::string& sqlwhere, const std::string& tabela) {
  std::string w = core::trimBlanks(sqlwhere);
  const std::string empresa = "where " + tabela + ".cdempresa=" + std::to_string(persistence::session().cdempresa());
  if (w.empty()) return empresa + " ";
  // The blank added to both sides makes the company number match as a whole: with company 1, a
  // text starting with "cdempresa=12" is not taken for one that already has the condition.
  if (core::lowerAscii(w + " ").rfind(core::lowerAscii(empresa) + " ", 0) == 0) return w + " ";
  if (core::upperAscii(w.substr(0, 6)) == "WHERE ") w = w.substr(6);
  else if (core::upperAscii(w.substr(0, 4)) == "AND ") w = w.substr(4);
  // For company 1, "where apontamento.cdfuncionario=7" becomes "where apontamento.cdempresa=1 and
  // apontamento.cdfuncionario=7 ".
  return empresa + " and " + w + " ";
}

void TImpressao156::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere) {
  db::Dataset& m = mtb.m;
  estoque::definir(m, {FieldDef::of("dtemissao", FieldType::Date), FieldDef::text("nmfuncionario", 100),
                       FieldDef::text("nmsetor", 100), FieldDef::text("cdordproducao", 100),
                       FieldDef::of("qtduracao", FieldType::Double)});
  std::string sql;
  for (const std::string& c : estoque::comandos(156, 1)) sql += c + "\r\n";
  sql = app::TXStr::StringParametro(sql, whereComEmpresa(sqlwhere, "apontamento"), false);
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  bool temLinha = false;
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    const db::Field dia = q.field("dtemissao"), nome = q.field("nmfuncionario");
    // The comparison is with the table's current row, the one written last, so temLinha must stop
    // it while the table is empty. The sector is not compared: a merged line keeps that of its
    // first row. Orders 10 and 12 with durations 2.5 and 1.5 give "10, 12" and 4.0.
    if (temLinha && m.field("dtemissao").asDate() == dia.asDate() && m.field("nmfuncionario").asString() == nome.asString()) {
      m.edit();
      m.field("cdordproducao").setString(m.field("cdordproducao").asString() + ", " + q.field("cdordproducao").asString());
      m.field("qtduracao").setDouble(m.field("qtduracao").asDouble() + q.field("qtduracao").asDouble());
      m.post();
      continue;
    }
    m.appendValues({dia.value(), nome.value(), q.field("nmsetor").value(), core::Value(q.field("cdordproducao").asString()),
                    core::Value(q.field("qtduracao").asDouble())});
    // Keeps the cursor on the new line, which the next pass compares with and may edit.
    m.last();
    temLinha = true;
  }
  m.first();
}

}  // namespace orvane::reports
