#pragma once
#include <cstdint>

#include "masterdata/customers/view/novo_pessoa.h"

namespace orvane::masterdata::view {

// "Novo Transportadora": one new carrier with its essential columns, for
// the carrier search's "&Novo". The dialog is the quick new-person dialog over
// table "transportadora" (TControllerNovoTransportadora holds its rules).
struct TfrmNovoTransportadora {
  // The new carrier's code when saved, 0 when cancelled.
  static std::int64_t Novo() { return TfrmNovoPessoa::NovoTransportadora(); }
};

}  // namespace orvane::masterdata::view
