#pragma once
#include <string>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::messaging {

// The placeholders of e-mail titles and bodies. A column of the dataset is
// written "<COLUMN>" (any case); a date column also as "<COLUMN>.mm_yyyy"
// (month/year), "<COLUMN>.mmmm" (the month's name) or "<COLUMN>.mm" (the
// month's number). Money columns are written "###,###,##0.00", every other
// column as its text; placeholders of columns the dataset lacks stay.
class TModelEventoEmail {
 public:
  // The title with the placeholders of the dataset's current row replaced.
  static std::string TratarTitulo(const std::string& dstitulo, const platform::db::Dataset& cds);
  // The same for a body.
  static std::string TratarAssunto(const std::string& dsassunto, const platform::db::Dataset& cds);
};

}  // namespace orvane::messaging
