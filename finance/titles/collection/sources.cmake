# Bank collection: the bank-slip settings with their counters, the
# collections with their receivables and automatic-debit rows, the debit
# accounts and the remittance files.
list(APPEND FINANCE_TITLES_ORM_SOURCES
  titles/collection/orm/setboleto.cpp
  titles/collection/orm/cobranca.cpp)
# The questions about the active settings, the collections' writes and the
# automatic-debit file; the slip glue, the automatic-debit remittance, the
# bank return and what the rules ask of the screens.
list(APPEND FINANCE_TITLES_SOURCES
  titles/collection/model/setboleto.cpp
  titles/collection/model/cobranca.cpp
  titles/collection/model/debito_automatico.cpp
  titles/collection/controller/entradas.cpp
  titles/collection/controller/boleto_zazi.cpp
  titles/collection/controller/cobranca.cpp
  titles/collection/controller/debito_automatico_remessa.cpp
  titles/collection/controller/retorno_cobranca.cpp
  titles/collection/impressao/fatura643.cpp)
# The collection form and the bank return's confirmation dialog.
list(APPEND FINANCE_TITLES_VIEW_SOURCES
  titles/collection/view/cobranca.cpp titles/collection/view/cobranca.h
  titles/collection/view/retorno_cobranca.cpp titles/collection/view/retorno_cobranca.h)
