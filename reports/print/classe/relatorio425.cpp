// Report 425: the PIS/COFINS summary of a fiscal book (`sqlwhere` holds the
// book's code), in the five queries the template reads.
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

void relatorio425(TfrmPrint& form) {
  const std::string livro = core::trimBlanks(form.fdados.sqlwhere);
  bool numero = !livro.empty();
  for (char c : livro) numero = numero && c >= '0' && c <= '9';
  if (!numero) throw core::ValidationError("Informe o código do livro fiscal do relatório 425.");
  const std::int64_t empresa = persistence::session().cdempresa();
  platform::db::Query livroQ(persistence::session().confire());
  livroQ.setSql("select dtinicio, dtfinal from lp1a where cdempresa=:e and cdlp1a=:l");
  livroQ.setParam("e", empresa);
  livroQ.setParam("l", core::parseInt64(livro));
  livroQ.open();
  if (livroQ.isEmpty()) throw core::ValidationError("Livro fiscal " + livro + " não encontrado.");
  const core::Value inicio = livroQ.field("dtinicio").value(), fim = livroQ.field("dtfinal").value();
  auto abrir = [&](int i, const std::string& sql) {
    platform::db::Query& q = *form.fqry[i];
    q.close();
    q.setSql(sql);
    q.setParam("e", empresa);
    if (sql.find(":l") != std::string::npos) q.setParam("l", core::parseInt64(livro));
    if (sql.find(":i") != std::string::npos) q.setParam("i", inicio);
    if (sql.find(":f") != std::string::npos) q.setParam("f", fim);
    q.open();
    form.dbd[i] = &q;
  };
  // Each invoice counts once, whatever the number of its titles.
  abrir(0,
        "select e.nmempresa, t.vltotal, t.vltotal * 0.0165 as vlpis, t.vltotal * 0.076 as vlcofins from "
        "(select s.cdempresa, cast(coalesce(sum(s.vlproduto), 0) + coalesce(sum(s.vlservico), 0) as double precision) "
        "as vltotal from saida s where s.cdempresa=:e and s.dtemissao between :i and :f and exists (select 1 from "
        "duplicata d where d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida) group by s.cdempresa) t "
        "inner join empresa e on e.cdempresa=t.cdempresa");
  abrir(1, "select sum(vlpis) as vlpis, sum(vlcofins) as vlcofins from lp1aativopiscofins where cdempresa=:e and "
           "cdlp1a=:l");
  abrir(2, "select sum(vlpis) as vlpis, sum(vlcofins) as vlcofins from entrada where cdempresa=:e and dtsaida between "
           ":i and :f");
  abrir(3, "select s.nusaida, s.vlpis as vlpisret, s.vlcofins as vlcofinsret from saida s where s.cdempresa=:e and "
           "s.boretencaopis='S' and s.dtsaida between :i and :f and exists (select 1 from duplicata d where "
           "d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida and d.dtbaixa between :i and :f) "
           "order by s.dtemissao, s.nusaida");
  abrir(4, "select s.nusaida, s.vlpis as vlpisret, s.vlcofins as vlcofinsret from saida s where s.cdempresa=:e and "
           "s.boretencaopis='S' and s.vlpis > 0 and s.dtemissao < :i and exists (select 1 from duplicata d where "
           "d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida and d.dtbaixa between :i and :f) "
           "order by s.dtemissao, s.nusaida");
}

}  // namespace orvane::reports
