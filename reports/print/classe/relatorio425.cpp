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
  // A cancelled, denied or voided invoice earned nothing and had nothing withheld,
  // though its titles stay: it is in no sum and no list below.
  const std::string valida = "coalesce(s.nustdocumento,'') not in ('02','03','04','05')";
  // One row of the book: the revenue of the period's invoices with titles
  // (each invoice once, whatever the number of its titles) and its debits, the
  // credits of the asset instalments and of the purchases, the retentions of
  // the two lists below and what is left to pay of each tax.
  const std::string retido =
      "coalesce((select sum(s.%c) from saida s where s.cdempresa=l.cdempresa and s.boretencaopis='S' and " +
      valida + " and ((s.dtsaida between l.dtinicio and l.dtfinal) or (s.vlpis > 0 and s.dtemissao < l.dtinicio)) and exists "
      "(select 1 from duplicata d where d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida and d.dtbaixa between "
      "l.dtinicio and l.dtfinal)), 0)";
  auto de = [&](const char* coluna) { return core::replaceAll(retido, "%c", coluna); };
  abrir(0,
        "select r.*, maxvalue(r.vlpis - r.vlpiscompra - r.vlpisativo - r.vlpisretido, 0) as vlpisrecolher, "
        "maxvalue(r.vlcofins - r.vlcofinscompra - r.vlcofinsativo - r.vlcofinsretido, 0) as vlcofinsrecolher from "
        "(select e.nmempresa, l.dtinicio, l.dtfinal, t.vltotal, t.vltotal * 0.0165 as vlpis, t.vltotal * 0.076 as "
        "vlcofins, coalesce((select sum(n.vlpis) from entrada n where n.cdempresa=l.cdempresa and n.dtsaida between "
        "l.dtinicio and l.dtfinal), 0) as vlpiscompra, coalesce((select sum(n.vlcofins) from entrada n where "
        "n.cdempresa=l.cdempresa and n.dtsaida between l.dtinicio and l.dtfinal), 0) as vlcofinscompra, "
        "coalesce((select sum(a.vlpis) from lp1aativopiscofins a where a.cdempresa=l.cdempresa and "
        "a.cdlp1a=l.cdlp1a), 0) as vlpisativo, coalesce((select sum(a.vlcofins) from lp1aativopiscofins a where "
        "a.cdempresa=l.cdempresa and a.cdlp1a=l.cdlp1a), 0) as vlcofinsativo, " +
            de("vlpis") + " as vlpisretido, " + de("vlcofins") +
            " as vlcofinsretido from lp1a l inner join empresa e on e.cdempresa=l.cdempresa cross join (select "
            "cast(coalesce(sum(s.vlproduto), 0) + coalesce(sum(s.vlservico), 0) as double precision) as vltotal from "
            "saida s where s.cdempresa=:e and s.dtemissao between :i and :f and " + valida + " and exists (select 1 from duplicata d "
            "where d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida)) t where l.cdempresa=:e and l.cdlp1a=:l) r");
  abrir(1, "select sum(vlpis) as vlpis, sum(vlcofins) as vlcofins from lp1aativopiscofins where cdempresa=:e and "
           "cdlp1a=:l");
  abrir(2, "select sum(vlpis) as vlpis, sum(vlcofins) as vlcofins from entrada where cdempresa=:e and dtsaida between "
           ":i and :f");
  abrir(3, "select s.nusaida, s.vlpis as vlpisret, s.vlcofins as vlcofinsret from saida s where s.cdempresa=:e and "
           "s.boretencaopis='S' and " + valida + " and s.dtsaida between :i and :f and exists (select 1 from duplicata d where "
           "d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida and d.dtbaixa between :i and :f) "
           "order by s.dtemissao, s.nusaida");
  abrir(4, "select s.nusaida, s.vlpis as vlpisret, s.vlcofins as vlcofinsret from saida s where s.cdempresa=:e and "
           "s.boretencaopis='S' and " + valida + " and s.vlpis > 0 and s.dtemissao < :i and exists (select 1 from duplicata d where "
           "d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida and d.dtbaixa between :i and :f) "
           "order by s.dtemissao, s.nusaida");
}

}  // namespace orvane::reports
