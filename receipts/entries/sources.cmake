# The goods receipt and its items (the columns their readers use so far), the
# entry types and the freight modes; the type copy and the session's freight
# list; the entry-type form.
list(APPEND RECEIPTS_ORM_SOURCES
  entries/orm/entrada.cpp
  entries/orm/tpentrada.cpp
  entries/orm/tpfrete.cpp)
list(APPEND RECEIPTS_SOURCES
  entries/model/tpentrada.cpp
  entries/model/instalar.cpp)
list(APPEND RECEIPTS_VIEW_SOURCES
  entries/view/aquisicao_tpentrada.cpp
  entries/view/registro.cpp)
