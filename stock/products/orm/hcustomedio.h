#pragma once
#include <cstdint>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// The stock, average cost and value balance of a product at the end of a day.
class THCustoMedio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(THCustoMedio)
 public:
  std::int32_t cdproduto = 0;
  core::Date dthistorico;
  double qtestoque = 0;
  core::Currency vlcustomedio;
  core::Currency vlsaldovalor;
};

class ThcustomedioList : public TListaEstoque<THCustoMedio> {};

}  // namespace orvane::stock
