#pragma once
#include <cstdint>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"

namespace orvane::hr {

// One vacation of an employee: the acquisition period and the days taken
// (`dtinicial` to `dtfinal`).
class TFuncionarioFerias : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TFuncionarioFerias)
 public:
  std::int32_t cdfuncionarioferias = 0;
  std::int32_t cdfuncionario = 0;
  core::Date dtadmissao;
  core::Date dtvencimento;
  core::Date dtconceder;
  core::Date dtperiodoinicial;
  core::Date dtperiodofinal;
  core::Date dtinicial;
  core::Date dtfinal;
};

// An employee's agreement of one kind with the amounts its discount is taken from.
class TFuncionarioTpConvenio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TFuncionarioTpConvenio)
 public:
  std::int32_t cdfuncionariotpconvenio = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdtpconvenio = 0;
  core::Currency vlvasedesconto;
  core::Currency vlbase;
  core::Currency vlfixo;
};

}  // namespace orvane::hr
