/*
 * Describes how TItGrade is stored in the table itgrade. The description is built on the first
 * call of Meta and shared afterwards; TListaEstoque takes the table name from it.
 */
#include "stock/products/orm/grade.h"

namespace orvane::stock {

using namespace persistence;

const RecordMeta& TItGrade::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItGrade::cditgrade, "cditgrade", Pk));
    c.push_back(col(&TItGrade::cdgrade, "cdgrade", FK | AObrigatorio));
    c.push_back(col(&TItGrade::cdtpgradevalor, "cdtpgradevalor", FK | AObrigatorio));
    c.push_back(col(&TItGrade::nufaixainicial, "nufaixainicial", AObrigatorio));
    c.push_back(col(&TItGrade::nufaixafinal, "nufaixafinal", AObrigatorio));
    c.push_back(col(&TItGrade::vlgradevalor, "vlgradevalor", AObrigatorio));
    // Asking for the parent's metadata here makes sure it is built before this one.
    return RecordMeta("itgrade", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItGrade>(); });
  }();
  return meta;
}

}  // namespace orvane::stock
