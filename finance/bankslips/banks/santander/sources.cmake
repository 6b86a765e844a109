# Santander (033).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/santander/santander.cpp)
