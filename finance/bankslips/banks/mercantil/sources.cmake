# Banco Mercantil (389).
list(APPEND FINANCE_BANKSLIPS_BANK_SOURCES banks/mercantil/mercantil.cpp)
