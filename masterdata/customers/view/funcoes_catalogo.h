#pragma once

namespace orvane::masterdata {

// Registers the catalogue's maintenance functions of customers, suppliers and
// carriers (the report catalogue's "Cliente", "Fornecedor", "Ordem Compra" and
// "Transportadora" functions); part of the master-data forms' registration.
void registrarFuncoesCatalogo();

}  // namespace orvane::masterdata
