#pragma once

namespace orvane::masterdata {
class TEmpresa;
class TcfopList;
class TufList;
}  // namespace orvane::masterdata

namespace orvane::receipts {

// What the goods-receipt calculation reads of the session: the company (its
// state and tax regime), the CFOP table and the states with their internal
// ICMS rates. The session lives above the records, so the receipts library
// installs these pointers from it (model/instalar.h); a list not installed
// answers as an empty one.
struct ListasCompra {
  const masterdata::TEmpresa* empresa = nullptr;
  const masterdata::TcfopList* cfop = nullptr;
  const masterdata::TufList* uf = nullptr;

  const masterdata::TEmpresa& Empresa() const;
  const masterdata::TcfopList& Cfop() const;
  const masterdata::TufList& Uf() const;
  // The internal ICMS rate of the company's state.
  double alicmsInterna() const;
};

ListasCompra& listasCompra();

}  // namespace orvane::receipts
