#include "app/registro.h"

#include "accounting/accounts/orm/registros.h"
#include "app/orm/login.h"
#include "app/orm/usuario.h"
#include "fiscal/taxrules/orm/registros.h"
#include "invoicing/invoices/orm/registros.h"
#include "masterdata/company/orm/empresa.h"
#include "masterdata/customers/orm/pessoas.h"
#include "persistence/orm/tabela.h"
#include "production/orders/orm/ordproducao.h"
#include "reports/definitions/orm/report.h"
#include "stock/products/orm/registros.h"

namespace orvane::app {

void registerAllRecords() {
  persistence::registerCatalogRecords();
  registerOrmRecords();
  persistence::registerRecord(TLogin::Meta());
  persistence::registerRecord(TParametro::Meta());
  masterdata::registerOrmRecords();
  masterdata::registerPessoasRecords();
  fiscal::registerTaxRulesRecords();
  accounting::registerAccountingRecords();
  // The products.
  stock::registerStockRecords();
  production::registerProductionRecords();
  // The outgoing invoices, their items and types.
  invoicing::registerInvoicingRecords();
  // The report definitions.
  reports::registerReportRecords();
}

}  // namespace orvane::app
