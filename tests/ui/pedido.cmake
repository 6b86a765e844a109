# The sales-order search's model on real rows.
list(APPEND UI_TEST_SOURCES search/controller_localizar_pedido_test.cpp)
list(APPEND UI_VIEW_TEST_SOURCES search/view_localizar_pedido_test.cpp)
