/*
 * Describes the allowance kind's table to the record layer: a column list built once, on the first
 * call, keyed by cdtpabono, together with the factory that makes an empty record.
 */
#include "hr/timeclock/orm/tpabono.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TTpAbono::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpAbono::cdtpabono, "cdtpabono", Pk));
    c.push_back(col(&TTpAbono::nmtpabono, "nmtpabono", AObrigatorio));
    c.push_back(col(&TTpAbono::nmabreviado, "nmabreviado"));
    // TPontoTrabalho's calculation asks for these flags by column name in text, so a renamed
    // column must be changed there too.
    c.push_back(col(&TTpAbono::bocalculardebito, "bocalculardebito"));
    c.push_back(col(&TTpAbono::bocalcularjustificada, "bocalcularjustificada"));
    c.push_back(col(&TTpAbono::bocalcularabono, "bocalcularabono"));
    c.push_back(col(&TTpAbono::bocalculartrabalho, "bocalculartrabalho"));
    c.push_back(col(&TTpAbono::boncestabasica, "boncestabasica"));
    c.push_back(col(&TTpAbono::qtncestabasica, "qtncestabasica"));
    c.push_back(col(&TTpAbono::idgrupoabono, "idgrupoabono"));
    c.push_back(col(&TTpAbono::nucor, "nucor"));
    return RecordMeta("tpabono", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpAbono>(); });
  }();
  return meta;
}

}  // namespace orvane::hr
