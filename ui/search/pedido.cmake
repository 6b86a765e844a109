# The sales-order search: its criteria, views, collected items and changes.
list(APPEND UI_SOURCES search/controller/localizar_pedido.cpp)
