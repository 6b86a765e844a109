#pragma once
#include "core/datetime.h"

namespace orvane::hr {

// The rules of the occurrence form ("RH Ocorrência") that do not need the screen.
class TControllerRHOcorrencia {
 public:
  // A date before the current month (the database server's) is refused with
  // "Data não pode ser menor do que mês atual." unless the user may approve
  // internal process 10.
  static void ValidarEmissao(core::Date dtemissao);
};

}  // namespace orvane::hr
