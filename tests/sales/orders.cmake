# The sales-order records: roundings, item taxes, apportioning with the
# discount approval, the order totals, payment lines and the records on a
# real database.
orvane_test(test_sales_orders
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/orm_pedido_test.cpp
  DEPS sales_orm testkit_persistence DB)
