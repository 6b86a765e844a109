/*
 * Fills report 269's memory table by joining two query results in memory. The commands stored for
 * the report get the company and the conditions, both queries stay open together, and an index
 * from group code to record numbers lets the group loop jump to the matching type rows. Group
 * columns repeat on each of those rows, so summing them over the table would count a group once
 * per type.
 */
#include "reports/production/impressao/taxaocupacao269.h"

#include <map>
#include <vector>

#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/definitions/orm/report.h"
#include "reports/production/impressao/apontamento156.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// Column order shared by the two halves of a row. It has to match the order of `campos` below,
// because rows are appended by position; the type half replaces the first name with
// nmtpequipamento.
const char* const kOcupacao[] = {"nmgrpequipamento", "nmstatus",     "diasocupado", "dtlimite", "qtitem",
                                 "qtatrabalhar",     "qttrabalhada", "qthoras",     "qttaxaocupacao"};

}  // namespace

void TImpressao269::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere) {
  db::Dataset& m = mtb.m;
  std::vector<FieldDef> campos;
  for (const std::string sufixo : {"", "2"}) {
    campos.push_back(FieldDef::text((sufixo.empty() ? "nmgrpequipamento" : "nmtpequipamento"), 100));
    campos.push_back(FieldDef::text("nmstatus" + sufixo, 100));
    campos.push_back(FieldDef::of("diasocupado" + sufixo, FieldType::Integer));
    campos.push_back(FieldDef::of("dtlimite" + sufixo, FieldType::Date));
    for (const char* c : {"qtitem", "qtatrabalhar", "qttrabalhada", "qthoras", "qttaxaocupacao"})
      campos.push_back(FieldDef::of(c + sufixo, FieldType::Double));
  }
  estoque::definir(m, campos);
  const std::vector<std::string> c = estoque::comandos(269, 2);
  const std::string where = whereComEmpresa(sqlwhere, "ordproducao");
  const std::string empresa = std::to_string(persistence::session().cdempresa());
  auto comando = [&](const std::string& sql) {
    // The company goes in first, so the condition text is not itself searched for ":EMPRESA".
    return TReport::SubstituiParametrosSQL(TReport::SubstituiParametrosSQL(sql, ":EMPRESA", empresa), ":WHERE", where);
  };
  db::Query grupos(persistence::session().confire()), tipos(persistence::session().confire());
  estoque::abrir(grupos, comando(c[0]));
  estoque::abrir(tipos, comando(c[1]));
  // The types of each group, in the command's order.
  std::multimap<std::int64_t, int> tiposDoGrupo;
  // Record numbers are kept instead of copied rows; a multimap holds equal keys in insertion
  // order, which preserves the query's order within a group.
  for (tipos.first(); !tipos.eof(); tipos.next())
    tiposDoGrupo.emplace(tipos.field("cdgrpequipamento").asInt64(), tipos.recNo());
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, grupos.recordCount());
  for (grupos.first(); !grupos.eof(); grupos.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    for (auto [it, fim] = tiposDoGrupo.equal_range(grupos.field("cdgrpequipamento").asInt64()); it != fim; ++it) {
      tipos.setRecNo(it->second);
      std::vector<core::Value> v;
      for (const char* k : kOcupacao) v.push_back(grupos.field(k).value());
      v.push_back(tipos.field("nmtpequipamento").value());
      for (std::size_t i = 1; i < std::size(kOcupacao); ++i) v.push_back(tipos.field(kOcupacao[i]).value());
      m.appendValues(v);
    }
  }
  m.first();
}

}  // namespace orvane::reports
