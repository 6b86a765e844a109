# The invoice rules: the item check of the invoice form, the spread of the
# retentions over the receivables, the PIS/COFINS recalculation, the
# invoice-type checks and the series number give-back.
orvane_test(test_invoicing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/invoices/model_itsaida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/model_saida_retencao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/recalculo_saidabasepiscofins_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/types/controller_tpsaida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/series/model_serie_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/controller_consulta_saida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/controller_saida_vinculos_test.cpp
  DEPS invoicing testkit_persistence DB)
# An outgoing item filled from its product's tax rule.
orvane_test(test_invoicing_itemregra
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/invoices/model_itsaida_regra_test.cpp
  DEPS invoicing testkit_persistence DB SERVER)
