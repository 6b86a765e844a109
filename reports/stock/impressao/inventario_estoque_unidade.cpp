/*
 * Lists stock by group and unit, copying the rows of the inventory command without computing
 * anything. The criteria supply the conditions and the stock situation, and the latter is written
 * against the table of the command chosen for the date. The sorting is fixed and added last.
 */
#include "reports/stock/impressao/inventario_estoque_unidade.h"

#include "session/rotina/strings.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

void TInventarioEstoqueUnidade::Processar(std::int32_t cdreport, persistence::TDataClient& mtb,
                                          const std::string& sqlwhere, const std::string& sqlwhere2) {
  db::Dataset& m = mtb.m;
  estoque::definir(m, {FieldDef::text("nmgrupo", 100), FieldDef::text("nmunidade", 100), FieldDef::text("nunivel", 100),
                       FieldDef::of("qtestoque", FieldType::Double)});
  const estoque::CriterioInventario c = estoque::criterioInventario(sqlwhere);
  const estoque::ComandoInventario k = estoque::comandoInventario(cdreport, sqlwhere2);
  std::string sql =
      app::TXStr::StringParametro(k.sql, c.where + " " + estoque::condicaoSituacao(c.situacao, k.tabela), false);
  // Added after the conditions are in place, unlike an order handed over with them, since it does
  // not depend on the criteria.
  sql += " order by grupo.nunivel,unidade.nmunidade";
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    // Values go in by position and must follow the column order defined above.
    m.appendValues({q.field("nmgrupo").value(), q.field("nmunidade").value(), q.field("nunivel").value(),
                    q.field("qtestoque").value()});
  }
  m.first();
}

}  // namespace orvane::reports
