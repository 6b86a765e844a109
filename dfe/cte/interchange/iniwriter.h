#pragma once
#include <string>

#include "dfe/cte/model/cte.h"

namespace orvane::dfe::cte {

// Writes a CT-e as INI interchange text (CR LF, no blank lines). Bound to a document it
// does not own. Refuses a document without a valid access key ("CTe Inconsistente para
// gerar INI. Chave Inválida.") and a list longer than its section index holds, naming
// the group; nothing is produced then.
class TCTeIniWriter {
 public:
  explicit TCTeIniWriter(const TCTe& cte) : CTe(cte) {}
  std::string GravarIni() const;

  const TCTe& CTe;
};

}  // namespace orvane::dfe::cte
