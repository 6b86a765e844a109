# The average cost: the day-by-day replay of the stock documents with its
# rules and negative-stock report, and the general, pending and
# finished-product runs.
list(APPEND STOCK_SOURCES
  cost/recalculo/custo_medio.cpp
  cost/recalculo/custo_medio_regras.cpp
  cost/recalculo/custo_medio_relatorio.cpp
  cost/recalculo/recalculo_custo_medio.cpp)
