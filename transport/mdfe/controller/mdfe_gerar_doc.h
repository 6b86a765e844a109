#pragma once
#include <cstdint>
#include <string>

#include "dfe/common/conversions.h"
#include "dfe/mdfe/codes/conversions.h"

namespace orvane::dfe::mdfe {
class TZAZiMDFe;
}

namespace orvane::transport {

// Fills the one manifest of the MDF-e component from a manifest record, its
// detail lists, its vehicles, the company and the master data (road modal).
// The record is checked first; the check messages are raised before the
// component is touched. Signing, validating and sending are the caller's.
class TMDFEGerar {
 public:
  static void Gerar(std::int32_t cdmdfe, dfe::mdfe::TZAZiMDFe& componente);
};

// The vehicle record's codes as the document's values.
struct TZaziVeiculo {
  static dfe::TTipoRodado ObtertpRod(const std::string& codigo);
  static dfe::TTipoCarroceria ObtertpCar(const std::string& codigo);
  static dfe::mdfe::TcategCombVeic ObtercategCombVeic(std::int32_t codigo);
};

}  // namespace orvane::transport
