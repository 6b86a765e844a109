# Accounts with their users, closed days and histories; movement types and
# bank moves.
list(APPEND FINANCE_BANK_ORM_SOURCES
  bank/accounts/orm/conta.cpp
  bank/accounts/orm/movbancario.cpp
  bank/accounts/orm/registros.cpp)
