#pragma once
#include <string>

#include "dfe/mdfe/model/mdfe.h"

namespace orvane::dfe::mdfe {

// Writes an MDF-e as INI interchange text (CR LF, no blank lines). Bound to a manifest
// it does not own. Refuses a manifest without a valid access key ("MDFe Inconsistente
// para gerar INI. Chave Inválida.") and a list longer than its section index holds,
// naming the group; nothing is produced then.
class TMDFeIniWriter {
 public:
  explicit TMDFeIniWriter(const TMDFe& mdfe) : MDFe(mdfe) {}
  std::string GravarIni() const;

  const TMDFe& MDFe;
};

}  // namespace orvane::dfe::mdfe
