# The average cost: the rules and the negative-stock report, the replay over
# a fixture computed by hand, the runs' refusals and pending products, the
# history from the production book and the history of stock held by or for
# other parties.
orvane_test(test_stock_cost
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cost/regras_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cost/custo_medio_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cost/historicos_test.cpp
  DEPS stock testkit_persistence DB SERVER)
