#pragma once
#include <string>

#include "core/arredondamento.h"

// The roundings of the goods-receipt calculation: those of every fiscal
// document (core/arredondamento.h).
namespace orvane::receipts {

using core::arredondar;
using core::arredondarPar;
using core::arredondarTerceira;
using core::moeda;

inline bool ligado(const std::string& flag) { return flag == "S"; }

}  // namespace orvane::receipts
