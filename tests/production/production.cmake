# Production orders: their lines rebuilt from the product's process method,
# their statuses and automatic moves, their figures and plans, their stock
# moves; appointments and the shop-floor synchronisation.
orvane_test(test_production
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/model_ordproducao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/model_status_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/orm_calculo_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/model_estoque_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/controller_ordproducao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/appointments/controller_apontamento_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/appointments/controller_sincronizar_app_test.cpp
  DEPS production invoicing sales testkit_persistence DB SERVER)
