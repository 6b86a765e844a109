#pragma once
#include <string>

#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

// Writes one document as the NF-e JSON interchange text: one object {"NFe":{"infNFe":
// {...}}} with the members in the layout's order, compact, numbers with at most 15
// significant digits. The signature and the authorisation protocol are not carried.
// Changes nothing in the document. The reader is jsonreader.h; the fields of every
// group are the tables of fields.h.
class TNFeJSONWriter {
 public:
  explicit TNFeJSONWriter(const TNFe& nfe) : NFe(nfe) {}
  const TNFe& NFe;

  std::string GerarJSON() const;
};

}  // namespace orvane::dfe::nfe
