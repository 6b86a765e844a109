# Sicoob (756).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/sicoob/sicoob.cpp)
