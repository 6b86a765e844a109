# Banestes (021).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/banestes/banestes.cpp)
