/*
 * Gives the records one process-wide holder of the session's company and code lists. A
 * function-local static owns the holder, and each accessor follows the installed pointer or falls
 * back to a static empty object, so callers get a usable reference even before installation.
 */
#include "invoicing/invoices/orm/session_lists.h"

#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"

namespace orvane::invoicing {

SessionLists& sessionLists() {
  static SessionLists lists;
  return lists;
}

const masterdata::TEmpresa& SessionLists::Empresa() const {
  static const masterdata::TEmpresa vazia;
  // The fallback is static because the method returns a reference, which must outlive the call.
  return empresa ? *empresa : vazia;
}
const masterdata::TcfopList& SessionLists::Cfop() const {
  static const masterdata::TcfopList vazia;
  return cfop ? *cfop : vazia;
}
const masterdata::TstpisList& SessionLists::Stpis() const {
  static const masterdata::TstpisList vazia;
  return stpis ? *stpis : vazia;
}
const masterdata::TstcofinsList& SessionLists::Stcofins() const {
  static const masterdata::TstcofinsList vazia;
  return stcofins ? *stcofins : vazia;
}
const masterdata::TstipiList& SessionLists::Stipi() const {
  static const masterdata::TstipiList vazia;
  return stipi ? *stipi : vazia;
}

}  // namespace orvane::invoicing
