# The invoice types: the record and its list, the class operations and the
# checks the type form runs before saving.
list(APPEND INVOICING_ORM_SOURCES
  types/orm/tpsaida.cpp)
list(APPEND INVOICING_SOURCES
  types/model/tpsaida.cpp
  types/controller/tpsaida.cpp)
# The invoice-type form (Tabelas > Tipo > Nota Fiscal).
list(APPEND INVOICING_VIEW_SOURCES
  types/view/faturamento_tpsaida.cpp)
