# Orders from outside: the staging rows of the company's sales application and
# of the external sales system, the import of the application's orders
# ("Processar Pedido App") and the orders of the online application.
list(APPEND SALES_ORM_SOURCES
  apporders/orm/pedidoapp.cpp)
list(APPEND SALES_SOURCES
  apporders/importacao/pedido_app.cpp)
# The orders of the external sales system mapped onto sales orders and
# quotations, and their import ("Utilitários > Importação > Pavo").
list(APPEND SALES_SOURCES
  apporders/model/pavo.cpp
  apporders/importacao/pavo.cpp)
# The orders of the online sales application (no caller fetches them).
list(APPEND SALES_SOURCES
  apporders/model/pedido_nuvem.cpp)
