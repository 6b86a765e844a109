/*
 * Lists the days on which an employee recorded nothing although somebody else did. The
 * appointments are read first into two sets, the days and the employee-day pairs, and the
 * occurrences into a map with the same kind of key. The employees are then crossed with the days,
 * and each missing pair becomes a line. A day without an appointment from anyone yields no lines,
 * and with no appointments at all the table stays empty.
 */
#include "reports/production/impressao/apontamento157.h"

#include <map>
#include <set>
#include <vector>

#include "session/rotina/strings.h"
#include "core/datetime.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

void TImpressao157::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere, const std::string& sqlwhere2) {
  db::Dataset& m = mtb.m;
  estoque::definir(m, {FieldDef::of("dtemissao", FieldType::Date), FieldDef::text("nmfuncionario", 100),
                       FieldDef::text("nmsetor", 100), FieldDef::text("nmtprhocorrencia", 100)});
  const std::vector<std::string> c = estoque::comandos(157, 3);
  db::Query apontamentos(persistence::session().confire()), ocorrencias(persistence::session().confire()),
      funcionarios(persistence::session().confire());
  estoque::abrir(apontamentos, app::TXStr::StringParametro(c[0], sqlwhere, false));
  estoque::abrir(ocorrencias, app::TXStr::StringParametro(c[1], sqlwhere, false));
  estoque::abrir(funcionarios, app::TXStr::StringParametro(c[2], sqlwhere2, false));

  // The days with appointments, and who worked each one; the first
  // occurrence of each employee and day.
  std::set<core::Date> dias;
  // Keyed by employee and day together, so several appointments of one person on a day count once.
  std::set<std::pair<std::int64_t, core::Date>> apontados;
  for (apontamentos.first(); !apontamentos.eof(); apontamentos.next()) {
    const core::Date d = apontamentos.field("dtemissao").asDate();
    dias.insert(d);
    apontados.insert({apontamentos.field("cdfuncionario").asInt64(), d});
  }
  // emplace leaves an existing key alone, so when a day has several occurrences the first one in
  // the command's order stays.
  std::map<std::pair<std::int64_t, core::Date>, std::string> ocorrencia;
  for (ocorrencias.first(); !ocorrencias.eof(); ocorrencias.next())
    ocorrencia.emplace(std::pair{ocorrencias.field("cdfuncionario").asInt64(), ocorrencias.field("dtemissao").asDate()},
                       ocorrencias.field("nmtprhocorrencia").asString());

  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, funcionarios.recordCount());
  for (funcionarios.first(); !funcionarios.eof(); funcionarios.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    const std::int64_t cd = funcionarios.field("cdfuncionario").asInt64();
    // The set is sorted, so an employee's lines come out in date order. With days 3 and 4 in the
    // set and an appointment only on day 3, the employee gets one line, for day 4.
    for (const core::Date& d : dias) {
      if (apontados.count({cd, d})) continue;
      // An absence without an occurrence is still listed, with an empty text.
      auto o = ocorrencia.find({cd, d});
      m.appendValues({d, funcionarios.field("nmfuncionario").value(), funcionarios.field("nmsetor").value(),
                      core::Value(o == ocorrencia.end() ? std::string() : o->second)});
    }
  }
  m.first();
}

}  // namespace orvane::reports
