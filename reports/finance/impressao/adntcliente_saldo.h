#pragma once

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

class TfrmPrint;

// Report 307, "307 - Posição de Saldo de Adiantamento de Cliente" of the
// bank-movement query: every customer whose latest advance balance up to the
// date is positive, with that balance.
class TReportAdntclienteSaldo {
 public:
  // The print form's request: `dti` the position date.
  static void Imprimir(TfrmPrint& form);
  static void Gerar(platform::db::Dataset& m, const core::Date& dia);
};

}  // namespace orvane::reports
