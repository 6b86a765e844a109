# The import of the sales application's orders.
orvane_test(test_sales_apporders
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/apporders/importacao_test.cpp
  DEPS sales testkit_persistence DB)
