#pragma once
#include <cstdint>
#include <string>

#include "persistence/orm/registro.h"

namespace orvane::hr {

// An allowance kind attached to a punch: its flags steer the day's
// calculation (debit, justified, allowance, worked) and the food-basket rule;
// `nucor` colours the time-clock grid.
class TTpAbono : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpAbono)
 public:
  std::int32_t cdtpabono = 0;
  std::string nmtpabono;
  std::string nmabreviado;
  std::string bocalculardebito;
  std::string bocalcularjustificada;
  std::string bocalcularabono;
  std::string bocalculartrabalho;
  std::string boncestabasica;
  std::int32_t qtncestabasica = 0;
  std::string idgrupoabono;
  std::int32_t nucor = 0;
};

}  // namespace orvane::hr
