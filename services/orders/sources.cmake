# Service orders: the order record (the columns invoicing uses so far).
list(APPEND SERVICES_ORM_SOURCES
  orders/orm/ordserv.cpp)
