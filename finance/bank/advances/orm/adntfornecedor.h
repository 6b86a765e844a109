#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// A supplier advance: money paid to a supplier before the title it will
// pay exists. `vlutilizado` (the nets of the settlement rows that consume it,
// not its creation row), `vlsaldo`, the status (2 used up, else 1) and
// `dtbaixa` are kept by the balance service (finance/balances).
class TAdntFornecedor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TAdntFornecedor)
 public:
  std::int32_t cdadntfornecedor = 0;
  std::int32_t cdadntfornecedororigem = 0;
  std::int32_t cdmovbancario = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cdtpadntfornecedor = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdstadntfornecedor = 0;
  core::Currency vladntfornecedor;
  core::Currency vlutilizado;
  core::Currency vlsaldo;
  core::Date dtemissao;
  std::string dsobservacao;
  std::string dshistorico;
  core::Date dtentrada;
  core::Date dtbaixa;
  double qtitem = 0;
};

class TAdntFornecedorList : public TListaFinanceira<TAdntFornecedor, &TAdntFornecedor::cdadntfornecedor> {
 public:
  // The supplier of the listed advance with that code, 0 when absent.
  std::int64_t cdfornecedor(std::int32_t acdadntfornecedor) const;
};

}  // namespace orvane::finance
