/*
 * Fills the caller's dataset with the rows of one stock command. The columns are defined first,
 * the condition pieces are put into the command, and its rows are then copied one by one while the
 * progress window advances. The dataset is left on its first row, ready to be read.
 */
#include "reports/stock/impressao/impressao549.h"

#include "core/value.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/runner/classe/imp_repor.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

void TImpressao549::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere) {
  db::Dataset& m = mtb.m;
  estoque::definir(m, {FieldDef::of("cdproduto", FieldType::Integer), FieldDef::text("nmproduto", 250),
                       FieldDef::text("nunivel", 100), FieldDef::text("nmgrupo", 100), FieldDef::text("nmempresa", 100),
                       FieldDef::of("qtinicio", FieldType::Double), FieldDef::of("qtentrada", FieldType::Double),
                       FieldDef::of("qtsaida", FieldType::Double), FieldDef::of("qtsaldo", FieldType::Double)});
  const std::string sql = TImp_repor::substituir(estoque::comandos(549, 1)[0], sqlwhere);
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  static const char* kCampos[] = {"cdproduto", "nmproduto", "nunivel",  "nmgrupo", "nmempresa",
                                  "qtinicio",  "qtentrada", "qtsaida", "qtsaldo"};
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    // The test looks at the four figures one by one, not at the balance alone: a product with 10
    // in, 10 out and a balance of 0 stays.
    if (q.field("qtinicio").asDouble() == 0 && q.field("qtentrada").asDouble() == 0 &&
        q.field("qtsaida").asDouble() == 0 && q.field("qtsaldo").asDouble() == 0)
      continue;
    std::vector<core::Value> v;
    // The values go in by position, so kCampos must keep the order of the columns defined above.
    for (const char* c : kCampos) v.push_back(q.field(c).value());
    m.appendValues(v);
  }
  m.first();
}

}  // namespace orvane::reports
