# Accounts with their users, closed days and histories; movement types and
# bank moves.
list(APPEND FINANCE_BANK_ORM_SOURCES
  bank/accounts/orm/conta.cpp
  bank/accounts/orm/movbancario.cpp
  bank/accounts/orm/registros.cpp)
# The account form and the bank screens' registration with the main window.
list(APPEND FINANCE_BANK_VIEW_SOURCES
  bank/accounts/view/conta.cpp bank/accounts/view/conta.h)
# Cash opening and closing, account states and balance recalculation.
list(APPEND FINANCE_BANK_SOURCES bank/accounts/model/conta.cpp)
