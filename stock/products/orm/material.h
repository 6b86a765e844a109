#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::stock {

// The material of sheet and bar products: its specific weight and the
// multiplier of the weight calculation.
class TMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMaterial)
 public:
  std::int32_t cdmaterial = 0;
  std::string nmmaterial;
  double qtpesoespecifico = 0;
  double numultiplicar = 0;
};

// A technical standard a product is made to.
class TNorma : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TNorma)
 public:
  std::int32_t cdnorma = 0;
  std::string nmnorma;
};

// A shape of raw material ("chapa", "barra redonda"...); shared by every company.
class TForma : public persistence::TPersistentObject {
  ORVANE_RECORD(TForma)
 public:
  std::int32_t cdforma = 0;
  std::string nmforma;
};

// The ANP data of a fuel product (one row per product).
class TProdutoCombustivel : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TProdutoCombustivel)
 public:
  std::int32_t cdproduto = 0;
  std::int32_t cduf = 0;
  std::string cdanp;
  std::string descanp;
  double pmixgn = 0;
  double pglp = 0;
  double pgnn = 0;
  double pgni = 0;
  core::Currency vpart;
};

}  // namespace orvane::stock
