# Recurring billing: the run, its type and status, and the generation of the
# run's invoices, items, receivables and slip numbers. The records stand with
# the services' records (services/billing/orm); the rules and screens make
# libraries of their own (invoicing_billing, invoicing_billing_view), above the
# outgoing invoices and the services they bill.
list(APPEND INVOICING_BILLING_SOURCES
  billing/controller/faturamento.cpp
  billing/model/envio_email.cpp
  billing/model/excluir_saida.cpp
  billing/model/faturamento.cpp
  billing/model/faturamento_processo.cpp
  billing/model/gerar_faturamento.cpp
  billing/model/importacao_serasa.cpp)
list(APPEND INVOICING_BILLING_DEPS services invoicing finance_titles sales_orm masterdata_orm hr_orm platform_office)
list(APPEND INVOICING_BILLING_VIEW_SOURCES
  billing/view/dlg_produto.cpp
  billing/view/dlg_produto_mensalidade.cpp
  billing/view/envio_email.cpp
  billing/view/faturamento.cpp
  billing/view/registro.cpp
  billing/view/tpfaturamento.cpp)
