/*
 * Keeps one process-wide set of session pointers and answers through them, so callers get
 * references and need no null check of their own.
 */
#include "receipts/entries/orm/listas_compra.h"

#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"

namespace orvane::receipts {

ListasCompra& listasCompra() {
  static ListasCompra l;
  return l;
}

const masterdata::TEmpresa& ListasCompra::Empresa() const {
  // Static, so the returned reference outlives the call.
  static const masterdata::TEmpresa vazia;
  return empresa ? *empresa : vazia;
}
const masterdata::TcfopList& ListasCompra::Cfop() const {
  static const masterdata::TcfopList vazia;
  return cfop ? *cfop : vazia;
}
const masterdata::TufList& ListasCompra::Uf() const {
  static const masterdata::TufList vazia;
  return uf ? *uf : vazia;
}
double ListasCompra::alicmsInterna() const { return Uf().alicms(Empresa().cduf); }

}  // namespace orvane::receipts
