#pragma once
#include <cstdint>

#include "core/currency.h"
#include "invoicing/invoices/orm/saida.h"

namespace orvane::invoicing {

// Copies a saved invoice into a new one: new code, number, dates and
// electronic-document state, items re-coded and cut loose from the documents
// they came from, stock moved again for the items that move it, titles
// generated anew; the copy, its items, titles, referenced documents and the
// stock moves are written in one transaction (a failure also gives the
// series number back).
class TControllerSaidaCopiar {
 public:
  // The copy's `cdsaida`.
  static std::int32_t Executar(std::int32_t acdsaida);

  TSaida lorigem;
  TSaida ldestino;
  core::Currency vltotaltributoInterno;
  core::Currency vl_a_tributar;

  std::int32_t executar(std::int32_t acdsaida);
};

}  // namespace orvane::invoicing
