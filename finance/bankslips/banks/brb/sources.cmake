# BRB - Banco de Brasília (070).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/brb/brb.cpp)
