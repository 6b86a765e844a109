# The lots with their receipt, invoice and order rows.
list(APPEND STOCK_ORM_SOURCES
  lots/orm/itlote.cpp)
