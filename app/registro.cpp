#include "app/registro.h"

#include <mutex>

#include "accounting/accounts/orm/registros.h"
#include "session/orm/login.h"
#include "session/orm/usuario.h"
#include "einvoice/settings/orm/empresa_dfe.h"
#include "finance/bank/accounts/orm/registros.h"
#include "finance/titles/payables/orm/registros.h"
#include "hr/orm/registros.h"
#include "fiscal/books/orm/registros.h"
#include "fiscal/taxrules/orm/registros.h"
#include "invoicing/invoices/orm/registros.h"
#include "session/company/orm/empresa.h"
#include "masterdata/company/orm/funcionario.h"
#include "masterdata/customers/orm/pessoas.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "messaging/email/orm/logemail.h"
#include "production/orders/orm/ordproducao.h"
#include "production/requests/orm/requisicaoproducao.h"
#include "purchasing/approval/orm/tpaprovacao.h"
#include "reports/definitions/orm/report.h"
#include "sales/orders/orm/registros.h"
#include "receipts/entries/orm/entrada.h"
#include "transport/cte/orm/cte.h"
#include "transport/ciot/orm/ciotdoc.h"
#include "transport/mdfe/orm/mdfe.h"
#include "services/billing/orm/faturamento.h"
#include "services/contracts/orm/contrato.h"
#include "services/contracts/orm/correcao.h"
#include "services/orders/orm/ordserv.h"
#include "services/rental/orm/locacao.h"
#include "stock/products/orm/registros.h"
#include "sped/records/orm/sped0460.h"

namespace orvane::app {

namespace {

// The employee of a user, as the master-data record reads it.
void funcionarioDoUsuario(std::int32_t cdusuario, TFuncionarioUsuario& f) {
  masterdata::TFuncionario r;
  if (!r.SelectFrom("select * from funcionario where cdempresa=" + std::to_string(persistence::session().cdempresa()) +
                    " and cdusuario=" + std::to_string(cdusuario) + " order by cdfuncionario"))
    return;
  f.cdfuncionario = r.cdfuncionario;
  f.nmfuncionario = r.nmfuncionario;
  f.nucpf = r.nucpf;
  f.email = r.email;
  f.cdsetor = r.cdsetor;
  f.cdfuncao = r.cdfuncao;
}

}  // namespace

namespace {

void registrarTodos() {
  persistence::registerCatalogRecords();
  registerOrmRecords();
  persistence::registerRecord(TLogin::Meta());
  persistence::registerRecord(TParametro::Meta());
  masterdata::registerOrmRecords();
  masterdata::registerPessoasRecords();
  masterdata::registerFuncionarioRecords();
  // Human resources and the time clock.
  hr::registerHrRecords();
  instalarCarregadorFuncionario(&funcionarioDoUsuario);
  fiscal::registerTaxRulesRecords();
  fiscal::registerBookRecords();
  accounting::registerAccountingRecords();
  // The products.
  stock::registerStockRecords();
  production::registerProductionRecords();
  production::registerRequestRecords();
  // The sales orders and price lists.
  sales::registerSalesRecords();
  // The rentals, the service orders and the goods receipts.
  services::registerRentalRecords();
  services::registerServiceOrderRecords();
  // ---- contracts (negotiations, instalments, correction indices)
  services::registerContractRecords();
  services::registerCorrectionRecords();
  // ---- recurring billing (runs, their types and status)
  services::registerBillingRecords();
  // ---- end contracts
  receipts::registerReceiptRecords();
  // The CT-e with its detail rows, types and code lists.
  transport::registerCteRecords();
  // The cargo manifests with their detail tables and types.
  transport::registerMdfeRecords();
  // The CIOT operations with their trips, payments and instalments.
  transport::registerCiotRecords();
  // The outgoing invoices, their items and types.
  invoicing::registerInvoicingRecords();
  // The electronic documents' settings, letters, voidings and received keys.
  einvoice::registerEinvoiceRecords();
  // The fiscal-file records (observations, 1400 item codes, the 0500 chart, an
  // invoice's 0450 notes and C111 processes) and the company's C197 codes.
  sped::registerSpedRecords();
  // The money records.
  finance::registerTitlesRecords();
  finance::registerBankRecords();
  // The approval types.
  purchasing::registerPurchasingRecords();
  // The e-mail log and events.
  messaging::registerMessagingRecords();
  // The report definitions.
  reports::registerReportRecords();
}

}  // namespace

void registerAllRecords() {
  static std::once_flag uma;
  std::call_once(uma, registrarTodos);
}

}  // namespace orvane::app
