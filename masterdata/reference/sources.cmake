# The reference tables: states, municipalities and countries, CFOP, tax
# situations, base modalities and goods origins, units, banks, holidays, card
# brands and licence types; the state and CFOP forms; the simple-table form
# (series, scale seals and the other code tables); the minimum wages.
list(APPEND MASTERDATA_ORM_SOURCES reference/orm/salariominimo.cpp)
list(APPEND MASTERDATA_SOURCES
  reference/model/fiscal.cpp
  reference/model/tabelas.cpp
  reference/model/tabela1.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES reference/view/uf.cpp reference/view/uf.h reference/view/cfop.cpp reference/view/cfop.h
  reference/view/tabela1.cpp reference/view/tabela1.h)
# The simple-table form takes the sequence dialog of "Gerar Lacre" (reports); the
# series rule of the fiscal models is the invoicing screens' hook
# (TRegrasTabela1::regraSerieDoModelo).
list(APPEND MASTERDATA_VIEW_DEPS reports_view)
