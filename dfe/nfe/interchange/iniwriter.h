#pragma once
#include <string>

#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

// Writes one document as the NF-e INI interchange text: CR LF lines, no blank lines,
// the sections in the layout's order, repeated groups numbered from 1 with their
// index widths. Refuses (EZAZiNFeException) a document whose access key is not valid
// and a group with more members than its index width holds. The reader is
// inireader.h; the fields of every section are the tables of fields.h.
class TNFeIniWriter {
 public:
  explicit TNFeIniWriter(const TNFe& nfe) : NFe(nfe) {}
  const TNFe& NFe;

  std::string GravarIni() const;
};

}  // namespace orvane::dfe::nfe
