# Customers and suppliers: code changes, renumbering and copies, save rules and
# field checks, history queries, the supplier model and its IQF rating.
orvane_test(test_masterdata_customers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/customers_codigo_test.cpp ${CMAKE_CURRENT_LIST_DIR}/customers_fornecedor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customers_consulta_test.cpp
  DEPS masterdata testkit_persistence DB)
orvane_test(test_masterdata_customers_form
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/customers_cadastro_test.cpp ${CMAKE_CURRENT_LIST_DIR}/customers_localizar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customers_dialogos_test.cpp
  DEPS masterdata ui testkit DB)
