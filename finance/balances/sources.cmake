# The balance service, its recomputations and check, and the writing members
# of the settlement records.
list(APPEND FINANCE_BALANCES_SOURCES
  balances/model/balance_service.cpp
  balances/model/balance_recompute.cpp
  balances/model/balance_check.cpp
  balances/model/baixa_escrita.cpp)
