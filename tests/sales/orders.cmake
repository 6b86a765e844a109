# The sales-order records: roundings, item taxes, apportioning with the
# discount approval, the order totals, payment lines and the records on a
# real database.
orvane_test(test_sales_orders
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/orm_pedido_test.cpp
  DEPS sales_orm testkit_persistence DB)
# The quantities products hold for orders: the controller, status changes,
# the status update, copies and the recomputation, also from two connections.
orvane_test(test_sales_commitments
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/model_pedido_test.cpp
  DEPS sales testkit_persistence DB SERVER)
# The order's approvals (discounts and status changes signed against the
# company's approval types), its production orders and their requisition.
orvane_test(test_sales_model
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/model_aprovacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/model_producao_test.cpp
  DEPS sales testkit_persistence DB)
# The order-type and sales-order forms offscreen: the type's checks and copy,
# the order's screen by type, its header fields and their records, its save
# steps in order and the totals.
if(TARGET sales_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_sales_orders_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/orders/view_tppedido_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_pedido_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_pedido_regras_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_pedido_cadastros_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_pedido_cadastro_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_pedido_documentos_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_pedido_digitacao_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_pedido_acoes_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_conferenciapedido_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_managerpedido_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_consultapedido_test.cpp
    DEPS sales_view invoicing_view accounting masterdata_view finance_bank_view testkit testkit_net testkit_smtp Qt6::Widgets
         Qt6::Test)
  if(TARGET test_sales_orders_view)
    set_tests_properties(test_sales_orders_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
