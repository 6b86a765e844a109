// The cases of the municipal fault sweep that still fail: each is a fault of the program
// for that family (or of the family's entry) not mended yet. A case here is skipped with
// its name; a case mended comes off the list.
#pragma once

#include <set>
#include <string>

namespace orvane::einvoicetest {

inline const std::set<std::string>& casosAbertosDasFamilias() {
  static const std::set<std::string> casos = {
  };
  return casos;
}

}  // namespace orvane::einvoicetest
