/*
 * Turns freight rows into one line per carrier, with twelve monthly columns and a total. Processar
 * reads the query once and adds amounts to a single set of running values; when the carrier's name
 * changes, gravar writes the line and the values start again. This control break needs the query
 * to return each carrier's rows together.
 */
#include "reports/hr/impressao/mapa_frete_mensal.h"

#include <array>
#include <vector>

#include "session/rotina/strings.h"
#include "core/currency.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/production/impressao/apontamento156.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// The order matters: position 0 is January, matching the index into meses.
const char* const kMesesFrete[] = {"vljaneiro", "vlfevereiro", "vlmarco",    "vlabril",   "vlmaio",     "vljunho",
                              "vljulho",   "vlagosto",    "vlsetembro", "vloutubro", "vlnovembro", "vldezembro"};

}  // namespace

void TMapaFreteMensal::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere) {
  db::Dataset& m = mtb.m;
  std::vector<FieldDef> campos{FieldDef::text("nmtransportadora", 100), FieldDef::text("nucpf", 20),
                               FieldDef::of("nudependentes", FieldType::Integer)};
  for (const char* c : kMesesFrete) campos.push_back(FieldDef::numeric(c, 4));
  campos.push_back(FieldDef::numeric("vltotal", 4));
  estoque::definir(m, campos);

  const std::string sql =
      app::TXStr::StringParametro(estoque::comandos(7, 1)[0], whereComEmpresa(sqlwhere, "rpa"), false);
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());

  std::string nome, cpf;
  core::Value dependentes;
  std::array<core::Currency, 12> meses{};
  bool temTransportadora = false;
  // Writes three carrier fields, twelve months and the total, 16 values in the order of campos.
  auto gravar = [&] {
    std::vector<core::Value> v{nome, cpf, dependentes};
    core::Currency total;
    for (const core::Currency& c : meses) {
      v.push_back(c);
      total += c;
    }
    v.push_back(total);
    m.appendValues(v);
  };
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    const std::string atual = q.field("nmtransportadora").asString();
    // The flag is needed because a first carrier with an empty name would equal the initial nome.
    // Rows in the order A, B, A would give three lines, as only neighbouring names are compared.
    if (!temTransportadora || atual != nome) {
      if (temTransportadora) gravar();
      temTransportadora = true;
      nome = atual;
      cpf = q.field("nucpf").asString();
      dependentes = q.field("nudependentes").value();
      meses.fill({});
    }
    const core::Date d = q.field("dtemissao").asDate();
    // Months count from 1, so March goes to index 2. A row without a date adds to no month, and
    // therefore not to the total either.
    if (!d.isEmpty()) meses[d.civil().month - 1] += q.field("vlfrete").asCurrency();
  }
  // The last carrier, or the one empty line of an empty map.
  gravar();
  m.first();
}

}  // namespace orvane::reports
