/*
 * Describes the tables rhmaster and itrhmaster to the shared record code by binding each member to
 * its column name. Each description is built once, on first use, and then shared by all records of
 * its class; both pass the base record's description along.
 */
#include "hr/occurrences/orm/rhmaster.h"

#include "persistence/sessioncontext.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TItRhMaster::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItRhMaster::cditrhmaster, "cditrhmaster", Pk));
    c.push_back(col(&TItRhMaster::cdrhmaster, "cdrhmaster", FK | AObrigatorio));
    c.push_back(col(&TItRhMaster::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    return RecordMeta("itrhmaster", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItRhMaster>(); });
  }();
  return meta;
}

const RecordMeta& TRHMaster::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRHMaster::cdrhmaster, "cdrhmaster", Pk));
    c.push_back(col(&TRHMaster::cdstrhmaster, "cdstrhmaster", FK | AObrigatorio));
    c.push_back(col(&TRHMaster::cdtprhocorrencia, "cdtprhocorrencia", FK | AObrigatorio));
    c.push_back(col(&TRHMaster::dtinicio, "dtinicio", AObrigatorio));
    c.push_back(col(&TRHMaster::dttermino, "dttermino", AObrigatorio));
    c.push_back(col(&TRHMaster::hremissao, "hremissao"));
    c.push_back(col(&TRHMaster::dsobservacao, "dsobservacao"));
    // The lists itrhmaster and rhocorrencia are not columns: they are filled apart from the
    // master's own row, the items by LerMaster.
    return RecordMeta("rhmaster", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TRHMaster>(); });
  }();
  return meta;
}

// The company comes from the session, so the caller passes only the master's code.
bool TitrhmasterList::LerMaster(std::int64_t cdrhmaster) {
  return LerSql("select * from itrhmaster where cdempresa=:cdempresa and cdrhmaster=:cdrhmaster",
                {{"cdempresa", session().cdempresa()}, {"cdrhmaster", cdrhmaster}});
}

}  // namespace orvane::hr
