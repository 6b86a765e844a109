# Sales orders: the order, its items with their taxes and apportioning, its
# payment lines, statuses, types and detail lists; the order model (status
# changes, copies, the open quantities products hold for orders) and the
# controller of the order on the form.
list(APPEND SALES_ORM_SOURCES
  orders/orm/arredondamento.cpp
  orders/orm/stpedido.cpp
  orders/orm/itpedido.cpp
  orders/orm/pedido.cpp
  orders/orm/registros.cpp)
