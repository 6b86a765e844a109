# Production orders: their lines rebuilt from the product's process method.
orvane_test(test_production
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/model_ordproducao_test.cpp
  DEPS production testkit_persistence DB SERVER)
