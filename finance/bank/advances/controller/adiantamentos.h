#pragma once
#include <string>

#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::finance {

// What the customer advance form lists: the uses of its advance (title
// settlements and transfers, rows without a bank move) and its reversals, never
// its creation row.
class TControllerFinanceiroAdntCliente {
 public:
  TAdntCliente fadntcliente;
  std::string MakesqlBaixa() const;
  // True when a row of the settlements names a destination advance.
  static bool ExibirAdiantamentoDestino(platform::db::Dataset& baixas);
};

// The supplier twin (reversals of movement type 200).
class TControllerFinanceiroAdntfornecedor {
 public:
  TAdntFornecedor fadntfornecedor;
  std::string MakesqlBaixa() const;
  static bool ExibirAdiantamentoDestino(platform::db::Dataset& baixas);
};

}  // namespace orvane::finance
