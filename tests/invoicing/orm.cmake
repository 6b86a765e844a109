# The invoice records: roundings, item taxes, the item list, the invoice
# totals, the invoice against the database, the invoice type's CFOP.
orvane_test(test_invoicing_orm
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/invoices/orm_itsaida_impostos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/orm_itsaida_list_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/orm_saida_calculo_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/orm_saida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/types/orm_tpsaida_test.cpp
  DEPS invoicing_orm testkit_persistence DB SERVER)
