# The reference tables: states, municipalities and countries, CFOP, tax
# situations, base modalities and goods origins, units, banks, holidays, card
# brands and licence types; the state and CFOP forms.
list(APPEND MASTERDATA_ORM_SOURCES
  reference/orm/uf.cpp
  reference/orm/cfop.cpp
  reference/orm/situacao.cpp
  reference/orm/tabelas.cpp)
list(APPEND MASTERDATA_SOURCES
  reference/model/fiscal.cpp
  reference/model/tabelas.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES reference/view/uf.cpp reference/view/uf.h reference/view/cfop.cpp reference/view/cfop.h)
