# The price lists: line lookups, the price step of documents, copies and the
# payment-terms text.
orvane_test(test_sales_pricelists
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pricelists/lista_preco_test.cpp
  DEPS sales testkit_persistence DB)
# The price-list form offscreen (the record forms' test main: one QApplication).
if(TARGET sales_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_sales_pricelists_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/pricelists/view_listapreco_test.cpp
    DEPS sales_view testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_sales_pricelists_view)
    set_tests_properties(test_sales_pricelists_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
