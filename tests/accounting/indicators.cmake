# The daily financial indicators rebuilt from the titles, their settlements
# and the average-cost history.
orvane_test(test_accounting_indicators
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/indicators/hindicadorfinanceiro_test.cpp
  DEPS accounting testkit_persistence DB SERVER)
