# The stock position reports, coded data steps of the print form (impressao/):
# the stock summary of a period (549) and the inventories by group and unit
# (232) and with a second unit (281), over the SQL commands of their
# definitions (relatorios/).
list(APPEND REPORTS_SOURCES
  stock/impressao/estoque_comum.cpp
  stock/impressao/impressao549.cpp
  stock/impressao/inventario_estoque_unidade.cpp
  stock/impressao/inventario_estoque_unidade2.cpp
  stock/impressao/relatorios_estoque.cpp)
