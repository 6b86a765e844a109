/*
 * Binds an occurrence to the table rhocorrencia and offers two lookups on it: whether an equal
 * occurrence is stored, and which ones came from a given master. Both limit themselves to the
 * session's company.
 */
#include "hr/occurrences/orm/rhocorrencia.h"

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TRHOcorrencia::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRHOcorrencia::cdrhocorrencia, "cdrhocorrencia", Pk));
    c.push_back(col(&TRHOcorrencia::cdtprhocorrencia, "cdtprhocorrencia", FK));
    c.push_back(col(&TRHOcorrencia::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TRHOcorrencia::cdrhmaster, "cdrhmaster", FK));
    c.push_back(col(&TRHOcorrencia::dtemissao, "dtemissao"));
    c.push_back(col(&TRHOcorrencia::dsobservacao, "dsobservacao"));
    c.push_back(col(&TRHOcorrencia::hremissao, "hremissao"));
    return RecordMeta("rhocorrencia", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TRHOcorrencia>(); });
  }();
  return meta;
}

// Counts stored rows with this record's employee, kind, day and time. The time is compared
// directly, so a row whose time is null is not counted, whereas the generator's own query takes
// null as midnight. The company is the session's, not the record's cdempresa.
bool TRHOcorrencia::Existe() const {
  return TGetSQL::getInt("select count(*) from rhocorrencia where cdempresa=:cdempresa and cdfuncionario=:cdfuncionario "
                         "and cdtprhocorrencia=:cdtprhocorrencia and dtemissao=:dtemissao and hremissao=:hremissao",
                         {{"cdempresa", session().cdempresa()},
                          {"cdfuncionario", cdfuncionario},
                          {"cdtprhocorrencia", cdtprhocorrencia},
                          {"dtemissao", dtemissao},
                          {"hremissao", hremissao}}) > 0;
}

// Ordering by the primary key keeps the list in the same sequence on each read.
bool TrhocorrenciaList::LerMaster(std::int64_t cdrhmaster) {
  return LerSql("select * from rhocorrencia where cdempresa=:cdempresa and cdrhmaster=:cdrhmaster order by cdrhocorrencia",
                {{"cdempresa", session().cdempresa()}, {"cdrhmaster", cdrhmaster}});
}

}  // namespace orvane::hr
