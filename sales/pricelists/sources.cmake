# Price lists: the list with its price lines by quantity band and promotion,
# the payment terms allowed with it, its model (copy, payment-terms text, the
# price step of the documents) and its form.
list(APPEND SALES_ORM_SOURCES
  pricelists/orm/listapreco.cpp)
list(APPEND SALES_SOURCES
  pricelists/model/lista_preco.cpp)
# The price-list form: its Qt-free rules over the list and line datasets, and
# the form itself.
list(APPEND SALES_SOURCES
  pricelists/controller/frm_listapreco.cpp)
list(APPEND SALES_DEPS ui)
list(APPEND SALES_VIEW_SOURCES
  pricelists/view/listapreco.cpp
  pricelists/view/listapreco.h)
