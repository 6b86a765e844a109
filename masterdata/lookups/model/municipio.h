#pragma once
#include <cstdint>
#include <string>

#include "platform/db/dataset.h"

namespace orvane::masterdata {

// The checks of an address on a form's dataset. The columns of one address
// share a suffix: none for the main address, "cbrnc" for a customer's billing
// address, "obra" for a work site.
class TEnderecoX {
 public:
  // Raises when the municipality of the dataset does not belong to its state
  // (only while the dataset is being edited and has a municipality).
  static void check_municipio_uf(platform::db::Dataset& ds, const std::string& sufixo = {});
  // The municipality of that state abbreviation and name (exact); 0 when none.
  static std::int32_t get_cdmunicipio(const std::string& sguf, const std::string& nmcidade);
};

// Municipality codes from names.
class TModelMunicipio {
 public:
  // The name without accents and upper-cased; 0 when not found.
  static std::int32_t NameToCode(std::int32_t cduf, const std::string& nome);
  // The name exactly as stored; 0 for state 0, an empty name or no match.
  static std::int32_t CDUFMunicipioParaCodigo(std::int32_t cduf, const std::string& nome);
  static std::int32_t SiglaMunicipioParaCodigo(const std::string& sguf, const std::string& nome);
};

}  // namespace orvane::masterdata
