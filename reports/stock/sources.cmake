# The stock position reports, coded data steps of the print form (impressao/):
# the stock summary of a period (549) and the inventories by group and unit
# (232) and with a second unit (281), the stock inventories (141, 191,
# 231, 575, 576, 672), over the SQL commands of their
# definitions (relatorios/); the daily stock and the movement card of stock
# held by or for other parties, printed with the templates of modelos/,
# which the build puts beside the program; the product movement cards (246,
# and 245 its older form), merged in memory from one query per source.
list(APPEND REPORTS_SOURCES
  stock/impressao/estoque_comum.cpp
  stock/impressao/ficha_movimentacao2.cpp
  stock/impressao/ficha_movimentacaoold.cpp
  stock/impressao/impressao549.cpp
  stock/impressao/inventario_estoque.cpp
  stock/impressao/inventario_estoque_unidade.cpp
  stock/impressao/inventario_estoque_unidade2.cpp
  stock/impressao/produto_estoque_diario.cpp
  stock/impressao/relatorios_estoque.cpp)
