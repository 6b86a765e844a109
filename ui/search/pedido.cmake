# The sales-order search: its criteria, views, collected items and changes.
list(APPEND UI_SOURCES search/controller/localizar_pedido.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_pedido.cpp search/view/localizar_pedido.h)
