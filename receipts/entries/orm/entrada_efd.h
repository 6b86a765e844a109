#pragma once
#include <cstdint>
#include <string>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::receipts {

// A process cited by a complementary note of a goods receipt (register C111).
class TentradaC111 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TentradaC111)
 public:
  std::int32_t cdentradac111 = 0;
  std::int32_t cdentradaefd0450 = 0;
  std::int32_t cdtpc111 = 0;
  std::string nuprocesso;
  // The register's origin indicator: 0 to 3 as they are, 9 as 4, else 5.
  int IND_PROC() const;
};

// The goods-receipt side lists: loaded by a WHERE body (company filter
// included) or a whole SELECT, or by one column's code.
template <class T>
class TListaCompra : public persistence::TRecordList<T> {
 public:
  using persistence::TRecordList<T>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(const std::string& cdfield, std::int64_t codigo);
};

class Tentradac111List : public TListaCompra<TentradaC111> {};

// A complementary note (register 0450 code) linked to a goods receipt, with
// the processes it cites.
class TentradaEFD0450 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TentradaEFD0450)
 public:
  std::int32_t cdentradaefd0450 = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cdefd0450 = 0;
  std::string dscomplemento;
  Tentradac111List entradac111;  // not a column
  TentradaEFD0450() = default;
  TentradaEFD0450(const TentradaEFD0450& o) : TRegistroOrvane(o) { copiarProcessos(o); }
  TentradaEFD0450& operator=(const TentradaEFD0450& o);

 private:
  void copiarProcessos(const TentradaEFD0450& o);
};

class Tentradaefd0450List : public TListaCompra<TentradaEFD0450> {};

// An entry this goods receipt refers to (the purchase a return or a
// complementary document is about).
class TEntradaReferenciada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEntradaReferenciada)
 public:
  std::int32_t cdentradareferenciada = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cdentradaorigem = 0;
  std::int32_t nuentradaorigem = 0;
};

class TEntradaReferenciadaList : public TListaCompra<TEntradaReferenciada> {};

void registerReceiptEfdRecords();

}  // namespace orvane::receipts
