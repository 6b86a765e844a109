# Bank collection: the bank-slip settings with their counters, the
# collections with their receivables and automatic-debit rows, the debit
# accounts and the remittance files.
list(APPEND FINANCE_TITLES_ORM_SOURCES
  titles/collection/orm/setboleto.cpp
  titles/collection/orm/cobranca.cpp)
# The questions about the active settings.
list(APPEND FINANCE_TITLES_SOURCES
  titles/collection/model/setboleto.cpp)
