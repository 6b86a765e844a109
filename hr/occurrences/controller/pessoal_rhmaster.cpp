/*
 * Expands one stored master into a row per day and employee. The master and its items are read
 * first; then one transaction walks the days and, within each day, the items, inserting what the
 * count query does not find. The change to status 2 closes that same transaction, so the rows and
 * the status are committed together.
 */
#include "hr/occurrences/controller/pessoal_rhmaster.h"

#include "core/errors.h"
#include "hr/occurrences/orm/rhmaster.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::hr {

namespace db = platform::db;
using persistence::session;

bool TControllerPessoalRHMaster::GerarRhOcorrencia(std::int64_t cdrhmaster) {
  TRHMaster m;
  if (!m.Select(session().cdempresa(), cdrhmaster) || m.cdstrhmaster == 2) return false;
  if (m.dttermino < m.dtinicio) throw core::ValidationError("Dt Término não pode ser menor do que Dt Início.");
  m.itrhmaster.LerMaster(cdrhmaster);
  db::Transaction tr(session().confire());
  const core::DateTime agora = session().serverTimestamp();
  // Both ends count: 1 to 3 March with two employees makes three passes of two, at most six rows,
  // and equal dates give one day.
  for (core::Date d = m.dtinicio; d <= m.dttermino; d = core::Date(d.dateTime().addDays(1))) {
    for (const auto& it : m.itrhmaster) {
      // A stored null time is compared as 00:00:00. Running inside the transaction, the query also
      // sees rows inserted earlier in this run.
      db::Statement existe(tr, "select count(*) from rhocorrencia where cdempresa=:e and cdfuncionario=:f and "
                               "cdtprhocorrencia=:t and dtemissao=:d and coalesce(hremissao, cast('00:00:00' as time))=:h");
      existe.setAll({{"e", m.cdempresa}, {"f", it->cdfuncionario}, {"t", m.cdtprhocorrencia}, {"d", d},
                     {"h", m.hremissao}});
      existe.execute();
      if (existe.fetch() && existe.asInt64(0) > 0) continue;
      TRHOcorrencia* o = m.rhocorrencia.New();
      o->cdrhocorrencia = persistence::TGerar::GerarCodigo(tr, "rhocorrencia");
      o->cdempresa = m.cdempresa;
      o->cdrhmaster = m.cdrhmaster;
      o->cdtprhocorrencia = m.cdtprhocorrencia;
      o->cdfuncionario = it->cdfuncionario;
      o->dtemissao = d;
      o->hremissao = m.hremissao;
      o->dsobservacao = m.dsobservacao;
      o->AtribuirInsercao(agora);
      db::Statement ins(tr, o->SQLInsert());
      ins.setAll(o->AllParams());
      ins.execute();
    }
  }
  m.cdstrhmaster = 2;
  m.AtribuirEdicao();
  db::Statement up(tr, m.SQLUpdate());
  up.setAll(m.AllParams());
  up.execute();
  tr.commit();
  return true;
}

}  // namespace orvane::hr
