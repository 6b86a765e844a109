# Customers and suppliers: code changes, renumbering and copies, save rules and
# field checks, history queries, the supplier model and its IQF rating.
orvane_test(test_masterdata_customers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/customers/model_codigo_cliente_test.cpp ${CMAKE_CURRENT_LIST_DIR}/suppliers/model_fornecedor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customers/controller_consulta_cliente_test.cpp
  DEPS masterdata testkit_persistence DB)
orvane_test(test_masterdata_customers_form
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/customers/controller_cadastro_cliente_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/customers/controller_dialogos_cliente_test.cpp
  DEPS masterdata ui testkit DB)
