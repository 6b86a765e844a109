#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::purchasing {

// A purchase order item: the product, the quantity ordered and received, the
// unit value and the item value.
class TITordcompra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITordcompra)
 public:
  std::int32_t cditordcompra = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  double qtitem = 0;
  double qtatendida = 0;
  double vlunitario = 0;
  core::Currency vltotal;
};

class TitordcompraList : public persistence::TRecordList<TITordcompra> {};

// A purchase order, so far the columns an invoice from it reads and writes:
// supplier, payment terms, collection type, status (1 open, 2 fulfilled, 3
// partly received) and totals. The item list holds what its caller loads.
class TOrdCompra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdCompra)
 public:
  std::int32_t cdordcompra = 0;
  std::int32_t cdstordcompra = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpcobranca = 0;
  core::Date dtemissao;
  core::Currency vltotal;
  core::Currency vldesconto;

  TitordcompraList ItOrdCompra;  // not a column
};

void registerPurchaseOrderRecords();

}  // namespace orvane::purchasing
