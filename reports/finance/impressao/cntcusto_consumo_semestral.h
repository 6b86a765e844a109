#pragma once
#include <string>

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::reports {

class TfrmPrint;

// Reports 300, 301 and 302 of the goods-receipt query: the goods received per
// cost centre, product group, supplier and product in month columns of a
// window of three, four or six months from the month of the reference date,
// with totals and monthly averages.
class TReportCntcustoConsumoSemestral {
 public:
  // The print form's request: `vlinteger` the layout (the month count, plus
  // 10 for the product before the supplier), `sqlwhere` a WHERE clause over
  // the receipts, `dti` a date of the first month.
  static void Imprimir(TfrmPrint& form);
  static void Gerar(platform::db::Dataset& m, int vlinteger, const std::string& sqlwhere, const core::Date& dti);
};

}  // namespace orvane::reports
