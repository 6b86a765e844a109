# The lots with their receipt, invoice and order rows, and the rebuild of a
# product's lots from its documents.
list(APPEND STOCK_ORM_SOURCES
  lots/orm/itlote.cpp)
list(APPEND STOCK_SOURCES
  lots/classe/calcular_itlote.cpp)
