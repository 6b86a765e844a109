# The average cost: the rules and the negative-stock report, the replay over
# a fixture computed by hand, the runs' refusals and pending products.
orvane_test(test_stock_cost
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cost/regras_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cost/custo_medio_test.cpp
  DEPS stock testkit_persistence DB SERVER)
