# The chart of accounts and the cost centres: level codes, creation,
# validations, roll-ups, the reference tables, removal, transfer and move.
orvane_test(test_accounting
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/accounts/model_plconta_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/accounts/model_referencias_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/costcentres/model_cntcusto_test.cpp
  DEPS accounting testkit_persistence DB SERVER)
