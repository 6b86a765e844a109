# The balance service: titles, advances and accounts kept in step with the
# settlement rows and bank moves, the database's guards, BalanceCheck.
orvane_test(test_finance_balances
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/conferencia_saldos.cpp
          ${CMAKE_CURRENT_LIST_DIR}/balances/model_balance_service_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/balances/model_balance_service_adiantamento_test.cpp
  DEPS finance_balances app testkit_persistence DB SERVER)
