# The goods receipt: its record against the database, its calculation (the
# spreads of the header amounts, the totals, the refusals), the item taxes and
# the items' markup.
orvane_test(test_receipts
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/entries/entrada_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entries/entrada_calculo_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entries/itentrada_impostos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entries/entrada_autpagto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entries/orm_itentradamarkup_test.cpp
  DEPS receipts_orm finance_balances testkit_persistence DB)
# The goods receipt's controllers: lots, approvals, the production-book moves;
# the stock documents of receipts and production by the stock rules.
orvane_test(test_receipts_controller
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/entries/entrada_lote_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entries/controller_entrada_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entries/model_entrada_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/entries/estoque_documentos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/xmlimport/controller_importar_xml_test.cpp
  DEPS receipts production stock purchasing finance_balances testkit_persistence DB)
