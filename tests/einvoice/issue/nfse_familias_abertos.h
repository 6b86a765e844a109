// The cases of the municipal fault sweep that still fail: each is a fault of the program
// for that family (or of what the reference data gives it) not mended yet. A family here
// has every case skipped, a case only itself; a family or case mended comes off the list.
#pragma once

#include <set>
#include <string>

namespace orvane::einvoicetest {

// The families whose first send the city refuses today, so that no case of theirs gets
// further: no published schema of the family's version (Giss 2.04, Tecnos 2.01,
// VersaTecnologia, fintelISS 2.02).
inline const std::set<std::string>& familiasAbertas() {
  static const std::set<std::string> familias = {
      "fintelISS_2_02",
      "VersaTecnologia_2_04",
      "VersaTecnologia_2_02",
      "VersaTecnologia_2_01",
      "Tecnos_2_01",
      "Giss_2_04",
  };
  return familias;
}

inline const std::set<std::string>& casosAbertosDasFamilias() {
  static const std::set<std::string> casos = {
  };
  return casos;
}

}  // namespace orvane::einvoicetest
