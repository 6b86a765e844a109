/*
 * Maps the apportionment types, their percentage lines and their statuses to three tables, and
 * loads them. A type's own row and its lines are read by separate statements: LerTudo selects the
 * type first, then fills its `ittprateio` list using the key and company the record then holds.
 */
#include "accounting/apportionment/orm/tprateio.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

using namespace persistence;

const RecordMeta& TItTpRateio::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItTpRateio::cdittprateio, "cdittprateio", Pk));
    // The flags combine: the parent type is a foreign key and also mandatory, unlike the account,
    // cost centre and employee keys below.
    c.push_back(col(&TItTpRateio::cdtprateio, "cdtprateio", FK | AObrigatorio));
    c.push_back(col(&TItTpRateio::cdplconta, "cdplconta", FK));
    c.push_back(col(&TItTpRateio::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TItTpRateio::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TItTpRateio::nuplconta, "nuplconta"));
    c.push_back(col(&TItTpRateio::nucntcusto, "nucntcusto"));
    c.push_back(col(&TItTpRateio::prrateio, "prrateio", AObrigatorio));
    c.push_back(col(&TItTpRateio::qthora, "qthora"));
    return RecordMeta("ittprateio", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItTpRateio>(); });
  }();
  return meta;
}

// The `ittprateio` list has no column here, so selecting a type through this mapping does not
// bring its lines; LerTudo reads them.
const RecordMeta& TTpRateio::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpRateio::cdtprateio, "cdtprateio", Pk));
    c.push_back(col(&TTpRateio::nmtprateio, "nmtprateio", AObrigatorio));
    return RecordMeta("tprateio", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpRateio>(); });
  }();
  return meta;
}

const RecordMeta& TSttprateio::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSttprateio::cdsttprateio, "cdsttprateio", Pk));
    c.push_back(col(&TSttprateio::nmsttprateio, "nmsttprateio", AObrigatorio));
    c.push_back(col(&TSttprateio::nucor, "nucor"));
    c.push_back(col(&TSttprateio::bonovo, "bonovo"));
    return RecordMeta("sttprateio", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSttprateio>(); });
  }();
  return meta;
}

bool TittprateioList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("ittprateio", sqlwhere, sqlorderby, true));
}

bool TittprateioList::Ler(const std::string& nmcampo, std::int64_t valor) {
  // selectFrom takes the value before the column name, the reverse of this method's parameters.
  return LerSql(TGetSQL::selectFrom("ittprateio", valor, nmcampo, ""));
}

bool TTpRateio::LerTudo(std::int32_t acdtprateio) {
  // Cleared before the select, so that a code that is not found does not leave the previous type's
  // lines in the list.
  ittprateio.Clear();
  if (!Select(std::int64_t{acdtprateio})) return false;
  // Must follow Select: `cdempresa` and `cdtprateio` are this record's own fields, not the
  // argument.
  ittprateio.LerSql("select * from ittprateio where cdempresa=:e and cdtprateio=:t order by cdittprateio",
                    {{"e", cdempresa}, {"t", std::int64_t{cdtprateio}}});
  // The result of LerSql is not consulted, so a type without lines still gives true.
  return true;
}

}  // namespace orvane::accounting
