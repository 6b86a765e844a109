# The records of the recurring billing: the run, its type and status. They
# stand with the other records of the subsystem; the billing's rules and
# screens, which make invoices, are above the outgoing invoices, in
# invoicing/billing.
list(APPEND SERVICES_ORM_SOURCES
  billing/orm/faturamento.cpp
  billing/orm/listas.cpp)
# The grade-value bands of the products.
list(APPEND SERVICES_ORM_DEPS stock_orm)
