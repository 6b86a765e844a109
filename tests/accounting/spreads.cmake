# The accounting bases rebuilt from the settlements, titles and bank moves.
orvane_test(test_accounting_spreads
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/spreads/baixabaixa_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/spreads/baixacaixa_test.cpp
  DEPS accounting testkit_persistence DB SERVER)
