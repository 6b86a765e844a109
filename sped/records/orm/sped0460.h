#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/orm/registro.h"

namespace orvane::sped {

// An observation of register 0460 that C197 adjustments name.
class TSped0460 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSped0460)
 public:
  std::int32_t cdsped0460 = 0;
  std::string nmsped0460;
};
class Tsped0460List : public persistence::TRecordList<TSped0460> {};

// An item code of register 1400 (COD_ITEM_IPM is `dstpsped1400`).
class TTpSped1400 : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpSped1400)
 public:
  std::int32_t cdtpsped1400 = 0;
  std::string nmtpsped1400;
  std::string dstpsped1400;
};
class Ttpsped1400List : public persistence::TRecordList<TTpSped1400> {};

// Registers the records of the fiscal-file tables and the company's C197 list.
void registerSpedRecords();

}  // namespace orvane::sped
