# Price lists: the list with its price lines by quantity band and promotion,
# the payment terms allowed with it, its model (copy, payment-terms text, the
# price step of the documents) and its form.
list(APPEND SALES_ORM_SOURCES
  pricelists/orm/listapreco.cpp)
