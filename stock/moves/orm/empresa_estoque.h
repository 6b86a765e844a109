#pragma once
#include "core/datetime.h"

namespace orvane::stock {

// The settings of the session company that the stock rules read, as they
// stand in the database when asked (another workstation may have changed
// them since the login).
struct EmpresaEstoque {
  core::Date dtestoque;              // "Data Estoque Inicial"
  core::Date dtrecalculosubproduto;  // a by-product run must start after it
  bool bolivrofiscal = false;        // the company keeps fiscal books
  bool borecalculocustomedioslp1a = false;  // replays on or before the last book may be allowed

  static EmpresaEstoque ler();
};

}  // namespace orvane::stock
