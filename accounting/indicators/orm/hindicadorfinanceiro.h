#pragma once
#include <cstdint>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

// The company's financial position at the end of each day: what it has to
// receive and to pay, its stock value and the liquidity ratios made of them.
// Derived rows, rebuilt for a date range by TModelHIndicadorFinanceiro.
namespace orvane::accounting {

class THIndicadorFinanceiro : public persistence::TPersistentObject {
  ORVANE_RECORD(THIndicadorFinanceiro)
public:
  std::int64_t cdempresa = 0;
  core::Date dtsaldo;
  core::Currency vlduplicata;
  core::Currency vlautpagto;
  core::Currency vlestoque;
  // In percent; with no open payables the day has no ratio (`comIndice` false,
  // stored as NULL).
  double prliquidezseca = 0;
  double prliquidezcorrente = 0;
  bool comIndice() const { return !vlautpagto.isZero(); }
};

class ThindicadorfinanceiroList
    : public persistence::TRecordList<THIndicadorFinanceiro> {
public:
  // (receivables - stock) / payables x 100, on every record.
  void CalcularLiquidezSeca();
  // receivables / payables x 100, on every record.
  void CalcularLiquidezCorrente();
};

} // namespace orvane::accounting
