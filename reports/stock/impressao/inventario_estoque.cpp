/*
 * Builds the rows of several inventories that differ by report number in their sorting and in one
 * extra column. The criteria text is split into conditions, situation and order, which are joined
 * to the command chosen for the report and the date. For 141 and 191 a map of last purchases is
 * read before the main query and looked up for each row. The dataset ends on its first row.
 */
#include "reports/stock/impressao/inventario_estoque.h"

#include <map>

#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/currency.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// The latest purchase of each product up to the date (a receipt item on a
// purchase CFOP; with an ICMS rate above zero when `comIcms`): its unit price
// or its rate. A return or a transfer received is no purchase.
std::map<std::int32_t, double> ultimaCompra(const std::string& data, bool comIcms) {
  // Holds one figure per product, the unit price or the rate. A product without a matching
  // purchase has no entry, which the caller turns into 0.
  std::map<std::int32_t, double> r;
  const std::string d = core::trimBlanks(data);
  // The text is month first: "03/15/2024" gives month 3, day 15 and year 2024. A text without
  // digits in these places makes std::stoi throw.
  const int mes = std::stoi(d.substr(0, 2)), dia = std::stoi(d.substr(3, 2)), ano = std::stoi(d.substr(6, 4));
  db::Query q(persistence::session().confire());
  // The rate condition filters before the latest row is picked, so with `comIcms` the result may
  // come from an older purchase than the newest one. The descending date and codes put the newest
  // item of each product first.
  q.setSql(std::string("select i.cdproduto, i.vlunitario, i.alicms from entrada e join itentrada i on "
                       "i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada join cfop c on c.cdcfop=i.cdcfop "
                       "where e.cdempresa=:e and c.bocompra='S' and e.dtsaida<=:d") +
           (comIcms ? " and i.alicms>0" : "") + " order by i.cdproduto, e.dtsaida desc, e.cdentrada desc, i.cditentrada desc");
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("d", core::Date::fromCivil(ano, mes, dia));
  q.open();
  // emplace keeps the entry already there, so the first row of a product, its newest, wins and the
  // older ones are ignored. Dropping the descending order would change the result.
  for (; !q.eof(); q.next())
    r.emplace(q.field("cdproduto").asInteger(), q.field(comIcms ? "alicms" : "vlunitario").asDouble());
  return r;
}

}  // namespace

void TInventarioEstoque::Processar(std::int32_t cdreport, persistence::TDataClient& mtb, const std::string& sqlwhere,
                                   const std::string& sqlwhere2) {
  db::Dataset& m = mtb.m;
  auto t = [](const char* n, int s) { return FieldDef::text(n, s); };
  auto f = [](const char* n) { return FieldDef::of(n, FieldType::Double); };
  auto v = [](const char* n) { return FieldDef::numeric(n, 4); };
  estoque::definir(m, {FieldDef::of("cdproduto", FieldType::Integer), t("cdtpitem", 2), t("nusticms", 3),
                       t("nmproduto", 250), t("nuclfiscal", 20), t("nmgrupo", 100), t("nmunidade", 100),
                       t("nunivel", 100), f("alicms"), f("qtestoque"), f("qtestprev"), f("qtestmax"), f("qtestmin"),
                       f("qtdisponivel"), f("qtpedido"), f("qtproduzir"), v("vlcompra"), v("vlcustomedio"),
                       v("vlsaldo"), v("vlvenda")});
  const estoque::CriterioInventario c = estoque::criterioInventario(sqlwhere);
  const estoque::ComandoInventario k = estoque::comandoInventario(cdreport, sqlwhere2);
  std::string ordem = " order by grupo.nunivel";
  // Report 231 sorts by unit within the group level, ahead of the code or name.
  if (cdreport == 231) ordem += ",unidade.nmunidade";
  // An order other than these two texts stops the report here, before the purchases or the
  // inventory are read.
  if (c.ordem == "Código") ordem += ",produto.cdproduto";
  else if (c.ordem == "Nome") ordem += ",produto.nmproduto";
  else throw core::ValidationError("Ordem do inventário desconhecida: " + c.ordem);
  const std::string sql = app::TXStr::StringParametro(
      k.sql, c.where + " " + estoque::condicaoSituacao(c.situacao, k.tabela) + ordem, false);
  std::map<std::int32_t, double> compras;
  if (cdreport == 141 || cdreport == 191) compras = ultimaCompra(sqlwhere2, cdreport == 191);
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  static const char* kCopiadosInventario[] = {"cdproduto", "nmproduto", "nusticms",  "cdtpitem",     "nuclfiscal",
                                              "nmgrupo",   "qtestoque", "qtestmin",  "qtestmax",     "qtestprev",
                                              "qtdisponivel", "qtpedido", "qtproduzir", "nmunidade", "vlvenda",
                                              "vlcustomedio", "nunivel"};
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    m.append();
    // Copied by name, so the order of the list is free, but each name must exist both in the query
    // and in the dataset.
    for (const char* n : kCopiadosInventario) m.field(n).setValue(q.field(n).value());
    const double qt = q.field("qtestoque").asDouble();
    // Worked out here, not read from the query: 10 in stock at an average cost of 2.50 gives
    // 25.00.
    m.field("vlsaldo").setCurrency(core::Currency::fromDouble(qt * q.field("vlcustomedio").asCurrency().toDouble()));
    // A product never purchased up to the date shows 0.
    if (cdreport == 141 || cdreport == 191) {
      auto compra = compras.find(q.field("cdproduto").asInteger());
      const double v = compra != compras.end() ? compra->second : 0;
      if (cdreport == 141) m.field("vlcompra").setCurrency(core::Currency::fromDouble(v));
      else m.field("alicms").setDouble(v);
    }
    m.post();
  }
  m.first();
}

}  // namespace orvane::reports
