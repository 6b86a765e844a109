#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"
#include "platform/db/dataset.h"

namespace orvane::fiscal {

// The rates an item may carry: the accepted PIS and COFINS rates and the ICMS
// rates valid in 2019, in percent. Shared by every company. Rates are compared
// at four decimals, the precision they are typed with.

class TSysAlpis : public persistence::TPersistentObject {
  ORVANE_RECORD(TSysAlpis)
 public:
  std::int32_t cdsysalpis = 0;
  double alpis = 0;
};

class TSysAlCofins : public persistence::TPersistentObject {
  ORVANE_RECORD(TSysAlCofins)
 public:
  std::int32_t cdsysalcofins = 0;
  double alcofins = 0;
};

class TAlicms2019 : public persistence::TPersistentObject {
  ORVANE_RECORD(TAlicms2019)
 public:
  std::int32_t cdalicms2019 = 0;
  double alicms = 0;
};

// The accepted PIS rates. Ler takes one clause: a join ("inner ...", "left
// ...") is appended to "SELECT sysalpis.* FROM sysalpis " as it is, any other
// text after "where "; the whole text is upper-cased. It shows a progress
// window with one step per row read.
class TsysalpisList : public persistence::TRecordList<TSysAlpis> {
 public:
  bool Ler(const std::string& clausula);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  // Refuses a rate (the field's value) that equals no listed rate, 0 included,
  // with "Alíquota PIS inválida." and the field to focus.
  void Check(const platform::db::Field& campo) const;
};

// The accepted COFINS rates, read and checked as the PIS ones ("Alíquota
// COFINS inválida.").
class TsysalcofinsList : public persistence::TRecordList<TSysAlCofins> {
 public:
  bool Ler(const std::string& clausula);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  void Check(const platform::db::Field& campo) const;
};

// The ICMS rates valid in 2019.
class Talicms2019List : public persistence::TRecordList<TAlicms2019> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  // Accepts 0 and any listed rate; refuses any other with "Alíquota de ICMS
  // não está no ICMS 2019.".
  void Consistir(double alicms) const;
};

}  // namespace orvane::fiscal
