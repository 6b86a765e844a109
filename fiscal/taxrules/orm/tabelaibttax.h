#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::fiscal {

// The approximate tax burden (IBPT table) of one NCM in one state, in percent.
// Shared by every company; refreshed from the vendor's web database.
class TTabelaIBTTax : public persistence::TPersistentObject {
  ORVANE_RECORD(TTabelaIBTTax)
 public:
  std::int32_t cduf = 0;
  std::int32_t cdncm = 0;
  double alnacional = 0;   // federal, national goods
  double alimportado = 0;  // federal, imported goods
  double alestadual = 0;
  double almunicipal = 0;

  // The approximate total rate: the federal rate of national (or imported)
  // goods plus the state and municipal rates.
  double aliquota(bool bonacional) const;
};

class TtabelaibttaxList : public persistence::TRecordList<TTabelaIBTTax> {
 public:
  // The first row of that state and NCM; -1 when none.
  int indice(std::int32_t cduf, std::int32_t cdncm) const;
};

// A version of the IBPT table that was stored.
class TVersaoIbttax : public persistence::TPersistentObject {
  ORVANE_RECORD(TVersaoIbttax)
 public:
  std::int32_t cdversaoibttax = 0;
  std::string nmversaoibttax;
};

}  // namespace orvane::fiscal
