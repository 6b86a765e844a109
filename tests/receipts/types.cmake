# The entry types: their checks, CFOPs, lists and copy, and their form offscreen;
# the goods-receipt form offscreen.
if(TARGET receipts_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_receipts_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/types/tpentrada_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/types/consulta_entrada_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/entries/view_entrada_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/entries/view_entrada_regras_test.cpp
    DEPS receipts_view purchasing_view testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_receipts_view)
    set_tests_properties(test_receipts_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
