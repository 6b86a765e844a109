#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// A customer advance: money received from a customer before the title it will
// pay exists. `vlutilizado` (the nets of the settlement rows that consume it,
// not its creation row), `vlsaldo`, the status (2 used up, else 1) and
// `dtbaixa` are kept by the balance service (finance/balances).
class TAdntCliente : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TAdntCliente)
 public:
  std::int32_t cdadntcliente = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdstadntcliente = 0;
  std::int32_t cdadntclienteorigem = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdmovbancario = 0;
  std::int32_t cdtpadntcliente = 0;
  std::int32_t cdordproducao = 0;
  core::Currency vladntcliente;
  core::Currency vlutilizado;
  core::Currency vlsaldo;
  core::Date dtemissao;
  double prcomissao = 0;
  core::Currency vlcomissao;
  std::string dsobservacao;
  std::string dshistorico;
  core::Date dtentrada;
  core::Date dtbaixa;
  double qtitem = 0;
};

class TadntclienteList : public TListaFinanceira<TAdntCliente, &TAdntCliente::cdadntcliente> {
 public:
  // The customer of the listed advance with that code, 0 when absent.
  std::int64_t cdcliente(std::int32_t acdadntcliente) const;
};

}  // namespace orvane::finance
