# Recurring billing: the run, its type and status, and the generation of the
# run's invoices, items, receivables and slip numbers. The records stand with
# the other records of the subsystem; the rules and screens make libraries of
# their own (services_billing, services_billing_view) because they stand on the
# outgoing invoices, which themselves call the rental rules of `services`.
list(APPEND SERVICES_ORM_SOURCES
  billing/orm/faturamento.cpp
  billing/orm/listas.cpp)
# The grade-value bands of the products.
list(APPEND SERVICES_ORM_DEPS stock_orm)
list(APPEND SERVICES_BILLING_SOURCES
 )
list(APPEND SERVICES_BILLING_DEPS services invoicing finance_titles sales_orm masterdata_orm hr_orm platform_office)
list(APPEND SERVICES_BILLING_VIEW_SOURCES
 )
