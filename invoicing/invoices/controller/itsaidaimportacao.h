#pragma once
#include <cstdint>
#include <memory>

#include "core/datetime.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::invoicing {

// The import declaration of one invoice item (`itsaidaimportacao`) with the
// additions of the declaration (`adicaoimportacao`), both kept in cached
// updates and written together by one apply. Opening an item without a
// declaration starts a new one (written only by the apply).
class TControllerItsaidaImportacao {
 public:
  TControllerItsaidaImportacao(std::int32_t cditsaida, std::int64_t cdempresa);
  ~TControllerItsaidaImportacao();
  TControllerItsaidaImportacao(const TControllerItsaidaImportacao&) = delete;
  TControllerItsaidaImportacao& operator=(const TControllerItsaidaImportacao&) = delete;

  platform::db::Query& qry() { return *qry_; }
  platform::db::Query& qrydetail() { return *qrydetail_; }

  // The declaration of the item and its additions; a new declaration row
  // when the item has none.
  void Abrir();
  // The checks of OK against the server's date `hoje`: the document date and
  // the clearance date no more than 365 days before it (an empty date is
  // older), at least one addition. Each refusal names the field or grid to
  // focus ("dtdocimportacao", "dtdesembaraco", "tbv").
  void Consistir(core::Date hoje);
  // Posts what is being typed and writes the declaration and its additions
  // in one transaction; a failure leaves every change pending and raises.
  void Aplicar();

 private:
  std::int32_t cditsaida_;
  std::int64_t cdempresa_;
  std::unique_ptr<platform::db::Query> qry_, qrydetail_;
};

}  // namespace orvane::invoicing
