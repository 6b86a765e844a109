# The average cost: the day-by-day replay of the stock documents with its
# rules and negative-stock report, the general, pending and finished-product
# runs, the history taken from the production book and the history of stock
# held by or for other parties.
list(APPEND STOCK_SOURCES
  cost/recalculo/custo_medio.cpp
  cost/recalculo/custo_medio_regras.cpp
  cost/recalculo/custo_medio_relatorio.cpp
  cost/recalculo/recalculo_custo_medio.cpp
  cost/recalculo/custo_medio_livro_producao.cpp
  cost/recalculo/estoque_terceiro.cpp)
