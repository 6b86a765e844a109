# Service orders: the order, its items and its type (the columns the invoices
# made of an order and the generate-invoice dialog use so far).
list(APPEND SERVICES_ORM_SOURCES
  orders/orm/ordserv.cpp)
