/*
 * Builds an inventory that shows each product's stock in two units and its value. Processar joins
 * the screen's criteria and order to the command for the date and copies the product columns by
 * name. For each row it then calls Estoque2 for the second quantity and works out the value from
 * the first one. Estoque2 keeps no state and can be used on its own.
 */
#include "reports/stock/impressao/inventario_estoque_unidade2.h"

#include "session/rotina/strings.h"
#include "core/currency.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

double TInventarioEstoqueUnidade2::Estoque2(double qtestoque, double prunidade, const std::string& bodividir,
                                            const std::string& nmunidade2) {
  // Tested before the factor: a blank unit name gives 0 even when a factor is stored.
  if (core::trimBlanks(nmunidade2).empty()) return 0;
  // A second unit without a factor to divide by holds nothing.
  if (bodividir == "S") return prunidade == 0 ? 0 : qtestoque / prunidade;
  return qtestoque * prunidade;
}

void TInventarioEstoqueUnidade2::Processar(std::int32_t cdreport, persistence::TDataClient& mtb,
                                           const std::string& sqlwhere, const std::string& sqlwhere2) {
  db::Dataset& m = mtb.m;
  auto t = [](const char* n, int s) { return FieldDef::text(n, s); };
  auto f = [](const char* n) { return FieldDef::of(n, FieldType::Double); };
  auto v = [](const char* n) { return FieldDef::numeric(n, 4); };
  estoque::definir(m, {FieldDef::of("cdproduto", FieldType::Integer), t("cdtpitem", 2), t("nusticms", 3),
                       t("nmproduto", 250), t("nuclfiscal", 20), t("nmgrupo", 100), t("nmunidade", 100),
                       t("nmunidade2", 100), t("nunivel", 100), t("bodividir", 1), f("prunidade"), f("alicms"),
                       f("qtestoque"), f("qtestoque2"), f("qtestprev"), f("qtestmax"), f("qtestmin"),
                       f("qtdisponivel"), f("qtpedido"), f("qtproduzir"), v("vlcompra"), v("vlcustomedio"),
                       v("vlsaldo"), v("vlvenda")});
  const estoque::CriterioInventario c = estoque::criterioInventario(sqlwhere);
  const estoque::ComandoInventario k = estoque::comandoInventario(cdreport, sqlwhere2);
  std::string ordem = " order by grupo.nunivel";
  // Any other order text adds nothing, and the rows are then sorted by group level alone.
  if (c.ordem == "Código") ordem += ",produto.cdproduto";
  else if (c.ordem == "Nome") ordem += ",produto.nmproduto";
  const std::string sql = app::TXStr::StringParametro(
      k.sql, c.where + " " + estoque::condicaoSituacao(c.situacao, k.tabela) + ordem, false);
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  static const char* kCopiados[] = {"cdproduto", "nmproduto",   "nusticms",     "cdtpitem",  "nuclfiscal",
                                    "nmgrupo",   "bodividir",   "prunidade",    "qtestoque", "qtestmin",
                                    "qtestmax",  "qtestprev",   "qtdisponivel", "qtpedido",  "qtproduzir",
                                    "nmunidade", "nmunidade2",  "vlvenda",      "vlcustomedio", "nunivel"};
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    m.append();
    // The second quantity and the value are not in this list because they are computed below.
    for (const char* n : kCopiados) m.field(n).setValue(q.field(n).value());
    const double qt = q.field("qtestoque").asDouble();
    m.field("qtestoque2").setDouble(Estoque2(qt, q.field("prunidade").asDouble(), q.field("bodividir").asString(),
                                             q.field("nmunidade2").asString()));
    // The value uses the quantity in the stock unit, the one the average cost is multiplied by,
    // not the converted one: 120 at 2.00 is 240.00 even when the second unit shows 10.
    m.field("vlsaldo").setCurrency(core::Currency::fromDouble(qt * q.field("vlcustomedio").asCurrency().toDouble()));
    m.post();
  }
  m.first();
}

}  // namespace orvane::reports
