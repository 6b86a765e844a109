# The product rules: the model, the controller of document lines, the GTIN
# import (from NF-e written by the project's writer) and the customer-type rows.
orvane_test(test_stock_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/products/model_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/controller_produto_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/classe_produto_ean_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products/model_produto_tpcliente_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/dfe/nfe_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp
  DEPS stock testkit_persistence DB SERVER)
if(TARGET test_stock_rules)
  # The NF-e fixture finds the shipped schemas in the source tree.
  target_compile_definitions(test_stock_rules PRIVATE ORVANE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
