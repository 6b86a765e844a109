# The outgoing-invoice form offscreen (the record forms' test main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_invoicing_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/invoices/view_faturamento_saida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/view_faturamento_saida_locacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/types/view_faturamento_tpsaida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/view_consulta_saida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/view_dialogo_gerar_saida_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/road/robo.cpp
  DEPS invoicing_view einvoice_view finance_bank_view masterdata_view accounting import testkit Qt6::Widgets Qt6::Test)
if(TARGET test_invoicing_view)
  set_tests_properties(test_invoicing_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
